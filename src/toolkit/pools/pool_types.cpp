#include "toolkit/pools/pool_types.hpp"

#include "engine/scene/component_types.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

void RegisterPoolTypes(TypeRegistry& types) {
    RegisterComponent<SimplePoolableObject>(types, "SimplePoolableObject");
}

}  // namespace rotfang
