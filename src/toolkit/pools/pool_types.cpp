/*
 * Registers the ready-made pooled components under fixed names; authored data refers to them by
 * these strings, so renaming one breaks that data.
 */
#include "toolkit/pools/pool_types.hpp"

#include "engine/scene/component_types.hpp"
#include "toolkit/pools/object_pool.hpp"
#include "toolkit/pools/pooled_particle_system.hpp"

namespace rotfang {

void RegisterPoolTypes(TypeRegistry& types) {
    RegisterComponent<SimplePoolableObject>(types, "SimplePoolableObject");
    RegisterComponent<PooledParticleSystem>(types, "PooledParticleSystem");
}

}  // namespace rotfang
