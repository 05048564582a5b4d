#pragma once

#include <cstdint>
#include <span>
#include <utility>

namespace rotfang {

/// A small, fast, seedable generator (xoshiro128**). The game shares one through the application, so
/// that one seed and one input give one run.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }

    void SetSeed(std::uint64_t seed);
    std::uint32_t NextUInt();

    /// A float in [0, 1], both ends included.
    float Value();
    /// An integer in [min, max); max itself when min >= max.
    int Range(int min, int max);
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// True with the given chance (0 to 1).
    bool Chance(float probability) { return Value() < probability; }

    /// Shuffles in place (Fisher-Yates).
    template <typename T>
    void Shuffle(std::span<T> items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint32_t _state[4] = {};
};

}  // namespace rotfang
