#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"

#include <functional>

namespace rotfang {

/// A level and the experience (or, for items, the cards) collected toward the next one. Level 0 means an
/// item is still locked.
class XpData {
public:
    /// The experience needed to go from a level to the next.
    using Requirement = std::function<int(int level)>;

    static void Describe(Fields<XpData>& fields);

    XpData() = default;
    explicit XpData(int level) : Level(level) {}

    /// A gain of 0 or less changes nothing; otherwise a locked item unlocks at level 1. No levelling.
    void AddXp(int gainedXp);
    /// Adds the gain and levels up while the experience reaches the requirement, carrying the rest over.
    /// Returns the levels gained. A requirement below 1 counts as 1, so that levelling always ends.
    int AddXpAndAutoLevel(int gainedXp, const Requirement& requirement);
    float GetLevelProgress01(const Requirement& requirement) const;

    int Level = 0;
    int Xp = 0;
    /// The new level.
    Event<int> LeveledUp;
};

}  // namespace rotfang
