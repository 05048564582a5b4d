/*
 * Turns a table of rarity odds into one rarity per slot and keeps the miss counters that shift
 * those odds. PickRarities takes this selector's counters from the record in the context, lets the
 * rows roll against them, then resets or raises them. A row decides by guarantee first, then by
 * floor, then by a draw against Chance. Pick in the header filters items with IsRolledRarity,
 * calls PickRarities and chooses items with RandomIndex, all on the context's one generator, so
 * the order of draws shapes the result.
 */
#include "data/rarity/rarity_selector.hpp"

#include "data/catalogues/required_id.hpp"
#include "engine/core/random.hpp"

#include <numeric>

namespace rotfang {

void RarityDistributionData::Describe(Fields<RarityDistributionData>& fields) {
    constexpr int most = std::numeric_limits<int>::max();
    fields.Add("type", &RarityDistributionData::_type);
    // Chance divides by this amount and by maxMissCount, hence the lower bound of 1 on both.
    fields.Bounded("oneInAmount", &RarityDistributionData::_oneInAmount, 1, most);
    fields.Bounded("minMissCount", &RarityDistributionData::_minMissCount, 0, most);
    fields.Bounded("maxMissCount", &RarityDistributionData::_maxMissCount, 1, most);
    fields.Add("slope", &RarityDistributionData::_slope);
}

// The modifier must not be 0. With the defaults (1 in 10, maximum 10, slope 0.1) and modifier 1,
// no misses give 0.1 + 0.01 - 0.01 = 0.1, and 9 misses give 0.1 + 0.1 - 0.01 = 0.19.
float RarityDistributionData::Chance(int missCounter, float modifier) const {
    // All in single precision. Past the maximum the middle term turns negative, so the chance falls below the
    // base odds until the next hit resets the counter.
    const float slope = _slope * modifier;
    const float toMax = static_cast<float>(_maxMissCount) - static_cast<float>(missCounter);
    return 1.0f / static_cast<float>(_oneInAmount) / modifier + (1.0f / toMax) * slope -
           slope / (static_cast<float>(_maxMissCount) / modifier);
}

bool RarityDistributionData::Roll(int missCounter, float modifier, Random& random) const {
    // Tested before the floor, so the guarantee wins even where the minimum exceeds the maximum.
    // It also keeps Chance from dividing by zero at exactly the maximum.
    if (missCounter == _maxMissCount || _oneInAmount == 1) {
        return true;
    }
    if (missCounter < _minMissCount) {
        return false;
    }
    return random.Value() <= Chance(missCounter, modifier);
}

void RaritySelector::Describe(Fields<RaritySelector>& fields) {
    fields.Inherit<IdentifiableAsset>();
    fields.Add("fallbackType", &RaritySelector::_fallbackType);
    fields.Add("probabilities", &RaritySelector::_probabilities);
}

RaritySelector::RaritySelector() {
    for (const RarityType rarity : AllRarities) {
        _probabilities.emplace_back(rarity);
    }
}

std::vector<RarityType> RaritySelector::PickRarities(int slots, bool shuffle, float modifier,
                                                     const PickContext& context) const {
    RaritySelectorData& counters = context.record.GetRaritySelectorDataBySelectorId(Id());
    counters.EnsureAllCounters();

    std::vector<RarityType> rolled(static_cast<size_t>(std::max(slots, 0)), _fallbackType);
    for (RarityType& slot : rolled) {
        // Rows are tried from last to first and the first hit takes the slot, so later rows in the
        // table have precedence. A hit resets its counter at once, and the next slot already rolls
        // against 0.
        for (auto row = _probabilities.rbegin(); row != _probabilities.rend(); ++row) {
            if (row->Roll(counters[row->Type()], modifier, context.random)) {
                counters.Set(row->Type(), 0);
                slot = row->Type();
                break;
            }
        }
    }

    // Misses count once per call, not per slot. A fallback that merely filled a slot is neither
    // reset here nor raised. With no slots, each rarity gets a miss.
    for (const RarityType rarity : AllRarities) {
        if (std::ranges::find(rolled, rarity) == rolled.end()) {
            counters.AddMiss(rarity);
        }
    }

    // Shuffling leaves the counters alone but takes one more draw per slot, which shifts whatever
    // is drawn afterwards.
    if (shuffle) {
        // Each slot draws a key in slot order; equal keys keep that order.
        struct Keyed {
            float key;
            size_t slot;
            RarityType rarity;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(rolled.size());
        for (size_t i = 0; i < rolled.size(); ++i) {
            keyed.push_back({context.random.Value(), i, rolled[i]});
        }
        std::ranges::sort(
            keyed, [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.slot < b.slot; });
        std::ranges::transform(keyed, rolled.begin(), &Keyed::rarity);
    }
    return rolled;
}

void RaritySelector::CheckLoaded(const Node& document) const {
    RequireId(*this, document);
}

bool RaritySelector::IsRolledRarity(RarityType rarity) const {
    // Without rows even the fallback is refused, so Pick finds no candidates.
    if (_probabilities.empty()) {
        return false;
    }
    return rarity == _fallbackType || std::ranges::any_of(_probabilities, [rarity](const RarityDistributionData& row) {
               return row.Type() == rarity;
           });
}

// Takes one draw per option, and the earlier option wins a tie. A count of 0 also returns 0, so
// the caller must make sure there are options.
size_t RaritySelector::RandomIndex(size_t count, Random& random) {
    size_t best = 0;
    float bestKey = 2;
    for (size_t i = 0; i < count; ++i) {
        const float key = random.Value();
        if (key < bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace rotfang
