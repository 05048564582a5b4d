/*
 * A survivor is bound to its stored state, which sets its stat bonuses, and then idles disabled
 * until `Follow` or `Rescue` gives it a unit to accompany. From then on two loops run: a repeating
 * check that walks it to a spot near that unit, and the fixed update that reloads and fires at
 * that unit's target. `_following` links them, and losing it switches the survivor off again.
 */
#include "combat/units/survivor.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/navigation_unit.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/record/progression_state.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "mission_ui/cutscenes/found_survivor_cutscene_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/physics/physics_casting.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace rotfang {

namespace {

// Bonuses count from level 1: a level 3 survivor gets two steps, so 0.1 attack power and 0.05 each
// for reload and attack speed.
constexpr float AttackPowerPerLevel = 0.05f;
constexpr float ReloadSpeedPerLevel = 0.025f;
constexpr float AttackSpeedPerLevel = 0.025f;

// A unit without health counts as not dead.
bool IsDeadUnit(BaseUnit& unit) {
    const Damageable* damageable = unit.GetDamageable();
    return damageable != nullptr && !damageable->IsAlive();
}

}  // namespace

void Survivor::Describe(Fields<Survivor>& fields) {
    fields.Inherit<Humanoid>();
    fields.Bounded("tooCloseFollowDistance", &Survivor::_tooCloseFollowDistance, 0.0f, 100.0f);
    fields.Bounded("minFollowDistance", &Survivor::_minFollowDistance, 0.0f, 100.0f);
    fields.Bounded("startingFollowDistance", &Survivor::_startingFollowDistance, 0.0f, 100.0f);
    fields.Add("isMale", &Survivor::_isMale);
    fields.Method("Found", &Survivor::Found);
}

void Survivor::AssertSetupValidity() {
    Humanoid::AssertSetupValidity();
    std::string name = GetSceneObject().Name();
    // The cast to unsigned matters because `tolower` is undefined for negative character values.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The tutorial's and the base's survivors carry no gun of their own.
    if (name.find("timmy") != std::string::npos || name.find("base survivor") != std::string::npos) {
        return;
    }
    Template* weapon = const_cast<Template*>(StartingWeapon());
    if (weapon == nullptr) {
        Log::Error("[{}]: a survivor needs a starting weapon", GetSceneObject().Name());
        return;
    }
    // Inspects the template's prototype, so the weapon is checked without spawning one.
    if (BaseWeapon* prototype = weapon->Prototype(ContentSystem::Current().Assets()).GetComponent<BaseWeapon>()) {
        prototype->AssertSetupValidity();
    } else {
        Log::Error("[{}]: the starting weapon has no weapon on it", GetSceneObject().Name());
    }
}

// The null check must come before the level modifiers, which read the state without testing it.
void Survivor::Bind(const SurvivorMetadata* metadata, PlayerSurvivorState* state) {
    _metadata = metadata;
    _state = state;
    if (state == nullptr) {
        Destroy(GetSceneObject());
        return;
    }
    ApplyLevelModifiers();
}

void Survivor::ApplyLevelModifiers() {
    const auto levels = static_cast<float>(_state->Xp().Level - 1);
    UnitStatController& stats = StatController();
    stats.ModifyStat(StatType::AttackPower, AttackPowerPerLevel * levels);
    stats.ModifyStat(StatType::ReloadSpeed, ReloadSpeedPerLevel * levels);
    stats.ModifyStat(StatType::AttackSpeed, AttackSpeedPerLevel * levels);
}

// Stops the earlier check first, so that changing the followed unit never leaves two running.
// Enabling is needed because a survivor with nobody to follow turns itself off.
void Survivor::Follow(BaseUnit& rescuer) {
    _following = rescuer;
    if (_followRoutine != 0) {
        StopRoutine(_followRoutine);
    }
    _followRoutine = InvokeRepeating([this] { TryFollowRescuer(); }, FollowCheckInterval, FollowCheckInterval);
    SetEnabled(true);
}

void Survivor::StartInternal() {
    Humanoid::StartInternal();
    _navigationUnit = GetSceneObject().GetComponent<NavigationUnit>();
    // `Follow` may already have been called before the start, in which case the survivor stays on.
    SetEnabled(_following.Get() != nullptr);
}

// Fights only while the followed unit is alive and standing still.
void Survivor::FixedUpdateInternal() {
    BaseUnit* following = _following.Get();
    if (following == nullptr) {
        SetEnabled(false);
        return;
    }
    if (following->IsMoving() || IsDeadUnit(*following)) {
        return;
    }
    // Reloading comes before the target check, so lulls without a target are used to refill.
    TryReload(true);
    BaseUnit* target = following->Target();
    if (target == nullptr) {
        return;
    }
    SetTarget(target);
    TryFire();
}

// With the default distances a survivor 5 away, or 1.5 away, heads for a random point 3 units from
// the followed unit. Anywhere above 2 and up to 4 it stands still, and this gap keeps it from
// fidgeting at every check.
void Survivor::TryFollowRescuer() {
    BaseUnit* following = _following.Get();
    if (Enabled() && following != nullptr) {
        const Vec3 around = following->GetTransform().Position();
        const float distance = glm::length(GetTransform().Position() - around);
        if (distance > _minFollowDistance || distance <= _tooCloseFollowDistance) {
            // A spot on the ground ring around the followed unit: the survivors walk the floor.
            const float angle = SharedRandom().Range(0.0f, 2 * std::numbers::pi_v<float>);
            const Vec3 spot = around + Vec3{std::cos(angle), 0, std::sin(angle)} * _startingFollowDistance;
            if (NavigationUnit* navigation = _navigationUnit.Get()) {
                navigation->MoveTo(spot);
            }
            return;
        }
    }
    // Reached when the distance is fine, and also when the survivor is disabled or follows nobody.
    // Both the direct movement and the navigation path are ended.
    Move(Vec3{0});
    if (NavigationUnit* navigation = _navigationUnit.Get()) {
        navigation->Stop();
    }
}

void Survivor::FlagAsRescueSurvivor() {
    _didRescue = true;
    UnitAnimator().HardSetTrigger("Wave");
    if (const Player* player = Player::Instance()) {
        // Height is dropped so the survivor turns without tilting. The length test avoids
        // normalizing a zero vector when the player stands on the same spot.
        const Vec3 toPlayer = Flat(player->GetTransform().Position() - GetTransform().Position());
        if (glm::length(toPlayer) > 0) {
            GetTransform().SetRotation(LookRotation(glm::normalize(toPlayer)));
        }
    }
}

void Survivor::Rescue() {
    if (Player* player = Player::Instance()) {
        Rescue(*player);
    }
}

void Survivor::Found() {
    FoundSurvivorCutsceneController* cutscene = FoundSurvivorCutsceneController::Instance();
    if (cutscene == nullptr) {
        Log::Error("[{}]: found with no survivor cutscene in the scene", GetSceneObject().Name());
        return;
    }
    cutscene->SurvivorFound(*this);
}

// Rescuing again by the same unit only enables the survivor: the pose trigger, the follow routine
// and the `Rescued` event are not repeated.
void Survivor::Rescue(BaseUnit& rescuer) {
    SetEnabled(true);
    if (_following.Get() == &rescuer) {
        return;
    }
    UnitAnimator().HardSetTrigger("StopWaving");
    Follow(rescuer);
    // Raised last, so listeners already see the new unit in `Following()`.
    SafeInvoke(Rescued);
}

void Survivor::EnforceRoomBounds(RoomInstance& room) {
    constexpr float SpotHeight = 2;
    constexpr float SpotRadius = 1;
    constexpr int SearchRounds = 50;
    const Player* player = Player::Instance();
    if (player == nullptr) {
        Humanoid::EnforceRoomBounds(room);
        return;
    }
    // Searches outward from the player for room for a standing capsule clear of obstacles. A zero
    // vector is taken as no spot found, and then the general humanoid handling applies, as it does
    // without a player.
    const Vec3 spot = PhysicsCastingUtil::FindNearestCollisionFreeCapsuleCast(
        player->GetTransform().Position(), SpotHeight, SpotRadius, SearchRounds, Masks::Obstacles);
    if (spot == Vec3{0}) {
        Humanoid::EnforceRoomBounds(room);
        return;
    }
    // The physics body is moved along with the transform so that the two agree on the new place.
    if (Rigidbody* body = GetRigidbody()) {
        body->SetPosition(spot);
    }
    GetTransform().SetPosition(spot);
}

}  // namespace rotfang
