/*
 * Turns a turret's pivot and works its weapon, frame by frame, from what the detector on the same
 * object reports. The detector is looked up once at awake; Update then either spins the pivot idly
 * or turns it toward the target and presses the trigger.
 */
#include "base_building/turrets/base_turret.hpp"

#include "base_building/turrets/enemy_detector.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace rotfang {

void BaseTurret::Describe(Fields<BaseTurret>& fields) {
    fields.Inherit<BaseBuilding>();
    fields.Required("pivot", &BaseTurret::_pivot);
    fields.Required("firePosition", &BaseTurret::_firePosition);
    fields.Add("relaxedRotationSpeed", &BaseTurret::_relaxedRotationSpeed);
    fields.Add("enemyInRangeRotationSpeed", &BaseTurret::_enemyInRangeRotationSpeed);
    fields.Required("weapon", &BaseTurret::_weapon);
}

void BaseTurret::OnBuildingAwake() {
    // Without a detector the reference stays empty and Update takes the idle branch.
    if (EnemyDetector* detector = GetComponent<EnemyDetector>()) {
        _enemyDetector = *detector;
    }
}

void BaseTurret::Update() {
    SceneObject* pivot = _pivot.Get();
    if (!IsSolid() || pivot == nullptr) {
        return;
    }
    const float step = GameTime().DeltaTime();
    Transform& turning = pivot->GetTransform();
    const EnemyDetector* detector = _enemyDetector.Get();
    const Collider* target = detector != nullptr ? detector->Target() : nullptr;
    if (target == nullptr) {
        turning.SetRotation(turning.Rotation() * AngleAxis(_relaxedRotationSpeed * step, axis::Up));
        return;
    }
    const SceneObject* firePosition = _firePosition.Get();
    const Vec3 from = firePosition != nullptr ? firePosition->GetTransform().Position() : turning.Position();
    const Vec3 direction = Normalized(target->GetTransform().Position() - from);
    // Height is dropped so that the pivot turns about the up axis and does not tilt. A target
    // straight above or below leaves almost no flat direction to look along, so the rotation is
    // then kept.
    const Vec3 flat{direction.x, 0, direction.z};
    if (glm::dot(flat, flat) > TinyLength) {
        // The speed limits the turn per frame: 180 with a step of 0.02 s allows 3.6.
        turning.SetRotation(
            RotateTowards(turning.Rotation(), LookRotation(flat, axis::Up), _enemyInRangeRotationSpeed * step));
    }
    // The trigger does not wait for the pivot to finish turning.
    if (BaseWeapon* weapon = _weapon.Get()) {
        weapon->PressTrigger();
    }
}

}  // namespace rotfang
