/*
 * Computes gradient noise on an integer grid. A permutation table, shuffled at compile time,
 * hashes each of a cell's four corners to a gradient; the corner values are blended with faded
 * weights and moved from around zero to the range 0 to 1.
 */
#include "engine/core/noise.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace rotfang {

namespace {

constexpr std::array<int, 256> MakePermutation() {
    std::array<int, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[static_cast<size_t>(i)] = i;
    }
    // A fixed shuffle: the same table on every run.
    unsigned state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The shift skips the generator's lowest bits, which repeat after short periods.
        const int j = static_cast<int>((state >> 8) % static_cast<unsigned>(i + 1));
        const int t = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[static_cast<size_t>(j)];
        p[static_cast<size_t>(j)] = t;
    }
    return p;
}

constexpr std::array<int, 256> Permutation = MakePermutation();

int Hash(int x, int y) {
    // Masking maps negative cells into the table too (-1 becomes 255), and makes the pattern
    // repeat every 256 units along both axes.
    return Permutation[static_cast<size_t>((Permutation[static_cast<size_t>(x & 255)] + y) & 255)];
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    // Floor, unlike a plain cast, keeps the fraction positive: -0.25 lies in cell -1 at 0.75.
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float xf = x - static_cast<float>(xi);
    const float yf = y - static_cast<float>(yi);
    const float u = Fade(xf);
    const float v = Fade(yf);
    const float a = Gradient(Hash(xi, yi), xf, yf);
    const float b = Gradient(Hash(xi + 1, yi), xf - 1, yf);
    const float c = Gradient(Hash(xi, yi + 1), xf, yf - 1);
    const float d = Gradient(Hash(xi + 1, yi + 1), xf - 1, yf - 1);
    const float value = std::lerp(std::lerp(a, b, u), std::lerp(c, d, u), v);
    // At whole coordinates value is 0, so the result there is 0.5.
    return std::clamp(value * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace rotfang
