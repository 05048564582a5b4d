/*
 * Each frame, after the scene has moved, the camera computes where it should hang relative to the
 * player, eases toward that point and then lays the shake on top. A new room sets the field of
 * view and the fixed x, cancels a running zoom and jumps straight to the player. The end-of-room
 * zoom is a routine that takes over position and field of view, and `_isAnimating` keeps the
 * per-frame follow and shake out of its way until it ends. Shake builds up through `AddShakeForce`
 * and drains in `ApplyShake`.
 */
#include "combat/units/player_camera_controller.hpp"

#include "combat/units/player.hpp"
#include "engine/core/noise.hpp"
#include "engine/platform/viewport.hpp"
#include "engine/render/camera.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

/// The screen is always portrait at the game's own proportions.
constexpr float Aspect = ScreenPoints.x / ScreenPoints.y;

/// A critically damped spring toward the target that never moves faster than `maxSpeed`.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 wanted = target;
    // The speed limit works by shortening the distance the spring sees: at speed 2 and smooth time
    // 0.3 it is at most 0.6 units, however far away the target is. `wanted` keeps the real target,
    // because `target` is moved closer on the next line.
    const Vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(wanted - current, result - wanted) > 0) {
        // A positive dot product means the result lies beyond the target as seen from the start.
        // Landing exactly on it also makes the velocity zero, so the spring comes to rest.
        result = wanted;
        velocity = (result - wanted) / deltaTime;
    }
    return result;
}

}  // namespace

void PlayerCameraController::Describe(Fields<PlayerCameraController>& fields) {
    fields.Inherit<MonoSingleton<PlayerCameraController>>();
    fields.Add("followOffset", &PlayerCameraController::_followOffset);
    fields.Add("followSpeed", &PlayerCameraController::_followSpeed);
    fields.Add("smoothTime", &PlayerCameraController::_smoothTime);
    fields.Add("roomFovModifier", &PlayerCameraController::_roomFovModifier);
    fields.Add("maxScreenShakeRotation", &PlayerCameraController::_maxScreenShakeRotation);
    fields.Add("maxScreenShakePosition", &PlayerCameraController::_maxScreenShakePosition);
    fields.Add("decaySpeed", &PlayerCameraController::_decaySpeed);
    fields.Add("shakePower", &PlayerCameraController::_shakePower);
    fields.Add("inputDamper", &PlayerCameraController::_inputDamper);
    fields.Add("minFrequency", &PlayerCameraController::_minFrequency);
    fields.Add("maxFrequency", &PlayerCameraController::_maxFrequency);
    fields.Add("frequencyDecay", &PlayerCameraController::_frequencyDecay);
    fields.Add("zoomMovement", &PlayerCameraController::_zoomMovement);
    fields.Add("zoomAnimationTime", &PlayerCameraController::_zoomAnimationTime);
    fields.Add("zoomAmount", &PlayerCameraController::_zoomAmount);
}

// The starting rotation is kept as the base that every shake is added to, so shakes never build up
// into a lasting tilt. The starting x holds until the first room is framed.
void PlayerCameraController::InternalInit() {
    _camera = GetComponent<Camera>();
    _originalAim = EulerAngles(GetTransform().Rotation());
    _x = GetTransform().Position().x;
}

void PlayerCameraController::Start() {
    if (Player* player = Player::Instance()) {
        _targetTransform = player->GetSceneObject();
    }
    _started = true;
}

// Runs before `Start` on the first enable, when there is no target yet; `_started` tells that case
// from a later re-enable.
void PlayerCameraController::OnEnabled() {
    // The first framing comes from the mission as it builds its first room.
    if (!_started || Player::Instance() == nullptr) {
        return;
    }
    if (RoomInstance* room = RoomProvider::CurrentRoom()) {
        OnNewRoomGenerated(room->GetTransform().Position(), room->GetBounds());
    }
}

// The flag is cleared by hand because a stopped zoom routine never reaches its own last line, and
// `LateUpdate` would stay blocked.
void PlayerCameraController::OnNewRoomGenerated(Vec3 roomPosition, const Bounds& bounds) {
    _isAnimating = false;
    StopAllRoutines();
    if (_camera) {
        const float width = bounds.Size().x;
        // Fits the room width at the camera's height. A room 40 wide with the default modifier
        // needs 44 units across; dividing by the aspect gives the vertical extent, and half of
        // that over the height of 92 is the tangent of half the vertical angle.
        const float radians = 2 * std::atan(width * (1 + _roomFovModifier) / Aspect * 0.5f / _followOffset.y);
        _camera->SetFieldOfView(radians * Rad2Deg);
    }
    // The bounds are relative to the room, so its position is added to get a world x. This must
    // come before the snap, which reads `_x`.
    _x = bounds.center.x + roomPosition.x;
    SnapToPlayer();
}

// Without a target it returns the camera's own position, so following and snapping leave the
// camera where it is.
Vec3 PlayerCameraController::CalculateTargetPosition() const {
    if (!_targetTransform) {
        return GetTransform().Position();
    }
    // The player's x never moves the camera.
    const Vec3 player = _targetTransform->GetTransform().Position();
    return {_x, player.y + _followOffset.y, player.z + _followOffset.z};
}

void PlayerCameraController::SnapToPlayer() {
    _targetPosition = CalculateTargetPosition();
    GetTransform().SetPosition(_targetPosition);
}

void PlayerCameraController::FollowPlayer() {
    _targetPosition = CalculateTargetPosition();
    MoveTowardsTargetPosition();
}

// The follow step has to come first, since the shake is an offset on the position it has just
// written. A paused game leaves the camera untouched.
void PlayerCameraController::LateUpdate() {
    if (_isAnimating || GameTime().TimeScale() <= 0) {
        return;
    }
    FollowPlayer();
    ApplyShake();
}

void PlayerCameraController::MoveTowardsTargetPosition() {
    const float step = GameTime().DeltaTime();
    // `SmoothDamp` divides by the step when it stops an overshoot, so a zero step must not reach
    // it.
    if (step <= 0) {
        return;
    }
    GetTransform().SetPosition(
        SmoothDamp(GetTransform().Position(), _targetPosition, _currentVelocity, _smoothTime, _followSpeed, step));
}

// From rest, a force of 0.25 raises the frequency to 0.1625 and the shake to 0.25. A second one
// right after has the exponent 1 + 0.25 * 2 = 1.5 and adds only 0.125, for 0.375. Both values are
// capped at 1.
void PlayerCameraController::AddShakeForce(float force) {
    _currentFrequency = std::min(_currentFrequency + 0.1f + force * force, 1.0f);
    // A camera that already shakes takes less from a new push below 1.
    _shakeForce = std::clamp(_shakeForce + std::pow(force, 1 + _shakeForce * _inputDamper), 0.0f, 1.0f);
}

void PlayerCameraController::ApplyShake() {
    const float step = GameTime().DeltaTime();
    // The frequency drains even when no shake is left, so a later push starts calm again.
    _currentFrequency = std::max(0.0f, _currentFrequency - step * _frequencyDecay);
    if (_shakeForce <= 0) {
        return;
    }
    // The power makes weak shakes fade quickly: with the default 3, a shake of 1 has full strength
    // but 0.25 only about 0.016.
    const float strength = std::pow(_shakeForce, _shakePower);
    const float t = static_cast<float>(GameTime().GameTime()) * Lerp(_minFrequency, _maxFrequency, _currentFrequency);
    // Each axis reads its own noise channel so that they don't swing in step. A noise value of 0.5
    // means no swing.
    const auto swing = [t](float max, float channel) { return Lerp(-max, max, PerlinNoise(channel, t)); };

    const Vec3 positionShake{swing(_maxScreenShakePosition.x, 0), 0, swing(_maxScreenShakePosition.z, 1)};
    GetTransform().SetPosition(GetTransform().Position() + positionShake * strength);
    const Vec3 rotationShake{swing(_maxScreenShakeRotation.x, 2), swing(_maxScreenShakeRotation.y, 3),
                             swing(_maxScreenShakeRotation.z, 4)};
    // Rotation is set afresh from the original aim, while the position offset is added to the
    // current position and pulled back by the next follow steps.
    GetTransform().SetRotation(Euler(_originalAim + rotationShake * strength));

    _shakeForce = std::max(0.0f, _shakeForce - step * _decaySpeed);
}

void PlayerCameraController::OnRoomObjectiveCleared(Vec3 lastEnemyDiedPosition) {
    StartRoutine(AnimateZoomIn(lastEnemyDiedPosition));
}

Routine PlayerCameraController::AnimateZoomIn(Vec3 lastEnemyDiedPosition) {
    _isAnimating = true;
    const float startFov = _camera ? _camera->FieldOfView() : 60.0f;
    // With the default amount a view of 60 degrees narrows to 51.
    const float zoomedFov = startFov * (1 - _zoomAmount);
    const Vec3 zoomPoint = lastEnemyDiedPosition + _followOffset;
    co_yield FastTween::Tween(0.0f, 1.0f, _zoomAnimationTime, [this, startFov, zoomedFov, zoomPoint](float t) {
        // The follow point is worked out anew on every tween step, so a player who keeps walking
        // stays the base of the zoom.
        _targetPosition = CalculateTargetPosition();
        const float amount = _zoomMovement.Evaluate(t);
        if (_camera) {
            _camera->SetFieldOfView(Lerp(startFov, zoomedFov, amount));
        }
        GetTransform().SetPosition(LerpUnclamped(_targetPosition, zoomPoint, amount));
    });
    // Whatever value the curve ends on, the view and position return exactly to normal before the
    // per-frame follow resumes.
    if (_camera) {
        _camera->SetFieldOfView(startFov);
    }
    _targetPosition = CalculateTargetPosition();
    GetTransform().SetPosition(_targetPosition);
    _isAnimating = false;
}

}  // namespace rotfang
