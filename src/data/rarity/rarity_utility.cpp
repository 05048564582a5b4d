/*
 * Turns a rarity into a whole-number draw weight that falls as the rarity rises.
 */
#include "data/rarity/rarity_utility.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

int RarityUtility::GetRarityWeight(int rarity, float factor) {
    const int held = std::clamp(rarity, 1, MaxRarity);
    // std::clamp would let NaN through to the int conversion, so NaN counts as 1.
    const float power = std::isnan(factor) ? 1.0f : std::clamp(factor, 1.0f, static_cast<float>(MaxFactor));
    // Rarity 8 at factor 2 gives 3 squared, 9. The largest weight, 10 to the 9th, still fits an
    // int.
    return static_cast<int>(std::ceil(std::pow(static_cast<double>(MaxRarity + 1 - held), power)));
}

}  // namespace rotfang
