/*
 * Tests the mission's modal screens and displays on one interface tree built from YAML templates.
 * The fixture registers the component types, instantiates the tree and hands out the root
 * controller and a test picker whose draws are set by hand. Most tests open a screen, play time in
 * seconds and check the promise it returned, the player's gems or the time scale, which the modal
 * screens stop and give back. The last part sends pause, picker, chest, banner, hit-stop and death
 * in many orders and checks the clock on each frame.
 */
#include "combat/abilities/ability_metadata.hpp"
#include "combat/abilities/ability_types.hpp"
#include "combat/health/damageable.hpp"
#include "data/catalogues/catalogue_types.hpp"
#include "data/catalogues/pickable.hpp"
#include "data/quests/base_quest.hpp"
#include "data/quests/player_quests_state.hpp"
#include "data/record/economy_types.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/summary_item.hpp"
#include "mission_ui/displays/display_types.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/quest_display.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/mission_interface_types.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/picker_screen.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "mission_ui/pickers/slot_display.hpp"
#include "mission_ui/screens/mission_screens_ui.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <tuple>

namespace rotfang {
namespace {

// The smallest thing a picker can offer: a name and a rarity, valid in any context. Pickers handle
// it by address, so two choices are the same only if they are the same object.
class Choice final : public IPickable {
public:
    explicit Choice(std::string name, RarityType rarity = RarityType::Common)
        : _name(std::move(name)), _rarity(rarity) {}
    const std::string& DisplayName() const override { return _name; }
    RarityType Rarity() const override { return _rarity; }
    bool IsValidForPicking(const PickContext&, std::span<const IPickable* const>) const override { return true; }

private:
    std::string _name;
    RarityType _rarity;
};

// A card whose pictures are plain file names, so a test can read from a cell which choice it
// stands for. It adds no fields of its own; the title, slotDisplay, background and rarityText set
// in the Card template come from the base.
class TestPickerButton final : public BasePickerButton {
public:
    static void Describe(Fields<TestPickerButton>& fields) { fields.Inherit<BasePickerButton>(); }

protected:
    void BindInternal(IPickable*) override {}
    // Three missed pictures plus the choice's own make four a reel. The stop times and the cell
    // counts in the tests below rest on that number.
    std::vector<std::string> GetSlotMissedSprites() override { return {"a.svg", "b.svg", "c.svg"}; }
    std::string SpriteOf(const IPickable& pick) const override { return fmt::format("{}.svg", pick.DisplayName()); }
};

// A picker whose decisions are plain public fields: a test sets the next draw and the free reroll,
// and reads back what was picked.
class TestPickerScreen final : public BasePickerScreen {
public:
    static void Describe(Fields<TestPickerScreen>& fields) { fields.Inherit<BasePickerScreen>(); }
    // One set of events serves every instance and lasts as long as the process, so a handler added
    // by a test outlives it unless the test clears it.
    static PickerEvents& Events() {
        static PickerEvents events;
        return events;
    }
    PickerEvents& KindEvents() const override { return Events(); }
    const char* KindName() const override { return "TestPickerScreen"; }

    // What the next reroll offers. Left empty, it stands for a draw that found nothing.
    std::vector<IPickable*> rerolls;
    bool freeReroll = false;
    std::vector<IPickable*> picked;

protected:
    std::vector<IPickable*> GenerateReroll(const std::vector<IPickable*>&) override {
        // A free reroll is used up by the draw itself, so the next one has to be paid for.
        freeReroll = false;
        return rerolls;
    }
    bool ShouldGiveFreeReroll() const override { return freeReroll; }
    bool CanUseReroll(const std::vector<IPickable*>&) const override { return true; }
    void DisplayInternal(const std::vector<IPickable*>&) override {}
    void PickedInternalLogic(IPickable* pick) override { picked.push_back(pick); }
};

// One card of the test picker. Cell is authored inactive because it is the pattern the strip's
// cells are made from; it stays a child of the strip and is counted among its children.
constexpr const char* Card = R"(
components:
  RectTransform: {sizeDelta: [150, 240]}
  Image: {}
  TestPickerButton: {title: Name, slotDisplay: Window, background: ., rarityText: Rarity}
children:
  Window:
    components:
      RectTransform: {sizeDelta: [120, 120]}
      SlotDisplay: {container: Strip, imageTemplate: Strip/Cell}
    children:
      Strip:
        components: {RectTransform: {sizeDelta: [120, 120]}}
        children:
          Cell: {active: false, components: {RectTransform: {sizeDelta: [120, 120]}, Image: {}}}
  Name: {components: {RectTransform: {}, Label: {}}}
  Rarity: {components: {RectTransform: {}, Label: {}}}
)";

// The fixture of nearly all tests below: a full mission interface in one scene, with its own
// settings store and test catalogue.
class MissionScreensTest : public test::MissionUiTest {
protected:
    // The templates build on each other by name: Picker uses Card three times, Quests uses
    // QuestRow, and Root uses Picker, Row and Tile. All of them have to be written by the time
    // SetUp loads Root.
    void WriteAssets() override {
        WriteAsset("Card", Card);
        WriteAsset("Row",
                   "components:\n  RectTransform: {}\n  AbilityDisplay: {imageAbility: Icon, amount: Count, "
                   "amountText: Count}\nchildren:\n  Icon: {components: {RectTransform: {}, Image: {}}}\n"
                   "  Count: {components: {RectTransform: {}, Label: {}}}\n");
        WriteAsset("Tile",
                   "components:\n  RectTransform: {}\n  CanvasGroup: {}\n  Image: {}\n"
                   "  SummaryItem: {canvasGroup: ., image: Icon, counter: Amount, backgroundImage: .}\nchildren:\n"
                   "  Icon: {components: {RectTransform: {}, Image: {}}}\n"
                   "  Amount: {components: {RectTransform: {}, Label: {}}}\n");
        WriteAsset(
            "Abilities/Tough",
            "type: HealAbilityMetadata\nid: 6f1c2f4e-3b1a-4c55-9a51-2d0f7f3c1a01\nname: Thick Skin\nrarity: Rare\n"
            "description: More life.\n");
        WriteAsset("Abilities/Quick",
                   "type: HealAbilityMetadata\nid: 0b8e0c7d-52d6-4a7e-8f1e-6a2c9d4b7e02\nname: Quick Hands\nrarity: "
                   "Legendary\n"
                   "description: Faster reloads.\n");
        WriteAsset("Worlds", "type: GameWorldsMetadata\nlevels: []\n");
        // The strike starts inactive, so finding it active later shows that the row finished its
        // animation.
        WriteAsset("QuestRow", R"(
components:
  RectTransform: {}
  QuestDisplayRow: {text: Text, fillImage: Fill, strike: Strike}
children:
  Text: {components: {RectTransform: {}, Label: {}}}
  Fill: {components: {RectTransform: {}, Image: {type: Filled}}}
  Strike: {active: false, components: {RectTransform: {}}}
)");
        WriteAsset("Quests", R"(
components:
  RectTransform: {}
  CanvasGroup: {}
  QuestDisplay: {container: Rows, questRowTemplate: QuestRow}
children:
  Rows: {components: {RectTransform: {}}}
)");
        WriteAsset("LootLine", R"(
components:
  RectTransform: {}
  LootDisplayItem: {amountText: Amount, typeText: Type, image: Picture, innerImage: Inner}
children:
  Amount: {components: {RectTransform: {}, Label: {}}}
  Type: {components: {RectTransform: {}, Label: {}}}
  Picture: {components: {RectTransform: {}, Image: {}}}
  Inner: {components: {RectTransform: {}, Image: {}}}
)");
        WriteAsset("Picker", R"(
components:
  RectTransform: {}
  TestPickerScreen: {buttons: [A, B, C], titleText: Title, fxContainer: Glows}
children:
  Title: {components: {RectTransform: {}, Label: {}}}
  Glows: {components: {RectTransform: {}}}
  A: {base: Card}
  B: {base: Card}
  C: {base: Card}
)");
        // Rare and legendary choices glow once their reels stop; common ones do not.
        WriteAsset("Glow", "components:\n  RectTransform: {}\n  Image: {}\n");
        WriteAsset("Creative", R"(type: CreativeAccess
rarityTextMaterials: {Common: "#9DB2CC", Rare: "#2F9BFF", Epic: "#B552FF", Legendary: "#FF9A1F"}
rarityGlowFx: {Rare: Glow, Legendary: Glow}
backgroundByRarity: {Common: Rarity/Common.svg, Rare: Rarity/Rare.svg, Epic: Rarity/Epic.svg, Legendary: Rarity/Legendary.svg}
uiClickAudioPack: {id: click, clips: [Sounds/Click], minFramesBetweenPlaybacks: 0}
)");
        // The whole interface, with the object names that the tests look up by path. The ability
        // and weapon pickers have no buttons, as they are there to complete the controller; the
        // reels are tested on Picker instead. Renaming a child here breaks both the field that
        // refers to it and the Find calls in the tests.
        WriteAsset("Root", R"(
components:
  RectTransform: {}
  Canvas: {}
  GameUiController: {abilityPicker: AbilityPicker, weaponPicker: WeaponPicker, missionOverScreen: Over,
                     revivalScreen: Revive, pauseScreen: Pause, gemDisplayObject: Gems, gemDisplayText: Gems,
                     pauseButton: PauseButton, bossHealthDisplay: BossBar, headUpDisplays: Displays}
children:
  PauseButton: {components: {RectTransform: {}, Button: {}}}
  Displays: {components: {RectTransform: {}, Canvas: {}}}
  BossBar:
    active: false
    components: {RectTransform: {}, BossHealthDisplay: {fillImage: Fill, bossNameText: Name}}
    children:
      Fill: {components: {RectTransform: {}, Image: {type: Filled}}}
      Name: {components: {RectTransform: {}, Label: {}}}
  AbilityPicker:
    active: false
    components: {RectTransform: {}, AbilityPickerScreen: {buttons: []}}
  WeaponPicker:
    active: false
    components: {RectTransform: {}, WeaponPickerScreen: {buttons: []}}
  Reroll:
    components: {RectTransform: {}, Button: {}, RerollButton: {costText: Cost}}
    children: {Cost: {components: {RectTransform: {}, Label: {}}}}
  Gems: {active: false, components: {RectTransform: {}, Label: {}}}
  Picker: {base: Picker, active: false}
  Pause:
    active: false
    components: {RectTransform: {}, PauseScreen: {abilityDisplayTemplate: Row, container: Rows, closeButton: Close}}
    children:
      Rows: {components: {RectTransform: {}}}
      Close: {components: {RectTransform: {}, Button: {}}}
  Revive:
    active: false
    components:
      RectTransform: {}
      RevivalScreen: {reviveButton: Revive, freeReviveButton: Free, closeButton: Close, counterText: Counter}
    children:
      Revive: {components: {RectTransform: {}, Button: {}}}
      Free: {components: {RectTransform: {}, Button: {}}}
      Close: {components: {RectTransform: {}, Button: {}}}
      Counter: {components: {RectTransform: {}, Label: {}}}
  Over:
    active: false
    components:
      RectTransform: {}
      GameOverScreen: {titleText: Title, claimButton: Claim, summaryItemTemplate: Tile, lootSummaryContainer: Loot,
                       progressFill: Fill}
    children:
      Title: {components: {RectTransform: {}, Label: {}}}
      Claim: {components: {RectTransform: {}, Button: {}}}
      Loot: {components: {RectTransform: {}}}
      Fill: {components: {RectTransform: {}, Image: {type: Filled}}}
  Freeze: {components: {FreezeFrameFxController: {}}}
  Toast:
    components:
      RectTransform: {}
      CanvasGroup: {}
      AbilityGainDisplay: {title: Title, description: Text, rarityColors: ["#FFFFFF", "#0000FF", "#FF00FF", "#FFC629"]}
    children:
      Title: {components: {RectTransform: {}, Label: {}}}
      Text: {components: {RectTransform: {}, Label: {}}}
  Chest:
    components: {RectTransform: {}, CanvasGroup: {}, ChestFoundDisplay: {chestImage: Picture, chestNameText: Name}}
    children:
      Picture: {components: {RectTransform: {}, Image: {}}}
      Name: {components: {RectTransform: {}, Label: {}}}
  Banner:
    active: false
    components:
      RectTransform: {}
      CanvasGroup: {}
      StarRoomUi: {titleText: Title, subTitleText: Subtitle, clickText: Prompt}
    children:
      Title: {components: {RectTransform: {}, Label: {}}}
      Subtitle: {components: {RectTransform: {}, Label: {}}}
      Prompt: {components: {RectTransform: {}, Label: {}}}
)");
    }

    // The base set-up runs first because the content used below comes from it. Every component
    // type named in the templates is registered before Root is loaded, since loading has to turn
    // those names into components.
    void SetUp() override {
        MissionUiTest::SetUp();
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        RegisterMissionInterfaceTypes(content->Types());
        RegisterMissionDisplayTypes(content->Types());
        RegisterAbilityTypes(content->Types());
        RegisterCatalogueTypes(content->Types());
        App().AddSystem<Input>();
        RegisterComponent<TestPickerButton>(content->Types(), "TestPickerButton");
        RegisterComponent<TestPickerScreen>(content->Types(), "TestPickerScreen");
        RegisterComponent<SummaryItem>(content->Types(), "SummaryItem");
        rootObject = &LoadTemplate("Root").Instantiate(content->Assets(), {.scene = &TestScene()});
        // The controller is fetched through its singleton once the tree exists and has run a
        // frame. If it is missing, the failed ASSERT in SetUp keeps the test body from running on
        // a null pointer.
        Frames(1);
        root = GameUiController::Instance();
        ASSERT_NE(root, nullptr);
        // Picker is authored inactive, so this relies on Find reaching inactive children as well.
        picker = rootObject->Find("Picker")->GetComponent<TestPickerScreen>();
        // A picker opens at once only while time runs, so each test starts from a clock at 1.
        GameTime().SetTimeScale(1);
    }

    void TearDown() override {
        // Some tests end with a modal still up and the clock at 0, such as the one on delayed
        // openings, so the scale is put back here.
        GameTime().SetTimeScale(1);
        MissionUiTest::TearDown();
    }

    // Valid for 0 to 2, the three cards of Picker; the index is not checked.
    BasePickerButton& Button(int i) const { return *picker->Buttons()[static_cast<std::size_t>(i)].Get(); }

    MemorySettingsStore store;
    test::TestCatalogue catalogue;
    SceneObject* rootObject = nullptr;
    GameUiController* root = nullptr;
    TestPickerScreen* picker = nullptr;
    // One rare, one legendary and two common choices. They are members so that the addresses given
    // to the pickers stay valid for the whole test.
    Choice a{"Alpha", RarityType::Rare}, b{"Bravo"}, c{"Charlie", RarityType::Legendary}, d{"Delta"};
};

TEST_F(MissionScreensTest, ReelsStopLeftToRightAndOnlyAStoppedBoardTakesAPick) {
    // The clock is at 1, so the picker opens within this call, and the stopped time and the title
    // can be checked without playing a frame.
    std::optional<Promise<>> opening = picker->Display({&a, &b, &c}, "Room cleared!");
    ASSERT_TRUE(opening.has_value());
    // The refused call returns an empty optional and leaves the first opening alone, which is why
    // the title below is still the first one.
    EXPECT_FALSE(picker->Display({&a}, "again").has_value()) << "one opening at a time";
    EXPECT_EQ(GameTime().TimeScale(), 0);
    EXPECT_EQ(rootObject->Find("Picker/Title")->GetComponent<Label>()->Text(), "Room cleared!");

    // Four pictures a reel: 2, 3 and 4 runs scroll 7, 11 and 15 cells of 0.15 s.
    const std::array<float, 3> stops = {1.05f, 1.65f, 2.25f};
    // The cells scrolled are the runs times four less the one already in the window: 2 x 4 - 1 =
    // 7, and 7 x 0.15 = 1.05 seconds for the first reel.
    float elapsed = 0;
    for (int reel = 0; reel < 3; ++reel) {
        // Stops 0.05 seconds short of the reel's end, then steps 0.1 across it. For the second
        // reel that is 1.65 - 1.10 - 0.05 = 0.5 seconds of waiting.
        Seconds(stops[static_cast<std::size_t>(reel)] - elapsed - 0.05f);
        EXPECT_TRUE(Button(reel).IsSpinnig()) << "reel " << reel;
        // On the last turn two reels have already stopped, and the pick is still ignored: a single
        // spinning reel holds the whole board, even for a choice whose own reel is at rest.
        picker->Pick(&a);
        EXPECT_TRUE(opening->IsPending()) << "a pick while a reel spins is ignored";
        Seconds(0.1f);
        elapsed = stops[static_cast<std::size_t>(reel)] + 0.05f;
        EXPECT_FALSE(Button(reel).IsSpinnig()) << "reel " << reel;
        EXPECT_TRUE(Button(reel).CanClick());
        // The last reel has no neighbour to look at, and Button(3) would read past the list.
        if (reel < 2) {
            EXPECT_TRUE(Button(reel + 1).IsSpinnig());
        }
    }
    EXPECT_EQ(Button(2).GetSceneObject().Find("Rarity")->GetComponent<Label>()->Text(), "Legendary");
    EXPECT_EQ(GameTime().TimeScale(), 0) << "time stands still through the whole spin";
    const SceneObject& glows = *rootObject->Find("Picker/Glows");
    EXPECT_EQ(glows.Children().size(), 2u) << "the rare and the legendary reel glow, the common one does not";

    // The pick answers the promise, hides the picker and restores the clock within the call, while
    // the glows are counted a frame later.
    picker->Pick(&b);
    EXPECT_TRUE(opening->IsResolved());
    EXPECT_EQ(picker->picked, std::vector<IPickable*>{&b});
    EXPECT_EQ(GameTime().TimeScale(), 1);
    EXPECT_FALSE(picker->IsShowing());
    Frames(1);
    EXPECT_TRUE(glows.Children().empty()) << "a pick puts the glows out";
}

TEST_F(MissionScreensTest, AReelDealsItsCellsAgainAndRestsOnTheNewChoice) {
    SceneObject& strip = *Button(0).GetSceneObject().Find("Window/Strip");
    // Collects the pictures of the active cells in child order. The inactive pattern and the cells
    // put away after a spin are left out.
    const auto shownCells = [&strip] {
        std::vector<std::string> pictures;
        for (const std::unique_ptr<SceneObject>& cell : strip.Children()) {
            if (cell->ActiveSelf()) {
                pictures.push_back(cell->GetComponent<Image>()->SpritePath());
            }
        }
        return pictures;
    };
    picker->Display({&a, &b}, "first");
    Frames(1);
    // The template, and four pictures run twice on the first reel.
    EXPECT_EQ(strip.Children().size(), 9u);
    // The reel comes to rest on its last cell, so the choice has to be the last picture dealt.
    EXPECT_EQ(shownCells().back(), "Alpha.svg");
    Seconds(2);
    EXPECT_EQ(shownCells(), std::vector<std::string>{"Alpha.svg"}) << "a stopped reel shows only its choice";

    picker->Pick(&a);
    // Picking the first choice gave the clock back, so this offer opens at once. The reel has to
    // take the new picture without keeping any cell of the old one.
    ASSERT_TRUE(picker->Display({&d}, "second").has_value());
    Frames(1);
    EXPECT_EQ(strip.Children().size(), 9u) << "the second offer makes no cells";
    // Three missed pictures and then the choice, dealt twice, fill the same eight cells and end on
    // Delta.svg.
    EXPECT_EQ(shownCells(), (std::vector<std::string>{"a.svg", "b.svg", "c.svg", "Delta.svg", "a.svg", "b.svg", "c.svg",
                                                      "Delta.svg"}));
    Seconds(2);
    EXPECT_EQ(shownCells(), std::vector<std::string>{"Delta.svg"});
    // The slot's own idea of the displayed image has to agree with the one cell left active.
    EXPECT_EQ(Button(0).GetSceneObject().Find("Window")->GetComponent<SlotDisplay>()->DisplayedImage()->SpritePath(),
              "Delta.svg");
}

TEST_F(MissionScreensTest, FewerChoicesHideCardsAndAnEmptyDrawResolvesUnseen) {
    // Nothing to offer is not a refusal: the promise comes back already resolved, so a caller
    // waiting on it can go on, and the clock is not stopped.
    std::optional<Promise<>> empty = picker->Display({}, "nothing");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->IsResolved());
    EXPECT_FALSE(picker->IsShowing());
    EXPECT_EQ(GameTime().TimeScale(), 1);
    log.TakeWarnings();

    std::optional<Promise<>> two = picker->Display({&a, &b}, "two");
    EXPECT_FALSE(Button(2).GetSceneObject().ActiveSelf());
    // 1.8 seconds lies between the second reel's stop at 1.65 and the third's at 2.25. If the
    // hidden reel still counted, the pick below would be ignored.
    Seconds(1.8f);
    picker->Pick(&a);
    EXPECT_TRUE(two->IsResolved()) << "the hidden third reel does not hold the board";
}

TEST_F(MissionScreensTest, AnOpeningWaitsForTimeToRunAndThenAQuarterSecond) {
    // A stopped clock stands for another modal being up. The call still returns a promise, but the
    // screen stays hidden, however long it waits, until time runs.
    GameTime().SetTimeScale(0);
    std::optional<Promise<>> opening = picker->Display({&a}, "later");
    Seconds(1);
    EXPECT_FALSE(picker->IsShowing());
    GameTime().SetTimeScale(1);
    // The quarter second counts from when time runs again: 0.1 seconds is too early, and 0.3 in
    // all is past it.
    Seconds(0.1f);
    EXPECT_FALSE(picker->IsShowing());
    Seconds(0.2f);
    EXPECT_TRUE(picker->IsShowing());
    EXPECT_EQ(GameTime().TimeScale(), 0);
}

TEST_F(MissionScreensTest, PaidRerollsClimbFreeOnesCostNothingAndShortGemsSpendNothing) {
    PlayerState& state = PlayerStateController::GetState();
    state.IsNewPlayer = false;
    // Adding the difference brings the balance to exactly 100, whatever the record started with.
    state.AddGems(100 - state.Gems(), "test");
    ASSERT_NE(RerollButton::Instance(), nullptr);
    RerollButton& reroll = *RerollButton::Instance();
    picker->rerolls = {&c, &d};
    picker->freeReroll = true;
    picker->Display({&a, &b}, "rolls");
    Frames(1);
    EXPECT_EQ(reroll.CostText(), "FREE!");
    EXPECT_FALSE(root->IsGemDisplayShown()) << "no gems are needed for a free reroll";
    // Two reels are in play and the second stops at 1.65 seconds, so two seconds are enough for a
    // reroll to be accepted.
    Seconds(2);
    // The draw clears the free flag, so the button changes from free to the first price of 10 in
    // the same call.
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 100);
    EXPECT_EQ(picker->CurrentChoices(), (std::vector<IPickable*>{&c, &d}));
    EXPECT_EQ(reroll.CostText(), "10");

    std::vector<int> paid;
    // Added after the free reroll, so the list holds the paid ones alone. The handler refers to a
    // local variable while the event is static, so it has to be cleared before the test returns.
    TestPickerScreen::Events().Rerolled.Add([&](int gems) { paid.push_back(gems); });
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 100) << "no reroll while the reels spin";
    // Each paid reroll costs 5 more than the last. The two seconds before each tap let the reels
    // of the one before stop, and 100 - 10 - 15 - 20 leaves 55.
    for (int i = 0; i < 3; ++i) {
        Seconds(2);
        reroll.Tap();
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(state.Gems(), 55);

    // Leaves 10 gems, short of the fourth price of 25.
    state.RemoveGems(state.Gems() - 10, "test");
    // The reels are left to stop first, so that the tap is refused for the gems and not for the
    // spin.
    Seconds(2);
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 10) << "25 gems needed, nothing spent";
    // Three is the number of paid rerolls; the free one at the start did not count, so it did not
    // raise the price either.
    EXPECT_EQ(picker->RerollCount, 3);

    // With 100 gems the price of 25 is covered, which leaves the empty draw as the reason why
    // nothing is spent. No wait is needed, as the refused tap started no spin.
    state.AddGems(90, "test");
    picker->rerolls.clear();
    reroll.Tap();
    EXPECT_EQ(state.Gems(), 100) << "an empty draw costs nothing";
    EXPECT_EQ(picker->RerollCount, 3);
    // The board keeps its two choices when the draw comes back empty, so the player can still
    // pick.
    EXPECT_EQ(picker->CurrentChoices().size(), 2u);
    log.TakeWarnings();
    TestPickerScreen::Events().Rerolled.Clear();
}

TEST_F(MissionScreensTest, PauseRefusesOverOtherModalsAndGivesTimeBackAtOne) {
    PauseScreen& pause = *root->Pause();
    FreezeFrameFxController& freeze = *FreezeFrameFxController::Instance();

    // Half a second into this freeze time runs slowly, while the one further down, with false as
    // its second argument, holds it still. Pausing is allowed over the first and refused over the
    // second.
    freeze.Freeze(1, true, true, false);
    Seconds(0.5f);
    ASSERT_GT(GameTime().TimeScale(), 0);
    pause.Open();
    ASSERT_TRUE(pause.IsOpen()) << "a ramp is under way: time runs, slowly";
    // Both effects want the clock here. A second is long enough for the ramp to have ended, and
    // the scale is still the 0 of the pause screen.
    Seconds(1);
    EXPECT_EQ(GameTime().TimeScale(), 0) << "the ramp no longer writes the time scale";
    root->BackKey();
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_EQ(GameTime().TimeScale(), 1) << "not the half-speed found at opening";

    freeze.Freeze(0.2f, false, true, false);
    pause.Open();
    EXPECT_FALSE(pause.IsOpen()) << "a hit-stop holds time";
    // Outlasts the 0.2 second freeze, so the revive offer below starts with time running and is
    // itself the reason for the refusal.
    Seconds(0.3f);

    Promise<bool> offer = root->ShowRevival(0);
    root->ApplicationPaused(true);
    EXPECT_FALSE(pause.IsOpen()) << "the revive offer would run out unseen";
    rootObject->Find("Revive")->GetComponent<RevivalScreen>()->Revive();
    // The promise is checked first, so Get is reached only once there is an answer.
    EXPECT_TRUE(offer.IsResolved() && offer.Get());

    // No frame is played after this call, so the mission over screen is not up yet. The pause is
    // refused from the moment the mission ends.
    root->OnMissionEnded(false, false, {});
    root->BackKey();
    EXPECT_FALSE(pause.IsOpen()) << "Home would end the mission again";
}

TEST_F(MissionScreensTest, PauseListsEachPickedAbilityOnceWithItsCount) {
    PauseScreen& pause = *root->Pause();
    // The repeats are not all adjacent, so rows are merged by choice and keep the order of first
    // appearance: Alpha with 3, then Bravo, whose count is hidden because it is one.
    pause.SetAbilities({&a, &a, &b, &a});
    ASSERT_EQ(pause.RowCount(), 2u);
    EXPECT_TRUE(pause.Row(0)->GetSceneObject().Find("Count")->ActiveSelf());
    EXPECT_EQ(pause.Row(0)->GetSceneObject().Find("Count")->GetComponent<Label>()->Text(), "3");
    EXPECT_FALSE(pause.Row(1)->GetSceneObject().Find("Count")->ActiveSelf());
}

TEST_F(MissionScreensTest, APaidReviveCountsDownAndDeclinesOnceAFreeOneWaits) {
    RevivalScreen& revival = *root->Revival();
    int answers = 0;
    Promise<bool> paid = root->ShowRevival(25);
    // Counts the answers, so that a second one after the countdown ran out would show.
    paid.Then([&](bool) { ++answers; });
    EXPECT_EQ(revival.CounterText(), "5");
    EXPECT_TRUE(root->IsGemDisplayShown());
    // The clock is stopped so that a countdown tied to game time would stay at 5.
    GameTime().SetTimeScale(0);
    Seconds(2.05f);
    EXPECT_EQ(revival.CounterText(), "3") << "the countdown runs in real time";
    // That makes 5.05 seconds in all, just past the five of the countdown, which ends in a
    // decline.
    Seconds(3);
    ASSERT_TRUE(paid.IsResolved());
    EXPECT_FALSE(paid.Get());
    // Declining an offer that has already run out must not answer it again.
    revival.Decline();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(root->IsGemDisplayShown());

    // A price of 0 makes the offer free: the close button is hidden and there is no countdown, so
    // after six seconds, longer than the paid one lasts, it still waits.
    Promise<bool> free = root->ShowRevival(0);
    EXPECT_FALSE(rootObject->Find("Revive/Close")->ActiveSelf());
    Seconds(6);
    EXPECT_TRUE(free.IsPending());
}

TEST_F(MissionScreensTest, MissionOverFillsToTheRatioThenLootThenClaimsOnce) {
    GameOverScreen& over = *root->MissionOverScreen();
    MissionOutcome outcome;
    outcome.totalProgress = 0.4f;
    outcome.loot.emplace_back(LootType::Resource, ResourceType::Coins, 120);
    outcome.loot.emplace_back(LootType::Chest, RarityType::Rare, 1);
    // An amount of zero is given on purpose of the tile count below: three entries of loot make
    // two tiles.
    outcome.loot.emplace_back(LootType::Resource, ResourceType::Gems, 0);
    int claims = 0;
    root->BackToBaseRequested.Add([&] { ++claims; });
    root->OnMissionEnded(false, false, [&] { return outcome; });
    // The screen comes up between 1.4 and 1.6 seconds after the mission ends, and the two waits
    // bracket that moment.
    Seconds(1.4f);
    EXPECT_FALSE(over.GetSceneObject().ActiveSelf());
    Seconds(0.2f);
    ASSERT_TRUE(over.GetSceneObject().ActiveSelf());
    ASSERT_EQ(over.LootTileCount(), 2u) << "no tile for the gems the mission brought none of";
    // The tiles are drawn like a chest's summary: the rarity behind it, the chest of that rarity or the
    // coin on it, and the amount.
    const SceneObject& loot = *over.GetSceneObject().Find("Loot");
    std::vector<std::tuple<std::string, std::string, std::string>> tiles;
    for (const std::unique_ptr<SceneObject>& tile : loot.Children()) {
        tiles.emplace_back(tile->GetComponent<Image>()->SpritePath(),
                           tile->Find("Icon")->GetComponent<Image>()->SpritePath(),
                           tile->Find("Amount")->GetComponent<Label>()->Text());
    }
    // Both lists are sorted, so the test does not depend on the order in which the tiles are laid
    // out.
    std::ranges::sort(tiles);
    std::vector<std::tuple<std::string, std::string, std::string>> expected{
        {SummaryItem::BackgroundByRarity(RarityType::Rare), "Interface/Icons/ChestRare.svg", "x1"},
        {SummaryItem::BackgroundByRarity(RarityType::Common), "Interface/Icons/Coin.svg", "x120"}};
    std::ranges::sort(expected);
    EXPECT_EQ(tiles, expected);
    over.Claim();
    EXPECT_EQ(claims, 0) << "the claim waits for the sequence";
    // The time to fill grows with the ratio: after 0.4 seconds comes 0.4 x 1.5 = 0.6 for the bar,
    // with 0.05 to spare. The claim is not ready yet, as the loot follows the bar.
    Seconds(0.4f + 0.4f * 1.5f + 0.05f);
    EXPECT_NEAR(over.ProgressFill(), 0.4f, 1e-4f);
    EXPECT_FALSE(over.IsClaimReady());
    Seconds(0.7f);
    ASSERT_TRUE(over.IsClaimReady());
    // With the other handlers gone and the counter added once, each request adds exactly one to
    // claims.
    root->BackToBaseRequested.Clear();
    root->BackToBaseRequested.Add([&] { ++claims; });
    // Two claims in a row must send the player back once, as a double tap would otherwise end the
    // mission twice.
    over.Claim();
    over.Claim();
    EXPECT_EQ(claims, 1);
}

TEST_F(MissionScreensTest, APickedAbilityIsToastedForFiveSecondsAndANewPickRestartsIt) {
    auto& tough = content->Load<HealAbilityMetadata>("Abilities/Tough");
    auto& quick = content->Load<HealAbilityMetadata>("Abilities/Quick");
    const SceneObject& toast = *rootObject->Find("Toast");
    AbilityPickerScreen& abilities = *root->AbilityPicker();
    EXPECT_FALSE(toast.ActiveSelf());

    // The toast is reached through the event the ability picker raises on a pick, so the picker
    // itself need not be opened.
    abilities.Picked.Raise(&tough);
    ASSERT_TRUE(toast.ActiveSelf());
    EXPECT_EQ(toast.Find("Title")->GetComponent<Label>()->Text(), "Thick Skin");
    // Thick Skin is authored Rare and takes the second of the toast's rarity colours in Root,
    // #0000FF.
    EXPECT_EQ(toast.Find("Title")->GetComponent<Label>()->GetColor(), *Color::FromHex("#0000FF"));
    EXPECT_EQ(toast.Find("Text")->GetComponent<Label>()->Text(), "More life.");
    Seconds(3);
    abilities.Picked.Raise(&quick);
    // The second pick replaces the text at once and does not wait for the first toast to end.
    EXPECT_EQ(toast.Find("Title")->GetComponent<Label>()->Text(), "Quick Hands");
    // Had the first pick's timer still run, the toast would be 8.5 seconds old by now and gone.
    Seconds(5.5f);
    EXPECT_TRUE(toast.ActiveSelf()) << "the second pick starts the five seconds again";
    Seconds(0.6f);
    EXPECT_FALSE(toast.ActiveSelf());
}

TEST_F(MissionScreensTest, TheQuestPanelListsOpenQuestsAfterAClearAndAnimatesOneDoneMeanwhile) {
    PlayerState& state = PlayerStateController::GetState();
    std::vector<ActiveQuestState>& slots = state.Quests().ActiveQuests();
    ASSERT_EQ(slots.size(), 3u);
    for (ActiveQuestState& slot : slots) {
        slot.Quest()->Target = 10;
    }
    // Slot 0 is finished before the panel exists and gets no row; slot 2 is one step short, so
    // that it can finish while the panel is hidden.
    slots[0].Quest()->CurrentProgress = 10;
    slots[1].Quest()->CurrentProgress = 3;
    slots[2].Quest()->CurrentProgress = 9;
    SceneObject& object = LoadTemplate("Quests").Instantiate(content->Assets(), {.scene = &TestScene()});
    Frames(1);
    QuestDisplay& panel = *object.GetComponent<QuestDisplay>();
    ASSERT_EQ(panel.Rows().size(), 2u) << "a quest done before the mission gets no row";
    EXPECT_FALSE(object.ActiveSelf());

    // The flag marks a new player, for whom the panel stays hidden although there are open quests.
    panel.OnRoomCleared(true);
    EXPECT_FALSE(object.ActiveSelf()) << "a new player sees no quests";

    slots[2].Quest()->CurrentProgress = 10;
    panel.OnRoomCleared(false);
    ASSERT_TRUE(object.ActiveSelf());
    // Row 1 is slot 2, because slot 0 has no row. Its strike is still off as the panel opens, and
    // comes on during the time played next.
    const SceneObject& done = panel.Rows()[1]->GetSceneObject();
    EXPECT_FALSE(done.Find("Strike")->ActiveSelf());
    // The fade, the catch-up of one step in ten, then the pulse.
    Seconds(0.5f + 0.1f + 0.5f + 0.1f);
    const std::string text = done.Find("Text")->GetComponent<Label>()->Text();
    EXPECT_TRUE(text.ends_with("(10)")) << text;
    // The finished quest is written without lower-case letters. Taking each character as unsigned
    // char keeps std::islower defined for bytes above 127.
    EXPECT_TRUE(std::ranges::none_of(text, [](unsigned char c) { return std::islower(c) != 0; })) << text;
    EXPECT_TRUE(done.Find("Strike")->ActiveSelf());
    EXPECT_FLOAT_EQ(done.Find("Fill")->GetComponent<Image>()->FillAmount(), 1);
    const SceneObject& open = panel.Rows()[0]->GetSceneObject();
    EXPECT_TRUE(open.Find("Text")->GetComponent<Label>()->Text().ends_with("(3)"));
    EXPECT_FALSE(open.Find("Strike")->ActiveSelf());

    // A new room hides the panel within the call, with no frames for a fade.
    panel.OnNewRoomGenerated();
    EXPECT_FALSE(object.ActiveSelf());
}

// No screen of the mission lists its loot line by line yet; the line is run on its own.
TEST_F(MissionScreensTest, ALootLineShowsItsAmountAndHidesAnEmptyOne) {
    SceneObject& line = LoadTemplate("LootLine").Instantiate(content->Assets(), {.scene = &TestScene()});
    LootDisplayItem& item = *line.GetComponent<LootDisplayItem>();
    const auto shown = [&line](const char* path) { return line.Find(path)->ActiveSelf(); };
    Image& picture = *line.Find("Picture")->GetComponent<Image>();

    item.Bind(1250);
    EXPECT_EQ(line.Find("Amount")->GetComponent<Label>()->Text(), "X1,250");
    EXPECT_TRUE(shown("Amount"));
    EXPECT_TRUE(picture.Enabled());
    EXPECT_FALSE(shown("Type"));
    EXPECT_FALSE(shown("Inner"));

    // Zero hides what the earlier amount had shown, so a line can be bound again without being
    // made anew.
    item.Bind(0);
    EXPECT_FALSE(shown("Amount"));
    EXPECT_FALSE(picture.Enabled());
}

TEST_F(MissionScreensTest, AnEntranceHidesTheFightAndTheTopDisplaysAndBringsTheBossBarBackOnlyOnceBound) {
    const SceneObject& pause = *rootObject->Find("PauseButton");
    const Canvas& displays = *rootObject->Find("Displays")->GetComponent<Canvas>();
    const SceneObject& bossBar = *rootObject->Find("BossBar");
    root->SetUiVisibility(false);
    EXPECT_FALSE(pause.ActiveSelf());
    EXPECT_FALSE(displays.Enabled()) << "the road and the combo stay off the entrance";
    root->SetUiVisibility(true);
    EXPECT_TRUE(pause.ActiveSelf());
    EXPECT_TRUE(displays.Enabled());
    EXPECT_FALSE(bossBar.ActiveSelf()) << "no boss bound yet";

    // The bar needs something to follow, so a bare object with a Damageable stands for the boss.
    SceneObject& boss = TestScene().CreateObject("Boss");
    root->GetBossHealthDisplay()->BindToBoss(boss.AddComponent<Damageable>(), 1, 1);
    root->SetUiVisibility(false);
    EXPECT_FALSE(bossBar.ActiveSelf());
    // The first hide and show left the bar off; the same pair after binding brings it up, so the
    // controller has to remember whether a boss is bound.
    root->SetUiVisibility(true);
    EXPECT_TRUE(bossBar.ActiveSelf());
}

/// What reaches the mission's clock, in the order of one row of the table below.
enum class Arrival { Pause, Picker, Chest, Banner, HitStop, Death };

/// The modal screens over one clock: in any order of arrival, time stands still while one is up, and
/// runs at 1 once the last one has gone, whether the others were refused, deferred or stacked.
class ModalOrderTest : public MissionScreensTest {
protected:
    // Chest and Banner are part of the Root template, so the base set-up has to make the tree
    // before they are looked up.
    void SetUp() override {
        MissionScreensTest::SetUp();
        chest = rootObject->Find("Chest")->GetComponent<ChestFoundDisplay>();
        banner = rootObject->Find("Banner")->GetComponent<StarRoomUi>();
        ASSERT_NE(banner, nullptr);
    }

    // The revival screen is not counted, so Play makes no demand on the clock while it alone is
    // up.
    bool AnyModalUp() const {
        return root->Pause()->IsOpen() || picker->IsShowing() || chest->IsOpen() ||
               banner->GetSceneObject().ActiveSelf();
    }

    /// Plays frames, checking the rule at each of them.
    void Play(float seconds) {
        // Counts in sixtieths of a second, so 0.3 seconds comes to about eighteen frames.
        for (float played = 0; played < seconds; played += 1.0f / 60.0f) {
            Frames(1);
            if (AnyModalUp()) {
                // Being inside a helper, a failed ASSERT ends this Play and marks the test as
                // failed, but the caller goes on.
                ASSERT_EQ(GameTime().TimeScale(), 0) << "a modal screen is up";
            }
        }
    }

    // Sends one arrival and plays no frames; the caller does that, so the clock is checked in Play
    // after each arrival.
    void Arrive(Arrival arrival) {
        switch (arrival) {
            case Arrival::Pause:
                // The back key opens the pause screen, or is refused while something else holds
                // the clock.
                root->BackKey();
                break;
            case Arrival::Picker:
                // One opening is kept for the whole row. If a modal is already up, the picker
                // waits and the promise stays pending until CloseAll has cleared the way.
                if (!opening) {
                    opening = picker->Display({&a, &b, &c}, "Room cleared!");
                }
                break;
            case Arrival::Chest:
                chest->Display(RarityType::Rare);
                break;
            case Arrival::Banner:
                banner->Display(false);
                break;
            case Arrival::HitStop:
                FreezeFrameFxController::Instance()->Freeze(1, true, true, false);
                break;
            case Arrival::Death:
                // A death is the same freeze followed at once by a paid revive offer, so the offer
                // arrives while the freeze is under way.
                FreezeFrameFxController::Instance()->Freeze(1, true, true, false);
                offer = root->ShowRevival(30);
                break;
        }
    }

    void TapScreen() {
        // Down and up are sent a frame apart, so the press is seen before the release. The release
        // is taken in by the frames the caller plays next.
        Input::Current().PushPointer(PointerPhase::Down, {10, 10});
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, {10, 10});
    }

    /// Closes what is up, topmost first, as a player would, until nothing is up or waiting.
    void CloseAll() {
        // At half a second a step this gives up after some 20 seconds, so a screen that cannot be
        // closed fails the test instead of hanging it.
        for (int step = 0; step < 40; ++step) {
            if (root->Revival()->IsOpen()) {
                root->Revival()->Decline();
            } else if (root->Pause()->IsOpen()) {
                root->BackKey();
            } else if (chest->IsOpen() || banner->GetSceneObject().ActiveSelf()) {
                TapScreen();
            } else if (picker->IsShowing()) {
                // A pick is ignored while a reel spins, so this branch lets time pass until the
                // board is at rest.
                if (!picker->AnyReelSpinning()) {
                    picker->Pick(&a);
                }
            } else if (!opening || opening->IsResolved()) {
                // Reached when no screen is up and the picker has been answered or was never asked
                // for. A picker still waiting for its turn keeps the loop going, so it gets the
                // time it needs to appear.
                return;
            }
            // Lets the last action take effect and checks the clock on every frame between two
            // closings.
            Play(0.5f);
        }
        FAIL() << "the screens never all closed";
    }

    ChestFoundDisplay* chest = nullptr;
    StarRoomUi* banner = nullptr;
    // The picker's promise for the current row, empty until the picker has arrived.
    std::optional<Promise<>> opening;
    std::optional<Promise<bool>> offer;
};

TEST_F(ModalOrderTest, TimeStandsStillUnderAnyModalAndRunsAtOneAfterTheLast) {
    using enum Arrival;
    // Five orders written out by hand; the loops below add six turns each of two more, which makes
    // 17 rows.
    std::vector<std::vector<Arrival>> orders = {
        {HitStop, Chest, Picker, Pause, Banner, Death}, {Picker, HitStop, Banner, Chest, Death, Pause},
        {Death, Pause, Chest, HitStop, Banner, Picker}, {Banner, Picker, Death, HitStop, Pause, Chest},
        {Pause, Death, Picker, Chest, HitStop, Banner},
    };
    // Every turn of one order and of its reverse: each arrival comes first once and last once, and each
    // follows each of its neighbours in both directions.
    for (const std::vector<Arrival>& base : {std::vector{Pause, HitStop, Picker, Death, Chest, Banner},
                                             std::vector{Banner, Chest, Death, Picker, HitStop, Pause}}) {
        for (std::size_t turn = 0; turn < base.size(); ++turn) {
            std::vector<Arrival> order = base;
            // Turn 2 of the first order, for example, gives Picker, Death, Chest, Banner, Pause,
            // HitStop.
            std::ranges::rotate(order, order.begin() + static_cast<std::ptrdiff_t>(turn));
            orders.push_back(order);
        }
    }
    for (std::size_t row = 0; row < orders.size(); ++row) {
        // In a failure message, orders 0 to 4 are the written ones, 5 to 10 the turns of the first
        // base and 11 to 16 those of its reverse.
        SCOPED_TRACE(fmt::format("order {}", row));
        // All rows run on the same scene. Without the reset, Arrive would take the last row's
        // answered promise for this one's and not open the picker again.
        opening.reset();
        for (const Arrival arrival : orders[row]) {
            Arrive(arrival);
            // Shorter than the one-second freeze, so the next arrival lands while a hit-stop is
            // still under way.
            Play(0.3f);
        }
        CloseAll();
        EXPECT_FALSE(AnyModalUp());
        // The promise proves that a picker held back by other screens did appear in the end and
        // was not dropped.
        EXPECT_TRUE(opening && opening->IsResolved()) << "the picker came up and was answered";
        // Longer than the one-second freeze, so a late write to the time scale by any of the
        // screens or the ramp would show in the check below.
        Play(1.5f);
        EXPECT_EQ(GameTime().TimeScale(), 1) << "time runs again after the last screen";
    }
}

}  // namespace
}  // namespace rotfang
