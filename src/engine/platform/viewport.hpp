#pragma once

#include <glm/vec2.hpp>

namespace rotfang {

/// The game's screen in points: portrait, whatever the window. Points count from the lower left.
inline constexpr glm::vec2 ScreenPoints{540, 960};

/// Where the game's portrait screen sits in a surface of any shape: the largest rectangle of the game's
/// proportions, centred, with bars on the other sides. A surface is the window (in window pixels) or its
/// drawable (in device pixels, more of them on a dense screen).
struct Viewport {
    /// The lower-left corner and size of the game's rectangle, in surface pixels from the surface's lower
    /// left.
    glm::ivec2 origin{0};
    glm::ivec2 size{0};
    glm::ivec2 surface{0};

    static Viewport Fit(glm::ivec2 surfaceSize, glm::vec2 points = ScreenPoints);

    /// A surface pixel, counted from the top left as windows report them, in game points.
    glm::vec2 ToPoints(glm::vec2 pixelFromTopLeft, glm::vec2 points = ScreenPoints) const;
    /// Whether a pixel from the top left lies on the game's rectangle rather than on a bar.
    bool Contains(glm::vec2 pixelFromTopLeft) const;
};

}  // namespace rotfang
