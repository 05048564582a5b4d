#pragma once

#include "engine/core/ref.hpp"

#include <string_view>

namespace rotfang {

class AmmoBasedWeapon;
class Animator;
class AnimatorController;
class BaseUnit;
class BaseWeapon;
class Transform;

/// Drives a unit's model animator from game events, and stretches the attack, reload and emerge clips to
/// the game's own timings. Without an animator every call does nothing, so a unit without an animated
/// model needs no special handling.
class UnitAnimatorController {
public:
    static UnitAnimatorController Bind(BaseUnit& unit, Animator* animator);

    /// The model's transform, or the unit's own without a model animator.
    Transform& GetTransform() const;

    float MovementSpeed() const { return _movementSpeed; }
    void SetMovementSpeed(float speed);

    void TriggerRevive();
    void TriggerEmerge();
    void TriggerJump();
    void TriggerLand();
    void TriggerReload();
    void TriggerStopRun();
    void TriggerRun();
    /// Stands the legs still for the shot.
    void TriggerAttack();
    /// Enemies also fall in one of their death poses at random.
    void TriggerDeath();
    void HardSetTrigger(std::string_view trigger);
    void HardSetFloat(std::string_view key, float value);

    void SetAnimationController(AnimatorController* controller);

    /// The emerge clip lasts `emergeTime` seconds.
    void UpdateEmergeAnimationTime(float emergeTime);
    /// The attack clip lasts the weapon's authored cooldown; the attack speed stat plays no part.
    void UpdateWeaponAttackSpeed(const BaseWeapon* weapon);
    /// The reload clip lasts the weapon's reload, which follows the owner's reload speed.
    void UpdateWeaponReloadSpeed(const AmmoBasedWeapon* weapon);

private:
    /// The length of the controller's first clip whose name holds the key word in any case, or 0.
    float ClipLength(std::string_view keyWord) const;

    Ref<Animator> _animator;
    Ref<BaseUnit> _unit;
    bool _isActive = false;
    bool _isZombie = false;
    float _movementSpeed = 0;
};

}  // namespace rotfang
