#pragma once

namespace rotfang {

/// Two-dimensional Perlin noise, about 0 to 1, smooth in both coordinates and the same on every run.
float PerlinNoise(float x, float y);

}  // namespace rotfang
