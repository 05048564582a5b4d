#pragma once

#include "engine/core/ref.hpp"

#include <string_view>

namespace rotfang {

class Animator;
class BaseUnit;
class Transform;

/// Drives a unit's model animator from game events. Without an animator every call does nothing, so a
/// unit without an animated model needs no special handling.
class UnitAnimatorController {
public:
    static UnitAnimatorController Bind(BaseUnit& unit, Animator* animator);

    /// The model's transform, or the unit's own without a model animator.
    Transform& GetTransform() const;

    float MovementSpeed() const { return _movementSpeed; }
    void SetMovementSpeed(float speed);
    /// Enemies also fall in one of their death poses at random.
    void TriggerDeath();
    void HardSetTrigger(std::string_view trigger);
    void HardSetFloat(std::string_view key, float value);

private:
    Ref<Animator> _animator;
    Ref<BaseUnit> _unit;
    bool _isActive = false;
    bool _isZombie = false;
    float _movementSpeed = 0;
};

}  // namespace rotfang
