/*
 * Spreads one 64-bit seed over four 32-bit state words, then steps them on each draw. The float
 * and integer methods all draw through NextUInt, so the order of calls decides what each caller
 * gets.
 */
#include "engine/core/random.hpp"

namespace rotfang {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::SetSeed(std::uint64_t seed) {
    const std::uint64_t a = SplitMix(seed);
    const std::uint64_t b = SplitMix(seed);
    _state[0] = static_cast<std::uint32_t>(a);
    _state[1] = static_cast<std::uint32_t>(a >> 32);
    _state[2] = static_cast<std::uint32_t>(b);
    _state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    // Taken before the xors below change this word.
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1, so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int min, int max) {
    // Returns without a draw, so the sequence does not advance.
    if (min >= max) {
        return max;
    }
    // Widened first, since max - min can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales the draw by its high bits: for 10 to 14, a draw of 0x80000000 gives 2, hence 12.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace rotfang
