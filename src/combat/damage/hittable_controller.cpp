/*
 * Keeps a table from collider to hittable, filled and emptied by the hittables themselves and read
 * by whoever holds only a collider. Values are refs, so an entry whose hittable has died reads as
 * null rather than as a dangling pointer.
 */
#include "combat/damage/hittable_controller.hpp"

#include "engine/physics/collider.hpp"

#include <stdexcept>

namespace rotfang {

void HittableController::Describe(Fields<HittableController>& fields) {
    fields.Inherit<MonoSingleton<HittableController>>();
}

void HittableController::RegisterHittable(IHittable& hittable) {
    const Collider* collider = hittable.GetCollider();
    if (collider == nullptr) {
        return;
    }
    // Leaves an existing entry untouched and returns it, so that the code below can judge whether
    // it is still alive before replacing it.
    const auto [entry, added] = _colliderToHittable.try_emplace(collider, Ref<IHittable>(&hittable));
    if (added) {
        return;
    }
    // A stale entry is one whose hittable went without telling; a live one is registered twice.
    if (entry->second) {
        throw std::logic_error("A collider is registered as a hittable twice");
    }
    entry->second = Ref<IHittable>(&hittable);
}

void HittableController::UnregisterHittable(IHittable& hittable) {
    // The collider is the key, so the hittable must still be able to give it when it unregisters;
    // otherwise its entry stays.
    if (const Collider* collider = hittable.GetCollider()) {
        _colliderToHittable.erase(collider);
    }
}

IHittable* HittableController::GetHittableByCollider(const Collider* toGet) const {
    if (toGet == nullptr) {
        return nullptr;
    }
    const auto found = _colliderToHittable.find(toGet);
    return found == _colliderToHittable.end() ? nullptr : found->second.Get();
}

bool HittableController::DoesHittableExist(const Collider* toCheck) const {
    return GetHittableByCollider(toCheck) != nullptr;
}

}  // namespace rotfang
