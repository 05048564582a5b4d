/*
 * Drives a label through its setters, builds a draw list to have it laid out, then checks the laid
 * characters or the drawn vertices. Layout happens in BuildDrawList, so a test builds again after
 * a change before it reads Characters, ShownSize or vertices. Characters hold positions local to
 * the label's rect while LinkAt takes canvas points, and CentreOf converts from one to the other.
 * The draw list belongs to the interface system, so values to compare are copied out before the
 * next build can replace them.
 */
#include "engine/ui/label.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include "tests/support/temp_folder.hpp"

#include <fstream>
#include <set>
#include <vector>

namespace rotfang {
namespace {

class LabelTest : public test::UiTest {
protected:
    // Both anchors sit at the canvas's lower left, so the size is the box itself and {270, 480}
    // its centre, the middle of the 540 by 960 reference canvas. A label 500 wide and 100 high
    // covers x 20 to 520 and y 430 to 530.
    Label& MakeLabel(Vec2 size, const std::string& text, float fontSize = 28) {
        SceneObject& object = Element(*canvasObject, "Label", {0, 0}, {0, 0}, {270, 480}, size);
        auto& label = object.AddComponent<Label>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        return label;
    }

    // Uses half the advance and the middle of the line rather than the glyph's drawn shape.
    // ToCanvas then turns the label's local point into the canvas units that LinkAt expects.
    Vec2 CentreOf(const Label& label, const LaidCharacter& c) const {
        const RectTransform& rect = *label.GetComponent<RectTransform>();
        return rect.ToCanvas({c.pen.x + c.advance / 2, (c.lineTop + c.lineBottom) / 2});
    }
};

TEST_F(LabelTest, WrappingBreaksAtSpacesWithinTheWidth) {
    Label& label = MakeLabel({220, 300}, "Keep your distance from the bloated ones");
    ui->BuildDrawList();
    const Rect rect = label.GetComponent<RectTransform>()->LocalRect();
    // Characters of one line share the same lineTop, so the number of distinct values is the
    // number of lines.
    std::set<float> lines;
    float lineOfWordStart = 0;
    for (const LaidCharacter& c : label.Characters()) {
        lines.insert(c.lineTop);
        // A space at a line break may hang past the edge, so just the other characters are held to
        // the width; the 0.01 absorbs float rounding.
        if (c.codepoint != U' ') {
            EXPECT_LE(c.pen.x + c.advance, rect.x + rect.width + 0.01f);
            EXPECT_GE(c.pen.x, rect.x - 0.01f);
        }
        // The letter b occurs once in the text, at the start of "bloated". The d of "distance"
        // comes earlier, while lineOfWordStart is still 0, and is passed over below.
        if (c.codepoint == U'b') {
            lineOfWordStart = c.lineTop;
        }
        if (c.codepoint == U'd' && c.pen.x > 0 && lineOfWordStart != 0) {
            EXPECT_EQ(c.lineTop, lineOfWordStart);  // "bloated" stays on one line
        }
    }
    EXPECT_GE(lines.size(), 3u);

    label.SetWrap(false);
    label.SetText("Keep your distance");
    ui->BuildDrawList();
    lines.clear();
    for (const LaidCharacter& c : label.Characters()) {
        lines.insert(c.lineTop);
    }
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LabelTest, WarmedGlyphsAreNotRasterisedAgainWhenTheLabelShowsThem) {
    Label& label = MakeLabel({200, 160}, "5", 96);
    label.SetOutline(4, Color::Black);
    EXPECT_FALSE(label.WarmGlyphs("4")) << "nothing is known of the label's size before it is laid out";
    ui->BuildDrawList();
    // The label now has a size to make glyphs at. It still shows 5, so none of the warmed digits
    // has been drawn yet.
    ASSERT_TRUE(label.WarmGlyphs("43210"));
    const TextureCache& textures = ui->Textures();
    // Copies the version of each texture in the cache. Vectors of different length compare
    // unequal, so an added texture shows up as surely as a rewritten one.
    const auto versions = [&] {
        std::vector<std::uint64_t> all;
        all.reserve(textures.Count());
        for (TextureId id = 0; id < textures.Count(); ++id) {
            all.push_back(textures.Version(id));
        }
        return all;
    };
    const std::vector<std::uint64_t> warmed = versions();
    for (const char* digit : {"4", "3", "2", "1", "0"}) {
        label.SetText(digit);
        ui->BuildDrawList();
        EXPECT_EQ(versions(), warmed) << digit << " was rasterised again";
    }
    // A control: a digit left out of the warming must change the snapshot, or the equal ones above
    // would prove nothing.
    label.SetText("9");
    ui->BuildDrawList();
    EXPECT_NE(versions(), warmed) << "a glyph not warmed is rasterised when shown";
}

TEST_F(LabelTest, ShrinkToFitTakesTheLargestSizeThatFitsWithinItsBounds) {
    Label& label = MakeLabel({200, 60}, "A very long reward title");
    // With wrapping off the text cannot gain room by breaking, so the width of 200 decides the
    // size.
    label.SetWrap(false);
    label.SetShrinkToFit(true, 14, 40);
    ui->BuildDrawList();
    EXPECT_LT(label.ShownSize(), 40);
    EXPECT_GE(label.ShownSize(), 14);
    float right = 0;
    for (const LaidCharacter& c : label.Characters()) {
        right = std::max(right, c.pen.x + c.advance);
    }
    const Rect rect = label.GetComponent<RectTransform>()->LocalRect();
    EXPECT_LE(right, rect.x + rect.width + 0.01f);
    EXPECT_GT(right, rect.x + rect.width - 20);  // not much smaller than it need be

    // Short text grows to the upper bound of 40, past the font size of 28 that MakeLabel set: in
    // this mode the bounds decide, not FontSize.
    label.SetText("Go");
    ui->BuildDrawList();
    EXPECT_FLOAT_EQ(label.ShownSize(), 40);

    // The size stops at the lower bound instead of shrinking on until the line fits.
    label.SetText("An impossibly long line that even the smallest size cannot hold");
    ui->BuildDrawList();
    EXPECT_FLOAT_EQ(label.ShownSize(), 14);
}

TEST_F(LabelTest, TheLinkUnderAPointIsFoundByItsId) {
    Label& label = MakeLabel({500, 100}, "Read the <link=TOS>terms</link> and <link=\"PP\">privacy policy</link>.");
    ui->BuildDrawList();
    // An id may be written with or without quotes, and the quotes are not part of it.
    EXPECT_EQ(label.Links(), (std::vector<std::string>{"TOS", "PP"}));
    // Tags take no place in Characters but spaces do, so indices count the shown text: "terms" is
    // 9 to 13 and "privacy policy" 19 to 32.
    const std::vector<LaidCharacter>& characters = label.Characters();
    ASSERT_EQ(characters.size(), std::string("Read the terms and privacy policy.").size());
    EXPECT_EQ(label.LinkAt(CentreOf(label, characters[10])), "TOS");         // the "r" of terms
    EXPECT_EQ(label.LinkAt(CentreOf(label, characters[20])), "PP");          // in privacy
    EXPECT_EQ(label.LinkAt(CentreOf(label, characters[1])), std::nullopt);   // in Read
    EXPECT_EQ(label.LinkAt(CentreOf(label, characters[15])), std::nullopt);  // in and
    // Outside the label, which starts at x 20 and y 430.
    EXPECT_EQ(label.LinkAt({5, 5}), std::nullopt);
}

TEST_F(LabelTest, TagsStyleCharactersAndUnknownTagsShowAsWritten) {
    // The bare #00FF00 tag is short for the colour tag and is closed in the same way.
    Label& label = MakeLabel({500, 100}, "<color=#FF0000>R</color><b>B</b><size=14>s</size><#00FF00>g</color>");
    ui->BuildDrawList();
    const std::vector<LaidCharacter>& characters = label.Characters();
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[0].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(characters[1].bold);
    EXPECT_FLOAT_EQ(characters[2].size, 14);
    EXPECT_EQ(characters[3].color, (Color{0, 1, 0, 1}));

    // Six characters of opening tag, two of text and seven of closing tag make 15. The count is
    // read without building a draw list first.
    label.SetText("<wave>hi</wave>");
    EXPECT_EQ(label.CharacterCount(), 15);

    // A signed size is counted from the label's own.
    label.SetText("<size=+10>a</size><size=-4>b</size><size=+x>c");
    // Two sized letters, the nine characters of the tag that does not parse, and c make 12. With
    // the label's size of 28, a is 38 and b is 24.
    ui->BuildDrawList();
    ASSERT_EQ(label.Characters().size(), 12u);  // the bad tag shows as written
    EXPECT_FLOAT_EQ(label.Characters()[0].size, label.FontSize() + 10);
    EXPECT_FLOAT_EQ(label.Characters()[1].size, label.FontSize() - 4);
}

TEST_F(LabelTest, RevealCountAndCharacterOffsetsChangeWhatIsDrawn) {
    Label& label = MakeLabel({400, 100}, "Hello");
    const auto quads = [&] { return ui->BuildDrawList().QuadCount(); };
    EXPECT_EQ(quads(), 10u);  // an outline and a fill per glyph
    label.SetVisibleCharacters(3);
    EXPECT_EQ(quads(), 6u);
    label.SetVisibleCharacters(0);
    EXPECT_EQ(quads(), 0u);

    // A negative count lifts the limit, so there are vertices to read again.
    label.SetVisibleCharacters(-1);
    label.SetOutline(0, Color::Black);
    ui->SetScreenPixels({1080, 1920});
    const float before = ui->BuildDrawList().Vertices()[0].position.y;
    label.SetCharacterOffset(0, {0, 10});
    const std::vector<UiVertex>& moved = ui->BuildDrawList().Vertices();
    EXPECT_NEAR(moved[0].position.y - before, 20, 1e-3f);  // 10 units at 2 pixels a unit
}

TEST_F(LabelTest, InlinePicturesGradientsAndWarpsShapeTheGlyphs) {
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the picture is complete on disk
    // before the cache reads it.
    std::ofstream(folder.Path() / "Star.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20"/></svg>)";
    ui->Textures().SetRoot(folder.Path());
    Label& label = MakeLabel({400, 100}, "7/10 <sprite=0>", 20);
    label.SetOutline(0, Color::Black);
    // The number in the sprite tag indexes this list, and the picture is laid out as one
    // character, here the last.
    label.SetSprites({"Star.svg"});
    ui->BuildDrawList();
    const LaidCharacter& star = label.Characters().back();
    EXPECT_EQ(star.sprite, 0);
    EXPECT_FLOAT_EQ(star.advance, 40);  // one line high, twice as wide

    label.SetText("I");
    // The pair runs from top to bottom. With the outline at zero the first quad is the glyph's
    // fill.
    label.SetGradient(std::pair{Color::White, Color{1, 0, 0, 1}});
    const UiVertex* quad = ui->BuildDrawList().Vertices().data();
    EXPECT_EQ(quad[1].color, Vec4(1));           // upper left
    EXPECT_EQ(quad[0].color, Vec4(1, 0, 0, 1));  // lower left

    // A vertical shear of a quarter: each corner rises by a quarter of its x.
    const Vec2 before = quad[2].position;
    label.SetVertexWarp([](Vec2 p) { return Vec2(p.x, p.y + 0.25f * p.x); });
    const UiVertex* sheared = ui->BuildDrawList().Vertices().data();
    // The warp works in the label's local units, so the corner is taken back through FromCanvas to
    // find its x. A corner at x 8 rises by 2, and one at a negative x sinks.
    const float x = label.GetComponent<RectTransform>()->FromCanvas(before).x;
    EXPECT_NEAR(sheared[2].position.y - before.y, 0.25f * x, 1e-3f);
}

TEST_F(LabelTest, TextMovesWithAParentThatMoves) {
    SceneObject& card = Element(*canvasObject, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {250, 330});
    SceneObject& name = Element(card, "Name", {0, 1}, {1, 1}, {0, -40}, {0, 40});
    Label& label = name.AddComponent<Label>();
    label.SetText("Coins");
    ui->BuildDrawList();
    const Vec2 before = CentreOf(label, label.Characters().front());

    // A card flying up carries its name along: the text is laid out again at its new place.
    card.GetComponent<RectTransform>()->SetAnchoredPosition({0, 110});
    ui->BuildDrawList();
    const Vec2 after = CentreOf(label, label.Characters().front());
    // 110 - (-260) = 370. Nothing is set on the label or its own rect in between, so the move has
    // to reach it through the parent.
    EXPECT_NEAR(after.y - before.y, 370, 0.5f);
    EXPECT_NEAR(after.x, before.x, 0.01f);
}

}  // namespace
}  // namespace rotfang
