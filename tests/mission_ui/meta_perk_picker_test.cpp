/*
 * Runs the shipped perk picker against the shipped perks and a player record that each test
 * adjusts first. An offer is drawn by the random picker, shown on the screen and left until its
 * reels stop, and then a perk is picked. The tests compare perk points, perk upgrades, the reroll
 * count and the seed in the record before and after the pick.
 */
#include "app/game_content.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/record/meta_perks_state.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/pickers/picker_draws.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/shipped_game.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {
namespace {

/// The shipped perk picker of the base screen, over the shipped perks and a fresh record.
class MetaPerkPickerTest : public test::EngineTest {
protected:
    // The settings store is put in place before the game content is added. The screen is made
    // under a canvas and switched off, so that Display is what brings it up.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        ContentSystem& content = test::AddShippedGame(App(), false);
        draws = &TestScene().CreateObject("Draws").AddComponent<RandomMetaPerkPicker>();
        SceneObject& canvas = TestScene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& made = content.Load<Template>("Interface/Menus/TownHall/PerkPicker")
                                .Instantiate(content.Assets(), {.parent = &canvas});
        screen = made.GetComponent<MetaPerkPickerScreen>();
        made.SetActive(false);
        Frames(1);
    }

    // The list is copied one by one because a vector of MetaPerkMetadata pointers does not convert
    // to a vector of IPickable pointers, although each pointer does.
    std::vector<IPickable*> Offer() {
        std::vector<IPickable*> offer;
        for (MetaPerkMetadata* perk : draws->PickRandomPerks(false)) {
            offer.push_back(perk);
        }
        return offer;
    }
    /// Opens the picker and lets its reels stop.
    void Open() {
        // Display gives back an empty optional when it refuses, so the value is checked before any
        // time is played. A failed ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(screen->Display(Offer(), "").has_value());
        Seconds(3);
        ASSERT_FALSE(screen->AnyReelSpinning());
    }

    MemorySettingsStore store;
    // The scene owns the components behind these two pointers; the fixture merely borrows them.
    RandomMetaPerkPicker* draws = nullptr;
    MetaPerkPickerScreen* screen = nullptr;
};

TEST_F(MetaPerkPickerTest, TheRerollPriceCarriesAcrossOpeningsUntilAPickSpendsAPointAndTakesThePerk) {
    PlayerState& state = PlayerStateController::GetState();
    state.SetPerkPoints(2);
    // The count lives in the record and the screen reads it on opening. Two earlier rerolls put
    // the price at 20, against 10 for a count of zero.
    state.MetaPerks().MetaPerkRerollCount = 2;
    Open();
    EXPECT_EQ(screen->RerollCount, 2);
    EXPECT_EQ(screen->CalculateRerollGemPrice(), 20) << "the third paid reroll since the last pick";

    auto* perk = dynamic_cast<MetaPerkMetadata*>(screen->CurrentChoices().front());
    ASSERT_NE(perk, nullptr);
    // The upgrade count and the seed are noted before the pick because Pick changes the record
    // within the call.
    const int picksBefore = state.MetaPerks().GetPerkUpgrades(perk->Id());
    const int seedBefore = state.MetaPerks().MetaPerkSeed;
    screen->Pick(perk);
    EXPECT_EQ(state.PerkPoints(), 1);
    EXPECT_EQ(state.MetaPerks().GetPerkUpgrades(perk->Id()), picksBefore + 1);
    EXPECT_EQ(state.MetaPerks().MetaPerkRerollCount, 0);
    EXPECT_NE(state.MetaPerks().MetaPerkSeed, seedBefore) << "the next offer is a new one";

    // The second opening shows that the price follows the count just reset in the record, not the
    // 20 the same screen had before.
    Open();
    EXPECT_EQ(screen->CalculateRerollGemPrice(), 10) << "a pick starts the price again";
}

TEST_F(MetaPerkPickerTest, APickWithoutAPerkPointTakesNothing) {
    PlayerState& state = PlayerStateController::GetState();
    // With no points the pick must leave both sides alone: no upgrade is added and the points do
    // not drop below zero.
    state.SetPerkPoints(0);
    Open();
    auto* perk = dynamic_cast<MetaPerkMetadata*>(screen->CurrentChoices().front());
    const int picksBefore = state.MetaPerks().GetPerkUpgrades(perk->Id());
    screen->Pick(perk);
    EXPECT_EQ(state.MetaPerks().GetPerkUpgrades(perk->Id()), picksBefore);
    EXPECT_EQ(state.PerkPoints(), 0);
}

}  // namespace
}  // namespace rotfang
