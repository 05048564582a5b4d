#pragma once

#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

// Small components that give authored objects motion without code of their own. "Now" is the game's
// scaled time since start and angles are in degrees.

namespace rotfang {

enum class BillboardType { OnStart = 0, OnLateUpdate = 1 };

/// Faces the way the main camera looks: every frame, or once, a frame after it starts.
class Billboard : public Component {
public:
    static void Describe(Fields<Billboard>& fields);

    void Start() override;
    void LateUpdate() override;

private:
    Routine FaceOnce();
    void Face();

    BillboardType _type = BillboardType::OnLateUpdate;
};

/// Swings its target from side to side and about its up axis, ever wider over its lifetime.
class PendulumAnimationController : public Component {
public:
    static void Describe(Fields<PendulumAnimationController>& fields);

    void Awake() override;
    void Update() override;

private:
    Ref<SceneObject> _targetTransform;  ///< The object moved.
    float _cycleDurationBase = 0;
    float _cycleDurationRandomPercentage = 0;
    float _maximumLifetime = 0;
    float _posXAmplitudeBase = 0;
    float _posXAmplitudeRandomPercentage = 0;
    float _rotYAmplitudeBase = 50;
    float _rotYAmplitudeRandomPercentage = 0;
    float _rotYOffset = 0.1f;

    float _randomCycleDuration = 0;
    float _randomPosXAmplitude = 0;
    float _randomRotYAmplitude = 0;
    float _randomSeed = 0;
    float _startTime = 0;
};

/// Pulses its scale out and back, one pulse after another, while it is enabled.
class ScalePulsator : public Component {
public:
    static void Describe(Fields<ScalePulsator>& fields);

    void Awake() override;
    void OnEnable() override;

private:
    Routine Pulses();

    float _amount = 0.1f;
    float _duration = 0.5f;
    bool _ignoreTimeScale = false;
    Vec3 _startingScale{1};
};

/// A parallax of layers: every direct child moves along the line from the camera to this object.
class AAAAA : public Component {
public:
    static void Describe(Fields<AAAAA>& fields);

    void Start() override;
    void Update() override;

private:
    // NOLINTBEGIN(readability-identifier-naming): the names these fields are authored by
    Ref<Camera> Cam;
    std::vector<Ref<SceneObject>> Layers;
    std::vector<Vec3> StartPoses;
    // NOLINTEND(readability-identifier-naming)
};

/// Bounces its object up along a curve, over and over.
class BounceAnimationController : public Component {
public:
    static void Describe(Fields<BounceAnimationController>& fields);

    void Awake() override;
    void Update() override;

private:
    Curve _animationCurve;
    float _animationDuration = 0;
    float _bounceAmplitude = 0;
    Vec3 _initialLocalPosition{0};
    float _animationTimer = 0;
};

/// Shakes the rotation of its object: an intensity that drops by the decay every frame.
class CameraShake final : public MonoSingleton<CameraShake> {
public:
    static void Describe(Fields<CameraShake>& fields) { fields.Inherit<MonoSingleton<CameraShake>>(); }

    void Update() override;

    /// Ignored while a shake runs, or when either value is 0 or less.
    void Shake(float shakeIntensity, float shakeDecay);
    /// A shake that weakens with the distance on the ground plane, none beyond `maxShakeDistance`.
    void ShakeByDistance(const Transform* shakeSource, const Transform* shakeListener, float maxShakeForce,
                         float maxShakeDistance, float shakeDecay);
    void Stop();
    bool IsShaking() const { return _shakeIntensity > 0; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Quat _originRotation{1, 0, 0, 0};
    float _shakeDecay = 0;
    float _shakeIntensity = 0;
};

/// Scales its object along a curve in a repeating phase.
class PulseAnimationController : public Component {
public:
    static void Describe(Fields<PulseAnimationController>& fields);

    void Awake() override;
    void Update() override;

private:
    float _phaseTime = 0;
    float _amplitude = 0;
    Curve _animationCurve;
    float _baseScale = 1;
    float _startTime = 0;
};

/// Starts the particle system on its object, with its children, each time it is enabled; does nothing
/// on an object without one.
class ParticleSystemAutoplay : public Component {
public:
    static void Describe(Fields<ParticleSystemAutoplay>&) {}

    void Awake() override;
    void OnEnable() override;

private:
    void Initialize();

    Ref<ParticleSystem> _particleSystem;
    bool _isInitialized = false;
};

/// Moves its object's material in the drawing order once, then removes itself.
class RenderQueueModifier : public Component {
public:
    static void Describe(Fields<RenderQueueModifier>& fields);

    void Awake() override;

private:
    int _modifier = 0;
};

enum class RotationSpace { Local, World };

/// Turns its object at a steady speed about each axis.
class Rotator : public Component {
public:
    static void Describe(Fields<Rotator>& fields);

    void Update() override;

private:
    Vec3 _rotationSpeed{0};
    RotationSpace _rotationSpace = RotationSpace::Local;
    bool _ignoreTimeScale = false;
};

/// Switches a set of rotators on and off together.
class RotatorController : public Component {
public:
    static void Describe(Fields<RotatorController>& fields);

    void SetRotators(bool active);
    /// For controllers built in code; authored ones name their rotators.
    void SetRotatorArray(std::vector<Ref<Rotator>> rotators) { _rotatorArray = std::move(rotators); }

private:
    std::vector<Ref<Rotator>> _rotatorArray;
    bool _rotate = false;
};

/// Holds its object tilted between its limits.
class Tilter : public Component {
public:
    static void Describe(Fields<Tilter>& fields);

    /// 0 tilts to the negative limits, 1 to the positive ones.
    void Tilt(float percentage);
    void Update() override;

private:
    float _maxZAxis = 0;
    float _maxXAxis = 0;
    float _maxYAxis = 0;
    float _zAxis = 0;
    float _xAxis = 0;
    float _yAxis = 0;
};

/// Plays a tilt along a curve once per call.
class TilterAnimator : public Component {
public:
    static void Describe(Fields<TilterAnimator>& fields);

    void Play(float magnitude);
    void Update() override;
    bool IsPlaying() const { return _isPlaying; }

private:
    Curve _animationCurve;
    float _animationDuration = 0;
    float _maxZTilt = 0;
    float _maxXTilt = 0;
    float _maxYTilt = 0;
    bool _isPlaying = false;
    float _animationTimer = 0;
    float _magnitude = 0;
};

/// Tilts a set of tilters together.
class TilterController : public Component {
public:
    static void Describe(Fields<TilterController>& fields);

    void Tilt(float percentage);

private:
    std::vector<Ref<Tilter>> _tilterArray;
};

/// Rocks its object about its x axis on a sine.
class SinRot : public Component {
public:
    static void Describe(Fields<SinRot>& fields);

    void Update() override;

private:
    // NOLINTBEGIN(readability-identifier-naming): the names these fields are authored by
    float Speed = 10;
    float maxAngle = 30;
    // NOLINTEND(readability-identifier-naming)
};

/// Does nothing; kept so that scenes naming it still load.
class TestCompression : public Component {
public:
    static void Describe(Fields<TestCompression>&) {}
};

}  // namespace rotfang
