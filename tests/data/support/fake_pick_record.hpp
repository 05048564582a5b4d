#pragma once

#include "data/catalogues/pickable.hpp"
#include "data/rarity/rarity_selector_data.hpp"

#include <map>
#include <string>

namespace rotfang::test {

/// The counters, item levels and perk effects that a roll reads, as the player's record would answer them;
/// an item or perk left out answers 0.
class FakePickRecord final : public PickRecord {
public:
    RaritySelectorData& GetRaritySelectorDataBySelectorId(const Guid& selectorId) override {
        return counters.try_emplace(selectorId.ToString(), selectorId).first->second;
    }
    int GetItemLevel(const Guid& itemId) const override {
        const auto found = levels.find(itemId.ToString());
        return found == levels.end() ? 0 : found->second;
    }
    float GetPerkEffects(const Guid& perkId) const override {
        const auto found = effects.find(perkId.ToString());
        return found == effects.end() ? 0 : found->second;
    }

    std::map<std::string, RaritySelectorData> counters;
    std::map<std::string, int> levels;
    std::map<std::string, float> effects;
};

}  // namespace rotfang::test
