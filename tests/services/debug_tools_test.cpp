/*
 * Tests the developer aids: the cheat menu and its hidden way in, the panel of log lines and frame
 * times, the screen that displays that panel, and the cheats on the player's record. Button events
 * are raised directly and frames are stepped by hand, so tap gaps and frame times are exact.
 * `DebugTools::Enable` comes before the content is instantiated, and its flag decides whether the
 * menu stays active.
 */
#include "services/debug/debug_tools.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "services/debug/cheat_menu.hpp"
#include "tests/data/economy/economy_fixture.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rotfang {
namespace {

/// The shipped cheat menu, outside a mission.
class CheatMenuTest : public test::EconomyTest {
protected:
    static constexpr const char* MenuPath = "Interface/Debug/CheatMenu";

    // Must come before `Popup` and `Taps`, which follow `root` without checking it. One frame runs
    // so that the new objects have been updated before a test looks at them.
    CheatMenu& Menu(bool debug) {
        DebugTools::Enable(Application::Current(), debug);
        root = &ContentSystem::Current().Instantiate(MenuPath);
        Frames(1);
        return *root->GetComponent<CheatMenu>();
    }
    SceneObject& Popup() const { return *root->Find("Popup"); }
    /// Presses on the debug button, `apart` seconds of game time from each other.
    void Taps(int count, float apart) {
        // The gap follows the tap, so the last tap of one call and the first of the next are
        // separated by the earlier call's `apart`.
        Button& debug = *root->Find("Debug")->GetComponent<Button>();
        for (int i = 0; i < count; ++i) {
            debug.Clicked.Raise();
            Frames(1, apart);
        }
    }
    SceneObject* root = nullptr;
};

TEST_F(CheatMenuTest, FourQuickTapsOpenThePopupAndSlowOnesNever) {
    Menu(true);
    Taps(6, 0.4f);
    EXPECT_FALSE(Popup().ActiveSelf());
    // The first of these comes 0.4 s after the last slow tap and starts a new run, so three are
    // one short and the single tap after them is the fourth.
    Taps(3, 0.2f);
    EXPECT_FALSE(Popup().ActiveSelf());
    Taps(1, 0.2f);
    EXPECT_TRUE(Popup().ActiveSelf());
    // A fifth tap leaves the popup open: the taps open it and do not toggle it.
    Taps(1, 0.2f);
    EXPECT_TRUE(Popup().ActiveSelf());
    Popup().Find("Panel/Close")->GetComponent<Button>()->Clicked.Raise();
    EXPECT_FALSE(Popup().ActiveSelf());

    // With a time scale of 0, frames of a whole second add no game time between the taps.
    GameTime().SetTimeScale(0);
    Taps(4, 1);
    EXPECT_TRUE(Popup().ActiveSelf()) << "taps with game time standing still are all quick";

    // Outside a mission there is nothing for the cheats to act on.
    for (const char* button : {"MoveRoom", "Heal", "Kill", "KillAll", "Abilities"}) {
        Popup().Find(fmt::format("Panel/{}", button))->GetComponent<Button>()->Clicked.Raise();
    }
    EXPECT_TRUE(Popup().ActiveSelf());
}

TEST_F(CheatMenuTest, WithoutDebugTheMenuIsSwitchedOff) {
    EXPECT_FALSE(Menu(false).GetSceneObject().ActiveSelf());
}

TEST_F(CheatMenuTest, TheDebugPanelKeepsTheNewestLinesAndFrameTimes) {
    DebugTools::Enable(Application::Current(), true);
    DebugPanel* panel = Application::Current().FindSystem<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    // The newest line must survive when old ones are dropped, so the last entry is number 49, with
    // its level written in front.
    for (int i = 0; i < 50; ++i) {
        Log::Info("line {}", i);
    }
    // Ten equal frames of 0.02 s average 20 ms.
    Frames(10, 0.02f);
    EXPECT_EQ(panel->Lines().size(), DebugPanel::MaxLines);
    EXPECT_EQ(panel->Lines().back(), "info line 49");
    EXPECT_NEAR(panel->AverageFrameMilliseconds(), 20, 0.5);
    EXPECT_NE(panel->Text().find("frame 20.0 ms"), std::string::npos);
}

class DebugScreenTest : public test::EconomyTest {};

TEST_F(DebugScreenTest, TheScreenShowsThePanelsText) {
    DebugTools::Enable(Application::Current(), true);
    SceneObject& screen = ContentSystem::Current().Instantiate(DebugPanelView::ScreenPath);
    Log::Info("hello from the log");
    Frames(3);
    const std::string text = screen.GetComponentInChildren<Label>()->Text();
    // `rfind` with position 0 matches only at the start, so the frame time has to come first in
    // the text.
    EXPECT_EQ(text.rfind("frame ", 0), 0u) << text;
    EXPECT_NE(text.find("info hello from the log"), std::string::npos) << text;
}

class CheatsRecordTest : public test::RecordTest {};

TEST_F(CheatsRecordTest, CheatsAddAHundredOfEveryChestToWhatWasThere) {
    // Seven chests beforehand tell adding from setting: Epic must end at 107, the other rarities
    // at 100.
    State().AddChest(RarityType::Epic, 7);
    int events = 0;
    State().GemsChanged.Add([&](int, int, const std::string&) { ++events; });
    State().Cheats();
    for (RarityType rarity : AllRarities) {
        EXPECT_EQ(State().GetChestAmount(rarity), rarity == RarityType::Epic ? 107 : 100) << EnumName(rarity);
    }
    EXPECT_EQ(State().Gems(), 100000);
    // The gems rise to 100000 without `GemsChanged` being raised, so listeners hear nothing of the
    // cheat.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(State().GetWeaponState(test::SecondWeapon).Xp().Level, 10);
    EXPECT_EQ(State().GetSurvivorState(test::OnlySurvivor).Xp().Level, 10);
    EXPECT_EQ(State().CurrentWorld, 4);
    EXPECT_EQ(State().CurrentBoss(), 3);
}

}  // namespace
}  // namespace rotfang
