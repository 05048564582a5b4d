/*
 * Game events arrive here as calls and leave as animator triggers, floats and flags. `Bind`
 * decides once whether there is an animator, and the other methods check that flag before touching
 * it. The clip-timing methods look up a clip by a word in its name and set a playback speed of
 * clip length over wanted duration, so they need calling again when either changes.
 */
#include "combat/units/unit_animator_controller.hpp"

#include "combat/timing/cooldown.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace rotfang {

namespace {

/// Enemies have death poses 0 to 7.
constexpr int DeathTypeCount = 8;

// Folds copies of both texts to lower case, so the caller's strings stay as they are.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), lower);
    std::string key(word);
    std::ranges::transform(key, key.begin(), lower);
    return folded.find(key) != std::string::npos;
}

}  // namespace

UnitAnimatorController UnitAnimatorController::Bind(BaseUnit& unit, Animator* animator) {
    UnitAnimatorController controller;
    controller._animator = animator;
    controller._unit = unit;
    // Set only here: an animator that appears later needs a new `Bind`.
    controller._isActive = animator != nullptr;
    controller._isZombie = unit.IsEnemy();
    return controller;
}

Transform& UnitAnimatorController::GetTransform() const {
    return _isActive ? _animator->GetTransform() : _unit->GetTransform();
}

void UnitAnimatorController::SetMovementSpeed(float speed) {
    // Stored even without an animator, so `MovementSpeed()` still reports the last speed set.
    _movementSpeed = speed;
    if (_isActive) {
        _animator->SetFloat("Movement", speed);
    }
}

void UnitAnimatorController::TriggerRevive() {
    HardSetTrigger("Revived");
}

void UnitAnimatorController::TriggerEmerge() {
    HardSetTrigger("Emerged");
}

void UnitAnimatorController::TriggerJump() {
    HardSetTrigger("Jump");
}

void UnitAnimatorController::TriggerLand() {
    HardSetTrigger("Land");
}

void UnitAnimatorController::TriggerReload() {
    HardSetTrigger("Reload");
}

void UnitAnimatorController::TriggerStopRun() {
    HardSetTrigger("StopRun");
}

void UnitAnimatorController::TriggerRun() {
    if (!_isActive) {
        return;
    }
    // Clears a stop request that is still pending, which could otherwise end the run as soon as it
    // starts.
    _animator->ResetTrigger("StopRun");
    _animator->SetTrigger("Run");
}

void UnitAnimatorController::TriggerAttack() {
    if (!_isActive) {
        return;
    }
    _animator->SetTrigger("Attack");
    // Also overwrites the stored speed, so movement has to set it again after the attack.
    SetMovementSpeed(0);
}

void UnitAnimatorController::TriggerDeath() {
    if (!_isActive) {
        return;
    }
    _animator->SetTrigger("Died");
    // The pose number and the `IsAlive` flag are sent for enemies only; other units get just the
    // trigger.
    if (_isZombie) {
        _animator->SetBool("IsAlive", false);
        _animator->SetInteger("DeathType", SharedRandom().Range(0, DeathTypeCount));
    }
}

// The common path for plain triggers, also open to callers with triggers of their own, such as a
// survivor's `Wave`. It clears no opposing trigger, unlike `TriggerRun`.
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

// Speeds already set were computed from the clips present at that time, and nothing here
// recomputes them for the new controller.
void UnitAnimatorController::SetAnimationController(AnimatorController* controller) {
    if (_isActive) {
        _animator->SetController(controller);
    }
}

void UnitAnimatorController::UpdateEmergeAnimationTime(float emergeTime) {
    if (!_isActive) {
        return;
    }
    // A 2 second clip that must fit in 1 second plays at speed 2. A model without such a clip is
    // accepted silently and keeps its speed.
    if (const float length = ClipLength("emerge"); length > 0) {
        _animator->SetFloat("EmergeSpeed", length / emergeTime);
    }
}

void UnitAnimatorController::UpdateWeaponAttackSpeed(const BaseWeapon* weapon) {
    // A weapon without a pause between shots has no attack to stretch.
    if (!_isActive || weapon == nullptr || weapon->GetCooldown() == nullptr ||
        weapon->GetCooldown()->CooldownTime() <= 0) {
        return;
    }
    // A 0.5 second clip and a 0.25 second cooldown give speed 2. The cooldown was checked above
    // because it is the divisor here.
    const float length = ClipLength("attack");
    if (length <= 0) {
        Log::Error("Failed to find attack clip to modify attack speed!");
        return;
    }
    _animator->SetFloat("FireAnimationSpeed", length / weapon->GetCooldown()->CooldownTime());
}

// A 3 second clip for a 2 second reload plays at 1.5. A reload time of zero or less leaves the
// speed as it was.
void UnitAnimatorController::UpdateWeaponReloadSpeed(const AmmoBasedWeapon* weapon) {
    if (!_isActive || weapon == nullptr || weapon->ReloadTime() <= 0) {
        return;
    }
    const float length = ClipLength("reload");
    if (length <= 0) {
        Log::Error("Failed to find reload clip to modify reload speed!");
        return;
    }
    _animator->SetFloat("ReloadSpeed", length / weapon->ReloadTime());
}

// Callers must have checked `_isActive`, since the animator is used directly here. The first match
// wins, so clip order decides when several names contain the word, and a result of 0 means none
// was found.
float UnitAnimatorController::ClipLength(std::string_view keyWord) const {
    for (const AnimationClip* clip : _animator->AnimationClips()) {
        if (clip != nullptr && ContainsIgnoringCase(clip->ClipName(), keyWord)) {
            return clip->Length();
        }
    }
    return 0;
}

}  // namespace rotfang
