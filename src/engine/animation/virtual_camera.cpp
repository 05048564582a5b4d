/*
 * Turns the enabled virtual cameras into one pose per step and writes it to a transform. Each
 * camera registers with the animation system while enabled; the brain's Step updates them all,
 * picks the winner, blends towards it after a change and adds the shake. Impulse sources put their
 * shakes in the animation system's shared Impulses, which Step only reads: they die away through
 * Age, a separate call. The shake goes into the transform alone, never into the stored output, so
 * a later blend doesn't start from a shaken pose.
 */
#include "engine/animation/virtual_camera.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/core/noise.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// Below this an impulse is over, whatever its duration says.
constexpr float SpentEnvelope = 1e-3f;

// Counts from 1 across all virtual cameras, so a higher number means enabled later, and 0 is left
// for a camera that was never enabled.
std::uint64_t NextEnabledOrder() {
    static std::uint64_t order = 0;
    return ++order;
}

// Exponential approach, so the result doesn't depend on how time is cut into steps: from 0 to 10
// with damping 1, one step of 1 s gives 10 * (1 - e^-1), about 6.32, and so do two steps of 0.5 s.
float Damp(float current, float target, float damping, float deltaTime) {
    if (damping <= 0 || deltaTime <= 0) {
        // With no time passed a damped axis holds still, while an undamped one still snaps to its
        // target. Both cases must leave here, before the division by damping.
        return deltaTime <= 0 && damping > 0 ? current : target;
    }
    return current + (target - current) * (1 - std::exp(-deltaTime / damping));
}

}  // namespace

// Since t is clamped, an ease that swings outside 0 to 1 is cut off at either end. The rotation is
// normalised again so that rounding doesn't build up in it.
CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(from.position, to.position, t), glm::normalize(glm::slerp(from.rotation, to.rotation, t)),
            LerpUnclamped(from.fieldOfView, to.fieldOfView, t)};
}

void CameraConfiner::Describe(Fields<CameraConfiner>& fields) {
    fields.Add("center", &CameraConfiner::_center);
    fields.Add("size", &CameraConfiner::_size);
}

// Stores the full size; Box() halves it again when it builds the bounds.
void CameraConfiner::SetBox(const Bounds& box) {
    _center = box.center;
    _size = box.Size();
}

Vec3 CameraConfiner::Confine(Vec3 position) const {
    return Box().ClosestPoint(position);
}

void VirtualCamera::Describe(Fields<VirtualCamera>& fields) {
    fields.Add("priority", &VirtualCamera::_priority);
    fields.Add("follow", &VirtualCamera::_follow);
    fields.Add("followOffset", &VirtualCamera::_followOffset);
    fields.Add("damping", &VirtualCamera::_damping);
    fields.Add("lookAt", &VirtualCamera::_lookAt);
    fields.Add("fieldOfView", &VirtualCamera::_fieldOfView);
}

// A fresh order number lets a camera that is switched off and on again win ties. Dropping the
// previous state makes it jump to its target rather than glide from where it was when disabled.
void VirtualCamera::OnEnable() {
    _enabledOrder = NextEnabledOrder();
    _hasPrevious = false;
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Add(*this);
    }
}

void VirtualCamera::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Remove(*this);
    }
}

void VirtualCamera::SetFollow(SceneObject* target) {
    _follow = Ref<SceneObject>(target);
}

void VirtualCamera::SetLookAt(SceneObject* target) {
    _lookAt = Ref<SceneObject>(target);
}

// When following, damping starts from the stored _state and not from the transform, so a position
// written to the transform from outside is lost once there is a previous state. Without a follow
// target the transform's own position is kept, subject to the confiner.
void VirtualCamera::UpdateState(float deltaTime) {
    Transform& transform = GetTransform();
    Vec3 position = transform.Position();
    if (SceneObject* follow = _follow.Get()) {
        const Vec3 wanted = follow->GetTransform().Position() + _followOffset;
        if (!_hasPrevious) {
            position = wanted;
        } else {
            position = {Damp(_state.position.x, wanted.x, _damping.x, deltaTime),
                        Damp(_state.position.y, wanted.y, _damping.y, deltaTime),
                        Damp(_state.position.z, wanted.z, _damping.z, deltaTime)};
        }
    }
    // Confining comes after damping, so the held position is what gets stored and the next step
    // damps from inside the box. The look direction below is also taken from this final position.
    if (const CameraConfiner* confiner = GetComponent<CameraConfiner>();
        confiner != nullptr && confiner->IsActiveAndEnabled()) {
        position = confiner->Confine(position);
    }
    Quat rotation = transform.Rotation();
    if (SceneObject* lookAt = _lookAt.Get()) {
        const Vec3 direction = lookAt->GetTransform().Position() - position;
        // A target at the camera's own position gives no direction to turn to, so the rotation
        // stays as it is.
        if (glm::length(direction) > TinyLength) {
            rotation = LookRotation(direction);
        }
    }
    _state = {position, rotation, _fieldOfView};
    _hasPrevious = true;
    transform.SetPositionAndRotation(position, rotation);
}

void CameraBrain::Describe(Fields<CameraBrain>& fields) {
    fields.Add("target", &CameraBrain::_target);
    fields.Add("blendTime", &CameraBrain::_blendTime);
    fields.Add("blendEase", &CameraBrain::_blendEase);
    fields.Add("updateMode", &CameraBrain::_updateMode);
    fields.Add("ignoreTimeScale", &CameraBrain::_ignoreTimeScale);
}

void CameraBrain::SetTarget(SceneObject* target) {
    _target = Ref<SceneObject>(target);
}

void CameraBrain::LateUpdate() {
    if (_updateMode == CameraBrainUpdate::LateUpdate) {
        Time& time = Application::Current().GetTime();
        Step(_ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
}

// Uses the constant fixed step, so _ignoreTimeScale has no effect in this mode.
void CameraBrain::FixedUpdate() {
    if (_updateMode == CameraBrainUpdate::FixedUpdate) {
        Step(Time::FixedDeltaTime);
    }
}

void CameraBrain::Step(float deltaTime) {
    AnimationSystem& system = AnimationSystem::Instance();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : system.VirtualCameras()) {
        // Every registered camera moves on, not just the live one, so one that takes over has
        // already caught up with its target.
        camera->UpdateState(deltaTime);
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->EnabledOrder() > best->EnabledOrder())) {
            best = camera;
        }
    }
    // _live is left alone too, so if the same camera comes back the brain goes on with it and
    // starts no blend.
    if (best == nullptr) {
        return;  // nothing to follow: the transform stays where it is
    }
    // The first camera ever chosen, or a blend time of 0, cuts straight over; equal elapsed and
    // duration make IsBlending false.
    if (best != _live.Get()) {
        if (_hasOutput && _blendTime > 0) {
            _from = _live;
            _fromSnapshot = _output;
            _blendElapsed = 0;
            _blendDuration = _blendTime;
        } else {
            _blendElapsed = _blendDuration = 0;
        }
        _live = Ref<VirtualCamera>(best);
    }
    CameraState state = best->State();
    if (IsBlending()) {
        // Time is added in the step of the switch itself: with a blend of 1 s and steps of 0.25 s,
        // the first output is already at ease(0.25). The last step may pass 1, which Blend clamps.
        _blendElapsed += deltaTime;
        // Blends from the camera that was live while it still runs, else from where the brain was.
        if (VirtualCamera* from = _from.Get(); from != nullptr && from->IsActiveAndEnabled()) {
            // Refreshed each step so that the old camera's motion carries on through the blend; if
            // it is disabled midway, its last pose stays here.
            _fromSnapshot = from->State();
        }
        state = CameraState::Blend(_fromSnapshot, state, EaseValue(_blendEase, _blendElapsed / _blendDuration));
    }
    _output = state;
    _hasOutput = true;
    SceneObject* target = _target ? _target.Get() : &GetSceneObject();
    // The shake is added along world axes, not turned with the camera. Field of view isn't written
    // to the transform; it is available through Output().
    target->GetTransform().SetPositionAndRotation(state.position + system.GetImpulses().Offset(), state.rotation);
}

void Impulses::Add(Impulse impulse) {
    impulse.age = 0;
    impulse.seed = _nextSeed;
    // Apart enough in the noise's plane that two shakes don't move together.
    _nextSeed += 17.31f;
    _impulses.push_back(impulse);
}

// With amplitude 1 and decay 4, the strength after 0.5 s is e^-2, about 0.135. At the duration it
// drops to 0 at once, however much is left.
float Impulses::EnvelopeOf(const Impulse& impulse) {
    if (impulse.age >= impulse.duration) {
        return 0;
    }
    return impulse.amplitude * std::exp(-impulse.decay * impulse.age);
}

void Impulses::Age(float deltaTime) {
    for (Impulse& impulse : _impulses) {
        impulse.age += deltaTime;
    }
    // The limit grows with amplitudes above 1: an impulse of 10 ends at 0.01, one of 0.5 at 0.001.
    // An amplitude of zero or less is removed at the first call.
    std::erase_if(_impulses, [](const Impulse& impulse) {
        return EnvelopeOf(impulse) <= SpentEnvelope * std::max(impulse.amplitude, 1.0f);
    });
}

Vec3 Impulses::Offset() const {
    Vec3 offset{0};
    for (const Impulse& impulse : _impulses) {
        // Noise is sampled along time, with a different row for each axis so that they don't move
        // in step. Doubling and subtracting 1 centres it on 0, and direction scales each axis: the
        // default z of 0 gives no shake in depth.
        const float t = impulse.age * impulse.frequency;
        const Vec3 noise{PerlinNoise(impulse.seed, t) * 2 - 1, PerlinNoise(impulse.seed + 5.7f, t) * 2 - 1,
                         PerlinNoise(impulse.seed + 11.3f, t) * 2 - 1};
        offset += noise * impulse.direction * EnvelopeOf(impulse);
    }
    return offset;
}

float Impulses::Envelope() const {
    float sum = 0;
    for (const Impulse& impulse : _impulses) {
        sum += EnvelopeOf(impulse);
    }
    return sum;
}

void ImpulseSource::Describe(Fields<ImpulseSource>& fields) {
    fields.Add("amplitude", &ImpulseSource::_amplitude);
    fields.Add("frequency", &ImpulseSource::_frequency);
    fields.Add("decay", &ImpulseSource::_decay);
    fields.Add("duration", &ImpulseSource::_duration);
    fields.Add("direction", &ImpulseSource::_direction);
}

// Copies the settings, so changing the source later doesn't alter shakes already under way. Force
// scales only the amplitude, not the duration or decay.
void ImpulseSource::GenerateImpulse(float force) {
    Impulses::Impulse impulse;
    impulse.amplitude = _amplitude * force;
    impulse.frequency = _frequency;
    impulse.decay = _decay;
    impulse.duration = _duration;
    impulse.direction = _direction;
    AnimationSystem::Instance().GetImpulses().Add(impulse);
}

}  // namespace rotfang
