/*
 * Checks how the portrait picture is fitted into a window of another shape, and how window pixels
 * are turned into the game's points. Both tests run tables of window sizes through the same
 * fitting step.
 */
#include "engine/platform/viewport.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace rotfang {
namespace {

TEST(Viewport, KeepsThePortraitScreenBetweenBars) {
    struct Case {
        glm::ivec2 surface, origin, size;
    };
    // At 1920x1080 the height decides: 1080 * 540 / 960 = 607.5, rounded to 608, and (1920 - 608)
    // / 2 = 656 is left on each side. A window without width gives an empty picture.
    for (const Case& c : {Case{{540, 960}, {0, 0}, {540, 960}}, Case{{1080, 1920}, {0, 0}, {1080, 1920}},
                          Case{{1920, 1080}, {656, 0}, {608, 1080}}, Case{{540, 1200}, {0, 120}, {540, 960}},
                          Case{{0, 960}, {0, 0}, {0, 0}}}) {
        SCOPED_TRACE(fmt::format("{}x{}", c.surface.x, c.surface.y));
        const Viewport viewport = Viewport::Fit(c.surface);
        EXPECT_EQ(viewport.origin, c.origin);
        EXPECT_EQ(viewport.size, c.size);
    }
}

TEST(Viewport, TurnsWindowPixelsIntoPointsFromTheLowerLeft) {
    struct Case {
        glm::ivec2 surface;
        glm::vec2 pixel, points;
        bool onGame;
    };
    // Pixels count down from the top, points up from the bottom. At 1920x1080, pixel x 352 gives
    // (352 - 656) * 540 / 608 = -270: bars still convert, but lie off the game. Pixels on the
    // picture's edge belong to it.
    for (const Case& c :
         {Case{{540, 960}, {0, 0}, {0, 960}, true}, Case{{540, 960}, {540, 960}, {540, 0}, true},
          Case{{540, 960}, {135, 720}, {135, 240}, true}, Case{{1080, 1920}, {540, 960}, {270, 480}, true},
          Case{{1080, 1920}, {1080, 0}, {540, 960}, true}, Case{{1920, 1080}, {960, 540}, {270, 480}, true},
          Case{{1920, 1080}, {656, 1080}, {0, 0}, true}, Case{{1920, 1080}, {352, 1080}, {-270, 0}, false},
          Case{{540, 1200}, {270, 120}, {270, 960}, true}, Case{{540, 1200}, {270, 60}, {270, 1020}, false}}) {
        SCOPED_TRACE(fmt::format("{}x{} at ({}, {})", c.surface.x, c.surface.y, c.pixel.x, c.pixel.y));
        const Viewport viewport = Viewport::Fit(c.surface);
        const glm::vec2 points = viewport.ToPoints(c.pixel);
        EXPECT_NEAR(points.x, c.points.x, 1e-3f);
        EXPECT_NEAR(points.y, c.points.y, 1e-3f);
        EXPECT_EQ(viewport.Contains(c.pixel), c.onGame);
    }
}

}  // namespace
}  // namespace rotfang
