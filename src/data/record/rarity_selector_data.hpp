#pragma once

#include "data/record/economy_types.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/guid.hpp"

#include <map>
#include <string>

namespace rotfang {

/// The miss counters of one rarity selector, kept in the player's record: how many rolls in a row each
/// rarity has not come up. Every counter is present and never below 0.
class RaritySelectorData {
public:
    static void Describe(Fields<RaritySelectorData>& fields);

    /// Unbound, with empty counters, as a stored entry is read.
    RaritySelectorData() = default;
    /// Bound to the selector, every counter at 0.
    explicit RaritySelectorData(const Guid& boundSelectorId);
    /// Unbound, every counter at 0.
    static RaritySelectorData CreateNew();

    int operator[](RarityType rarity) const;
    /// Stores max(0, misses).
    void SetMisses(RarityType rarity, int misses);
    const std::string& BoundSelectorId() const { return _boundSelectorId; }

    /// Gives missing counters 0 and raises negative ones to 0. False when the bound id is not an id.
    bool Repair();

private:
    void ZeroAll();

    std::map<RarityType, int> _misses;
    std::string _boundSelectorId;
};

}  // namespace rotfang
