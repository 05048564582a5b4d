#pragma once

#include "data/catalogues/pickable.hpp"
#include "engine/content/loaded_check.hpp"
#include "toolkit/assets/identifiable_asset.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace rotfang {

/// One rarity's odds in a selector, with its pity rule: the longer the rarity has missed, the likelier it
/// comes up, and at exactly `maxMissCount` misses it always does.
class RarityDistributionData {
public:
    static void Describe(Fields<RarityDistributionData>& fields);

    RarityDistributionData() = default;
    explicit RarityDistributionData(RarityType type) : _type(type) {}
    RarityDistributionData(RarityType type, int oneInAmount, int minMissCount, int maxMissCount, float slope)
        : _type(type),
          _oneInAmount(oneInAmount),
          _minMissCount(minMissCount),
          _maxMissCount(maxMissCount),
          _slope(slope) {}

    RarityType Type() const { return _type; }
    /// Whether the rarity comes up after `missCounter` misses in a row; draws from the generator only when
    /// neither the guarantee nor the floor decides.
    bool Roll(int missCounter, float modifier, Random& random) const;
    /// The chance of a drawn roll.
    float Chance(int missCounter, float modifier) const;

private:
    RarityType _type = RarityType::Common;
    int _oneInAmount = 10;
    int _minMissCount = 0;
    int _maxMissCount = 10;
    float _slope = 0.1f;
};

/// An authored table of rarity odds with pity counters; every random offer of the game rolls its
/// rarities here first and then picks items of those rarities.
class RaritySelector final : public IdentifiableAsset, public LoadedCheck {
public:
    static void Describe(Fields<RaritySelector>& fields);

    RaritySelector();

    RarityType FallbackType() const { return _fallbackType; }
    const std::vector<RarityDistributionData>& Probabilities() const { return _probabilities; }

    /// The rarities of `slots` offers. Counters of rarities that came up are reset, those of rarities in no
    /// slot rise by one; they reach the store with the record's next save.
    std::vector<RarityType> PickRarities(int slots, bool shuffle, float modifier, const PickContext& context) const;

    /// Up to `slots` distinct items of `fullSet` of the rolled rarities, stepping a rolled rarity down while
    /// it has no candidate left. T derives from `IPickable`.
    template <typename T>
    std::vector<T*> Pick(std::span<T* const> fullSet, int slots, bool shuffle, bool validateCanPick,
                         const PickContext& context) const;

    /// Refuses a selector without an id, whose counters the record could not keep apart.
    void CheckLoaded(const Node& document) const override;

    /// For tests and tools that build a selector in code.
    void SetRows(RarityType fallbackType, std::vector<RarityDistributionData> probabilities) {
        _fallbackType = fallbackType;
        _probabilities = std::move(probabilities);
    }

private:
    bool IsRolledRarity(RarityType rarity) const;
    /// The index of one of `count` options, each given a random key, the lowest key winning.
    static size_t RandomIndex(size_t count, Random& random);

    RarityType _fallbackType = RarityType::Common;
    std::vector<RarityDistributionData> _probabilities;
};

template <typename T>
std::vector<T*> RaritySelector::Pick(std::span<T* const> fullSet, int slots, bool shuffle, bool validateCanPick,
                                     const PickContext& context) const {
    static_assert(std::is_base_of_v<IPickable, T>, "a selector picks things a picker can offer");
    std::vector<T*> candidates;
    for (T* item : fullSet) {
        if (item == nullptr || !IsRolledRarity(item->Rarity())) {
            continue;
        }
        if (validateCanPick && !item->IsValidForPicking(context, {})) {
            continue;
        }
        candidates.push_back(item);
    }

    const std::vector<RarityType> rarities = PickRarities(slots, shuffle, 1, context);

    std::vector<T*> results;
    std::vector<const IPickable*> chosen;
    for (RarityType rarity : rarities) {
        while (true) {
            std::vector<T*> options;
            for (T* candidate : candidates) {
                if (candidate->Rarity() != rarity || std::ranges::find(results, candidate) != results.end()) {
                    continue;
                }
                if (validateCanPick && !candidate->IsValidForPicking(context, chosen)) {
                    continue;
                }
                options.push_back(candidate);
            }
            if (!options.empty()) {
                T* pick = options[RandomIndex(options.size(), context.random)];
                results.push_back(pick);
                chosen.push_back(pick);
                break;
            }
            if (rarity == _fallbackType || rarity == RarityType::Common) {
                return results;
            }
            rarity = static_cast<RarityType>(static_cast<int>(rarity) - 1);
        }
    }
    return results;
}

}  // namespace rotfang
