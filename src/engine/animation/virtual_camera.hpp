#pragma once

#include "engine/animation/ease.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>
#include <vector>

namespace rotfang {

/// Where a camera is, where it looks and how wide it sees.
struct CameraState {
    Vec3 position{0};
    Quat rotation = Identity;
    /// Vertical, in degrees.
    float fieldOfView = 60;

    static CameraState Blend(const CameraState& from, const CameraState& to, float t);
};

/// A box that holds a virtual camera on the same object inside it while the confiner is enabled.
class CameraConfiner : public Component {
public:
    static void Describe(Fields<CameraConfiner>& fields);

    Bounds Box() const { return {_center, _size * 0.5f}; }
    void SetBox(const Bounds& box);
    Vec3 Confine(Vec3 position) const;

private:
    Vec3 _center{0};
    Vec3 _size{1000};
};

/// A camera the brain may choose: it follows a target at an offset with damping, looks at another (or
/// keeps its object's rotation), is held in a confiner on its object, and has a priority. The live
/// camera is the enabled one of highest priority; among equals, the last one enabled.
class VirtualCamera : public Component {
public:
    static void Describe(Fields<VirtualCamera>& fields);

    void OnEnable() override;
    void OnDisable() override;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    SceneObject* Follow() const { return _follow.Get(); }
    void SetFollow(SceneObject* target);
    SceneObject* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(SceneObject* target);
    Vec3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vec3 offset) { _followOffset = offset; }
    /// Seconds per axis in which the camera covers about two thirds of the way to where it should be;
    /// 0 keeps up at once.
    Vec3 Damping() const { return _damping; }
    void SetDamping(Vec3 damping) { _damping = damping; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    /// Forgets where the camera was, so that its next update jumps to the target.
    void InvalidatePreviousState() { _hasPrevious = false; }
    /// Moves the camera on by that many seconds and puts its object where it now is.
    void UpdateState(float deltaTime);
    const CameraState& State() const { return _state; }
    std::uint64_t EnabledOrder() const { return _enabledOrder; }

private:
    int _priority = 10;
    Ref<SceneObject> _follow;
    Vec3 _followOffset{0, 0, -10};
    Vec3 _damping{1, 1, 1};
    Ref<SceneObject> _lookAt;
    float _fieldOfView = 60;

    CameraState _state;
    bool _hasPrevious = false;
    std::uint64_t _enabledOrder = 0;
};

enum class CameraBrainUpdate { LateUpdate, FixedUpdate };

/// Drives a transform (its own object's unless given another) from the live virtual camera, blending
/// over `blendTime` when the live camera changes, and adds the camera impulses that are shaking.
class CameraBrain : public Component {
public:
    static void Describe(Fields<CameraBrain>& fields);

    void LateUpdate() override;
    void FixedUpdate() override;

    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blendElapsed < _blendDuration; }
    /// The blend of the cameras last written, before the shake is added.
    const CameraState& Output() const { return _output; }

    CameraBrainUpdate UpdateMode() const { return _updateMode; }
    void SetUpdateMode(CameraBrainUpdate mode) { _updateMode = mode; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
    void SetTarget(SceneObject* target);
    void SetBlendTime(float seconds) { _blendTime = seconds; }

    /// One update of the cameras and the blend; called by the brain's own hooks.
    void Step(float deltaTime);

private:
    Ref<SceneObject> _target;
    float _blendTime = 1;
    Ease _blendEase = Ease::InOutSine;
    CameraBrainUpdate _updateMode = CameraBrainUpdate::LateUpdate;
    bool _ignoreTimeScale = false;

    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _from;
    CameraState _fromSnapshot;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    CameraState _output;
    bool _hasOutput = false;
};

/// The shakes under way: each starts at an amplitude and dies away.
class Impulses {
public:
    struct Impulse {
        float amplitude = 1;
        float frequency = 10;
        /// Share of the amplitude lost per second, as a rate: exp(-decay x age).
        float decay = 4;
        float duration = 1;
        Vec3 direction{1, 1, 0};
        float age = 0;
        float seed = 0;
    };

    void Add(Impulse impulse);
    void Age(float deltaTime);
    /// The sum of every shake now.
    Vec3 Offset() const;
    /// How strong each shake still is, summed.
    float Envelope() const;
    size_t Count() const { return _impulses.size(); }
    void Clear() { _impulses.clear(); }

    static float EnvelopeOf(const Impulse& impulse);

private:
    std::vector<Impulse> _impulses;
    float _nextSeed = 0;
};

/// A shake that a component sends to the cameras: each `GenerateImpulse` starts one.
class ImpulseSource : public Component {
public:
    static void Describe(Fields<ImpulseSource>& fields);

    void GenerateImpulse(float force = 1);

private:
    float _amplitude = 1;
    float _frequency = 10;
    float _decay = 4;
    float _duration = 1;
    Vec3 _direction{1, 1, 0};
};

}  // namespace rotfang
