#pragma once

#include "combat/traps/game_fx_type.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <map>
#include <vector>

namespace rotfang {

class BaseGameEffect;
class HitEffect;
class ParticleSystem;

/// The mission's effects by kind: explosions, warning rings, barrel debris and death markers, each from
/// a pool of its own template.
///
///     GameFxProvider:
///       effects: {Explosion: Effects/Explosion, DeathIndicator: Effects/DeathPuff}
class GameFxProvider final : public MonoSingleton<GameFxProvider> {
public:
    static void Describe(Fields<GameFxProvider>& fields);

    /// An effect of that kind, ready to configure and play; null when the kind has no template.
    BaseGameEffect* GetFxInstance(GameFxType type);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    std::map<GameFxType, AssetRef<Template>> _effects;
};

/// Hands out the splash of a zombie hit, stuck to what was hit.
class BloodSplatterController final : public MonoSingleton<BloodSplatterController> {
public:
    static void Describe(Fields<BloodSplatterController>& fields);

    void Play(SceneObject& hitObject, Vec3 point, Vec3 normal);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    AssetRef<Template> _zombieHitEffectTemplate;
};

/// Splashes the ground under a unit: one particle from each of its systems.
class CriticalHitFxController final : public MonoSingleton<CriticalHitFxController> {
public:
    static constexpr float GroundHeight = 0.01f;

    static void Describe(Fields<CriticalHitFxController>& fields);

    void Play(const Transform& unit);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    std::vector<Ref<ParticleSystem>> _particleSystems;
};

}  // namespace rotfang
