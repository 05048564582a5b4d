/*
 * Passes positive loot amounts on through one shared event; listeners do the counting, since
 * nothing is stored here.
 */
#include "combat/pickups/loot_ledger.hpp"

#include "engine/core/run_long.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

Event<LootType, int, int>& LootLedger::LootGained() {
    return RunLong<Event<LootType, int, int>>();
}

void LootLedger::GainedLoot(LootType type, int subtype, int amount) {
    if (amount > 0) {
        SafeInvoke(LootGained(), type, subtype, amount);
    }
}

}  // namespace rotfang
