/*
 * Supplies particle effects in two ways. GetFxInstance and the blood splatter take an instance
 * from the pool of a template, while the critical hit moves itself and emits from systems it
 * already holds. GetFxInstance leaves placing and playing to its caller; the other two play at
 * once.
 */
#include "mission_ui/game_fx/game_fx_provider.hpp"

#include "engine/render/particle_system.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"

namespace rotfang {

void GameFxProvider::Describe(Fields<GameFxProvider>& fields) {
    fields.Inherit<MonoSingleton<GameFxProvider>>();
    fields.Add("effects", &GameFxProvider::_effects);
}

BaseGameEffect* GameFxProvider::GetFxInstance(GameFxType type) {
    const auto found = _effects.find(type);
    // A kind without an entry and an entry without a template end alike, and a pool may also yield
    // nothing, so callers must test the result for null.
    if (found == _effects.end() || found->second.Get() == nullptr) {
        return nullptr;
    }
    const auto pool = ObjectPool<BaseGameEffect>::GetOrCreatePool(*found->second.Get(), 0, 0, false, this);
    return pool ? pool->Get() : nullptr;
}

void BloodSplatterController::Describe(Fields<BloodSplatterController>& fields) {
    fields.Inherit<MonoSingleton<BloodSplatterController>>();
    fields.Required("zombieHitEffectTemplate", &BloodSplatterController::_zombieHitEffectTemplate);
}

void BloodSplatterController::Play(SceneObject& hitObject, Vec3 point, Vec3 normal) {
    Template* splash = _zombieHitEffectTemplate.Get();
    // Without a template the hit simply shows no splash.
    if (splash == nullptr) {
        return;
    }
    const auto pool = ObjectPool<HitEffect>::GetOrCreatePool(*splash, 0, 0, false, this);
    if (HitEffect* effect = pool ? pool->Get() : nullptr) {
        effect->Play(hitObject, point, normal);
    }
}

void CriticalHitFxController::Describe(Fields<CriticalHitFxController>& fields) {
    fields.Inherit<MonoSingleton<CriticalHitFxController>>();
    fields.Add("particleSystems", &CriticalHitFxController::_particleSystems);
}

void CriticalHitFxController::Play(const Transform& unit) {
    const Vec3 at = unit.Position();
    // Only x and z follow the unit, so the splash stays at ground level whatever the unit's
    // height: a unit at (3, 1.5, 7) puts it at (3, 0.01, 7).
    GetTransform().SetPosition({at.x, GroundHeight, at.z});
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        if (ParticleSystem* alive = system.Get()) {
            alive->Emit(1);
        }
    }
}

}  // namespace rotfang
