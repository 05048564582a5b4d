/*
 * Drives the input system by pushing raw events and then running whole frames, since pushed events
 * show up in the state once a frame has run. The tests fix how presses and releases are spread
 * over frames, how pointer, touches, keys and text are reported, and what happens to held input
 * when it is all released. The order of pushes and frames is therefore the substance of each test:
 * an extra or missing frame changes what the checks see.
 */
#include "engine/platform/input.hpp"

#include "tests/support/engine_fixture.hpp"

#include <initializer_list>

namespace rotfang {
namespace {

class InputTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = &App().AddSystem<Input>();
    }

    Input* input = nullptr;
};

TEST_F(InputTest, APointerIsDownOnlyInItsFrameAndUpInTheFrameAfterItsRelease) {
    input->PushPointer(PointerPhase::Down, {10, 20});
    Frames(1);
    EXPECT_TRUE(input->PointerDown());
    EXPECT_TRUE(input->PointerHeld());
    EXPECT_FALSE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), glm::vec2(10, 20));

    // With no new event, the press is over as an edge but the pointer stays held.
    Frames(1);
    EXPECT_FALSE(input->PointerDown());
    EXPECT_TRUE(input->PointerHeld());

    input->PushPointer(PointerPhase::Up, {12, 20});
    Frames(1);
    EXPECT_FALSE(input->PointerHeld());
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), glm::vec2(12, 20));

    Frames(1);
    EXPECT_FALSE(input->PointerUp());
    EXPECT_FALSE(input->PointerDown());
}

// Press and release are both pushed before a frame runs. If they were applied together, code that
// looks at the state once a frame would miss the click, so the release has to wait for the next
// frame.
TEST_F(InputTest, AClickWithinOneFrameIsDownInOneFrameAndUpInTheNext) {
    input->PushPointer(PointerPhase::Down, {5, 5});
    input->PushPointer(PointerPhase::Up, {5, 5});
    input->PushKey(Key::Space, true);
    input->PushKey(Key::Space, false);
    Frames(1);
    EXPECT_TRUE(input->PointerDown());
    EXPECT_FALSE(input->PointerUp());
    EXPECT_TRUE(input->KeyDown(Key::Space));
    EXPECT_FALSE(input->KeyUp(Key::Space));

    Frames(1);
    EXPECT_FALSE(input->PointerDown());
    EXPECT_TRUE(input->PointerUp());
    EXPECT_FALSE(input->KeyDown(Key::Space));
    EXPECT_TRUE(input->KeyUp(Key::Space));
}

TEST_F(InputTest, EscapeCountsOncePerPressWhateverTheRepeats) {
    int backPresses = 0;
    // Adds up the frames that report a back press, so a press reported in two frames would count
    // twice.
    const auto frame = [&] {
        Frames(1);
        backPresses += input->BackPressed() ? 1 : 0;
    };

    input->PushKey(Key::Escape, true);
    frame();
    for (int i = 0; i < 10; ++i) {
        input->PushKey(Key::Escape, true);  // the desktop's auto-repeat
        frame();
    }
    EXPECT_TRUE(input->KeyHeld(Key::Escape));
    // A release and a new press wait together here. Three frames give both time to arrive and
    // would also show a press that is reported too long. With the first press that makes 2, the
    // ten repeats adding nothing.
    input->PushKey(Key::Escape, false);
    input->PushKey(Key::Escape, true);
    frame();
    frame();
    frame();

    EXPECT_EQ(backPresses, 2);
}

// The pointer first rests at (400, 400), so a delta taken from there would be (-300, -300) in the
// frame of the press. It must be zero instead.
TEST_F(InputTest, DragDeltaCountsFromWhereThePointerWentDown) {
    input->PushPointer(PointerPhase::Move, {400, 400});
    Frames(1);
    input->PushPointer(PointerPhase::Down, {100, 100});
    Frames(1);
    EXPECT_EQ(input->Pointer().delta, glm::vec2(0));

    input->PushPointer(PointerPhase::Move, {120, 95});
    input->PushPointer(PointerPhase::Move, {130, 90});
    Frames(1);
    // Both moves fall into one frame and add up: from (100, 100) to (130, 90) is (30, -10).
    EXPECT_EQ(input->Pointer().delta, glm::vec2(30, -10));
    EXPECT_EQ(input->Pointer().pressPosition, glm::vec2(100, 100));

    Frames(1);
    EXPECT_EQ(input->Pointer().delta, glm::vec2(0));
}

// The third argument tells the fingers apart. Finger 0 also drives the pointer, which stays held
// here when finger 1 lifts.
TEST_F(InputTest, TouchesAreTrackedApartFromThePrimaryPointer) {
    input->PushPointer(PointerPhase::Down, {10, 10}, 0);
    input->PushPointer(PointerPhase::Down, {300, 500}, 1);
    input->PushPointer(PointerPhase::Move, {1, 1}, 2);  // a lifted finger is nowhere
    Frames(1);
    EXPECT_EQ(input->HeldTouchCount(), 2);
    EXPECT_TRUE(input->AnyTouchDown());
    EXPECT_TRUE(input->GetTouch(1).down);
    EXPECT_EQ(input->GetTouch(1).position, glm::vec2(300, 500));
    EXPECT_EQ(input->GetTouch(2).position, glm::vec2(0));

    input->PushPointer(PointerPhase::Up, {300, 500}, 1);
    Frames(1);
    EXPECT_TRUE(input->GetTouch(1).up);
    EXPECT_TRUE(input->PointerHeld());
    EXPECT_FALSE(input->AnyTouchDown());
    // An index equal to MaxTouches must answer with a touch that is not held.
    EXPECT_FALSE(input->GetTouch(Input::MaxTouches).held);

    // A second finger landing while the first is held counts as a press though the pointer is not down.
    input->PushPointer(PointerPhase::Down, {50, 60}, 3);
    Frames(1);
    EXPECT_FALSE(input->PointerDown());
    EXPECT_TRUE(input->AnyTouchDown());
}

TEST_F(InputTest, KeyboardMoveIsAStickOfLengthAtMostOne) {
    struct Case {
        std::initializer_list<Key> held;
        glm::vec2 move;
    };
    // One divided by the square root of two, so that a diagonal has length 1 like a straight move.
    constexpr float diagonal = 0.70710678f;
    // Opposite keys cancel out, and two keys for the same direction count once: Up, W and A give
    // the same diagonal as W and A would.
    for (const Case& c :
         {Case{{Key::W}, {0, 1}}, Case{{Key::Right}, {1, 0}}, Case{{Key::W, Key::D}, {diagonal, diagonal}},
          Case{{Key::Left, Key::Down}, {-diagonal, -diagonal}}, Case{{Key::A, Key::D}, {0, 0}},
          Case{{Key::Up, Key::W, Key::A}, {-diagonal, diagonal}}}) {
        for (const Key key : c.held) {
            input->PushKey(key, true);
        }
        Frames(1);
        SCOPED_TRACE(fmt::format("{} keys, expected ({}, {})", c.held.size(), c.move.x, c.move.y));
        EXPECT_NEAR(input->KeyboardMove().x, c.move.x, 1e-5f);
        EXPECT_NEAR(input->KeyboardMove().y, c.move.y, 1e-5f);

        // Lifts the keys again so that the next case starts from rest.
        for (const Key key : c.held) {
            input->PushKey(key, false);
        }
        Frames(1);
        EXPECT_EQ(input->KeyboardMove(), glm::vec2(0));
    }
}

TEST_F(InputTest, ReleasingAllLiftsWhatWasHeldSoNothingSticks) {
    input->PushKey(Key::W, true);
    input->PushPointer(PointerPhase::Down, {50, 50});
    // The releases come after the pushes still waiting, so the press is seen for one frame before
    // it is lifted.
    input->ReleaseAll();
    Frames(1);
    EXPECT_TRUE(input->KeyDown(Key::W));
    EXPECT_TRUE(input->PointerDown());

    Frames(1);
    EXPECT_TRUE(input->KeyUp(Key::W));
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->KeyboardMove(), glm::vec2(0));

    // A press still waiting its turn when the window lost focus is lifted too.
    input->PushKey(Key::D, true);
    input->PushKey(Key::D, false);
    input->PushKey(Key::D, true);
    input->ReleaseAll();
    // Press, release, press and the final lift take turns, one a frame, which makes four frames.
    Frames(4);
    EXPECT_FALSE(input->KeyHeld(Key::D));
}

// Pieces typed before the same frame are joined in order, multi-byte characters included, and are
// gone one frame later.
TEST_F(InputTest, TextArrivesInTheFrameAfterItWasTyped) {
    input->PushText("h");
    input->PushText("é");
    Frames(1);
    EXPECT_EQ(input->Text(), "hé");
    Frames(1);
    EXPECT_EQ(input->Text(), "");
}

// Names are case-sensitive, and the Count enumerator is not a key that can be named.
TEST(KeyNames, NameEveryKeyButTheCount) {
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("Digit1"), Key::Digit1);
    EXPECT_EQ(KeyFromName("F12"), Key::F12);
    EXPECT_EQ(KeyFromName("Count"), std::nullopt);
    EXPECT_EQ(KeyFromName("escape"), std::nullopt);
}

}  // namespace
}  // namespace rotfang
