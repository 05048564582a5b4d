/*
 * Tells the listeners that the container is going, then drops them.
 */
#include "toolkit/pools/object_pool_behaviour.hpp"

namespace rotfang {

void ObjectPoolBehaviour::OnDestroy() {
    Destroyed.Raise();
    Destroyed.Clear();
}

}  // namespace rotfang
