#pragma once

namespace rotfang {

class BaseUnit;
class Collider;

/// What all traps share: whom they act on, how hard they hit, and when they rest.
namespace trap_rules {

/// The unit on the object of a collider that touched a trap, or null.
BaseUnit* UnitOn(const Collider& collider);

/// The authored damage, made harder with the room's difficulty.
float ScaledDamage(float damage);

/// Hits a unit with a trap's authored damage: never critical, no falloff.
void HitUnit(BaseUnit& unit, float damage);

/// Whether a cycling trap that stops on a cleared room should stop now. Rooms are cleared only in a
/// mission: with no mission driver in the scene (the tutorial) traps never stop on their own.
bool ShouldStop(bool stopOnRoomClear);

}  // namespace trap_rules

}  // namespace rotfang
