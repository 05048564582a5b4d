/*
 * Builds a small mission interface from YAML templates and gives tests the parts they drive.
 * WriteAssets supplies the templates, which refer to one another by path; SetUp registers the
 * component types they name, instantiates Root and looks up the controller and the picker.
 * TestPickerScreen and TestPickerButton inherit the behaviour of the base classes and fill in only
 * the points where one kind of picker differs from another, such as what a reroll draws, which
 * sprites a reel shows and what happens on a pick.
 */
#pragma once

#include "combat/abilities/ability_metadata.hpp"
#include "combat/abilities/ability_types.hpp"
#include "data/catalogues/catalogue_types.hpp"
#include "data/catalogues/pickable.hpp"
#include "data/record/player_state.hpp"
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
#include "mission_ui/screens/game_over_screen.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace rotfang::test {

// An offer with a fixed name and rarity. It is valid in every context, so the test alone decides
// what is on offer.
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

class TestPickerButton final : public BasePickerButton {
public:
    static void Describe(Fields<TestPickerButton>& fields) { fields.Inherit<BasePickerButton>(); }

protected:
    void BindInternal(IPickable*) override {}
    // These three and the choice's own sprite make the four pictures of a reel, on which the cell
    // counts and stop times in the tests depend.
    std::vector<std::string> GetSlotMissedSprites() override { return {"a.svg", "b.svg", "c.svg"}; }
    // The path comes straight from the name, so a choice named Alpha shows as Alpha.svg and tests
    // can recognise it on the strip.
    std::string SpriteOf(const IPickable& pick) const override { return fmt::format("{}.svg", pick.DisplayName()); }
};

class TestPickerScreen final : public BasePickerScreen {
public:
    static void Describe(Fields<TestPickerScreen>& fields) { fields.Inherit<BasePickerScreen>(); }
    // One set of events for the whole process, made on first use and kept between tests. A handler
    // that refers to a test's locals has to be removed before that test ends.
    static PickerEvents& Events() {
        static PickerEvents events;
        return events;
    }
    PickerEvents& KindEvents() const override { return Events(); }
    const char* KindName() const override { return "TestPickerScreen"; }

    // What a reroll offers. The pointers are not owned, and drawing does not use the list up: the
    // same choices come again until a test changes it. An empty list makes an empty draw.
    std::vector<IPickable*> rerolls;
    bool freeReroll = false;
    std::vector<IPickable*> picked;

protected:
    // Drawing uses up the free reroll, so a test that sets freeReroll gets one for nothing and
    // pays from the next.
    std::vector<IPickable*> GenerateReroll(const std::vector<IPickable*>&) override {
        freeReroll = false;
        return rerolls;
    }
    bool ShouldGiveFreeReroll() const override { return freeReroll; }
    bool CanUseReroll(const std::vector<IPickable*>&) const override { return true; }
    void DisplayInternal(const std::vector<IPickable*>&) override {}
    // Keeps the picks in order, so a test can see that a refused pick never came this far.
    void PickedInternalLogic(IPickable* pick) override { picked.push_back(pick); }
};

// Parts are named by their path below the card, and a dot is the card itself, whose own Image is
// the background. The cell that a reel copies is authored inactive, so the template is not seen
// among its copies.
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

class MissionScreensTest : public test::MissionUiTest {
protected:
    void WriteAssets() override {
        WriteAsset("Card", Card);
        // Root hands this template to its pause screen, and Tile below to its game over screen.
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
        // Three cards from one base, in the order in which Button(0) to Button(2) return them.
        // Glows starts empty, so the children that tests count there were added at run time.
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
        // rarityGlowFx has no entry for Common, so a common choice adds nothing under Glows. Both
        // entries name the same template, so a test can count glows but not tell their rarities
        // apart.
        WriteAsset("Creative", R"(type: CreativeAccess
rarityTextMaterials: {Common: "#9DB2CC", Rare: "#2F9BFF", Epic: "#B552FF", Legendary: "#FF9A1F"}
rarityGlowFx: {Rare: Glow, Legendary: Glow}
backgroundByRarity: {Common: Rarity/Common.svg, Rare: Rarity/Rare.svg, Epic: Rarity/Epic.svg, Legendary: Rarity/Legendary.svg}
uiClickAudioPack: {id: click, clips: [Sounds/Click], minFramesBetweenPlaybacks: 0}
)");
        // The screens start inactive. The ability and weapon pickers have no buttons and only fill
        // the controller's references, while the picker tests use the separate Picker, made from
        // the template above. Gems is at once the object that is shown or hidden and the label
        // with the amount.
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
    components: {RectTransform: {}, PauseScreen: {abilityDisplayTemplate: Row, container: Rows, emptyNote: None,
                                                    closeButton: Close}}
    children:
      Rows: {components: {RectTransform: {}}}
      None: {components: {RectTransform: {}}}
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

    void SetUp() override {
        MissionUiTest::SetUp();
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        // The types named in the templates have to be registered before Root is loaded, the test's
        // own picker classes and SummaryItem included.
        RegisterMissionInterfaceTypes(content->Types());
        RegisterMissionDisplayTypes(content->Types());
        RegisterAbilityTypes(content->Types());
        RegisterCatalogueTypes(content->Types());
        App().AddSystem<Input>();
        RegisterComponent<TestPickerButton>(content->Types(), "TestPickerButton");
        RegisterComponent<TestPickerScreen>(content->Types(), "TestPickerScreen");
        RegisterComponent<SummaryItem>(content->Types(), "SummaryItem");
        rootObject = &LoadTemplate("Root").Instantiate(content->Assets(), {.scene = &TestScene()});
        Frames(1);
        root = GameUiController::Instance();
        // A missing controller ends SetUp with a fatal failure, and GoogleTest then skips the test
        // body.
        ASSERT_NE(root, nullptr);
        picker = rootObject->Find("Picker")->GetComponent<TestPickerScreen>();
        // An opening waits while time stands still, so each test has to begin with a scale of 1.
        GameTime().SetTimeScale(1);
    }

    void TearDown() override {
        // A test may end with the picker still open and time stopped at 0; putting the scale back
        // keeps that from reaching the next test.
        GameTime().SetTimeScale(1);
        MissionUiTest::TearDown();
    }

    // i must be 0, 1 or 2, for the cards A, B and C.
    BasePickerButton& Button(int i) const { return *picker->Buttons()[static_cast<std::size_t>(i)].Get(); }

    MemorySettingsStore store;
    test::TestCatalogue catalogue;
    // Not owned: this and the two pointers below lead into the object tree made in SetUp and are
    // null until then.
    SceneObject* rootObject = nullptr;
    GameUiController* root = nullptr;
    TestPickerScreen* picker = nullptr;
    // One rare, one legendary and two common choices, so an offer of a, b and c gives two glows.
    // The picker is handed plain pointers to them, so they are members and live as long as the
    // fixture.
    Choice a{"Alpha", RarityType::Rare}, b{"Bravo"}, c{"Charlie", RarityType::Legendary}, d{"Delta"};
};

}  // namespace rotfang::test
