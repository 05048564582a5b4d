/*
 * Shows the player that an attack is coming, through an aim laser that bounces off walls, a
 * growing charge line and flashes on the enemy's body. The laser is split in two: the indicator
 * component traces and draws the beam every update, while the task switches it on for the attack's
 * start delay and off again in OnEnd. The charge line and the flashes are coroutines ticked from
 * OnUpdate through a LogicYielder made in OnAwake. Durations are adjusted by the owner's attack
 * speed, and indicators are also cleared when the owner dies or the task ends early.
 */
#include "enemies/tasks/warning_tasks.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "enemies/actions/action_data.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "mission_ui/renderer_fx/flickering_renderers.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void EnemyAimIndicator::Describe(Fields<EnemyAimIndicator>& fields) {
    fields.Add("dot", &EnemyAimIndicator::_dot);
    fields.Add("lineRenderer", &EnemyAimIndicator::_lineRenderer);
}

// Starts switched off, and goes off again when the owner dies, so that no beam is left on a dead
// enemy.
void EnemyAimIndicator::Awake() {
    _owner = GetSceneObject().GetComponentInParent<Enemy>();
    if (_owner) {
        if (Damageable* health = _owner->GetDamageable()) {
            health->Died.Add(this, [this](Damageable&) { TurnOff(); });
        }
    }
    TurnOff();
}

void EnemyAimIndicator::TurnOff() {
    SetEnabled(false);
    if (_lineRenderer) {
        _lineRenderer->SetEnabled(false);
    }
    if (_dot) {
        _dot->SetActive(false);
    }
}

void EnemyAimIndicator::Display(int bounceAmount) {
    SetEnabled(true);
    if (_lineRenderer) {
        _lineRenderer->SetEnabled(true);
        _lineRenderer->SetWorldSpace(true);
        // One point for the muzzle and one for the end of each segment: no bounces need 2 points,
        // two bounces need 4. Update takes the number of segments from this count.
        _lineRenderer->SetPositionCount(bounceAmount + 2);
    }
    if (_dot) {
        _dot->SetActive(true);
    }
}

// Follows the beam from the muzzle, one raycast per segment, and starts each segment where the
// last one hit. The dot is moved along and ends up at the last point reached.
void EnemyAimIndicator::Update() {
    if (!_owner || !_lineRenderer) {
        return;
    }
    const Transform& muzzle = _owner->FiringPoint();
    Vec3 origin = muzzle.Position();
    Vec3 direction = Flat(muzzle.Forward());
    LineRenderer& line = *_lineRenderer;
    line.SetPosition(0, origin);
    for (int i = 1; i < line.PositionCount(); ++i) {
        RaycastHit hit;
        // Nothing in the way: the beam ends at a fixed length and no further bounce can follow.
        if (!Physics::Raycast(origin, direction, hit, Physics::Infinity, Masks::Obstacles)) {
            const Vec3 end = origin + direction * OpenLength;
            line.SetPosition(i, end);
            if (_dot) {
                _dot->GetTransform().SetPosition(end);
            }
            return;
        }
        line.SetPosition(i, hit.point);
        // Both the normal and the result are flattened, so that a sloped wall does not send the
        // beam up or down.
        direction = Flat(glm::reflect(direction, Flat(hit.normal)));
        if (_dot) {
            // Set slightly off the wall, so the dot does not sink into its surface.
            _dot->GetTransform().SetPosition(hit.point + Flat(hit.normal) * 0.02f);
            // A direction of zero length gives the dot no heading to face.
            if (glm::length(direction) > 0) {
                _dot->GetTransform().SetForward(direction);
            }
        }
        origin = hit.point;
    }
}

void DisplayAimLaser::Describe(Fields<DisplayAimLaser>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("attackData", &DisplayAimLaser::_attackData);
    fields.Add("aimIndicatorTemplate", &DisplayAimLaser::_aimIndicatorTemplate);
    fields.Add("createIndicatorIfMissing", &DisplayAimLaser::_createIndicatorIfMissing);
}

// Uses an indicator already placed below this object before it creates one. When neither is
// possible the reference stays empty, and the task succeeds without showing anything.
void DisplayAimLaser::OnAwake() {
    EnemyAction::OnAwake();
    const std::vector<EnemyAimIndicator*> found = GetSceneObject().GetComponentsInChildren<EnemyAimIndicator>(true);
    if (!found.empty()) {
        _indicatorInstance = found.front();
    } else if (_createIndicatorIfMissing && _aimIndicatorTemplate) {
        SceneObject& made = _aimIndicatorTemplate->Instantiate(ContentSystem::Current().Assets(),
                                                               {.parent = &GetSceneObject(),
                                                                .position = GetTransform().Position(),
                                                                .rotation = GetTransform().Rotation()});
        _indicatorInstance = made.GetComponent<EnemyAimIndicator>();
    }
}

void DisplayAimLaser::OnStart() {
    // Reset first, so that each early return below leaves a time of zero and OnUpdate succeeds at
    // once.
    _displayTime = 0;
    EnemyAimIndicator* indicator = _indicatorInstance.Get();
    if (indicator == nullptr || !_attackData || _attackData->Logic().empty() ||
        _attackData->Logic().front() == nullptr) {
        return;
    }
    const BaseActionData& first = *_attackData->Logic().front();
    // Only the first step of the attack counts, and only if it fires. Its bounce count shapes the
    // beam, and its start delay, scaled by attack speed, sets how long the warning lasts.
    if (const auto fire = first.AsFireStep()) {
        indicator->Display(fire->bounceAmount);
        const Enemy* owner = OwnerEnemy();
        _displayTime = owner != nullptr
                           ? owner->StatController().GetModifiedValue(first.StartDelay(), StatType::AttackSpeed)
                           : first.StartDelay();
    }
}

// The check for zero comes before the subtraction, so an attack without a delay does not hold up
// the tree for a frame.
TaskStatus DisplayAimLaser::OnUpdate() {
    if (!_indicatorInstance || _displayTime <= 0) {
        return TaskStatus::Success;
    }
    _displayTime -= GameTime().DeltaTime();
    return _displayTime <= 0 ? TaskStatus::Success : TaskStatus::Running;
}

void DisplayAimLaser::OnEnd() {
    // Also with no wait to show it for, or when the tree moves on early: a line left on would aim for ever.
    if (EnemyAimIndicator* indicator = _indicatorInstance.Get()) {
        indicator->TurnOff();
    }
}

void AnimateChargeTrajectoryAction::Describe(Fields<AnimateChargeTrajectoryAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("chargeUpTime", &AnimateChargeTrajectoryAction::_chargeUpTime);
    fields.Add("chargeUpDisplayTimePercent", &AnimateChargeTrajectoryAction::_chargeUpDisplayTimePercent);
    fields.Required("chargeLineTemplate", &AnimateChargeTrajectoryAction::_chargeLineTemplate);
}

// Creates a single line, hidden, and reuses it for each charge. The yielder is made before the
// early return, because OnUpdate ticks it whenever there is an owner, even without a line.
void AnimateChargeTrajectoryAction::OnAwake() {
    EnemyAction::OnAwake();
    _logic = std::make_unique<LogicYielder>([this] { return Animate(); });
    Enemy* owner = OwnerEnemy();
    if (owner == nullptr || !_chargeLineTemplate) {
        return;
    }
    SceneObject& line = _chargeLineTemplate->Instantiate(ContentSystem::Current().Assets(),
                                                         {.parent = &owner->GetSceneObject(),
                                                          .position = owner->GetTransform().Position(),
                                                          .rotation = owner->GetTransform().Rotation()});
    line.SetActive(false);
    _chargeLineInstance = line;
    if (const CapsuleCollider* capsule = owner->GetCollider()) {
        // Used for both the cast and the width of the line, so the warning covers the path that
        // the body itself would sweep.
        _selfColliderRadius = capsule->Radius();
    }
    if (Damageable* health = owner->GetDamageable()) {
        // The handler keeps a Ref, as the line may already be gone when the owner dies.
        Ref<SceneObject> made(&line);
        health->Died.Add(owner, [made](Damageable&) {
            if (SceneObject* live = made.Get()) {
                Destroy(*live);
            }
        });
    }
}

TaskStatus AnimateChargeTrajectoryAction::OnUpdate() {
    return OwnerEnemy() != nullptr ? _logic->Tick(true) : TaskStatus::Failure;
}

// Finds the obstacle behind the player's direction, grows the line toward it, holds it and hides
// it. It ends at once, with no wait, if there is no line or the cast hits nothing.
Routine AnimateChargeTrajectoryAction::Animate() {
    const Enemy* owner = OwnerEnemy();
    if (!_chargeLineInstance || owner == nullptr) {
        co_return;
    }
    const Vec3 from = owner->GetTransform().Position();
    RaycastHit hit;
    // Casts a sphere of the body's radius and not a thin ray, so that gaps too narrow for the body
    // count as blocked.
    if (!Physics::SphereCast(from, _selfColliderRadius, Normalized(PlayerLink::Position() - from), hit,
                             Physics::Infinity, Masks::AllObstacles)) {
        co_return;
    }
    const float length = glm::length(Flat(hit.point) - from);
    const float width = 2 * _selfColliderRadius;
    // Zero length before it is shown, or the full line of the last charge would appear for a
    // moment.
    _chargeLineInstance->GetTransform().SetLocalScale({width, 1, 0});
    _chargeLineInstance->SetActive(true);
    const float chargeUp = _chargeUpTime.Value();
    // The percent is multiplied in as it stands, so it is a fraction: an adjusted time of 1 second
    // with 0.8 grows the line for 0.8 seconds.
    const float growth =
        owner->StatController().GetModifiedValue(chargeUp, StatType::AttackSpeed) * _chargeUpDisplayTimePercent;
    Ref<SceneObject> line = _chargeLineInstance;
    co_yield FastTween::Tween(0.0f, length, growth, [line, width](float z) {
        if (SceneObject* live = line.Get()) {
            live->GetTransform().SetLocalScale({width, 1, z});
        }
    });
    co_yield Seconds{chargeUp - growth};
    // Checked again after the wait, as the owner's death destroys the line.
    if (_chargeLineInstance) {
        _chargeLineInstance->SetActive(false);
    }
}

void TimeIndicationFlashRenderersAction::Describe(Fields<TimeIndicationFlashRenderersAction>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("countdownTime", &TimeIndicationFlashRenderersAction::_countdownTime);
    fields.Add("flashAmount", &TimeIndicationFlashRenderersAction::_flashAmount);
    fields.Add("flashColor", &TimeIndicationFlashRenderersAction::_flashColor);
}

void TimeIndicationFlashRenderersAction::OnAwake() {
    EnemyAction::OnAwake();
    _logic = std::make_unique<LogicYielder>([this] { return Flash(); });
    _renderers = GetComponent<FlickeringRenderers>();
    // The sum 1 + 2 + ... + n, which is 10 for four flashes. Below one flash it is 0, and Flash
    // then skips its loop and never divides by it.
    _totalParts = _flashAmount >= 1 ? _flashAmount * (_flashAmount + 1) / 2 : 0;
}

TaskStatus TimeIndicationFlashRenderersAction::OnUpdate() {
    return OwnerEnemy() != nullptr ? _logic->Tick(true) : TaskStatus::Failure;
}

void TimeIndicationFlashRenderersAction::OnEnd() {
    // Cut short, the body keeps no tint.
    Tint(0);
}

// Does nothing when the object has no FlickeringRenderers; the flashes then still take their time,
// unseen.
void TimeIndicationFlashRenderersAction::Tint(float amount) const {
    // The renderers' own colours stand for white: no tint at 0, the flash colour at 1.
    if (auto* renderers = dynamic_cast<FlickeringRenderers*>(_renderers.Get())) {
        renderers->Lerp(_flashColor, amount);
    }
}

Routine TimeIndicationFlashRenderersAction::Flash() {
    const Enemy* owner = OwnerEnemy();
    const float total = owner->StatController().GetModifiedValue(_countdownTime.Value(), StatType::AttackSpeed);
    for (int i = 0; i < _flashAmount && _totalParts > 0; ++i) {
        const float time = static_cast<float>(_flashAmount - i) / static_cast<float>(_totalParts) * total;
        co_yield FastTween::Tween(0.0f, 1.0f, time, [this](float amount) { Tint(amount); });
        // The tint builds up slowly but drops at once, which sets one flash apart from the next.
        Tint(0);
    }
}

}  // namespace rotfang
