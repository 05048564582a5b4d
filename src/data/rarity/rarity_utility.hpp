#pragma once

#include "engine/content/fields.hpp"
#include "toolkit/random/weighted_chance_generator.hpp"

#include <optional>
#include <vector>

namespace rotfang {

/// The weights of the 1-to-10 rarity scale of drop tables: 1 is the most common, 10 the rarest.
class RarityUtility {
public:
    static constexpr int MaxRarity = 10;
    static constexpr int MaxFactor = 9;

    /// (11 - rarity) to the power of the factor, rounded up; rarity held to 1..10, the factor to 1..9.
    static int GetRarityWeight(int rarity, float factor);
};

/// An item of a drop table with its place on the rarity scale.
template <typename T>
struct BoundItemWeightedChance {
    static void Describe(Fields<BoundItemWeightedChance>& fields) {
        fields.Add("item", &BoundItemWeightedChance::item);
        fields.Add("rarity", &BoundItemWeightedChance::rarity);
    }

    T item{};
    int rarity = 1;
};

/// A drop table authored by rarity, drawn in proportion to the weights those rarities give.
template <typename T>
class BoundItemWeightedChanceGenerator {
public:
    static void Describe(Fields<BoundItemWeightedChanceGenerator>& fields) {
        fields.Add("items", &BoundItemWeightedChanceGenerator::_items);
        fields.Add("rarityMultiplier", &BoundItemWeightedChanceGenerator::_rarityMultiplier);
    }

    BoundItemWeightedChanceGenerator() = default;
    BoundItemWeightedChanceGenerator(std::vector<BoundItemWeightedChance<T>> items, int rarityMultiplier)
        : _items(std::move(items)), _rarityMultiplier(rarityMultiplier) {}

    /// Builds the weighted table once; an item listed twice throws the generator's repeated-result error.
    void TryInit() { Generator(); }

    T GenerateResult() { return Generator().GenerateWeightedResult(); }

private:
    WeightedChanceGenerator<T>& Generator() {
        if (!_generator) {
            WeightedChanceGenerator<T> generator(static_cast<int>(_items.size()));
            for (const BoundItemWeightedChance<T>& entry : _items) {
                generator.AddChance(WeightedChance<T>(
                    RarityUtility::GetRarityWeight(entry.rarity, static_cast<float>(_rarityMultiplier)), entry.item));
            }
            _generator = std::move(generator);
        }
        return *_generator;
    }

    std::optional<WeightedChanceGenerator<T>> _generator;
    std::vector<BoundItemWeightedChance<T>> _items;
    int _rarityMultiplier = 2;  ///< The exponent of the weights.
};

}  // namespace rotfang
