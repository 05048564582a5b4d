/*
 * Plays the shipped mission scene and works the cheat menu with pointer events, then checks the
 * mission, the player, the enemies and the interface. SetUp brings the mission up to the point
 * where the starting weapon is taken. Helpers step frames until a state is reached and stop at a
 * cap, so a state that never comes does not hang the run. The tests cover cheats in ordinary
 * rooms, during a boss's entrance, the layering of menu and banners, and the list of abilities.
 */
#include "services/debug/cheat_menu.hpp"

#include "app/game_content.hpp"
#include "combat/health/damageable.hpp"
#include "combat/pickups/items.hpp"
#include "combat/units/player.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/economy/game_catalogue.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "services/debug/debug_tools.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/shipped_game.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace rotfang {
namespace {

/// The shipped mission scene of world 1 under --debug, its cheats pressed as a developer would.
class MissionCheatsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        ContentSystem& content = test::AddShippedGame(App());
        // The settings store, the debug tools and the choice of mission all have to be set before
        // the scene loads, as the menu and the mission are expected to exist two frames later.
        DebugTools::Enable(App(), true);
        test::UseShippedScene(App(), content, "Scenes/Mission");
        MissionController::ChooseMission(1, 1);
        App().Scenes().LoadSceneNow(0);
        Frames(2);
        mission = MissionController::Instance();
        ASSERT_NE(mission, nullptr);
        ASSERT_NE(CheatMenu::Instance(), nullptr);
        menu = &CheatMenu::Instance()->GetSceneObject();
        // The mission opens with the choice of a weapon, which has to be answered before the tests
        // can play on.
        PickFirst(*GameUiController::Instance()->WeaponPicker());
    }
    void TearDown() override {
        // The choice is static and outlives the fixture, so it is put back for whatever test comes
        // next.
        MissionController::ChooseMission(-1, -1);
        EngineTest::TearDown();
    }

    /// Waits for the picker's reels to stop and takes its first card.
    void PickFirst(BasePickerScreen& picker) {
        // Both conditions count: a picker that shows but still spins is not tapped yet. An
        // assertion that fails in a helper leaves the helper, not the test.
        for (int frame = 0; frame < 600 && !(picker.IsShowing() && !picker.AnyReelSpinning()); ++frame) {
            Frames(1);
        }
        ASSERT_TRUE(picker.IsShowing());
        Tap(picker.Buttons()[0]->GetSceneObject());
    }
    /// A finger down and up on the element's middle, through the interface's own hit test.
    void Tap(const SceneObject& element) {
        const Rect rect = element.GetComponent<RectTransform>()->CanvasRect();
        // The middle of the rectangle: x = 100 with a width of 40 gives 120.
        const Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
        Input::Current().PushPointer(PointerPhase::Down, point);
        // Down and up each get a frame of their own, so the interface handles the press before the
        // release.
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, point);
        Frames(1);
    }
    void Press(const std::string& path) {
        // The path is relative to the menu's root. The press is a real tap, so a button hidden
        // under something else would not react.
        SceneObject* element = menu->Find(path);
        ASSERT_NE(element, nullptr) << path;
        Tap(*element);
    }
    /// Plays on until the mission has moved on from `room` to a room with zombies in it.
    void PlayIntoFight(int room) {
        for (int frame = 0; frame < 1800; ++frame) {
            // No loading screen at all counts as a lifted cover.
            const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
            const bool playOn = GameTime().TimeScale() == 1 && (cover == nullptr || !cover->IsLoadingAnimated());
            // The room has changed, time runs, the cover is off and enemies live. Passing any
            // sooner would let a test press a cheat in a transition or in a room with nothing to
            // kill.
            if (mission->Map().CurrentRoomIndex > room && playOn &&
                !RoomEnemyController::Instance()->LiveEnemies().empty()) {
                return;
            }
            Frames(1);
        }
        FAIL() << "no fight after room " << room;
    }
    Damageable& PlayerHealth() const { return *Player::Instance()->GetDamageable(); }
    void OpenPopup() {
        // The popup does not open at the first tap but after a fixed number of them, taken from
        // the menu's own constant.
        for (int tap = 0; tap < CheatMenu::TapsToOpen; ++tap) {
            Press("Debug");
        }
        ASSERT_TRUE(menu->Find("Popup")->ActiveSelf());
    }
    /// Jumps to the boss room and plays until its entrance runs.
    BossCutsceneController* JumpIntoBossEntrance() {
        // The entrance starts some frames after the jump, so it is polled. A null result means
        // that it did not start within 600 frames, and callers assert on it.
        mission->ForceClearAndMoveRoom(true);
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            BossCutsceneController* entrance = BossCutsceneController::UnsafeInstance();
            if (entrance != nullptr && entrance->IsPlaying()) {
                return entrance;
            }
        }
        return nullptr;
    }
    /// Whether the open menu takes a press at the middle of the element, being drawn over it.
    bool IsMenuOver(const SceneObject& element) const {
        // The middle is converted from canvas points to pixels for the raycast. The first hit is
        // the topmost, so the menu is over the element when that hit is the popup or something
        // inside it; no hit at all counts as not over.
        const Rect rect = element.GetComponent<RectTransform>()->CanvasRect();
        UiSystem& ui = *UiSystem::Find();
        const std::vector<UiHit> hits =
            ui.Raycast(ui.PointsToPixels({rect.x + rect.width / 2, rect.y + rect.height / 2}));
        const SceneObject& popup = *menu->Find("Popup");
        return !hits.empty() && (hits.front().object == &popup || hits.front().object->IsChildOf(popup));
    }
    /// The chest pickups lying in the current room.
    int ChestsInRoom() const {
        RoomInstance* room = mission->CurrentRoomInstance();
        // There may be no current room while one is being replaced, and that counts as no chests.
        if (room == nullptr) {
            return 0;
        }
        int chests = 0;
        for (const LootContainer* loot : room->GetSceneObject().GetComponentsInChildren<LootContainer>()) {
            // Loot that carries nothing, or something other than a chest, gives a null cast and is
            // not counted.
            if (dynamic_cast<const ChestLootItem*>(loot->CarriedItem()) != nullptr) {
                ++chests;
            }
        }
        return chests;
    }
    /// Play runs: time at 1 and the cover lifted.
    static bool IsPlayOn() {
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        return GameTime().TimeScale() == 1 && (cover == nullptr || !cover->IsLoadingAnimated());
    }

    MemorySettingsStore store;
    MissionController* mission = nullptr;
    SceneObject* menu = nullptr;
};

TEST_F(MissionCheatsTest, TheCheatsMoveOnHealKillAndRollInARealMission) {
    OpenPopup();

    Press("Popup/Panel/MoveRoom");
    PlayIntoFight(0);
    EXPECT_EQ(App().Scenes().ActiveScene()->Find("Interface/StartText"), nullptr)
        << "the start text goes with the first room, though no door was taken";
    // Remembered for the check further down that a roll of abilities does not move the mission on.
    const int room = mission->Map().CurrentRoomIndex;
    Press("Popup/Panel/KillAll");
    EXPECT_TRUE(RoomEnemyController::Instance()->LiveEnemies().empty());

    // Losing half the life gives the heal something to restore; the assertion after it keeps the
    // test from passing on an unhurt player.
    PlayerHealth().Damage(PlayerHealth().StartingLife() / 2);
    ASSERT_LT(PlayerHealth().LifeRatio(), 1);
    Press("Popup/Panel/Heal");
    EXPECT_FLOAT_EQ(PlayerHealth().LifeRatio(), 1);

    Press("Popup/Panel/Abilities");
    AbilityPickerScreen& picker = *GameUiController::Instance()->AbilityPicker();
    EXPECT_TRUE(picker.IsOpen());
    // The title tells this roll apart from a picker that the mission opens by itself.
    EXPECT_EQ(picker.Title(), CheatMenu::RollTitle);
    PickFirst(picker);
    EXPECT_EQ(mission->Map().CurrentRoomIndex, room) << "a roll of the cheats leaves the room as it is";

    Press("Popup/Panel/Kill");
    EXPECT_FALSE(PlayerHealth().IsAlive());
    EXPECT_FALSE(menu->Find("Popup")->ActiveSelf()) << "the menu makes way for what follows the death";
    // The offer follows the death after a while, so it is awaited for up to 600 frames.
    for (int frame = 0; frame < 600 && !GameUiController::Instance()->IsReviveOfferOpen(); ++frame) {
        Frames(1);
    }
    EXPECT_TRUE(GameUiController::Instance()->IsReviveOfferOpen());
}

TEST_F(MissionCheatsTest, ACheatPressedDuringABossEntranceEndsItAndActsOnTheFight) {
    // Each cheat gets a mission of its own, torn down and set up by hand at the end of the pass.
    for (const char* cheat : {"MoveRoom", "KillAll", "Kill"}) {
        SCOPED_TRACE(cheat);
        OpenPopup();
        BossCutsceneController* entrance = JumpIntoBossEntrance();
        ASSERT_NE(entrance, nullptr);
        // The reference turns false once the room is destroyed, which is how the checks below tell
        // a rebuilt boss room from the first one.
        const Ref<RoomInstance> boss = *mission->CurrentRoomInstance();
        // Lets the entrance get under way, so the cheat lands in the middle of it.
        Seconds(0.5f);

        Press(fmt::format("Popup/Panel/{}", cheat));
        EXPECT_FALSE(entrance->IsPlaying());
        EXPECT_TRUE(Player::Instance()->GetSceneObject().ActiveSelf()) << "the fight is back";
        const std::string_view name = cheat;
        int chestsInRebuiltRoom = 0;
        for (int frame = 0; frame < 600 && !IsPlayOn(); ++frame) {
            Frames(1);
            if (const StarRoomUi* banner = StarRoomUi::UnsafeInstance(); banner != nullptr && banner->CanContinue()) {
                Press("Debug");  // the rebuilt boss room's banner, tapped away
            }
            if (!boss) {
                // The highest count of any frame is kept, so a chest that lies there only briefly
                // is noticed too.
                chestsInRebuiltRoom = std::max(chestsInRebuiltRoom, ChestsInRoom());
            }
        }
        EXPECT_TRUE(IsPlayOn());
        // Watches on after play has resumed, since loot could still turn up late in the rebuilt
        // room.
        for (int frame = 0; frame < 180; ++frame) {
            Frames(1);
            if (!boss) {
                chestsInRebuiltRoom = std::max(chestsInRebuiltRoom, ChestsInRoom());
            }
        }
        const ChestFoundDisplay* chest = ChestFoundDisplay::Instance();
        if (name == "MoveRoom") {
            EXPECT_FALSE(boss) << "the boss room is built anew: it is the last";
            EXPECT_EQ(chestsInRebuiltRoom, 0) << "the killed boss's shower stays with the room it fell in";
            EXPECT_EQ(mission->CurrentRoomInstance()->Data().type, RoomType::Boss);
            EXPECT_FALSE(entrance->IsPlaying()) << "a boss enters once a mission";
            // The rebuilt room has enemies of its own, so the fight can be fought again.
            EXPECT_FALSE(RoomEnemyController::Instance()->LiveEnemies().empty());
        } else if (name == "KillAll") {
            EXPECT_TRUE(RoomEnemyController::Instance()->LiveEnemies().empty());
            EXPECT_TRUE(chest->IsOpen()) << "the boss's chest is shown over the fight";
            Press("Debug");  // any tap puts the card away
            Seconds(2);
            EXPECT_FALSE(chest->IsOpen());
        } else {
            EXPECT_FALSE(PlayerHealth().IsAlive());
        }
        // Cutting an entrance short must not leave errors in the log; this is checked in each
        // pass, before the next setup.
        EXPECT_THAT(log.TakeErrors(), ::testing::IsEmpty());
        // The last pass sets up again as well, so the framework's own TearDown finds a standing
        // fixture.
        TearDown();
        SetUp();
    }
}

TEST_F(MissionCheatsTest, TheCheatsTakeTheirOwnTapsAndLieOverTheBossesBanners) {
    BossCutsceneController* entrance = JumpIntoBossEntrance();
    ASSERT_NE(entrance, nullptr);
    const SceneObject& instance = mission->CurrentRoomInstance()
                                      ->GetSceneObject()
                                      .GetComponentInChildren<BossCutsceneInstance>(true)
                                      ->GetSceneObject();
    const SceneObject& strip = *instance.Find("Banner/Strip");
    // The strip is not shown from the first frame of the entrance, and the hit test needs it on
    // screen.
    for (int frame = 0; frame < 300 && !strip.ActiveInHierarchy(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(strip.ActiveInHierarchy());

    OpenPopup();
    Press("Popup/Panel/Heal");
    // Unlike moving on or killing, healing leaves the entrance running.
    EXPECT_TRUE(entrance->IsPlaying());
    EXPECT_EQ(entrance->TapCount(), 0) << "the gear and the cheats take their own taps";
    EXPECT_TRUE(IsMenuOver(strip)) << "the entrance's banner lies under the menu";
    // The popup lies over the strip and would take the next tap, so it is closed first.
    Press("Popup/Panel/Close");
    Tap(strip);
    EXPECT_EQ(entrance->TapCount(), 1) << "a tap on the entrance's own banner counts";

    // The boss's bar belongs to the fight, so the entrance is ended and play awaited before the
    // bar is looked at.
    entrance->Skip();
    for (int frame = 0; frame < 600 && !IsPlayOn(); ++frame) {
        Frames(1);
    }
    const SceneObject& bar = GameUiController::Instance()->GetBossHealthDisplay()->GetSceneObject();
    ASSERT_TRUE(bar.ActiveInHierarchy());
    OpenPopup();
    EXPECT_TRUE(IsMenuOver(*bar.Find("Bar"))) << "the fight's boss bar lies under the menu";
}

TEST_F(MissionCheatsTest, TheAbilityListGivesAnAbilityOnlyWhenItMayBePicked) {
    OpenPopup();
    const SceneObject& list = *menu->Find("Popup/Panel/List/Content");
    // Finds a row by the text of its label, or gives null when no row has that name.
    auto item = [&](const std::string& name) -> SceneObject* {
        for (const auto& child : list.Children()) {
            if (child->Find("Name")->GetComponent<Label>()->Text() == name) {
                return child.get();
            }
        }
        return nullptr;
    };
    // There is a row for each base ability, including those that may not be picked right now.
    EXPECT_EQ(list.Children().size(), MetadataController::BaseAbilities().size());

    // The list runs past its window: the finger scrolls it to the end first.
    menu->Find("Popup/Panel/List")->GetComponent<ScrollView>()->SetVerticalPosition(0);
    // The frame lets the scrolled rows settle, as a tap reads the row's rectangle to find where to
    // press.
    Frames(1);
    // Read before the tap, since the ability raises this very value by a fifth: a life of 100
    // becomes 120.
    const float life = PlayerHealth().StartingLife();
    ASSERT_NE(item("Tough Skin"), nullptr);
    Tap(*item("Tough Skin"));
    EXPECT_FLOAT_EQ(PlayerHealth().StartingLife(), life * 1.2f);

    // First Aid is offered only to a hurt player: at full health its row does nothing.
    PlayerHealth().HealToFullHealth();
    // Taken after the heal, as Tough Skin has just changed the maximum and the player has to be at
    // the new full value.
    const float full = PlayerHealth().CurrentLife();
    Tap(*item("First Aid"));
    EXPECT_FLOAT_EQ(PlayerHealth().CurrentLife(), full);
}

}  // namespace
}  // namespace rotfang
