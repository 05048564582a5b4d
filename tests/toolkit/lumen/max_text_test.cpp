#include "toolkit/lumen/max_text.hpp"

#include "engine/ui/draw_list.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <vector>

namespace rotfang {
namespace {

class MaxTextTest : public test::UiTest {
protected:
    /// The label's vertices as drawn: the label is the only element of the canvas.
    std::vector<Vec2> Drawn() {
        std::vector<Vec2> positions;
        for (const UiVertex& vertex : ui->BuildDrawList().Vertices()) {
            positions.push_back(vertex.position);
        }
        return positions;
    }
};

TEST_F(MaxTextTest, GlyphsAreSlantedAndStretchedAboutTheLabelsOrigin) {
    SceneObject& object = Element(*canvasObject, "Title", {0, 0}, {0, 0}, {270, 480}, {300, 80});
    auto& text = object.AddComponent<MAX_TEXT>();
    text.SetText("GO");

    // Never given a scale, every glyph folds onto the origin.
    const std::vector<Vec2> folded = Drawn();
    ASSERT_FALSE(folded.empty());
    for (const Vec2 corner : folded) {
        EXPECT_NEAR(glm::distance(corner, folded[0]), 0, 1e-3f);
    }

    text.Scale = {1, 1};
    const std::vector<Vec2> plain = Drawn();
    text.Skew = {0.5f, 0};
    const std::vector<Vec2> slanted = Drawn();
    ASSERT_EQ(slanted.size(), plain.size());
    // A corner moves sideways by half its height over the origin, where the folded glyphs lay.
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(slanted[i].x - plain[i].x, 0.5f * (plain[i].y - folded[0].y), 1e-2f) << "vertex " << i;
        EXPECT_NEAR(slanted[i].y, plain[i].y, 1e-3f);
    }
    EXPECT_NE(plain.front(), slanted.front());
}

}  // namespace
}  // namespace rotfang
