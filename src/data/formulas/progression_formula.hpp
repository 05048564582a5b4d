#pragma once

#include "engine/content/fields.hpp"

#include <vector>

namespace rotfang {

/// Maps an item's or the player's current level to what the step to the next level costs: cards, coins or
/// experience. Every requirement is at least 1, so that levelling against any formula ends.
class IProgressionFormula {
public:
    virtual ~IProgressionFormula() = default;
    virtual int GetXpRequirementForLevel(int currentLevel) const = 0;
};

/// A requirement that grows by a fixed step per level up to a cap.
class ProgressionFormulaMetadata final : public IProgressionFormula {
public:
    static void Describe(Fields<ProgressionFormulaMetadata>& fields);

    ProgressionFormulaMetadata() = default;
    ProgressionFormulaMetadata(float baseValue, float increment, int max)
        : _base(baseValue), _increment(increment), _max(max) {}

    int GetXpRequirementForLevel(int currentLevel) const override;

private:
    float _base = 1;
    float _increment = 1;
    int _max = 5;
};

/// A requirement read from a table of multipliers, which keeps growing by a share of the last entry for each
/// level past the table.
class ExponentialProgressionFormulaMetadata final : public IProgressionFormula {
public:
    static void Describe(Fields<ExponentialProgressionFormulaMetadata>& fields);

    ExponentialProgressionFormulaMetadata() = default;
    ExponentialProgressionFormulaMetadata(int baseValue, float overdriveMultiplier, std::vector<int> multipliers)
        : _base(baseValue), _overdriveMultiplier(overdriveMultiplier), _multipliers(std::move(multipliers)) {}

    int GetXpRequirementForLevel(int currentLevel) const override;

private:
    int _base = 5;  ///< Applied last, to the truncated table value.
    float _overdriveMultiplier = 0.25f;
    std::vector<int> _multipliers{1,   3,   5,    8,    15,   30,   60,   100,  170,  260,  370, 500,
                                  650, 850, 1110, 1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000};
};

}  // namespace rotfang
