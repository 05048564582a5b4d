#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/guid.hpp"

#include <map>
#include <string>

namespace rotfang {

/// The miss counters of one rarity selector, kept in the player's record: how many rolls in a row each
/// rarity has not come up. Stored as {"_misses": {"Common": 0, ...}, "_boundSelectorId": "id text"}.
class RaritySelectorData {
public:
    static void Describe(Fields<RaritySelectorData>& fields);

    /// Empty counters, to be filled by reading.
    RaritySelectorData() = default;
    /// Bound to the selector, every counter at 0.
    explicit RaritySelectorData(const Guid& boundSelectorId);
    /// Unbound, every counter at 0.
    static RaritySelectorData CreateNew();

    /// The counter of a rarity (0 when it has none yet).
    int operator[](RarityType rarity) const;
    /// Stores the count, never below 0.
    void Set(RarityType rarity, int misses);
    /// One more miss, holding at the largest count rather than wrapping.
    void AddMiss(RarityType rarity);

    /// Gives every rarity without a counter one at 0; true when one was missing.
    bool EnsureAllCounters();
    /// After reading: every counter present and never below 0. False when the bound id is not an id.
    bool Repair();

    const std::string& BoundSelectorId() const { return _boundSelectorId; }
    const std::map<RarityType, int>& Misses() const { return _misses; }

private:
    std::map<RarityType, int> _misses;
    std::string _boundSelectorId;
};

}  // namespace rotfang
