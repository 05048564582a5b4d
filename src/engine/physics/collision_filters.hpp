#pragma once

// Private to the physics folder: only its .cpp files include Bullet.

#include <btBulletCollisionCommon.h>

namespace rotfang {

class LayerMatrix;

/// Keeps the broadphase pairs that can matter: at least one side moves with a body, and one side is
/// dynamic or a trigger.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// A dispatcher that applies the layer matrix to every pair at every step, so that a layer changed at run
/// time takes effect at once.
class LayerFilteringDispatcher : public btCollisionDispatcher {
public:
    LayerFilteringDispatcher(btCollisionConfiguration& configuration, const LayerMatrix& layers);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    const LayerMatrix* _layers;
};

}  // namespace rotfang
