/*
 * Shared rules for traps: finding the unit on a touched collider, scaling and dealing damage, and
 * deciding when to stop. HitUnit scales the damage itself, so its callers pass the authored value.
 */
#include "combat/traps/trap_rules.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/units/base_unit.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"

namespace rotfang::trap_rules {

BaseUnit* UnitOn(const Collider& collider) {
    return collider.GetSceneObject().GetComponent<BaseUnit>();
}

float ScaledDamage(float damage) {
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    // A modifier of 0.5 turns 10 damage into 15; without a difficulty controller the factor stays
    // 1.
    return damage * (1 + (difficulty != nullptr ? difficulty->GetAttackDamageModifier() : 0.0f));
}

void HitUnit(BaseUnit& unit, float damage) {
    DamageController::Damage(&unit, ScaledDamage(damage), false, 0, DamageType::Regular);
}

bool ShouldStop(bool stopOnRoomClear) {
    // Without a mission (the tutorial) no room is ever cleared for a trap.
    const MissionController* mission = MissionController::Instance();
    return stopOnRoomClear && mission != nullptr && mission->IsRoomCleared();
}

}  // namespace rotfang::trap_rules
