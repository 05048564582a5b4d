#pragma once

#include "combat/damage/hittable.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <unordered_map>

namespace rotfang {

class Collider;

/// The scene's map from colliders back to what they belong to, for bullets that hit a collider.
class HittableController : public MonoSingleton<HittableController> {
public:
    static void Describe(Fields<HittableController>& fields);

    /// By its capsule collider; one without a collider is not registered.
    void RegisterHittable(IHittable& hittable);
    void UnregisterHittable(IHittable& hittable);
    IHittable* GetHittableByCollider(const Collider* toGet) const;
    bool DoesHittableExist(const Collider* toCheck) const;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    std::unordered_map<const Collider*, Ref<IHittable>> _colliderToHittable;
};

}  // namespace rotfang
