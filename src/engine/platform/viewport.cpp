/*
 * Fits the game's rectangle into a surface and converts pixels to points. Windows count y
 * downwards from the top and points upwards from the bottom, so both queries flip y with the
 * surface height first.
 */
#include "engine/platform/viewport.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

Viewport Viewport::Fit(glm::ivec2 surfaceSize, glm::vec2 points) {
    Viewport viewport;
    viewport.surface = glm::max(surfaceSize, glm::ivec2(0));
    if (viewport.surface.x == 0 || viewport.surface.y == 0) {
        return viewport;
    }

    // For 540 by 960 points on 1280 by 720 the scale is min(2.37, 0.75) = 0.75, the size 405 by
    // 720 and the origin (437, 0); the odd pixel of 875 goes right.
    const float scale =
        std::min(static_cast<float>(viewport.surface.x) / points.x, static_cast<float>(viewport.surface.y) / points.y);
    viewport.size = glm::min(glm::ivec2(glm::round(points * scale)), viewport.surface);
    viewport.origin = (viewport.surface - viewport.size) / 2;
    return viewport;
}

glm::vec2 Viewport::ToPoints(glm::vec2 pixelFromTopLeft, glm::vec2 points) const {
    if (size.x == 0 || size.y == 0) {
        return glm::vec2(0);
    }
    const glm::vec2 fromLowerLeft{pixelFromTopLeft.x, static_cast<float>(surface.y) - pixelFromTopLeft.y};
    return (fromLowerLeft - glm::vec2(origin)) / glm::vec2(size) * points;
}

bool Viewport::Contains(glm::vec2 pixelFromTopLeft) const {
    const glm::vec2 fromLowerLeft{pixelFromTopLeft.x, static_cast<float>(surface.y) - pixelFromTopLeft.y};
    const glm::vec2 low{origin};
    const glm::vec2 high{origin + size};
    return fromLowerLeft.x >= low.x && fromLowerLeft.y >= low.y && fromLowerLeft.x <= high.x &&
           fromLowerLeft.y <= high.y;
}

}  // namespace rotfang
