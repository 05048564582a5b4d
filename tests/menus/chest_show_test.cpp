#include "app/game_content.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/core/frame_events.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/items/survivor_profile.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/store/store_controller.hpp"
#include "tests/menus/menu_scene_fixture.hpp"
#include "tests/support/first_time_work.hpp"
#include "toolkit/scenes/scene_util.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace rotfang {
namespace {

/// The main menus, where chests are opened from the store.
class ChestShowTest : public test::MenuSceneTest {
protected:
    /// Runs frames until the show waits for a tap.
    void Settle(int most = 600) {
        ChestOpenAnimator* show = ChestOpenAnimator::Instance();
        for (int i = 0; i < most && show != nullptr && (show->IsBusy() || show->IsLeaving()); ++i) {
            Frames(1);
            show = ChestOpenAnimator::UnsafeInstance();
        }
    }
    ChestStoreItem& Row(std::string_view name) {
        return *main->Find(fmt::format("Menu/Store/Panel/List/Content/{}", name))->GetComponent<ChestStoreItem>();
    }
    static float Scale() { return GameTime().TimeScale(); }
};

TEST_F(ChestShowTest, GainsComeOutCoinsGemsThenWeaponsBeforeSurvivorsByRarity) {
    std::vector<BasePlayerProgressionMetadata*> weapons(MetadataController::Weapons().begin(),
                                                        MetadataController::Weapons().end());
    std::vector<BasePlayerProgressionMetadata*> survivors(MetadataController::Survivors().begin(),
                                                          MetadataController::Survivors().end());
    const auto ofRarity = [](const std::vector<BasePlayerProgressionMetadata*>& items, RarityType rarity, int skip) {
        for (BasePlayerProgressionMetadata* item : items) {
            if (item->Rarity() == rarity && skip-- == 0) {
                return item;
            }
        }
        return static_cast<BasePlayerProgressionMetadata*>(nullptr);
    };
    BasePlayerProgressionMetadata* survivor = survivors.front();
    BasePlayerProgressionMetadata* rare = ofRarity(weapons, RarityType::Rare, 0);
    BasePlayerProgressionMetadata* common = ofRarity(weapons, RarityType::Common, 0);
    BasePlayerProgressionMetadata* common2 = ofRarity(weapons, RarityType::Common, 1);
    ASSERT_TRUE(rare && common && common2);

    ChestOpenResult result{.Type = RarityType::Rare,
                           .GainedCards = {{survivor, 2}, {rare, 3}, {common2, 4}, {common, 5}},
                           .Coins = 0,
                           .Gems = 7};
    const std::vector<DisplayItem> gains = ChestOpenAnimator::OrderGains(result);
    ASSERT_EQ(gains.size(), 5u) << "no coins, no coin card";
    EXPECT_EQ(gains[0].Type, DisplayType::Gems);
    EXPECT_EQ(gains[1].Metadata, common2) << "two of one kind and rarity keep the chest's order";
    EXPECT_EQ(gains[2].Metadata, common);
    EXPECT_EQ(gains[3].Metadata, rare);
    EXPECT_EQ(gains[4].Metadata, survivor);
    EXPECT_EQ(gains[4].Amount, 2);
}

TEST_F(ChestShowTest, AChestFromTheStorePlaysItsShowAndTheLastTapLeavesOnce) {
    State().AddChest(RarityType::Common, 1);
    ChestStoreItem& row = Row("CommonChest");
    Frames(1);
    const int coinsBefore = State().Coins();
    main->Find("Menu/Store")->SetActive(true);
    Frames(1);
    row.OnClickedOpen();
    EXPECT_EQ(State().GetChestAmount(RarityType::Common), 0);
    EXPECT_GT(State().Coins(), coinsBefore) << "the chest is credited before its show";
    Frames(3);
    ASSERT_TRUE(SceneUtil::IsSceneLoaded(SceneIndices::OpenChest));
    ChestOpenAnimator& show = *ChestOpenAnimator::Instance();
    EXPECT_FALSE(main->Find("Menu")->ActiveSelf()) << "the menus hide under the show";
    EXPECT_TRUE(show.IsClosed());
    MainUiManager::Instance()->OnAndroidBackButtonClicked();
    EXPECT_TRUE(main->Find("Menu/Store")->ActiveSelf()) << "the back key does nothing under the show";
    const size_t cards = show.CardsLeft();
    ASSERT_GE(cards, 2u);
    for (int i = 0; i < 10 && show.IsCovered(); ++i) {
        Frames(1);
    }

    // The first card comes out with the lid; a tap while it flies runs the clock fast, its end slows it.
    Tap();
    EXPECT_FALSE(show.IsClosed());
    Frames(50);
    EXPECT_EQ(show.CardsLeft(), cards - 1);
    Tap();
    EXPECT_FLOAT_EQ(Scale(), ChestOpenAnimator::FastForwardTimeScale);
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 1);

    // Each item comes out on the shared item card, counted up on its own copy to what the record holds.
    const SurvivorProfile& card = *show.GetSceneObject().GetComponentInChildren<SurvivorProfile>(true);
    int items = 0;
    for (size_t tries = 0; show.CardsLeft() > 0 && tries < cards; ++tries) {
        Tap();
        Settle();
        if (const BasePlayerProgressionMetadata* item = card.Metadata()) {
            ++items;
            const ItemKind kind =
                item->Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
            const BasePlayerProgressionState& stored = State().GetProgressableItemState(kind, item->Id());
            ASSERT_NE(card.State(), nullptr);
            EXPECT_NE(card.State(), &stored);
            EXPECT_EQ(card.State()->Xp().Xp, stored.Xp().Xp) << item->DisplayName();
        }
    }
    EXPECT_GT(items, 0);
    ASSERT_EQ(show.CardsLeft(), 0u);
    Tap();
    EXPECT_TRUE(show.IsShowingSummary());
    EXPECT_TRUE(show.IsBusy());
    const SceneObject* hint = show.GetSceneObject().Find("Continue");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->ActiveSelf()) << "no prompt to go on while the summary is still coming";
    Tap();
    EXPECT_TRUE(show.IsShowingSummary()) << "a tap while the summary comes only fast-forwards";
    EXPECT_FALSE(show.IsLeaving());
    Settle();
    EXPECT_TRUE(hint->ActiveSelf()) << "the summary says that a tap goes back";

    Tap();
    Tap();
    EXPECT_FLOAT_EQ(Scale(), 1) << "a fast-forwarded show leaves the menus at normal speed";
    Frames(60);
    EXPECT_FALSE(SceneUtil::IsSceneLoaded(SceneIndices::OpenChest));
    EXPECT_FALSE(ChestOpenAnimator::IsShowing());
    EXPECT_TRUE(main->Find("Menu")->ActiveSelf());
}

// The chest's first drawing may take a software renderer hundreds of milliseconds: the frame before it and
// that frame must both show the show's own cover, so that the tap is answered at once and nothing freezes.
TEST_F(ChestShowTest, TheChestIsFirstDrawnUnderTheShowsCoverWhichTakesNoTapAndThenLifts) {
    State().AddChest(RarityType::Common, 1);
    main->Find("Menu/Store")->SetActive(true);
    Frames(1);
    Row("CommonChest").OnClickedOpen();
    Scene* chest = nullptr;
    for (int i = 0; i < 5 && chest == nullptr; ++i) {
        Frames(1);
        chest = Scenes().SceneByBuildIndex(SceneIndices::OpenChest);
    }
    ASSERT_NE(chest, nullptr);
    SceneObject* shownCover = chest->Find("Cover");
    ASSERT_TRUE(shownCover != nullptr && shownCover->GetComponent<CanvasGroup>() != nullptr) << "the show has a cover";
    SceneObject& coverObject = *shownCover;
    const CanvasGroup& cover = *coverObject.GetComponent<CanvasGroup>();
    const auto covered = [&] { return coverObject.ActiveInHierarchy() && cover.Alpha() == 1; };
    // Every camera draws every scene and every light lights them: any of the show's that is on draws.
    const auto drawing = [chest] {
        const auto on = [](const auto& found) {
            return std::ranges::count_if(found,
                                         [](const Component* c) { return c->GetSceneObject().ActiveInHierarchy(); });
        };
        return on(chest->FindAll<Camera>()) + on(chest->FindAll<Light>()) + on(chest->FindAll<MeshRenderer>());
    };

    // Each frame's end shows what it drew, but for what the show turns on, after a frame's drawing.
    int frames = 0;
    for (; frames < 5 && drawing() == 0; ++frames) {
        EXPECT_TRUE(covered()) << "frame " << frames;
        Frames(1);
    }
    ASSERT_GT(drawing(), 3) << "the camera, the lights and the chest";
    EXPECT_GE(frames, 1) << "the cover is drawn alone before the chest";
    EXPECT_TRUE(covered());
    ChestOpenAnimator& show = *ChestOpenAnimator::Instance();
    Input::Current().PushPointer(PointerPhase::Down, {270, 480});
    Frames(1);
    EXPECT_TRUE(covered()) << "the chest's first frame is drawn under the cover";
    Input::Current().PushPointer(PointerPhase::Up, {270, 480});
    Frames(1);
    EXPECT_TRUE(show.IsClosed()) << "a tap under the cover opens nothing";

    float alpha = cover.Alpha();
    for (int i = 0; i < 60 && coverObject.ActiveInHierarchy(); ++i) {
        Frames(1);
        EXPECT_LE(cover.Alpha(), alpha);
        alpha = cover.Alpha();
    }
    EXPECT_FALSE(coverObject.ActiveInHierarchy()) << "the cover lifts";
    Tap();
    EXPECT_FALSE(show.IsClosed());
}

TEST_F(ChestShowTest, AShowReadsNoAssetOrPictureOnceItsCoverHasLifted) {
    // The frames where a chest show is up and its cover gone.
    FirstTimeWork& reads = App().AddSystem<FirstTimeWork>([] {
        const ChestOpenAnimator* show = ChestOpenAnimator::UnsafeInstance();
        return show != nullptr && !show->IsCovered();
    });
    // An epic chest brings coins, gems, weapons and survivors; the show is played through to the menus.
    State().AddChest(RarityType::Epic, 1);
    main->Find("Menu/Store")->SetActive(true);
    Frames(1);
    Row("EpicChest").OnClickedOpen();
    Frames(3);
    ASSERT_TRUE(ChestOpenAnimator::IsShowing());
    for (int i = 0; i < 200 && ChestOpenAnimator::IsShowing(); ++i) {
        Settle();
        Tap();
    }
    ASSERT_FALSE(ChestOpenAnimator::IsShowing());
    EXPECT_EQ(reads.read, "");
}

TEST_F(ChestShowTest, AChestRowShowsOneButtonAndFollowsTheRecord) {
    ChestStoreItem& row = Row("RareChest");
    const auto shownButtons = [&] {
        return std::pair(Shown("Menu/Store/Panel/List/Content/RareChest/Open"),
                         Shown("Menu/Store/Panel/List/Content/RareChest/Buy"));
    };
    main->Find("Menu/Store")->SetActive(true);
    Frames(1);
    EXPECT_EQ(shownButtons(), std::pair(false, true));

    // A chest that arrives while the store is open (the daily bonus, a purchase) shows at once.
    State().AddChest(RarityType::Rare, 2);
    EXPECT_EQ(shownButtons(), std::pair(true, false));
    EXPECT_EQ(At<Label>("Menu/Store/Panel/List/Content/RareChest/Open/Count").Text(), "x2");

    // Spent elsewhere while hidden, the row is right again when the store shows.
    main->Find("Menu/Store")->SetActive(false);
    ASSERT_TRUE(State().TryOpenChest(RarityType::Rare));
    ASSERT_TRUE(State().TryOpenChest(RarityType::Rare));
    main->Find("Menu/Store")->SetActive(true);
    EXPECT_EQ(shownButtons(), std::pair(false, true));

    // With none stored, opening plays nothing.
    row.OnClickedOpen();
    Frames(3);
    EXPECT_FALSE(ChestOpenAnimator::IsShowing());
    EXPECT_FALSE(SceneUtil::IsSceneLoaded(SceneIndices::OpenChest));
}

// The store is the only place a chest is opened: a rarity without its row would pile up in the record
// (the bosses and the finished campaign give Legendary chests).
TEST_F(ChestShowTest, EveryRarityOfChestHasARowThatOpensIt) {
    main->Find("Menu/Store")->SetActive(true);
    Frames(1);
    for (const RarityType rarity : AllRarities) {
        SCOPED_TRACE(static_cast<int>(rarity));
        ChestStoreItem* row = nullptr;
        for (const auto& child : main->Find("Menu/Store/Panel/List/Content")->Children()) {
            ChestStoreItem* item = child->GetComponent<ChestStoreItem>();
            if (item != nullptr && item->Type() == rarity) {
                ASSERT_EQ(row, nullptr) << "two rows sell one rarity";
                row = item;
            }
        }
        ASSERT_NE(row, nullptr);
        State().AddChest(rarity, 1);
        row->OnClickedOpen();
        EXPECT_EQ(State().GetChestAmount(rarity), 0);
        Frames(3);
        ASSERT_TRUE(ChestOpenAnimator::IsShowing());
        for (int i = 0; i < 200 && ChestOpenAnimator::IsShowing(); ++i) {
            Settle();
            Tap();
            Frames(1);
        }
        ASSERT_FALSE(ChestOpenAnimator::IsShowing());
    }
}

}  // namespace
}  // namespace rotfang
