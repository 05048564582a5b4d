#pragma once

#include "engine/ui/draw_list.hpp"
#include "engine/ui/texture_cache.hpp"

namespace rotfang {

/// Draws a draw list's screen-space quads into an image, with bilinear sampling and straight-alpha blending,
/// so that screens can be looked at and compared without a graphics device. World-space runs are skipped.
/// The image's first row is the top of the screen.
void RasteriseDrawList(const UiDrawList& list, const TextureCache& textures, CpuImage& target);

/// A new image of this size filled with one colour, for `RasteriseDrawList` to draw on.
CpuImage FilledImage(int width, int height, Color color);

}  // namespace rotfang
