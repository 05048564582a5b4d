#pragma once

#include "data/rarity/value_ranges.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"
#include "toolkit/pools/object_pool.hpp"
#include "toolkit/tweens/tween_eases.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rotfang {

class FlyingResourcesUiEffect;
class Image;
class RectTransform;

/// One flying icon: launched in a random direction, it grows while it slows down, then rushes in a straight
/// line to where its target was when it stopped.
class FlyingResourceParticle final : public PoolableBehaviour<FlyingResourceParticle> {
public:
    static void Describe(Fields<FlyingResourceParticle>&) {}

    void Awake() override;
    void Update() override;
    void ResetObject() override;

    void Emit(FlyingResourcesUiEffect& owner, const std::string& sprite, Vec3 target, std::function<void()> reach);
    /// Its place, in canvas units.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    bool IsLaunching() const { return _didLaunch; }

private:
    Ref<Image> _image;
    Ref<RectTransform> _rect;
    Vec3 _velocity{0};
    bool _didLaunch = false;
    Ref<FlyingResourcesUiEffect> _owner;
    Vec3 _target{0};
    float _distance = 0;
    float _speed = 0;
    float _originalMagnitude = 0;
    TweenEases::EasingFunction _easingFunction = nullptr;
    std::function<void()> _particleReachCallback;
};

/// Icons of something granted spring out of where it was won and fly to the counter that receives it. Each
/// spawn and each arrival is reported to the caller.
class FlyingResourcesUiEffect : public MonoSingleton<FlyingResourcesUiEffect> {
public:
    static void Describe(Fields<FlyingResourcesUiEffect>& fields);

    /// An amount of 0 keeps icons coming until `Stop`.
    void Play(const std::string& sprite, Vec3 origin, Vec3 target, int amount, std::function<void()> reach = {},
              std::function<void()> born = {});
    /// Stops the flight started last.
    void Stop();

    const IntRange& Speed() const { return _speed; }
    const IntRange& InitialSpeed() const { return _initialSpeed; }
    EaseType InitialEase() const { return _initialEase; }
    float Drag() const { return _drag; }

    void Start() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Routine SpawnRoutine(std::string sprite, Vec3 origin, Vec3 target, int amount, std::function<void()> reach,
                         std::function<void()> born);
    void MakePool();

    IntRange _speed{8000, 12000};
    FloatRange _spawnRate{0.05f, 0.1f};
    IntRange _initialSpeed{750, 1250};
    EaseType _initialEase = EaseType::easeOutSine;
    float _drag = 1;
    RoutineId _playRoutine = 0;
    std::shared_ptr<ObjectPool<FlyingResourceParticle>> _particles;
    Ref<SceneObject> _template;
};

}  // namespace rotfang
