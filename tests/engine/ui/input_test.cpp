/*
 * Sends presses, drags, keys and typed text to the interface and checks how its controls answer.
 * Down, MoveTo, Up and Drag work in canvas points, with y growing upwards, and the expected
 * numbers follow from the boxes each test lays out. UiInputTest holds the tests for buttons, the
 * joystick, a sideways strip, toggles, sliders and text fields. ScrollTest adds a ready-made list
 * for those on vertical scrolling, where movement after the release needs frames or seconds to
 * pass.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace rotfang {
namespace {

class UiInputTest : public test::UiTest {
protected:
    // The button counts into the caller's variable by reference, so that variable must live as
    // long as presses are sent.
    Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, int& clicks) {
        SceneObject& object = Box(parent, name, centre, size);
        auto& button = object.AddComponent<Button>();
        button.Clicked.Add([&clicks] { clicks++; });
        return button;
    }
};

TEST_F(UiInputTest, TheTopmostElementTakesThePressAndBlockersDecideWhatIsTopmost) {
    int lowerClicks = 0;
    int upperClicks = 0;
    MakeButton(*canvasObject, "Lower", {270, 480}, {200, 200}, lowerClicks);
    SceneObject& cover = Box(*canvasObject, "Cover", {270, 480}, {300, 300});
    auto& group = cover.AddComponent<CanvasGroup>();
    // The centre is relative to Cover, whose lower left corner is at 120, 330, so Upper sits at
    // 270, 480 too. One press at that point is over all three boxes.
    Button& upper = MakeButton(cover, "Upper", {150, 150}, {100, 100}, upperClicks);

    struct Case {
        const char* what;
        bool coverBlocks;
        bool coverTarget;
        int lower;
        int upper;
    };
    // The group's setting covers its children, so in the second case Upper is passed over along
    // with Cover. In the third only Cover's own image steps aside, and Upper still lies above
    // Lower.
    for (const Case& c : {Case{"the later sibling covers the earlier", true, true, 0, 1},
                          Case{"a group that doesn't block lets the press through", false, true, 1, 0},
                          Case{"a graphic that is no press target lets it through to the child", true, false, 0, 1}}) {
        SCOPED_TRACE(c.what);
        lowerClicks = upperClicks = 0;
        group.SetBlocksRaycasts(c.coverBlocks);
        cover.GetComponent<Image>()->SetRaycastTarget(c.coverTarget);
        Down({270, 480});
        Up({270, 480});
        EXPECT_EQ(lowerClicks, c.lower);
        EXPECT_EQ(upperClicks, c.upper);
    }

    // Outside the upper button but on the cover: the cover blocks, nothing is clicked.
    group.SetBlocksRaycasts(true);
    cover.GetComponent<Image>()->SetRaycastTarget(true);
    lowerClicks = upperClicks = 0;
    // x 190 is inside Cover (120 to 420) and Lower (170 to 370) but left of Upper (220 to 320). If
    // Cover let the press through, Lower would count a click.
    Down({190, 480});
    Up({190, 480});
    EXPECT_EQ(lowerClicks + upperClicks, 0);
    EXPECT_TRUE(ui->IsOverInterface({190, 480}));
    EXPECT_FALSE(ui->IsOverInterface({20, 20}));

    // A group that is not interactable still blocks, but its buttons take no press.
    group.SetInteractable(false);
    Down({270, 480});
    Up({270, 480});
    EXPECT_EQ(lowerClicks + upperClicks, 0);
    EXPECT_FALSE(upper.IsPressed());
}

TEST_F(UiInputTest, AClickNeedsDownAndUpInsideAndSlidingOffCancelsIt) {
    int clicks = 0;
    Button& button = MakeButton(*canvasObject, "Play", {270, 300}, {200, 80}, clicks);

    Down({270, 300});
    EXPECT_TRUE(button.IsPressed());
    // The squash is animated, so it needs some frames to show, as does the return to full size
    // below.
    Frames(10);
    EXPECT_LT(button.GetTransform().LocalScale().x, 0.95f);  // squashed while held
    EXPECT_EQ(clicks, 0);
    // The finger may move between down and up, as long as it stays on the button: this point is
    // inside its 170 to 370 by 260 to 340.
    Up({280, 310});
    EXPECT_EQ(clicks, 1);
    Frames(10);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1);

    Down({270, 300});
    MoveTo({270, 500});
    EXPECT_FALSE(button.IsPressed());
    Up({270, 500});
    EXPECT_EQ(clicks, 1);

    // Down outside and up inside is no click either; nor is a tap on a disabled button.
    Down({270, 500});
    // The button reacts to where the press began, so arriving on it with the finger already down
    // does nothing.
    MoveTo({270, 300});
    Up({270, 300});
    button.SetInteractable(false);
    Down({270, 300});
    Up({270, 300});
    EXPECT_EQ(clicks, 1);
}

/// A press receiver that only counts what reaches it.
class TapCounter : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent& /*event*/) override { downs++; }
    void OnPointerClick(const PointerEvent& /*event*/) override { clicks++; }

    int downs = 0;
    int clicks = 0;
};

TEST_F(UiInputTest, AClickReachesEveryPressReceiverOnTheObjectButThePressOnlyTheFirst) {
    int clicks = 0;
    Button& button = MakeButton(*canvasObject, "Tab", {270, 300}, {200, 80}, clicks);
    // Added after the Button, which makes it the second receiver on the same object.
    auto& sound = button.GetSceneObject().AddComponent<TapCounter>();

    Down({270, 300});
    Up({270, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sound.clicks, 1) << "a receiver behind the first hears the click too";
    EXPECT_EQ(sound.downs, 0) << "only the first takes the press";

    // A disabled one hears nothing, and a slide off is no click for either.
    sound.SetEnabled(false);
    Down({270, 300});
    Up({270, 300});
    EXPECT_EQ(sound.clicks, 1);
    sound.SetEnabled(true);
    Down({270, 300});
    MoveTo({270, 600});
    Up({270, 600});
    // The second click came while the counter was disabled. The slide off added none, so the two
    // totals end one apart.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(sound.clicks, 1);
}

TEST_F(UiInputTest, ThePressWorksInPointsWhateverTheScreenDensity) {
    int clicks = 0;
    MakeButton(*canvasObject, "Small", {500, 920}, {44, 44}, clicks);
    ui->SetScreenPixels({1080, 1920});
    // The button reaches from 478 to 522 and from 898 to 942, so this point is just inside. Taken
    // as pixels at two to a point, it would be 257.5, 467.5 and miss.
    Down({515, 935});
    Up({515, 935});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, TheJoystickAppearsUnderTheFingerAndItsAxesFollowTheDragUpToOne) {
    SceneObject& area = Element(*canvasObject, "MoveArea", {0, 0}, {1, 0.5f});
    // Invisible, but it gives the finger something to press anywhere in the lower half.
    area.AddComponent<Image>().SetColor(Color::Clear);
    SceneObject& background = Element(area, "Background", {0, 0}, {0, 0}, {0, 0}, {140, 140});
    SceneObject& handle = Element(background, "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    auto& joystick = area.AddComponent<Joystick>();
    // Half of the background's 140, so the handle's centre reaches the rim at full deflection.
    joystick.SetRadius(70);
    joystick.SetParts(background.GetComponent<RectTransform>(), handle.GetComponent<RectTransform>());
    EXPECT_FALSE(background.ActiveSelf());

    Drag({200, 300}, {235, 300}, 3);
    EXPECT_TRUE(background.ActiveSelf());
    // The background is centred on where the press began, not where the finger is now: 200 - 70 =
    // 130 and 300 - 70 = 230.
    EXPECT_EQ(background.GetComponent<RectTransform>()->CanvasRect(), (Rect{130, 230, 140, 140}));
    // The drag covers 35 of the radius of 70.
    EXPECT_NEAR(joystick.Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(joystick.Vertical(), 0, 1e-4f);
    EXPECT_NEAR(handle.GetComponent<RectTransform>()->AnchoredPosition().x, 35, 1e-3f);

    MoveTo({200 + 300, 300 + 400});  // far off, up and to the right
    // The drag of 300, 400 is 500 long and is cut to length 1 without turning it, which leaves 0.6
    // and 0.8. Cutting each axis alone would give 1 and 1.
    EXPECT_NEAR(glm::length(joystick.Direction()), 1, 1e-4f);
    EXPECT_NEAR(joystick.Horizontal(), 0.6f, 1e-4f);
    EXPECT_NEAR(joystick.Vertical(), 0.8f, 1e-4f);

    Up({500, 700});
    EXPECT_EQ(joystick.Direction(), Vec2(0));
    EXPECT_FALSE(background.ActiveSelf());

    // With no finger down, the keyboard drives the same axes.
    input->PushKey(Key::W, true);
    Frames(1);
    EXPECT_EQ(joystick.Direction(), Vec2(0, 1));
    input->PushKey(Key::W, false);
    Frames(1);
    EXPECT_EQ(joystick.Direction(), Vec2(0));

    // Higher sensitivity: the same drag reaches further.
    joystick.SetSensitivity(1);
    Drag({200, 300}, {235, 300}, 2);
    // The 35 points that gave 0.5 before now give the full 1.
    EXPECT_NEAR(joystick.Horizontal(), 1, 1e-4f);
    Up({235, 300});
}

class ScrollTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = &Box(*canvasObject, "List", {270, 480}, {400, 600});
        view->AddComponent<RectMask>();
        content = &Element(*view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
        // With the pivot and anchors at the top, the content's y is the distance scrolled: 0 at
        // the top of the list and growing as the rows move up.
        content->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
        // The column sets the rows' widths, which are 0 below, and leaves their heights of 100
        // alone.
        content->AddComponent<ColumnLayout>().SetControlChildSize(true, false);
        content->AddComponent<ContentSizeFitter>();
        for (int i = 0; i < 20; i++) {
            Box(*content, fmt::format("Row{}", i), {0, 0}, {0, 100});
        }
        scroll = &view->AddComponent<ScrollView>();
        scroll->SetContent(content->GetComponent<RectTransform>());
    }

    float ContentY() const { return content->GetComponent<RectTransform>()->AnchoredPosition().y; }

    // These point at objects the scene owns; SetUp fills them anew for each test.
    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsDown) {
    // No frame has run yet, so the sizes must be worked out before they are read: 20 rows of 100
    // make 2000.
    ui->Layout();
    EXPECT_EQ(content->GetComponent<RectTransform>()->CanvasRect().height, 2000);
    Drag({270, 400}, {270, 600}, 10);
    // Inside its range the content follows the finger exactly, 200 for 200.
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
    Up({270, 600});
    const float released = ContentY();
    Frames(1);
    // The distance covered in one frame stands for the speed, here right after the release and
    // below again 30 frames later.
    const float speedEarly = ContentY() - released;
    Frames(30);
    const float before = ContentY();
    Frames(1);
    const float speedLate = ContentY() - before;
    EXPECT_GT(speedEarly, 5);  // it glides on after the finger lifts
    EXPECT_GT(speedLate, 0);
    EXPECT_LT(speedLate, speedEarly * 0.5f);  // and slows down
    Seconds(6);
    // Exactly zero: the glide must come to an end and not just grow ever smaller.
    EXPECT_EQ(scroll->Velocity(), Vec2(0));
}

TEST_F(ScrollTest, ContentPulledPastItsEdgeStretchesLessAndSpringsBack) {
    Drag({270, 600}, {270, 400}, 10);  // pulling the top of the list down, past its start
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -200);  // resisted
    Up({270, 400});
    // Time for the spring to bring the content back to its edge.
    Seconds(1);
    EXPECT_NEAR(ContentY(), 0, 0.05f);
}

TEST_F(ScrollTest, AButtonInTheListLosesItsPressWhenTheFingerScrolls) {
    int clicks = 0;
    SceneObject* row = content->Child(2);
    row->AddComponent<Button>().Clicked.Add([&clicks] { clicks++; });
    ui->Layout();
    const Vec2 centre = row->GetComponent<RectTransform>()->CanvasRect().Center();
    // The row travels with the finger, so the release may well still be over it. The click must be
    // lost because the list took over the drag, not because the finger left the button.
    Drag(centre, centre + Vec2(0, 60), 6);
    Up(centre + Vec2(0, 60));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(ContentY(), 40);
    // Lets the glide die out first, or it could carry the list on after it has been set to the
    // top.
    Seconds(3);
    scroll->SetVerticalPosition(1);  // back to the top
    ui->Layout();
    // Measured again after the layout, since the row's place depends on the scroll position. This
    // tap shows that the button still works after losing a press.
    const Vec2 now = row->GetComponent<RectTransform>()->CanvasRect().Center();
    Down(now);
    Up(now);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, AHorizontalClampedStripMovesSidewaysOnlyAndStopsAtItsEnds) {
    SceneObject& view = Box(*canvasObject, "Strip", {270, 480}, {300, 100});
    SceneObject& content = Element(view, "Content", {0, 0}, {0, 1}, {0, 0}, {900, 0});
    // The pivot at the left edge makes x the scroll position: 0 at the start and negative further
    // along.
    content.GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.SetContent(content.GetComponent<RectTransform>());
    scroll.SetAxes(true, false);
    scroll.SetMovement(ScrollMovement::Clamped);
    const auto position = [&] { return content.GetComponent<RectTransform>()->AnchoredPosition(); };

    // Each drag is held still at its end before the release, so that nothing glides on.
    const auto dragAndRelease = [&](Vec2 from, Vec2 to) {
        Drag(from, to, 5);
        Frames(30);
        Up(to);
    };
    // The finger also drifts up by 20, which the switched-off axis must ignore.
    dragAndRelease({400, 480}, {200, 500});
    EXPECT_NEAR(position().x, -200, 0.5f);
    EXPECT_EQ(position().y, 0);
    // From -200, a drag of 300 would lead to 100, so the content is held at 0.
    dragAndRelease({150, 480}, {450, 480});  // well past the start
    EXPECT_NEAR(position().x, 0, 1e-3f);
    dragAndRelease({400, 480}, {-450, 480});  // well past the end: 900 - 300 at most
    EXPECT_NEAR(position().x, -600, 1e-3f);
}

TEST_F(UiInputTest, TogglesSlidersAndTextFieldsTakeTapsDragsAndTyping) {
    SceneObject& toggleObject = Box(*canvasObject, "Sound", {100, 100}, {80, 44});
    SceneObject& mark = Element(toggleObject, "On", {0, 0}, {1, 1});
    auto& toggle = AddAuthored<Toggle>(toggleObject, "{isOn: true}");
    // The second mark may be left out; the first is shown only while the toggle is on.
    toggle.SetMarks(&mark, nullptr);
    std::vector<bool> seen;
    toggle.ValueChanged.Add([&seen](bool on) { seen.push_back(on); });
    Down({100, 100});
    Up({100, 100});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_EQ(seen, std::vector<bool>{false});

    SceneObject& sliderObject = Box(*canvasObject, "Sensitivity", {270, 200}, {200, 44});
    SceneObject& fill = Element(sliderObject, "Fill", {0, 0}, {1, 1});
    auto& slider = AddAuthored<Slider>(sliderObject, "{value: 0.5}");
    slider.SetParts(fill.GetComponent<RectTransform>(), nullptr);
    // The parts follow the value as soon as they are set, with no frame in between: the fill's
    // right anchor is the value itself.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax().x, 0.5f);
    Drag({200, 200}, {320, 200}, 4);
    // The slider runs from x 170 to 370, so 320 is 150 of 200 along, or 0.75. Past the right end
    // the value stays at 1.
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    MoveTo({500, 200});
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    Up({500, 200});

    SceneObject& fieldObject = Box(*canvasObject, "Name", {270, 400}, {300, 60});
    SceneObject& text = Element(fieldObject, "Text", {0, 0}, {1, 1});
    auto& label = text.AddComponent<Label>();
    auto& field = fieldObject.AddComponent<TextField>();
    field.SetLabel(&label);
    field.SetHint("Your name");
    field.SetCharacterLimit(5);
    Frames(1);
    EXPECT_EQ(label.Text(), "Your name");
    input->PushText("Zed<b>");  // typed before the field has focus: not taken
    Down({270, 400});
    Up({270, 400});
    EXPECT_TRUE(field.IsFocused());
    // Seven characters against a limit of five: the last two are dropped, and the angle bracket is
    // kept as plain text. None of the earlier "Zed" may turn up here.
    input->PushText("Ana<b>x");
    Frames(1);
    EXPECT_EQ(field.Text(), "Ana<b");
    input->PushKey(Key::Backspace, true);
    Frames(1);
    EXPECT_EQ(field.Text(), "Ana<");
    std::string submitted;
    field.Submitted.Add([&submitted](const std::string& value) { submitted = value; });
    input->PushKey(Key::Enter, true);
    Frames(1);
    // Enter hands over the text and also takes the focus away, after which the label shows the
    // text and not the hint.
    EXPECT_EQ(submitted, "Ana<");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(label.Text(), "Ana<");
}

}  // namespace
}  // namespace rotfang
