/*
 * Keeps a miss count per rarity and holds it between 0 and the largest int whenever Set or AddMiss
 * writes it. Reading fills the fields directly, so Repair has to follow it to add absent counters
 * and lift negative ones.
 */
#include "data/rarity/rarity_selector_data.hpp"

#include <algorithm>
#include <limits>

namespace rotfang {

void RaritySelectorData::Describe(Fields<RaritySelectorData>& fields) {
    fields.Add("_misses", &RaritySelectorData::_misses);
    fields.Add("_boundSelectorId", &RaritySelectorData::_boundSelectorId);
}

RaritySelectorData::RaritySelectorData(const Guid& boundSelectorId) : _boundSelectorId(boundSelectorId.ToString()) {
    EnsureAllCounters();
}

RaritySelectorData RaritySelectorData::CreateNew() {
    RaritySelectorData data;
    data.EnsureAllCounters();
    return data;
}

void RaritySelectorData::Set(RarityType rarity, int misses) {
    _misses[rarity] = std::max(0, misses);
}

void RaritySelectorData::AddMiss(RarityType rarity) {
    int& misses = _misses[rarity];
    // The limit is tested first because adding 1 to it would overflow. A negative count starts
    // from 0, so -3 becomes 1.
    misses = misses == std::numeric_limits<int>::max() ? misses : std::max(0, misses) + 1;
}

bool RaritySelectorData::EnsureAllCounters() {
    bool added = false;
    for (const RarityType rarity : AllRarities) {
        // The insertion stands left of the || so that it still runs after an earlier rarity was
        // added. Existing counts stay untouched.
        added = _misses.try_emplace(rarity, 0).second || added;
    }
    return added;
}

int RaritySelectorData::operator[](RarityType rarity) const {
    const auto found = _misses.find(rarity);
    return found == _misses.end() ? 0 : found->second;
}

bool RaritySelectorData::Repair() {
    EnsureAllCounters();
    for (auto& [rarity, misses] : _misses) {
        misses = std::max(0, misses);
    }
    // Only the id decides the result; PlayerState drops the entry on false.
    return Guid::Parse(_boundSelectorId).has_value();
}

}  // namespace rotfang
