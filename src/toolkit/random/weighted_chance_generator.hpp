#pragma once

#include "engine/core/ref.hpp"
#include "engine/scene/application.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace rotfang {

namespace weighted_detail {

/// Whether a result counts as empty: a null pointer or handle, an empty optional. Empty results are
/// never compared for repeats and match no look-up.
template <typename T>
bool IsEmpty(const T& result) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return result == nullptr;
    } else if constexpr (std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T> && !std::is_enum_v<T>) {
        return !static_cast<bool>(result);
    } else {
        return false;
    }
}

template <typename T>
std::string TextOf(const T& result) {
    if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", result);
    } else {
        return ReadableTypeName(typeid(T));
    }
}

}  // namespace weighted_detail

/// One result with its weight, above 0. Entries order by weight, heaviest first.
template <typename T>
class WeightedChance {
public:
    WeightedChance(int chance, T result) : _chance(chance), _result(std::move(result)) {
        if (chance <= 0) {
            throw std::invalid_argument(
                fmt::format("Weighted chance has to be initialized with positive number! (Got {})", chance));
        }
    }

    int Chance() const { return _chance; }
    const T& Result() const { return _result; }

    friend std::weak_ordering operator<=>(const WeightedChance& a, const WeightedChance& b) {
        return b._chance <=> a._chance;
    }

    std::string ToString() const {
        return fmt::format("{}: {}, {}: {}", "Result", weighted_detail::TextOf(_result), "Chance", _chance);
    }

private:
    int _chance;
    T _result;
};

/// Picks results at random in proportion to their integer weights, from the game's shared generator:
/// the rarity rolls of items and the loot room's choice of enemy.
template <typename T>
class WeightedChanceGenerator {
public:
    WeightedChanceGenerator() = default;
    explicit WeightedChanceGenerator(int chanceAmount) { _weightedChances.reserve(static_cast<size_t>(chanceAmount)); }
    explicit WeightedChanceGenerator(std::initializer_list<WeightedChance<T>> chances) {
        for (const WeightedChance<T>& chance : chances) {
            AddChance(chance);
        }
    }
    template <std::ranges::input_range R>
    explicit WeightedChanceGenerator(const R& chances) {
        for (const WeightedChance<T>& chance : chances) {
            AddChance(chance);
        }
    }

    /// Refuses a second entry for a result that is already listed (empty results excepted); the
    /// generator is then unchanged.
    void AddChance(WeightedChance<T> toAdd) {
        if (!weighted_detail::IsEmpty(toAdd.Result()) && Find(toAdd.Result()) != _weightedChances.end()) {
            throw std::invalid_argument(
                fmt::format("Attempted to add a chance for result {}, which is already defined in generator.",
                            weighted_detail::TextOf(toAdd.Result())));
        }
        _totalChance += static_cast<float>(toAdd.Chance());
        // The list stays sorted, heaviest first: the new entry goes after those at least as heavy.
        const auto place = std::ranges::upper_bound(_weightedChances, toAdd, std::less<>{});
        _weightedChances.insert(place, std::move(toAdd));
    }

    /// The weight of that result, or 0 when it has no entry.
    int GetChancesForResult(const T& result) const {
        const auto found = Find(result);
        return found == _weightedChances.end() ? 0 : found->Chance();
    }

    void RemoveChance(const T& result) {
        const auto found = Find(result);
        if (found == _weightedChances.end()) {
            return;
        }
        _totalChance -= static_cast<float>(found->Chance());
        _weightedChances.erase(found);
    }

    int CountChances() const { return static_cast<int>(_weightedChances.size()); }
    float TotalChance() const { return _totalChance; }

    /// Each entry with the chance weight / total. A positive minimum takes that much weight off the front
    /// (the heaviest entries), which shifts the draw toward lighter ones. Drawing from an empty generator
    /// throws `std::logic_error`.
    T GenerateWeightedResult(float minimumResult = 0) const {
        if (_weightedChances.empty()) {
            throw std::logic_error("Drew a weighted result from a generator with no chances");
        }
        const float minimum = std::clamp(minimumResult, 0.0f, _totalChance);
        const float threshold = minimum + SharedRandom().Value() * (_totalChance - minimum);
        return ResultAt(threshold);
    }

    /// The first entry, heaviest first, whose running sum of weights reaches the threshold; the last
    /// entry when rounding leaves every sum short.
    const T& ResultAt(float threshold) const {
        if (_weightedChances.empty()) {
            throw std::logic_error("Drew a weighted result from a generator with no chances");
        }
        float sum = 0;
        for (const WeightedChance<T>& chance : _weightedChances) {
            sum += static_cast<float>(chance.Chance());
            if (sum >= threshold) {
                return chance.Result();
            }
        }
        return _weightedChances.back().Result();
    }

    /// Empties the generator; it can be filled again.
    void Dispose() {
        _weightedChances.clear();
        _totalChance = 0;
    }

    const std::vector<WeightedChance<T>>& Chances() const { return _weightedChances; }

private:
    auto Find(const T& result) const {
        if (weighted_detail::IsEmpty(result)) {
            return _weightedChances.end();
        }
        return std::ranges::find_if(_weightedChances, [&result](const WeightedChance<T>& chance) {
            return !weighted_detail::IsEmpty(chance.Result()) && chance.Result() == result;
        });
    }

    std::vector<WeightedChance<T>> _weightedChances;
    float _totalChance = 0;
};

}  // namespace rotfang
