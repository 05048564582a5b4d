/*
 * Tests the small text and interface helpers: a fill bar driven by anchors, right-to-left
 * reversal, an adapter over a label, floating texts from a pool, a tag parser and a clickable list
 * item. The fixture writes two templates before the content is opened; the floating text and the
 * tap test build their objects from these, and the others add components to fresh elements. Parser
 * results are read back from the log, since that is where the parser reports what it found.
 */
#include "engine/scene/call_list.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/label.hpp"
#include "tests/toolkit/interface/interface_fixture.hpp"
#include "toolkit/interface/brute_force_text_parser.hpp"
#include "toolkit/interface/clickable_scroll_rect_item.hpp"
#include "toolkit/interface/nine_sliced_fill.hpp"
#include "toolkit/interface/rtl_helper.hpp"
#include "toolkit/interface/text_adapter.hpp"
#include "toolkit/interface/text_particle.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

/// Counts the taps an authored call list makes.
class TapCounter : public Component {
public:
    // The name given here is the one that the call list in Ui/Item uses to reach Count.
    static void Describe(Fields<TapCounter>& fields) { fields.Method("Count", &TapCounter::Count); }

    void Count() { taps++; }

    int taps = 0;
};

class TextHelpersTest : public test::InterfaceTest {
protected:
    void RegisterTypes(TypeRegistry& registry) override {
        InterfaceTest::RegisterTypes(registry);
        RegisterComponent<TapCounter>(registry, "TapCounter");
    }

    void WriteAssets() override {
        Write("Ui/Floating", R"(
components:
  RectTransform: {}
  Label: {text: ""}
  TextParticle: {text: .}
)");
        // The target "." is the item itself, so a tap is counted by the TapCounter beside the
        // clickable component.
        Write("Ui/Item", R"(
components:
  RectTransform: {sizeDelta: [100, 40]}
  Image: {}
  TapCounter: {}
  ClickableScrollRectItem: {onPointerClicked: [{target: ., call: Count}]}
)");
    }
};

TEST_F(TextHelpersTest, AFillMovesOneAnchorByItsTypeUnclamped) {
    using Type = NineSlicedFill::FillType;
    struct Case {
        Type type;
        float fill;
        Vec2 anchorMin;
        Vec2 anchorMax;
    };
    // The bar starts stretched over x 0.1..0.9 and y 0.2..0.8.
    for (const Case& c : {Case{Type::LeftToRight, 1.2f, {0.1f, 0.2f}, {1.2f, 0.8f}},
                          Case{Type::RightToLeft, 0.25f, {0.75f, 0.2f}, {0.9f, 0.8f}},
                          Case{Type::BottomToTop, 0.5f, {0.1f, 0.2f}, {0.9f, 0.5f}},
                          Case{Type::TopToBottom, 0.25f, {0.1f, 0.75f}, {0.9f, 0.8f}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SceneObject& bar = Element("Bar");
        bar.GetComponent<RectTransform>()->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
        NineSlicedFill& fill = bar.AddComponent<NineSlicedFill>();
        fill.SetType(c.type);
        // Forward types write the amount into the maximum anchor, reverse types write 1 minus the
        // amount into the minimum: RightToLeft at 0.25 sets the minimum x to 0.75. The 1.2 of the
        // first case goes through as it is.
        fill.SetFillAmount(c.fill);
        EXPECT_EQ(fill.FillAmount(), c.fill);
        EXPECT_EQ(bar.GetComponent<RectTransform>()->AnchorMin(), c.anchorMin);
        EXPECT_EQ(bar.GetComponent<RectTransform>()->AnchorMax(), c.anchorMax);
    }

    NineSlicedFill& broken = Element("Broken").AddComponent<NineSlicedFill>();
    // SetType accepts a value outside the enumeration; the exception comes only when an amount is
    // applied.
    broken.SetType(static_cast<Type>(7));
    EXPECT_THROW(broken.SetFillAmount(0.5f), std::out_of_range);
}

TEST_F(TextHelpersTest, OnlyTextThatOpensRightToLeftIsTurnedRound) {
    // The four checks pin both ends of the range: U+05D0 and U+06FF belong to it, their outer
    // neighbours U+05CF and U+0700 do not.
    EXPECT_TRUE(RtlHelper::IsRtlChar(U'\u05D0'));
    EXPECT_TRUE(RtlHelper::IsRtlChar(U'\u06FF'));
    EXPECT_FALSE(RtlHelper::IsRtlChar(U'\u0700'));
    EXPECT_FALSE(RtlHelper::IsRtlChar(U'\u05CF'));

    EXPECT_EQ(RtlHelper::ReverseIfRtl("\u05E9\u05DC\u05D5\u05DD"), "\u05DD\u05D5\u05DC\u05E9");
    // Characters are turned round whole, so that mixed and four-byte ones stay valid.
    EXPECT_EQ(RtlHelper::ReverseIfRtl("\u05D0b\U0001F600"), "\U0001F600b\u05D0");
    // The first character decides for the whole string, so Hebrew after Latin text stays in its
    // order, whereas the string above was turned round with its Latin letter.
    EXPECT_EQ(RtlHelper::ReverseIfRtl("abc \u05D0\u05D1"), "abc \u05D0\u05D1");
    EXPECT_EQ(RtlHelper::ReverseIfRtl(""), "");
    // A lone lead byte, which is not valid UTF-8, comes back unchanged.
    EXPECT_EQ(RtlHelper::ReverseIfRtl("\xD7"), "\xD7");
}

TEST_F(TextHelpersTest, TheAdapterWritesThroughToTheLabelAndRefusesAnObjectWithout) {
    SceneObject& titled = Element("Title");
    Label& label = titled.AddComponent<Label>();
    TextAdapter& adapter = titled.AddComponent<TextAdapter>();
    adapter.SetText("Wave 3");
    adapter.SetColor(Color::Black);
    EXPECT_EQ(label.Text(), "Wave 3");
    EXPECT_EQ(adapter.GetColor(), Color::Black);
    EXPECT_EQ(adapter.GetRectTransform(), titled.GetComponent<RectTransform>());

    // Adding the adapter without a label is allowed; the failure comes at the first SetText and
    // names the object.
    TextAdapter& bare = Element("Bare").AddComponent<TextAdapter>();
    try {
        bare.SetText("lost");
        FAIL() << "no throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "TextAdapter on gameobject 'Bare' with no text component.");
    }
}

TEST_F(TextHelpersTest, AFloatingTextDriftsForItsLifeAndGoesBackToItsPool) {
    SceneObject& systemObject = TestScene().CreateObject("Texts");
    TextParticleSystem& system = systemObject.AddComponent<TextParticleSystem>();
    auto& textTemplate = Content().Load<rotfang::Template>("Ui/Floating");
    // The template is given before the first frame, after which the pool must exist.
    system.SetTemplate(*textTemplate.Prototype(Content().Assets()).GetComponent<TextParticle>());
    Frames(1);
    ASSERT_NE(system.Pool(), nullptr);

    // Starts at y = 2, moves up 1 unit a second and lives 2 seconds, so y is 3 halfway and 4 at
    // the end.
    system.Emit({1, 2, 3}, "+5", {0, 1, 0}, 2, false);
    ASSERT_EQ(system.Pool()->UsedInstanceCount(), 1);
    // The reference is still used after the text has ended, which works because the pool keeps the
    // idle instance instead of destroying it.
    SceneObject& particle = *system.Pool()->Container()->GetSceneObject().Child(0);
    EXPECT_EQ(particle.GetComponent<TextParticle>()->GetLabel()->Text(), "+5");
    Seconds(1);
    EXPECT_NEAR(particle.GetTransform().Position().y, 3, 0.05f);
    EXPECT_TRUE(particle.ActiveSelf());

    // This brings the time to 2.1 s, yet y must be 4 and not 4.1: the drift stops exactly at the
    // end of the life.
    Seconds(1.1f);
    EXPECT_NEAR(particle.GetTransform().Position().y, 4, 1e-4f);
    EXPECT_EQ(particle.GetTransform().Position().x, 1);
    EXPECT_FALSE(particle.ActiveSelf());
    EXPECT_EQ(system.Pool()->IdleCount(), 1);
}

TEST_F(TextHelpersTest, TheParserFindsTheShakeTagAndReportsAWrongCount) {
    // The first tag has its two parameters and covers the 4 characters from position 0. The second
    // has none, so an error is logged, but its text still appears in the output.
    BruteForceTextParser::Parse("<s 2 5.4>test</> <s>this should fail</>", Content().Types());
    log.ExpectError("ShakeEffect expects 2 parameters");
    std::vector<std::string> infos;
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level == LogLevel::Info) {
            infos.push_back(entry.text);
        }
    }
    // A superset match leaves the order of the lines and any further ones open.
    EXPECT_THAT(infos, testing::IsSupersetOf({"ShakeEffect activating from 0 for 4 (2, 5.4)",
                                              "Tag s 2 5.4 is of type ShakeEffect", "Tag s is of type ShakeEffect",
                                              "test this should fail"}));

    BruteForceTextParser::Parse("<wave 1>hello</> there", Content().Types());
    EXPECT_EQ(log.Entries().back().text, "hello there");
    // The unknown tag is reported just before the final text, hence the last entry but one.
    EXPECT_EQ(log.Entries()[log.Entries().size() - 2].text, "Failed to find tag wave 1");
}

TEST_F(TextHelpersTest, ATapOnAScrollItemMakesItsAuthoredCalls) {
    SceneObject& item = Content().Instantiate("Ui/Item", {.parent = canvasObject});
    TapCounter& counter = *item.GetComponent<TapCounter>();
    auto& clickable = *item.GetComponent<ClickableScrollRectItem>();
    int raised = 0;
    clickable.PointerClicked.Add([&raised] { raised++; });

    // The press and the release hit the centre of the 540 x 960 screen, with a frame between them
    // so that the press is handled first.
    input->PushPointer(PointerPhase::Down, {270, 480}, 0);
    Frames(1);
    input->PushPointer(PointerPhase::Up, {270, 480}, 0);
    Frames(1);
    EXPECT_EQ(counter.taps, 1);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace rotfang
