/*
 * Keeps a miss count per rarity under the id of one selector. Both ways of creating fresh counters
 * fill in every rarity, but an entry read from text can lack some or hold negatives until Repair()
 * has run.
 */
#include "data/record/rarity_selector_data.hpp"

#include <algorithm>

namespace rotfang {

void RaritySelectorData::Describe(Fields<RaritySelectorData>& fields) {
    fields.Add("_misses", &RaritySelectorData::_misses);
    fields.Add("_boundSelectorId", &RaritySelectorData::_boundSelectorId);
}

RaritySelectorData::RaritySelectorData(const Guid& boundSelectorId) : _boundSelectorId(boundSelectorId.ToString()) {
    ZeroAll();
}

RaritySelectorData RaritySelectorData::CreateNew() {
    RaritySelectorData data;
    data.ZeroAll();
    return data;
}

int RaritySelectorData::operator[](RarityType rarity) const {
    // Looks up without inserting, so a missing rarity reads as 0 and the map stays unchanged.
    const auto found = _misses.find(rarity);
    return found == _misses.end() ? 0 : found->second;
}

void RaritySelectorData::SetMisses(RarityType rarity, int misses) {
    _misses[rarity] = std::max(0, misses);
}

bool RaritySelectorData::Repair() {
    for (const RarityType rarity : AllRarities) {
        // Indexing inserts a missing rarity at 0, so one pass fills gaps and lifts negatives, even
        // when the id check then fails.
        int& misses = _misses[rarity];
        misses = std::max(0, misses);
    }
    return Guid::Parse(_boundSelectorId).has_value();
}

void RaritySelectorData::ZeroAll() {
    for (const RarityType rarity : AllRarities) {
        _misses[rarity] = 0;
    }
}

}  // namespace rotfang
