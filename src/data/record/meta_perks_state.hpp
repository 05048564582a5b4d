#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/guid.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// The summed bonus of one meta perk's picks.
struct MetaPerkEffect {
    Guid perk;
    float amount = 0;
};

/// The meta perks the player picked, with the seed that makes the perk offers come back the same after a
/// restart and the rerolls since the last pick.
class PlayerMetaPerksState {
public:
    static void Describe(Fields<PlayerMetaPerksState>& fields);

    /// Picks per perk id text.
    const std::map<std::string, int>& Perks();
    /// The bonus of each picked perk that the catalogue still has, read from the current counts.
    std::vector<MetaPerkEffect> StatEffects() const;
    int GetPerkUpgrades(const Guid& id);
    float GetPerkEffects(const Guid& id);
    void IncrementPerk(const Guid& id);
    /// Draws a new seed and re-seeds the game's shared generator with it.
    void RefreshSeed();
    /// Re-seeds the game's shared generator with the stored seed.
    void ApplySeed() const;
    void TryInitDictionary();
    /// Drops entries whose key is not an id, and counts below 0.
    void Repair();

    int MetaPerkSeed = 0;
    int MetaPerkRerollCount = 0;

private:
    std::optional<std::map<std::string, int>> _metaPerks;
};

}  // namespace rotfang
