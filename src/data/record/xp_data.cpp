/*
 * Collects experience and turns it into levels, at costs given by the caller's function. AddXp()
 * only gathers, apart from lifting level 0 to 1, while AddXpAndAutoLevel() also spends.
 */
#include "data/record/xp_data.hpp"

#include "data/record/economy_types.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>
#include <limits>

namespace rotfang {

namespace {

// A cost of 0 would let the levelling loop run on without using up Xp, and would make the progress
// a division by zero.
int AtLeastOne(int requirement) {
    return std::max(requirement, 1);
}

}  // namespace

void XpData::Describe(Fields<XpData>& fields) {
    fields.Add("Level", &XpData::Level);
    fields.Add("Xp", &XpData::Xp);
}

void XpData::AddXp(int gainedXp) {
    if (gainedXp <= 0) {
        return;
    }
    Xp = SaturatingAdd(Xp, gainedXp);
    if (Level == 0) {
        Level = 1;
    }
}

int XpData::AddXpAndAutoLevel(int gainedXp, const Requirement& requirement) {
    int current = Level;
    if (gainedXp > 0) {
        Xp = SaturatingAdd(Xp, gainedXp);
        if (current == 0) {
            Level = 1;
            current = 1;
        }
    }

    int levels = 0;
    int need = AtLeastOne(requirement(current));
    // At level 1 with Xp 25 and costs of 10, 12 and 20, this ends at level 3 with 3 left and
    // returns 2. The lift from level 0 to 1 above is not counted.
    while (Xp >= need && Level < std::numeric_limits<int>::max()) {
        Level = SaturatingAdd(Level, 1);
        Xp -= need;
        need = AtLeastOne(requirement(Level));
        SafeInvoke(LeveledUp, Level);
        ++levels;
    }
    return levels;
}

float XpData::GetLevelProgress01(const Requirement& requirement) const {
    // Exceeds 1 when AddXp() has gathered more than the level costs.
    return static_cast<float>(Xp) / static_cast<float>(AtLeastOne(requirement(Level)));
}

}  // namespace rotfang
