/*
 * Gives objects small visual motions through the component lifecycle. Hooks that run once take a
 * resting pose, a start time or random amounts, and the per-frame updates turn these into a new
 * position, rotation or scale. Some updates read the running game clock, others count a timer down
 * by the frame time. The scale pulse and the one-off billboard run as routines, which wait between
 * steps instead of being polled. Two controllers do no moving themselves: they pass one call on to
 * a list of rotators or tilters, skipping those that are gone.
 */
#include "toolkit/motion/motion_components.hpp"

#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rotfang {

namespace {

float Now() {
    return static_cast<float>(GameTime().GameTime());
}

float FrameTime() {
    return GameTime().DeltaTime();
}

/// A base value varied by a uniform share of itself: base × (1 ± percentage).
float Varied(float base, float percentage) {
    // The percentage is a fraction, not a number out of a hundred: base 2 with 0.25 gives
    // something from 1.5 to 2.5, and 0 gives the base itself.
    return base * SharedRandom().Range(1 - percentage, 1 + percentage);
}

// Turns a count of cycles into radians, so that a step of 1 is one full swing.
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

}  // namespace

// --- Billboard --------------------------------------------------------------------------------------------

void Billboard::Describe(Fields<Billboard>& fields) {
    fields.Add("type", &Billboard::_type);
}

void Billboard::Start() {
    if (_type == BillboardType::OnStart) {
        StartRoutine(FaceOnce());
    }
}

// Works in the late pass, so a camera moved during this frame's Update is followed without lagging
// a frame.
void Billboard::LateUpdate() {
    if (_type == BillboardType::OnLateUpdate) {
        Face();
    }
}

Routine Billboard::FaceOnce() {
    // The wait lets the other components' start-up place the camera first. The facing is taken
    // once only, so with no main camera at that moment the object keeps its authored rotation.
    co_yield NextFrame{};
    Face();
}

void Billboard::Face() {
    // Copies the camera's direction instead of aiming at its position, so billboards across the
    // view stay parallel to one another. Without a main camera the rotation is left alone.
    if (const Camera* camera = screen_projection::MainCamera()) {
        GetSceneObject().GetTransform().SetForward(camera->GetSceneObject().GetTransform().Forward());
    }
}

// --- PendulumAnimationController ----------------------------------------------------------------------

void PendulumAnimationController::Describe(Fields<PendulumAnimationController>& fields) {
    fields.Add("targetTransform", &PendulumAnimationController::_targetTransform);
    fields.Add("cycleDurationBase", &PendulumAnimationController::_cycleDurationBase);
    fields.Add("cycleDurationRandomPercentage", &PendulumAnimationController::_cycleDurationRandomPercentage);
    fields.Add("maximumLifetime", &PendulumAnimationController::_maximumLifetime);
    fields.Add("posXAmplitudeBase", &PendulumAnimationController::_posXAmplitudeBase);
    fields.Add("posXAmplitudeRandomPercentage", &PendulumAnimationController::_posXAmplitudeRandomPercentage);
    fields.Add("rotYAmplitudeBase", &PendulumAnimationController::_rotYAmplitudeBase);
    fields.Add("rotYAmplitudeRandomPercentage", &PendulumAnimationController::_rotYAmplitudeRandomPercentage);
    fields.Add("rotYOffset", &PendulumAnimationController::_rotYOffset);
}

// The random amounts are drawn once and kept, since fresh ones in each frame would make the swing
// jump. Changing a base value afterwards has no effect on this instance.
void PendulumAnimationController::Awake() {
    _startTime = Now();
    // Serves as a head start counted in cycles: a seed of 0.25 runs a quarter swing ahead of a
    // seed of 0, which keeps copies of one object out of step.
    _randomSeed = SharedRandom().Value();
    _randomCycleDuration = Varied(_cycleDurationBase, _cycleDurationRandomPercentage);
    _randomPosXAmplitude = Varied(_posXAmplitudeBase, _posXAmplitudeRandomPercentage);
    _randomRotYAmplitude = Varied(_rotYAmplitudeBase, _rotYAmplitudeRandomPercentage);
}

void PendulumAnimationController::Update() {
    SceneObject* targetObject = _targetTransform.Get();
    // Both durations are divisors below. They are 0 until authored, so a component that was not
    // set up leaves its target where it is.
    if (targetObject == nullptr || _randomCycleDuration == 0 || _maximumLifetime == 0) {
        return;
    }
    Transform* target = &targetObject->GetTransform();
    const float now = Now();
    // Counts cycles, not seconds: with a seed of 0.25 and a cycle of 2 seconds, time 3 gives 1.75,
    // where the sine is at -1 and the target is at its far negative side.
    const float step = _randomSeed + now / _randomCycleDuration;
    // It keeps growing past the lifetime, so the swing keeps widening.
    const float life = (now - _startTime) / _maximumLifetime;
    Vec3 position = target->LocalPosition();
    // The swing is centred on local x 0, not on where the target was placed. It starts with no
    // width and reaches the full amplitude when life is 1, so half the lifetime allows half the
    // amplitude. Local y and z are kept as read.
    position.x = std::sin(TwoPi * step) * _randomPosXAmplitude * life;
    target->SetLocalPosition(position);
    Vec3 angles = target->LocalEulerAngles();
    // Cosine against the sine above: with an offset of 0 the turn is widest just as the target
    // passes the middle. The offset is in cycles, so 0.1 puts the turn a tenth of a cycle ahead.
    angles.y = std::cos(TwoPi * (step + _rotYOffset)) * _randomRotYAmplitude * life;
    target->SetLocalEulerAngles(angles);
}

// --- ScalePulsator ------------------------------------------------------------------------------------

void ScalePulsator::Describe(Fields<ScalePulsator>& fields) {
    fields.Add("amount", &ScalePulsator::_amount);
    fields.Add("duration", &ScalePulsator::_duration);
    fields.Add("ignoreTimeScale", &ScalePulsator::_ignoreTimeScale);
}

// The scale found here is what each pulse multiplies, so it has to be read before OnEnable first
// writes it back.
void ScalePulsator::Awake() {
    _startingScale = GetSceneObject().GetTransform().LocalScale();
}

void ScalePulsator::OnEnable() {
    // A pulse left over from before the last disable gives way to the fresh run.
    StopAllRoutines();
    // A disable can cut a pulse short and leave the object enlarged. Starting again from the
    // stored scale keeps such leftovers from adding up.
    GetSceneObject().GetTransform().SetLocalScale(_startingScale);
    StartRoutine(Pulses());
}

Routine ScalePulsator::Pulses() {
    while (Enabled()) {
        co_yield FastTween::Pulsate(
            1, 1 + _amount, _duration,
            [this](float factor) { GetSceneObject().GetTransform().SetLocalScale(_startingScale * factor); },
            EaseType::linear, 0.5f, _ignoreTimeScale);
        if (_duration <= 0) {
            co_yield NextFrame{};  // a pulse of no length ends at once; don't spin within one frame
        }
    }
}

// --- AAAAA (parallax) -----------------------------------------------------------------------------------

void AAAAA::Describe(Fields<AAAAA>& fields) {
    fields.Add("Cam", &AAAAA::Cam);
}

// Fills two lists in step: the same index in Layers and StartPoses means the same child. Children
// added later are not picked up, and clearing first keeps the lists matched if this runs again.
void AAAAA::Start() {
    Layers.clear();
    StartPoses.clear();
    const SceneObject& object = GetSceneObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& layer = *object.Child(i);
        Layers.emplace_back(layer);
        StartPoses.push_back(layer.GetTransform().LocalPosition());
    }
}

void AAAAA::Update() {
    const Camera* camera = Cam.Get();
    if (camera == nullptr) {
        return;
    }
    const Vec3 cameraPosition = camera->GetSceneObject().GetTransform().Position();
    const Vec3 toObject = GetSceneObject().GetTransform().Position() - cameraPosition;
    // A zero vector has no direction, and normalising it would put invalid numbers into the
    // position of each layer.
    if (glm::length(toObject) == 0) {
        return;
    }
    const Vec3 direction = glm::normalize(toObject);
    for (size_t i = 0; i < Layers.size(); ++i) {
        SceneObject* layerObject = Layers[i].Get();
        // A destroyed layer is passed over but keeps its slot, because removing it would shift the
        // later layers onto the wrong starting poses.
        if (layerObject == nullptr) {
            continue;
        }
        Transform* layer = &layerObject->GetTransform();
        const Vec3 start = StartPoses[i];
        const Vec3 local = layer->LocalPosition();
        const float distance = glm::length((local - Vec3(start.x, start.y, 0)) - cameraPosition);
        Vec3 offset = direction * distance;
        // The depth a layer started at picks its side. With a direction x of 0.6 and a distance of
        // 5, a layer that began at z 2 is moved by 3 in x, and one that began at z -2 by -3, so
        // the two slide apart.
        if (start.z < 0) {
            offset = -offset;
        }
        // Depth is written back as it was read, so the sideways motion leaves the layers' order in
        // depth alone.
        layer->SetLocalPosition({start.x + offset.x, start.y + offset.y, local.z});
    }
}

// --- BounceAnimationController ------------------------------------------------------------------------

void BounceAnimationController::Describe(Fields<BounceAnimationController>& fields) {
    fields.Add("animationCurve", &BounceAnimationController::_animationCurve);
    fields.Add("animationDuration", &BounceAnimationController::_animationDuration);
    fields.Add("bounceAmplitude", &BounceAnimationController::_bounceAmplitude);
}

void BounceAnimationController::Awake() {
    // Update divides by the duration, so a bounce without one is removed here instead of feeding
    // the curve an invalid progress.
    if (_animationDuration == 0) {
        Log::Warning("AnimationDuration is 0f, cannot play animation, destroying");
        Destroy(*this);
        return;
    }
    _initialLocalPosition = GetSceneObject().GetTransform().LocalPosition();
    _animationTimer = _animationDuration;
}

void BounceAnimationController::Update() {
    _animationTimer -= FrameTime();
    if (_animationTimer <= 0) {
        // Adding the duration, instead of setting the timer to it, carries the overshoot into the
        // next bounce and keeps the rhythm even. With a duration of 1, a timer at -0.03 becomes
        // 0.97 and progress resumes at 0.03.
        _animationTimer += _animationDuration;
    }
    const float progress = (_animationDuration - _animationTimer) / _animationDuration;
    const float height = _animationCurve.Evaluate(progress) * _bounceAmplitude;
    // Measured from the stored rest position, so bounces do not drift. Anything else that moves
    // this object locally is overwritten in the next frame.
    GetSceneObject().GetTransform().SetLocalPosition(_initialLocalPosition + Vec3(0, height, 0));
}

// --- CameraShake --------------------------------------------------------------------------------------

void CameraShake::InternalInit() {
    // Stays off until Shake switches it on. An enabled Update with no intensity would write the
    // stored rotation over whatever the camera was given.
    SetEnabled(false);
}

void CameraShake::Shake(float shakeIntensity, float shakeDecay) {
    // Refusing a second shake protects the origin: read in the middle of a shake, it would be a
    // jittered rotation, and the camera would come to rest askew. The decay must be positive or
    // the shake would not end.
    if (shakeDecay <= 0 || shakeIntensity <= 0 || IsShaking()) {
        return;
    }
    _originRotation = GetSceneObject().GetTransform().LocalRotation();
    _shakeDecay = shakeDecay;
    _shakeIntensity = shakeIntensity;
    SetEnabled(true);
}

void CameraShake::ShakeByDistance(const Transform* shakeSource, const Transform* shakeListener, float maxShakeForce,
                                  float maxShakeDistance, float shakeDecay) {
    if (shakeSource == nullptr || shakeListener == nullptr || maxShakeDistance <= 0) {
        return;
    }
    const Vec3 between = shakeSource->Position() - shakeListener->Position();
    // Height is left out, so a source far above the listener but at the same x and z counts as
    // distance 0.
    const float distance = glm::length(Vec2(between.x, between.z));
    // Falls off in a straight line: with a force of 0.5 and a maximum distance of 10, a source 4
    // away gives 0.3. From the maximum distance on the result is 0 or less, which Shake turns
    // down.
    Shake((maxShakeDistance - distance) * maxShakeForce / maxShakeDistance, shakeDecay);
}

void CameraShake::Stop() {
    // Zero intensity is also what IsShaking reads, so a new Shake is accepted right after this
    // call.
    _shakeIntensity = 0;
    _shakeDecay = 0;
    GetSceneObject().GetTransform().SetLocalRotation(_originRotation);
    SetEnabled(false);
}

void CameraShake::Update() {
    Transform& transform = GetSceneObject().GetTransform();
    // The frame after the intensity runs out puts the exact starting rotation back and switches
    // the component off.
    if (_shakeIntensity <= 0) {
        transform.SetLocalRotation(_originRotation);
        SetEnabled(false);
        return;
    }
    Random& random = SharedRandom();
    // Each part of the rotation gets its own draw of up to a fifth of the intensity either way, so
    // 0.5 gives at most 0.1. The draws are added to the origin, not to the last shaken rotation,
    // so they do not wander.
    const auto jitter = [&] { return 0.2f * random.Range(-_shakeIntensity, _shakeIntensity); };
    const float x = _originRotation.x + jitter();
    const float y = _originRotation.y + jitter();
    const float z = _originRotation.z + jitter();
    const float w = _originRotation.w + jitter();
    transform.SetLocalRotation(Quat(w, x, y, z));  // not normalised: the shake is a small skew on purpose
    // Drops per frame, not per second, so a higher frame rate shortens the shake. An intensity of
    // 1 with a decay of 0.25 jitters for four frames and is put back in the fifth.
    _shakeIntensity -= _shakeDecay;
}

// --- PulseAnimationController -------------------------------------------------------------------------

void PulseAnimationController::Describe(Fields<PulseAnimationController>& fields) {
    fields.Add("phaseTime", &PulseAnimationController::_phaseTime);
    fields.Add("amplitude", &PulseAnimationController::_amplitude);
    fields.Add("animationCurve", &PulseAnimationController::_animationCurve);
    fields.Add("baseScale", &PulseAnimationController::_baseScale);
}

void PulseAnimationController::Awake() {
    _startTime = Now();
}

void PulseAnimationController::Update() {
    // The phase time is a divisor twice below; while it is 0 the object keeps its own scale.
    if (_phaseTime == 0) {
        return;
    }
    // Wraps the time since Awake into one phase: with a phase of 2 seconds, 5 seconds elapsed
    // leaves 1, and the curve is read at 0.5.
    const float t = std::fmod(Now() - _startTime, _phaseTime);
    // The curve is subtracted, so positive values shrink the object: base 1, amplitude 0.2 and a
    // curve value of 1 give 0.8. The same scale goes on all three axes, replacing any uneven one.
    const float scale = _baseScale - _animationCurve.Evaluate(t / _phaseTime) * _amplitude;
    GetSceneObject().GetTransform().SetLocalScale(Vec3(scale));
}

// --- ParticleSystemAutoplay -----------------------------------------------------------------------------

void ParticleSystemAutoplay::Awake() {
    Initialize();
}

void ParticleSystemAutoplay::OnEnable() {
    // Asks for the lookup itself, so that playing does not depend on Awake having come first.
    Initialize();
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Play(true);
    }
}

void ParticleSystemAutoplay::Initialize() {
    if (_isInitialized) {
        return;
    }
    _particleSystem = GetComponent<ParticleSystem>();
    // Set even when no particle system was found, so the search is made once and a system added
    // later is not noticed.
    _isInitialized = true;
}

// --- RenderQueueModifier ------------------------------------------------------------------------------

void RenderQueueModifier::Describe(Fields<RenderQueueModifier>& fields) {
    fields.Add("modifier", &RenderQueueModifier::_modifier);
}

void RenderQueueModifier::Awake() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (_modifier != 0 && renderer != nullptr && renderer->SharedMaterial() != nullptr) {
        // The shift is relative to the material's present queue: 3000 with a modifier of -5
        // becomes 2995.
        Material& own = renderer->GetMaterial();
        own.SetRenderQueue(own.RenderQueue() + _modifier);
    }
    // Reached whether or not anything was changed. Removal also keeps the modifier from being
    // added a second time.
    Destroy(*this);
}

// --- Rotator and RotatorController ----------------------------------------------------------------------

void Rotator::Describe(Fields<Rotator>& fields) {
    fields.Add("rotationSpeed", &Rotator::_rotationSpeed);
    fields.Add("rotationSpace", &Rotator::_rotationSpace);
    fields.Add("ignoreTimeScale", &Rotator::_ignoreTimeScale);
}

void Rotator::Update() {
    // The speed is in degrees per second: 90 about y over a frame of 0.02 seconds turns the object
    // by 1.8 degrees.
    const Vec3 turn = _rotationSpeed * FastTween::GetDeltaTime(_ignoreTimeScale);
    Transform& transform = GetSceneObject().GetTransform();
    if (_rotationSpace == RotationSpace::Local) {
        transform.Rotate(turn);
    } else {
        // Multiplying from the left applies the turn about the world's axes, however the object is
        // already tilted; the branch above turns it about its own.
        transform.SetRotation(Euler(turn) * transform.Rotation());
    }
}

void RotatorController::Describe(Fields<RotatorController>& fields) {
    fields.Add("rotatorArray", &RotatorController::_rotatorArray);
    fields.Add("rotate", &RotatorController::_rotate);
}

void RotatorController::SetRotators(bool active) {
    if (_rotatorArray.empty()) {
        Log::Warning("No rotator components attached to the RotatorController, destroying");
        Destroy(*this);
        return;
    }
    // Compares with the last state stored here, not with the rotators themselves. The authored
    // starting value must therefore match how the rotators begin, or the first call that asks for
    // that value changes nothing.
    if (active == _rotate) {
        return;
    }
    for (const Ref<Rotator>& rotator : _rotatorArray) {
        if (Rotator* live = rotator.Get()) {
            live->SetEnabled(active);
        }
    }
    _rotate = active;
}

// --- Tilters ------------------------------------------------------------------------------------------

void Tilter::Describe(Fields<Tilter>& fields) {
    fields.Add("maxZAxis", &Tilter::_maxZAxis);
    fields.Add("maxXAxis", &Tilter::_maxXAxis);
    fields.Add("maxYAxis", &Tilter::_maxYAxis);
}

// Only stores the angles; the next Update applies them. With a limit of 30, 0 gives -30, 0.5 gives
// level and 0.75 gives 15. Values outside 0 to 1 are held at the nearer limit.
void Tilter::Tilt(float percentage) {
    const float t = std::clamp(percentage, 0.0f, 1.0f);
    const auto blend = [t](float max) { return -max + (2 * max) * t; };
    _zAxis = blend(_maxZAxis);
    _xAxis = blend(_maxXAxis);
    _yAxis = blend(_maxYAxis);
}

void Tilter::Update() {
    // Written in each frame, so this component owns the local rotation while enabled. Until the
    // first Tilt it holds the object level.
    GetSceneObject().GetTransform().SetLocalEulerAngles({_xAxis, _yAxis, _zAxis});
}

void TilterAnimator::Describe(Fields<TilterAnimator>& fields) {
    fields.Add("animationCurve", &TilterAnimator::_animationCurve);
    fields.Add("animationDuration", &TilterAnimator::_animationDuration);
    fields.Add("maxZTilt", &TilterAnimator::_maxZTilt);
    fields.Add("maxXTilt", &TilterAnimator::_maxXTilt);
    fields.Add("maxYTilt", &TilterAnimator::_maxYTilt);
}

// A call during a running tilt starts the curve over with the new magnitude. The duration check
// comes first because Update divides by it.
void TilterAnimator::Play(float magnitude) {
    if (_animationDuration == 0) {
        Log::Warning("Cannot play thea animation since the duration provided is 0f");
        return;
    }
    _animationTimer = _animationDuration;
    _magnitude = magnitude;
    _isPlaying = true;
}

void TilterAnimator::Update() {
    if (!_isPlaying) {
        return;
    }
    _animationTimer -= FrameTime();
    const float p = _animationCurve.Evaluate((_animationDuration - _animationTimer) / _animationDuration);
    // The pose is written before the finish is tested, so the last frame lands on the curve's end
    // or slightly past it: a duration of 1 with the timer at -0.02 reads the curve at 1.02. The
    // object then stays in that pose.
    GetSceneObject().GetTransform().SetLocalEulerAngles(Vec3(p * _maxXTilt, p * _maxYTilt, p * _maxZTilt) * _magnitude);
    if (_animationTimer <= 0) {
        _isPlaying = false;
    }
}

void TilterController::Describe(Fields<TilterController>& fields) {
    fields.Add("tilterArray", &TilterController::_tilterArray);
}

void TilterController::Tilt(float percentage) {
    // An empty list removes the controller, so it must be filled before the first call.
    if (_tilterArray.empty()) {
        Log::Warning("No tilter components attached to the TilterController, destroying");
        Destroy(*this);
        return;
    }
    for (const Ref<Tilter>& tilter : _tilterArray) {
        if (Tilter* live = tilter.Get()) {
            live->Tilt(percentage);
        }
    }
}

// --- SinRot -------------------------------------------------------------------------------------------

void SinRot::Describe(Fields<SinRot>& fields) {
    fields.Add("Speed", &SinRot::Speed);
    fields.Add("maxAngle", &SinRot::maxAngle);
}

void SinRot::Update() {
    // Speed is in radians per second and maxAngle in degrees: 10 and 30 rock between -30 and 30
    // about every 0.63 seconds. Objects with equal speeds move in step, as they read the same
    // clock, and local y and z angles are held at 0.
    GetSceneObject().GetTransform().SetLocalEulerAngles({std::sin(Now() * Speed) * maxAngle, 0, 0});
}

}  // namespace rotfang
