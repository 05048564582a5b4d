/*
 * Drives the armory and barracks screens, their item popup, the coin conversion offer and the
 * level-up show against a record that each test shapes first. Own writes a level and a card count
 * straight into the record; DisplayInfo, Refresh or Display then draws from it, so the write has
 * to come before the draw. A successful upgrade changes the record, raises Upgraded and then
 * starts the show, which runs over frames and has to be closed. The star formula at the end is
 * tested by itself, without a scene.
 */
#include "app/game_content.hpp"
#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/formulas/progression_formula.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/number_format.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/items/item_stats.hpp"
#include "menus/items/level_up_animation.hpp"
#include "menus/items/player_meta_xp_controller.hpp"
#include "menus/items/profile_display_meta_screen.hpp"
#include "menus/items/profile_info_popup.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/store/convert_controller.hpp"
#include "menus/top_bar.hpp"
#include "tests/menus/menu_scene_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace rotfang {
namespace {

/// The main menus with the game's own catalogues, a record the test shapes, and the armory open.
class ItemScreensTest : public test::MenuSceneTest {
protected:
    const std::string& Text(std::string_view path) { return At<Label>(path).Text(); }

    // Finds a weapon by its shown name and throws when there is none, so a renamed item fails the
    // test that uses it instead of leaving a null to follow.
    static const WeaponMetadata& Weapon(std::string_view name) {
        for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
            if (weapon->DisplayName() == name) {
                return *weapon;
            }
        }
        throw std::invalid_argument(std::string(name));
    }
    // Sets the state outright, without going through the upgrade path: no coins are spent and no
    // upgrade show starts. Level 0 stands for an item that is not owned, and the Xp field holds
    // the cards collected towards the next level. A card that is already on screen needs a Refresh
    // afterwards.
    void Own(const BasePlayerProgressionMetadata& item, int level, int cards) {
        const ItemKind kind = item.Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
        XpData& xp = State().GetProgressableItemState(kind, item.Id()).Xp();
        xp.Level = level;
        xp.Xp = cards;
    }
    static int CardsFor(const BasePlayerProgressionMetadata& item, int level) {
        return item.XpProgressionFormulaMetadata().GetXpRequirementForLevel(level);
    }

    // Goes through the navigation bar as a player would, then runs two frames before the screen is
    // used.
    ProfileDisplayMetaScreen& OpenArmory() {
        MainUiManager::Instance()->HandleNavigationClick(NavigationButtonType::Armory);
        Frames(2);
        return At<ProfileDisplayMetaScreen>("Menu/Armory");
    }
    // Matches by address, so the item must be the catalogue's own object and not a copy of it.
    // Throws when the grid has no card for it.
    SurvivorProfile& CardOf(ProfileDisplayMetaScreen& screen, const BasePlayerProgressionMetadata& item) {
        for (const Ref<SurvivorProfile>& card : screen.DisplayedProfiles()) {
            if (card->Metadata() == &item) {
                return *card;
            }
        }
        throw std::invalid_argument(item.DisplayName());
    }
    // Calls the button's click handler directly, so no pointer position or frame is involved and
    // the effects can be checked on the next line.
    void Tap(std::string_view path) { At<Button>(path).OnPointerClick(PointerEvent{}); }
};

constexpr std::string_view Popup = "Menu/Armory/Popup";

TEST_F(ItemScreensTest, APopupShowsTheReloadRowOnlyForAWeaponWithAClip) {
    ProfileDisplayMetaScreen& armory = OpenArmory();
    struct Case {
        std::string_view weapon;
        bool reloads;
    };
    for (const Case& c : {Case{"Machete", false}, Case{"Rusty Nine", true}, Case{"Sledge", false}}) {
        SCOPED_TRACE(c.weapon);
        // Exactly the cards needed for level 2 are given, since the check on the Next column
        // depends on the upgrade being within reach.
        Own(Weapon(c.weapon), 1, CardsFor(Weapon(c.weapon), 1));
        armory.DisplayInfo(Weapon(c.weapon));
        EXPECT_TRUE(Shown(Popup));
        EXPECT_EQ(Shown(fmt::format("{}/Panel/Reload", Popup)), c.reloads);
        EXPECT_TRUE(Shown(fmt::format("{}/Panel/Damage/Next", Popup))) << "the cards suffice: the next level shows";
        EXPECT_NE(Text(fmt::format("{}/Panel/Damage/Current", Popup)), "0");
    }
}

TEST_F(ItemScreensTest, APopupInksTheRarityAndGlowsBehindARareWeaponOnlyOnce) {
    ProfileDisplayMetaScreen& armory = OpenArmory();
    const CreativeAccess& creative = CreativeAccess::Instance();
    struct Case {
        std::string_view weapon;
        RarityType rarity;
        std::size_t glows;
    };
    // The order matters because the popup is reused. A glow left over from the Rare weapon would
    // make the Epic count 2, and one left over from the Epic would make the Common count 1 instead
    // of 0.
    for (const Case& c : {Case{"Twin Bark", RarityType::Rare, 1}, Case{"Dragonbreath", RarityType::Epic, 1},
                          Case{"Rusty Nine", RarityType::Common, 0}}) {
        SCOPED_TRACE(c.weapon);
        armory.DisplayInfo(Weapon(c.weapon));
        Frames(1);
        EXPECT_EQ(At<Label>(fmt::format("{}/Panel/Rarity", Popup)).GetColor(), creative.RarityTextMaterial(c.rarity));
        EXPECT_EQ(main->Find(fmt::format("{}/Panel/Glow", Popup))->Children().size(), c.glows)
            << "the last item's glow goes when the next is shown";
    }
}

TEST_F(ItemScreensTest, TheUpgradeButtonFollowsOwnershipCardsAndTheLevelCap) {
    ProfileDisplayMetaScreen& armory = OpenArmory();
    const WeaponMetadata& gun = Weapon("Rusty Nine");
    const std::string button = fmt::format("{}/Panel/Upgrade", Popup);
    const std::string message = fmt::format("{}/Panel/NotReady", Popup);
    struct Case {
        int level;
        bool enoughCards;
        bool buttonShown, buttonPressable, messageShown;
        std::string messageText, price;
    };
    const std::string levelOnePrice = FormatNumber(gun.GetUpgradePriceCoins(1), "N0");
    // Unowned items show neither button nor message. At level 1 the cards decide which of the two
    // appears. Level 50 is the cap: the button stays visible but cannot be pressed, its price
    // reads 0, and the message shows beside it.
    for (const Case& c :
         {Case{0, true, false, false, false, "", ""}, Case{1, false, false, false, true, "Need more cards", ""},
          Case{1, true, true, true, false, "", levelOnePrice}, Case{50, true, true, false, true, "Max level!", "0"}}) {
        SCOPED_TRACE(fmt::format("level {}, enough cards {}", c.level, c.enoughCards));
        // Level 0 borrows the requirement of level 1, so the unowned case has cards as well and
        // only the missing ownership can hide the button.
        Own(gun, c.level, c.enoughCards ? CardsFor(gun, std::max(c.level, 1)) : 0);
        armory.DisplayInfo(gun);
        EXPECT_EQ(Shown(button), c.buttonShown);
        if (c.buttonShown) {
            EXPECT_EQ(At<Button>(button).Interactable(), c.buttonPressable);
        }
        EXPECT_EQ(Shown(message), c.messageShown);
        if (c.messageShown) {
            EXPECT_EQ(Text(message + "/Text"), c.messageText);
        }
        // An empty price means that the row does not check it, not that the label must be empty.
        if (!c.price.empty()) {
            EXPECT_EQ(Text(button + "/Price/Amount"), c.price);
        }
    }
}

TEST_F(ItemScreensTest, AnUpgradeRedrawsTheCardPlaysTheShowAndEarnsStarsWhenItCloses) {
    ProfileDisplayMetaScreen& armory = OpenArmory();
    const WeaponMetadata& gun = Weapon("Rusty Nine");
    const int price = gun.GetUpgradePriceCoins(1);
    Own(gun, 1, CardsFor(gun, 1));
    // Exactly the price is given, so the coins must end at 0 and any double charge or wrong price
    // would show.
    State().SetCoins(price);
    const int xpBefore = State().Xp().Xp;
    int upgrades = 0;
    // The listener runs inside the button press, between the redraw of the card and the start of
    // the show, which is the one moment when that order can be seen. The counter proves that it
    // ran, as its own checks would otherwise be skipped unnoticed.
    armory.Upgraded.Add([&](const BasePlayerProgressionMetadata& item) {
        ++upgrades;
        EXPECT_EQ(CardOf(armory, item).State()->Xp().Level, 2) << "the card shows the new level first";
        EXPECT_FALSE(LevelUpAnimation::Instance()->IsShowing()) << "and only then the show starts";
    });

    armory.DisplayInfo(gun);
    Tap(fmt::format("{}/Panel/Upgrade", Popup));
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(State().GetWeaponState(gun.Id()).Xp().Level, 2);
    EXPECT_EQ(State().Coins(), 0) << "the price is spent";
    // A Common item at level 2 earns 2 + 0 - 1 stars, at once in the record.
    EXPECT_EQ(State().Xp().Xp, xpBefore + 1);

    LevelUpAnimation& show = *LevelUpAnimation::Instance();
    ASSERT_TRUE(show.IsShowing());
    int finished = 0;
    show.FinishedUpgradeAnimation.Add([&] { ++finished; });
    // The first TryClose comes while the show is running, so it only speeds up time and the show
    // stays open. The frames that follow let it reach its end and bring the time scale back to 1.
    show.TryClose();
    EXPECT_FLOAT_EQ(GameTime().TimeScale(), LevelUpAnimation::FastForwardTimeScale) << "a tap mid-show hurries it";
    Frames(600);
    EXPECT_TRUE(show.IsDone());
    EXPECT_FLOAT_EQ(GameTime().TimeScale(), 1);
    show.TryClose();
    // The second call finds the show already closed and must not raise the finished event again,
    // hence the count of 1 below.
    show.TryClose();
    EXPECT_FALSE(show.IsShowing());
    EXPECT_EQ(finished, 1);
    // The record gained its star at the upgrade, but the top bar counts separately and rises only
    // when the star arrives. The value is therefore read after closing and before the frames in
    // which the star flies.
    const int shownBefore = TopBarUi::Instance()->DisplayedXp();
    Frames(300);
    EXPECT_EQ(TopBarUi::Instance()->DisplayedXp(), shownBefore + 1) << "the star flew to the top bar";
}

TEST_F(ItemScreensTest, AnUpgradeShortOfCoinsOffersThemAndShortOfCardsChangesNothing) {
    ProfileDisplayMetaScreen& armory = OpenArmory();
    const WeaponMetadata& gun = Weapon("Rusty Nine");
    Own(gun, 1, CardsFor(gun, 1));
    // One coin short, so the offer must be for 1 coin and not for the whole price.
    State().SetCoins(gun.GetUpgradePriceCoins(1) - 1);
    // Brings the gems down to 10, a known start for the check after the conversion: the one
    // missing coin costs one gem and leaves 9.
    State().RemoveGems(State().Gems() - 10, "test");
    armory.DisplayInfo(gun);
    ConvertController& convert = *ConvertController::Instance();
    At<ProfileInfoPopup>(Popup).OnClickedUpgrade();
    ASSERT_TRUE(convert.IsOpen());
    EXPECT_EQ(Text("Popups/Convert/Panel/Offer/Amount"), "1") << "exactly the missing coins";
    // Closing the offer is a refusal: level and coins must be as before, and no show may start.
    convert.Close();
    EXPECT_EQ(State().GetWeaponState(gun.Id()).Xp().Level, 1);
    EXPECT_EQ(State().Coins(), gun.GetUpgradePriceCoins(1) - 1);
    EXPECT_FALSE(LevelUpAnimation::Instance()->IsShowing());

    // Converted: the upgrade goes on by itself and spends every coin.
    At<ProfileInfoPopup>(Popup).OnClickedUpgrade();
    // The one coin bought brings the purse up to the exact price, and the pending upgrade then
    // takes it all, so 0 coins remain.
    convert.OnClickConvert();
    EXPECT_EQ(State().GetWeaponState(gun.Id()).Xp().Level, 2);
    EXPECT_EQ(State().Coins(), 0);
    EXPECT_EQ(State().Gems(), 9);
    EXPECT_TRUE(LevelUpAnimation::Instance()->IsShowing());

    Own(gun, 1, 0);
    // Far more coins than needed, so the missing cards alone can be what stops the upgrade.
    State().SetCoins(100000);
    At<ProfileInfoPopup>(Popup).OnClickedUpgrade();
    EXPECT_EQ(State().GetWeaponState(gun.Id()).Xp().Level, 1);
    EXPECT_EQ(log.TakeWarnings().size(), 1u) << "a press without the cards is a warning, not an upgrade";
}

TEST_F(ItemScreensTest, TheLevelUpShowCountsAMeleeWeaponWithoutAReloadRow) {
    const WeaponMetadata& blade = Weapon("Machete");
    Own(blade, 2, 0);
    LevelUpAnimation& show = *LevelUpAnimation::Instance();
    // Display is given no levels: it takes the record's current level 2 as the result and counts
    // up from the level below. The record must therefore already hold the new level when the show
    // starts.
    show.Display(blade);
    EXPECT_FALSE(Shown("Popups/LevelUp/Stats/Reload"));
    EXPECT_EQ(Text("Popups/LevelUp/Level"), "Level 2");
    EXPECT_EQ(Text("Popups/LevelUp/Card/Window/Level"), "Lv 1") << "the card shows the level before";
    // Copied before any frame runs, because the label's text changes as the show counts.
    const std::string before = Text("Popups/LevelUp/Stats/Damage/Current");
    Frames(600);
    EXPECT_TRUE(show.IsDone());
    EXPECT_NE(Text("Popups/LevelUp/Stats/Damage/Current"), before) << "damage counted to its new value";
    EXPECT_EQ(State().GetWeaponState(blade.Id()).Xp().Xp, 0) << "the drain runs on a copy, not the record";
}

TEST_F(ItemScreensTest, AShowHurriedThroughLongFramesStillEndsAndCloses) {
    // A slow machine, a player tapping all through: each frame carries the hurried clip past several of
    // its marks at once, and the show must still count every stat and come to its end.
    const WeaponMetadata& gun = Weapon("Rusty Nine");
    // With the record at level 3 the show counts from level 2 to level 3, so the final texts are
    // compared with the stats of level 3.
    Own(gun, 3, 0);
    LevelUpAnimation& show = *LevelUpAnimation::Instance();
    show.Display(gun);
    constexpr float SlowFrame = 0.1f;
    // The loop tests IsDone before each tap, so it stops without tapping a finished show. Such a
    // tap would close it, and the separate check of closing below would then prove nothing.
    for (int frame = 0; frame < 100 && !show.IsDone(); ++frame) {
        show.TryClose();
        Frames(1, SlowFrame);
    }
    ASSERT_TRUE(show.IsDone()) << "the show waited on a mark the clip had already passed";
    const ItemStatLine after = ItemStats::AtLevel(gun, 3);
    EXPECT_EQ(Text("Popups/LevelUp/Stats/Damage/Current"), ItemStats::FormatDamage(after.damage));
    // Reading the reload time without a check relies on this weapon having a clip; a melee weapon
    // in its place would have no value here.
    EXPECT_EQ(Text("Popups/LevelUp/Stats/Reload/Current"), ItemStats::FormatReload(*after.reloadTime));
    show.TryClose();
    EXPECT_FALSE(show.IsShowing()) << "a tap after the end lets the menus back";
    EXPECT_FLOAT_EQ(GameTime().TimeScale(), 1);
}

TEST_F(ItemScreensTest, TheBackKeyWaitsForTheLevelUpShow) {
    ProfileDisplayMetaScreen& armory = OpenArmory();
    Own(Weapon("Machete"), 2, 0);
    // No frame runs after this, so the show is still at its start when the back key is pressed.
    LevelUpAnimation::Instance()->Display(Weapon("Machete"));
    MainUiManager::Instance()->OnAndroidBackButtonClicked();
    EXPECT_TRUE(armory.GetSceneObject().ActiveSelf()) << "the tab stays under the show";
}

TEST_F(ItemScreensTest, TheGridPutsOwnedItemsFirstByRarityThenFindableThenLater) {
    State().CurrentWorld = 1;
    // Clears ownership of every weapon first, so that the two set below are the only owned ones
    // and must take the first two places.
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        Own(*weapon, 0, 0);
    }
    Own(Weapon("Barn Door"), 3, 0);
    Own(Weapon("Machete"), 1, 0);
    std::vector<const BasePlayerProgressionMetadata*> items;
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        items.push_back(weapon);
    }
    // The ordering is called directly on the catalogue's list, so this test needs neither the
    // armory open nor any card drawn.
    const auto ordered = ProfileDisplayMetaScreen::Ordered(items);
    ASSERT_EQ(ordered.size(), items.size());
    EXPECT_EQ(ordered[0]->DisplayName(), "Machete") << "owned Common before owned Rare";
    EXPECT_EQ(ordered[1]->DisplayName(), "Barn Door");
    const GameWorldsMetadata& worlds = GameWorldsMetadata::Instance();
    int lastWorld = 0;
    bool reachedLater = false;
    // Starts at 2, after the owned pair. With the current world at 1, unlock worlds 1, 1, 2, 3
    // pass; 1, 2, 1 fails because a findable item follows a later one, and 1, 3, 2 fails because
    // the later worlds run backwards.
    for (std::size_t at = 2; at < ordered.size(); ++at) {
        const int world = worlds.GetItemUnlockWorldIndex(ordered[at]->Id());
        const bool later = world > State().CurrentWorld;
        EXPECT_FALSE(reachedLater && !later) << ordered[at]->DisplayName() << " is findable but after a later one";
        reachedLater = reachedLater || later;
        if (later) {
            EXPECT_GE(world, lastWorld) << "later worlds come in their order";
            lastWorld = world;
        }
    }
}

TEST_F(ItemScreensTest, ACardShowsItsProgressAndItsLock) {
    ProfileDisplayMetaScreen& armory = OpenArmory();
    const WeaponMetadata& gun = Weapon("Rusty Nine");
    const int needed = CardsFor(gun, 1);
    // One card short is the closest count that must not yet be marked ready; the exact number, set
    // further down, must be.
    Own(gun, 1, needed - 1);
    SurvivorProfile& card = CardOf(armory, gun);
    card.Refresh();
    SceneObject& object = card.GetSceneObject();
    EXPECT_EQ(object.Find("Progress/Count")->GetComponent<Label>()->Text(), fmt::format("{}/{}", needed - 1, needed));
    EXPECT_FALSE(object.Find("Progress/Ready")->ActiveSelf());
    Own(gun, 1, needed);
    card.Refresh();
    EXPECT_TRUE(object.Find("Progress/Ready")->ActiveSelf());

    // An item of a world not yet reached shows its lock and that world; once there, it is only missing.
    const WeaponMetadata& later = Weapon("Barn Door");
    const int world = GameWorldsMetadata::Instance().GetItemUnlockWorldIndex(later.Id());
    Own(later, 0, 0);
    // One world before the unlock is the last one in which the lock may show. Moving on to the
    // unlock world itself must lift it, so the boundary is tested from both sides.
    State().CurrentWorld = world - 1;
    SurvivorProfile& locked = CardOf(armory, later);
    locked.Refresh();
    EXPECT_TRUE(locked.GetSceneObject().Find("Locked")->ActiveSelf());
    EXPECT_EQ(locked.GetSceneObject().Find("Locked/Text")->GetComponent<Label>()->Text(),
              fmt::format("World {}", world));
    State().CurrentWorld = world;
    // The card does not follow the change of world by itself here; Refresh makes it read the
    // record again.
    locked.Refresh();
    EXPECT_FALSE(locked.GetSceneObject().Find("Locked")->ActiveSelf());
    EXPECT_TRUE(locked.GetSceneObject().Find("Missing")->ActiveSelf());
}

TEST_F(ItemScreensTest, ARestingSurvivorShowsItsRechargeOnlyWhereTheCardAsksForIt) {
    const SurvivorMetadata* medic = MetadataController::Survivors().front();
    Own(*medic, 1, 0);
    // Uses up energy as a mission would, which puts an owned survivor into the resting state that
    // the two cards treat differently.
    State().GetSurvivorState(medic->Id()).RemoveEnergyForMissionUse();
    MainUiManager::Instance()->HandleNavigationClick(NavigationButtonType::Barracks);
    Frames(2);
    auto& barracks = At<ProfileDisplayMetaScreen>("Menu/Barracks");
    EXPECT_FALSE(CardOf(barracks, *medic).GetSceneObject().Find("NotReady")->ActiveSelf()) << "the grid's card";
    barracks.DisplayInfo(*medic);
    Frames(2);
    EXPECT_TRUE(Shown("Menu/Barracks/Popup/Panel/Card/NotReady")) << "the popup's card";
    EXPECT_EQ(Text("Menu/Barracks/Popup/Panel/Skill/Name"), medic->AbilityName());
}

TEST(PlayerMetaXpControllerTest, StarsAreTheLevelPlusTheRarityBaseLessOne) {
    // The bases are handed to the function, so the expected stars do not depend on the game's own
    // tuning.
    const std::map<RarityType, int> base = {
        {RarityType::Common, 0}, {RarityType::Rare, 3}, {RarityType::Epic, 6}, {RarityType::Legendary, 10}};
    struct Case {
        MetaProgressionItemType type;
        RarityType rarity;
        int level, stars;
    };
    // A Rare weapon at level 2 earns 3 + 2 - 1 = 4 stars and a Legendary one at level 5 earns 10 +
    // 5 - 1 = 14. The survivor row goes beyond that sum: Common at level 3 would give a weapon 0 +
    // 3 - 1 = 2, but the survivor is expected to earn 8, six more.
    for (const Case& c : {Case{MetaProgressionItemType::Weapon, RarityType::Rare, 2, 4},
                          Case{MetaProgressionItemType::Weapon, RarityType::Common, 2, 1},
                          Case{MetaProgressionItemType::Weapon, RarityType::Common, 10, 9},
                          Case{MetaProgressionItemType::Weapon, RarityType::Legendary, 5, 14},
                          Case{MetaProgressionItemType::Survivor, RarityType::Common, 3, 8}}) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        EXPECT_EQ(PlayerMetaXpController::StarsFor(c.type, c.rarity, c.level, base), c.stars);
    }
}

}  // namespace
}  // namespace rotfang
