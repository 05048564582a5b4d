#include "tools/playtest/stick_thumb.hpp"
#include "engine/ui/joystick.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <functional>

namespace rotfang {
namespace {

class StickThumbTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& area = Element(*canvasObject, "Stick", {0, 0}, {1, 0.5f});
        area.AddComponent<Image>().SetColor(Color::Clear);
        stick = &area.AddComponent<Joystick>();
        stick->SetRadius(70);
        cover = &Box(*canvasObject, "Cover", {270, 480}, {540, 960});
        cover->SetActive(false);
    }

    /// Frames of holding the stick fully to the right; how many of them ended with it held so.
    int HoldRight(playtest::StickThumb& thumb, int frames) {
        int held = 0;
        for (int i = 0; i < frames; ++i) {
            thumb.Hold(*stick, {1, 0});
            Frames(1);
            held += stick->IsHeld() && stick->Horizontal() > 0.99f ? 1 : 0;
        }
        return held;
    }

    Joystick* stick = nullptr;
    SceneObject* cover = nullptr;
};

TEST_F(StickThumbTest, AThumbThatMissedTheStickTakesItOnceItCanAndKeepsIt) {
    struct Case {
        const char* what;
        std::function<void()> letGo;
        std::function<void()> takeBack;
    };
    const Case cases[] = {
        {"the press landed on a screen laid over the stick", [this] { cover->SetActive(true); },
         [this] { cover->SetActive(false); }},
        {"the stick was switched off between rooms", [this] { stick->SetEnabled(false); },
         [this] { stick->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playtest::StickThumb thumb(*input);
        c.letGo();
        EXPECT_EQ(HoldRight(thumb, 6), 0);
        c.takeBack();
        // Up, down and pushed: from the fourth frame on it stays held, pushed all the way.
        HoldRight(thumb, 3);
        EXPECT_EQ(HoldRight(thumb, 30), 30);
        thumb.Lift();
        Frames(2);
        EXPECT_FALSE(stick->IsHeld());
    }
}

}  // namespace
}  // namespace rotfang
