#pragma once

#include "engine/core/curve.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class Camera;

/// The mission camera: it hangs at a fixed offset above and behind the player, holds its x on the middle
/// of the current room and widens its view so that the whole room width fits, follows smoothly in the other
/// axes, shakes when asked, and zooms toward the spot where a room's last enemy fell.
class PlayerCameraController : public MonoSingleton<PlayerCameraController> {
public:
    static void Describe(Fields<PlayerCameraController>& fields);

    void Start() override;
    /// Back on after a cutscene, it frames the current room again.
    void OnEnabled() override;
    void LateUpdate() override;

    void AddShakeForce(float force);
    /// Puts the camera where it wants to be, at once.
    void SnapToPlayer();
    /// One smooth step toward where it wants to be.
    void FollowPlayer();

    /// Frames a new room: `bounds` are relative to the room's position.
    void OnNewRoomGenerated(Vec3 roomPosition, const Bounds& bounds);
    /// Zooms toward where the last enemy fell, and back.
    void OnRoomObjectiveCleared(Vec3 lastEnemyDiedPosition);

    float ShakeForce() const { return _shakeForce; }
    float CurrentFrequency() const { return _currentFrequency; }
    bool IsAnimating() const { return _isAnimating; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Vec3 CalculateTargetPosition() const;
    void MoveTowardsTargetPosition();
    void ApplyShake();
    Routine AnimateZoomIn(Vec3 lastEnemyDiedPosition);

    Vec3 _followOffset{0, 92, -46};  ///< Its y is also the height the room width is fitted at.
    float _followSpeed = 2;
    float _smoothTime = 0.3f;
    float _roomFovModifier = 0.1f;    ///< Extra share of the room width kept in view.
    Vec3 _maxScreenShakeRotation{1};  ///< Degrees.
    Vec3 _maxScreenShakePosition{1, 0, 1};
    float _decaySpeed = 2;  ///< Shake lost per second.
    float _shakePower = 3;
    float _inputDamper = 2;  ///< How much a shaking camera damps a new shake.
    float _minFrequency = 15;
    float _maxFrequency = 30;
    float _frequencyDecay = 2;
    Curve _zoomMovement;
    float _zoomAnimationTime = 0.5f;
    float _zoomAmount = 0.15f;  ///< Share by which the view narrows at full zoom.

    Ref<Camera> _camera;
    Ref<SceneObject> _targetTransform;
    Vec3 _targetPosition{0};
    Vec3 _currentVelocity{0};
    float _x = 0;
    float _shakeForce = 0;
    Vec3 _originalAim{0};
    float _currentFrequency = 0;
    bool _isAnimating = false;
    bool _started = false;
};

}  // namespace rotfang
