#pragma once

#include "enemies/actions/action_data.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rotfang {

class CoverFinder;
class ParticleSystem;
class Template;
class TrailDropUnit;

/// Chooses where a jump lands or a teleport arrives, trying candidates until one is inside the room and
/// free of obstacles for the enemy's body.
class BaseTargetPositionPicker {
public:
    static void Describe(Fields<BaseTargetPositionPicker>& fields);
    virtual ~BaseTargetPositionPicker() = default;

    /// A valid candidate, or the zero vector (with an error) when none of the attempts was.
    Vec3 PickPosition(Enemy& enemy);
    bool IsPositionValid(Enemy& enemy, Vec3 position) const;

    bool CheckForCollisions() const { return _checkForCollisions; }
    bool EnsureInRoomBounds() const { return _ensureInRoomBounds; }

protected:
    virtual Vec3 PickPositionInternal(Enemy& enemy) = 0;

    int _maxPositionFindAttempts = 100;
    bool _checkForCollisions = true;
    bool _ensureInRoomBounds = true;
};

/// Near the player.
class PlayerTargetPositionPicker final : public BaseTargetPositionPicker {
public:
    static void Describe(Fields<PlayerTargetPositionPicker>& fields);

protected:
    Vec3 PickPositionInternal(Enemy& enemy) override;

    float _maxPositionOffset = 1;
};

/// Anywhere free in the room.
class RandomTargetPositionPicker final : public BaseTargetPositionPicker {
public:
    static void Describe(Fields<RandomTargetPositionPicker>& fields);

protected:
    Vec3 PickPositionInternal(Enemy& enemy) override;
};

/// The best free cover near the enemy, or anywhere free in the room.
class CoverPositionPicker final : public BaseTargetPositionPicker {
public:
    static void Describe(Fields<CoverPositionPicker>& fields);
    CoverPositionPicker();
    ~CoverPositionPicker() override;

protected:
    Vec3 PickPositionInternal(Enemy& enemy) override;

    float _scanRadius = 15;
    float _averageCoverWeight = 0.5f;
    float _distanceFromPlayerWeight = 0.5f;
    float _distanceFromEnemyWeight = 0.5f;
    bool _neverSamePositionTwice = false;

private:
    std::unique_ptr<CoverFinder> _coverFinder;
};

/// A straight rush along the enemy's facing at several times its speed, until the first wall or the
/// time runs out.
class ChargeActionData final : public ActionStep<ChargeActionData, BaseAttackData> {
public:
    static void Describe(Fields<ChargeActionData>& fields);
    ~ChargeActionData() override;

    float GetRange(Enemy& enemy) override;
    void OnCollided(const Collision& contact);
    bool IsCharging() const { return _isCharging; }

protected:
    void InitInternal(Enemy& enemy) override;
    Routine PerformActionInternal(Enemy& enemy) override;

    float _chargeSpeedMultiplier = 3;
    float _chargeMaxTime = 2;
    bool _tryActivateTrailDropWhileCharging = true;

private:
    void EndCharge();

    float _remainingChargeTime = 0;
    bool _isCharging = false;
    bool _trailStarted = false;
    Vec3 _direction{0};
    Ref<TrailDropUnit> _trailUnit;
};

/// A leap in an arc to a picked point, untouchable in the air, then the landing steps.
class JumpData final : public ActionStep<JumpData> {
public:
    static void Describe(Fields<JumpData>& fields);
    ~JumpData() override;

    void AssertSetupValidity() override;
    Routine JumpTo(Enemy& enemy, Vec3 target);
    void OnOwnerDied();
    bool IsInFlight() const { return _inFlight; }
    /// The reach of the widest hit among the landing steps, or 0 when the landing hurts nothing.
    float LandingHurtRadius(Enemy& enemy) const;

protected:
    void InitInternal(Enemy& enemy) override;
    Routine PerformActionInternal(Enemy& enemy) override;

    float _jumpSpeed = 4;
    bool _triggerJumpAnimation = true;
    bool _triggerLandAnimation = true;
    float _landAnimationTriggerTime = 0.8f;
    AssetRef<Template> _landingWarningIndicatorTemplate;
    std::unique_ptr<BaseTargetPositionPicker> _positionPicker;
    std::vector<std::unique_ptr<BaseActionData>> _landActions;

private:
    /// Back on the ground: touchable, solid and pushed by physics again (also when cut short).
    void Land();

    Ref<SceneObject> _landIndicationInstance;
    Ref<Enemy> _jumper;
    Vec3 _modelLocalStart{0};
    bool _inFlight = false;
    RoutineId _flight = 0;
};

/// Fades out, waits unseen, and appears again at a picked point.
class TeleportActionData final : public ActionStep<TeleportActionData> {
public:
    static void Describe(Fields<TeleportActionData>& fields);
    ~TeleportActionData() override;

    void TriggerAnimation(const std::string& trigger);
    void PlayTeleportFx(Enemy& enemy, bool isTeleportingOut);
    bool IsAway() const { return _away; }

protected:
    void InitInternal(Enemy& enemy) override;
    Routine PerformActionInternal(Enemy& enemy) override;

    AssetRef<Template> _teleportFx;
    float _teleportOutTime = 1;
    float _teleportWaitTime = 1;
    float _teleportInTime = 1;
    std::unique_ptr<BaseTargetPositionPicker> _positionPicker;
    std::string _teleportStartAnimationTrigger;
    std::string _teleportMiddleAnimationTrigger;
    std::string _teleportEndAnimationTrigger;

private:
    /// Seen, solid and hittable again (also when cut short).
    void Return();

    Ref<ParticleSystem> _teleportFxInstance;
    Ref<Enemy> _teleporter;
    std::vector<Ref<SceneObject>> _hidden;
    bool _away = false;
};

namespace movement_steps_detail {
/// The mission's current room's box in the world, when there is a room.
std::optional<Bounds> CurrentRoomBounds();
/// A free random spot of the current room for that radius; without a room, a free spot near `around`.
Vec3 FreeRoomPosition(float radius, Vec3 around);
}  // namespace movement_steps_detail

}  // namespace rotfang
