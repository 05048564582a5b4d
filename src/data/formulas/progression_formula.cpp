/*
 * Computes what the next level costs, either from a capped straight line or from a table of
 * multipliers. Both work in float, cut to a whole number, pass it through SaturatedInt and end
 * with a result of at least 1. The table's field reader refuses an empty list while content is
 * being read.
 */
#include "data/formulas/progression_formula.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rotfang {

namespace {

constexpr int MinRequirement = 1;

/// A whole number from a float already cut to a whole value, held within what an int can count.
int SaturatedInt(double whole) {
    constexpr double largest = std::numeric_limits<int>::max();
    // NaN needs its own exit: clamp would pass it through, and converting it to int is undefined.
    // An oversized value such as 3e9 becomes 2147483647.
    if (std::isnan(whole)) {
        return MinRequirement;
    }
    return static_cast<int>(std::clamp(whole, -largest, largest));
}

/// A list read from a file that must not be empty.
class NonEmptyList final : public FieldBase {
public:
    NonEmptyList(std::string name, std::vector<int> ExponentialProgressionFormulaMetadata::* member)
        : FieldBase(std::move(name), false), _member(member) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        std::vector<int> read;
        // Reads into a local list first, so a refused empty list leaves the object's own table
        // untouched.
        ReadValue(value, read, context);
        if (read.empty()) {
            throw ContentError(value.GetMark(), "needs at least one multiplier");
        }
        static_cast<ExponentialProgressionFormulaMetadata*>(object)->*_member = std::move(read);
    }
    Node Write(const void* object, WriteContext& context) const override {
        return WriteValue<std::vector<int>>(static_cast<const ExponentialProgressionFormulaMetadata*>(object)->*_member,
                                            context);
    }
    void Copy(const void* from, void* to, CopyContext& context) const override {
        CopyValue(static_cast<const ExponentialProgressionFormulaMetadata*>(from)->*_member,
                  static_cast<ExponentialProgressionFormulaMetadata*>(to)->*_member, context);
    }

private:
    std::vector<int> ExponentialProgressionFormulaMetadata::* _member;
};

}  // namespace

void ProgressionFormulaMetadata::Describe(Fields<ProgressionFormulaMetadata>& fields) {
    fields.Add("baseValue", &ProgressionFormulaMetadata::_base);
    fields.Add("increment", &ProgressionFormulaMetadata::_increment);
    fields.Add("max", &ProgressionFormulaMetadata::_max);
}

// With the defaults (base 1, increment 1, max 5), level 3 costs 3, while level 9 grows to 9 and is
// capped at 5.
int ProgressionFormulaMetadata::GetXpRequirementForLevel(int currentLevel) const {
    // In single precision, as the authored values are tuned against it.
    const float grown = _base + _increment * static_cast<float>(currentLevel - 1);
    const int requirement = std::min(SaturatedInt(std::floor(grown)), _max);
    // Applied after the cap, so a max of zero or less still gives 1.
    return std::max(requirement, MinRequirement);
}

void ExponentialProgressionFormulaMetadata::Describe(Fields<ExponentialProgressionFormulaMetadata>& fields) {
    fields.Add("baseValue", &ExponentialProgressionFormulaMetadata::_base);
    fields.Add("overdriveMultiplier", &ExponentialProgressionFormulaMetadata::_overdriveMultiplier);
    fields.Custom(std::make_unique<NonEmptyList>("multipliers", &ExponentialProgressionFormulaMetadata::_multipliers));
}

// With the defaults, level 4 takes the fourth entry, 8, and costs 5 * 8 = 40. Level 25 is two past
// the 23 entries, so 6000 grows by 1.5 to 9000 and costs 45000.
int ExponentialProgressionFormulaMetadata::GetXpRequirementForLevel(int currentLevel) const {
    // A table passed to the constructor can be empty. Without this exit the clamp below would get
    // an upper bound of -1, under its lower bound.
    if (_multipliers.empty()) {
        return MinRequirement;
    }
    const int count = static_cast<int>(_multipliers.size());
    const int extra = std::max(currentLevel - count, 0);
    const int index = std::clamp(currentLevel - 1, 0, count - 1);
    const float value = (1 + _overdriveMultiplier * static_cast<float>(extra)) *
                        static_cast<float>(_multipliers[static_cast<size_t>(index)]);
    // Multiplied in 64 bits, because two int factors can exceed int but their product fits here;
    // the clamp then brings it back into range.
    const std::int64_t scaled = static_cast<std::int64_t>(_base) * SaturatedInt(std::trunc(value));
    const std::int64_t largest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp<std::int64_t>(scaled, MinRequirement, largest));
}

}  // namespace rotfang
