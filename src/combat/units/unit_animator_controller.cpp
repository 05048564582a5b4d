#include "combat/units/unit_animator_controller.hpp"

#include "combat/units/base_unit.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

namespace {

/// Enemies have death poses 0 to 7.
constexpr int DeathTypeCount = 8;

}  // namespace

UnitAnimatorController UnitAnimatorController::Bind(BaseUnit& unit, Animator* animator) {
    UnitAnimatorController controller;
    controller._animator = animator;
    controller._unit = unit;
    controller._isActive = animator != nullptr;
    controller._isZombie = unit.IsEnemy();
    return controller;
}

Transform& UnitAnimatorController::GetTransform() const {
    return _isActive ? _animator->GetTransform() : _unit->GetTransform();
}

void UnitAnimatorController::SetMovementSpeed(float speed) {
    _movementSpeed = speed;
    if (_isActive) {
        _animator->SetFloat("Movement", speed);
    }
}

void UnitAnimatorController::TriggerDeath() {
    if (!_isActive) {
        return;
    }
    _animator->SetTrigger("Died");
    if (_isZombie) {
        _animator->SetBool("IsAlive", false);
        _animator->SetInteger("DeathType", SharedRandom().Range(0, DeathTypeCount));
    }
}

void UnitAnimatorController::HardSetTrigger(std::string_view trigger) {
    if (_isActive) {
        _animator->SetTrigger(trigger);
    }
}

void UnitAnimatorController::HardSetFloat(std::string_view key, float value) {
    if (_isActive) {
        _animator->SetFloat(key, value);
    }
}

}  // namespace rotfang
