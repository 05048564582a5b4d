/*
 * Drives the store, the gem conversion, the daily bonus and the daily missions inside the built
 * menu scene, and checks both the player's record and what the menus show. A test sets the record,
 * opens a screen or asks for an offer, clicks, steps frames and then reads balances, labels and
 * active objects. Offers answer through promises, which are read once they are resolved. The
 * analytics tests add the reporting services on top of the same menus and read their files back,
 * while the store row checks need no menu and put written content files through the content check.
 */
#include "data/economy/chest_meta_controller.hpp"
#include "data/economy/daily_bonus_controller.hpp"
#include "data/quests/base_quest.hpp"
#include "data/quests/player_quests_state.hpp"
#include "data/quests/quest_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/content/yaml_reader.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/daily/daily_bonus_screen.hpp"
#include "menus/daily/daily_missions.hpp"
#include "menus/flying_resources.hpp"
#include "menus/store/convert_controller.hpp"
#include "menus/store/store_controller.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "services/platform_services.hpp"
#include "services/purchases/game_iap_controller.hpp"
#include "tests/menus/menu_scene_fixture.hpp"
#include "tests/support/content_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/scenes/scene_util.hpp"

#include <gmock/gmock.h>

#include <fstream>

namespace rotfang {
namespace {

class StoreAndDailyTest : public test::MenuSceneTest {
protected:
    ItemPurchase& Pack(std::string_view name) {
        return At<ItemPurchase>(fmt::format("Menu/Store/Panel/List/Content/{}", name));
    }
    // Empties the balance before adding, so the result is exactly the given number whatever the
    // record held. Later checks rely on this for sums such as 20 - 12 = 8.
    void SetGems(int gems) {
        State().RemoveGems(State().Gems(), "test");
        State().AddGems(gems, "test");
    }
    ConvertController& Convert() { return *ConvertController::Instance(); }
    /// The icons flying now; the effect's hidden template for them does not count.
    int InFlight() {
        // Looks at the direct children of Menu/Flying and counts those that are both active and
        // carry the particle component, so an icon that has been switched off no longer counts.
        int shown = 0;
        for (const auto& child : main->Find("Menu/Flying")->Children()) {
            shown += child->ActiveSelf() && child->GetComponent<FlyingResourceParticle>() != nullptr ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(StoreAndDailyTest, GemPurchasesCheckTheBalanceCreditAndAreAnnounced) {
    StoreController& store = *StoreController::Instance();
    store.Open();
    Frames(1);
    // Collects what the store announces, in order, for the comparison at the end of the test.
    std::vector<std::pair<ResourceType, int>> announced;
    StoreController::ConvertedGemsToResource().Add(
        [&](ResourceType type, int amount) { announced.emplace_back(type, amount); });

    // Energy above the usual maximum; too few gems show the hint and change nothing.
    SetGems(40);
    // The pack takes all 40 gems and adds 30 energy, 30 + 30 = 60. That leaves no gems, which is
    // why the coin pack tried next has to be refused.
    State().SetEnergy(30);
    EXPECT_TRUE(store.PremiumPurchase(Pack("EnergyLarge")));
    EXPECT_EQ(State().Energy(), 60);
    EXPECT_EQ(State().Gems(), 0);
    const int coins = State().Coins();
    EXPECT_FALSE(store.PremiumPurchase(Pack("CoinsSmall")));
    EXPECT_EQ(State().Coins(), coins);
    EXPECT_TRUE(store.IsHintShown());

    // The hint rises, waits and goes.
    Frames(150);
    EXPECT_FALSE(store.IsHintShown());

    // Exactly the price: the chest is bought and opens at once, and no chest stays in the row.
    SetGems(60);
    // No chest can hold -1 gems, so the balance check below fails if the opening is not announced.
    // The chest's gems have to be captured because the chest pays them into the same balance that
    // its price came from.
    int chestGems = -1;
    ChestMetaController::ChestOpened().Add([&](const ChestOpenResult& opened) { chestGems = opened.Gems; });
    EXPECT_TRUE(store.ChestPremiumPurchase(RarityType::Common, 60));
    EXPECT_EQ(State().Gems(), chestGems) << "all 60 gems paid, and only the chest's own gems are left";
    EXPECT_EQ(State().GetChestAmount(RarityType::Common), 0);
    EXPECT_TRUE(ChestOpenAnimator::IsShowing());
    Frames(3);
    ASSERT_TRUE(SceneUtil::IsSceneLoaded(SceneIndices::OpenChest));

    // The refused coins leave no entry. The energy is announced by its amount, 30, and the chest
    // as one piece.
    EXPECT_EQ(announced,
              (std::vector<std::pair<ResourceType, int>>{{ResourceType::Energy, 30}, {ResourceType::Chest, 1}}));
}

TEST_F(StoreAndDailyTest, ConversionPricesTheShortfallAndAnswersEveryOffer) {
    struct Case {
        int amount;
        float unitsPerGem;
        int gems;
    };
    // A part of a gem is not rounded up: 250 at 100 to the gem is 2.5 and costs 2. The price still
    // doesn't fall to nothing: 1 at 10 is 0.1 and costs 1, and 99 at 100 is 0.99 and costs 1 too.
    for (const Case& c : {Case{250, 100, 2}, Case{1, 0.5f, 2}, Case{1, 10, 1}, Case{99, 100, 1}}) {
        EXPECT_EQ(ConvertController::GemsPrice(c.amount, c.unitsPerGem), c.gems) << c.amount << " at " << c.unitsPerGem;
    }

    // Closing the offer answers no, so the asking screen doesn't wait for ever.
    Promise<bool> closed = Convert().OpenConvert(ResourceType::Coins, 250);
    EXPECT_TRUE(Convert().IsOpen());
    EXPECT_EQ(Convert().Price(), 2);
    Convert().Close();
    ASSERT_TRUE(closed.IsResolved());
    EXPECT_FALSE(closed.Get());

    // What can't be converted is answered at once; a newer offer answers the older.
    Promise<bool> gems = Convert().OpenConvert(ResourceType::Gems, 5);
    // IsResolved stands first, so && keeps Get from being called on a promise that has no answer
    // yet.
    EXPECT_TRUE(gems.IsResolved() && !gems.Get());
    EXPECT_FALSE(Convert().IsOpen());
    Promise<bool> older = Convert().OpenConvert(ResourceType::Energy, 5);
    Promise<bool> newer = Convert().OpenConvert(ResourceType::Energy, 3);
    EXPECT_TRUE(older.IsResolved() && !older.Get());

    // Short of gems: the store opens and the answer is no.
    SetGems(1);
    Convert().OnClickConvert();
    EXPECT_TRUE(newer.IsResolved() && !newer.Get());
    EXPECT_TRUE(Shown("Menu/Store"));

    SetGems(10);
    // Read just before the purchase, so the check holds whatever energy the record has by now. The
    // price shows in the gems: 10 - 6 = 4.
    const int energy = State().Energy();
    Promise<bool> paid = Convert().OpenConvert(ResourceType::Energy, 3);
    Convert().OnClickConvert();
    EXPECT_TRUE(paid.IsResolved() && paid.Get());
    EXPECT_EQ(State().Energy(), energy + 3);
    EXPECT_EQ(State().Gems(), 4);
    EXPECT_FALSE(Convert().IsOpen());
}

// Nothing in the menus opens this popup yet; it is built here as a menu would place it.
TEST_F(StoreAndDailyTest, ThePremiumConfirmationPaysItsPriceAndCreditsWithoutAnnouncingIt) {
    // Builds the popup into the running menu scene with the content system's own types and assets.
    // The object is written as inactive, so Instance has to find it while it is hidden, and Open
    // has to be what shows it.
    ObjectBuilder builder(ContentSystem::Current().Types(), &ContentSystem::Current().Assets());
    builder.BuildInto(*main, ParseYaml(R"(
Premium:
  active: false
  components:
    RectTransform: {}
    PremiumPurchaseConfirmPopup: {confirmButton: Confirm, exitButton: Exit, gemsText: Price, gemsPrice: 12}
  children:
    Confirm: {components: {RectTransform: {}, Image: {}, Button: {}}}
    Exit: {components: {RectTransform: {}, Image: {}, Button: {}}}
    Price: {components: {RectTransform: {}, Label: {}}}
)",
                                       "premium.yaml"));
    builder.Finish();
    PremiumPurchaseConfirmPopup& popup = *PremiumPurchaseConfirmPopup::Instance();
    EXPECT_FALSE(Shown("Premium"));
    int announced = 0;
    ConvertController::ConvertedGemsToResource().Add([&announced](ResourceType, int) { ++announced; });

    // The written price is 12: 20 gems leave 8, and the 11 set further down fall short by one.
    SetGems(20);
    const int coins = State().Coins();
    Promise<bool> bought = popup.Open(ResourceType::Coins, 500, RarityType::Rare);
    EXPECT_TRUE(Shown("Premium"));
    EXPECT_EQ(At<Label>("Premium/Price").Text(), "12");
    At<Button>("Premium/Confirm").Click();
    ASSERT_TRUE(bought.IsResolved());
    EXPECT_TRUE(bought.Get());
    EXPECT_EQ(State().Coins(), coins + 500);
    EXPECT_EQ(State().Gems(), 8);
    EXPECT_FALSE(Shown("Premium"));
    EXPECT_EQ(announced, 0) << "unlike a conversion, the crediting tells nobody";

    // Short of gems: nothing is paid or credited, the answer is no and the store opens.
    SetGems(11);
    const int energy = State().Energy();
    Promise<bool> refused = popup.Open(ResourceType::Energy, 10, RarityType::Common);
    At<Button>("Premium/Confirm").Click();
    ASSERT_TRUE(refused.IsResolved());
    EXPECT_FALSE(refused.Get());
    EXPECT_EQ(State().Energy(), energy);
    EXPECT_EQ(State().Gems(), 11);
    EXPECT_TRUE(Shown("Menu/Store"));

    // Leaving answers no.
    Promise<bool> left = popup.Open(ResourceType::Coins, 5, RarityType::Common);
    At<Button>("Premium/Exit").Click();
    EXPECT_TRUE(left.IsResolved() && !left.Get());
    EXPECT_FALSE(Shown("Premium"));
}

TEST_F(StoreAndDailyTest, ABoughtPackIsCreditedAndFliesFromItsButton) {
    // The sandbox sells the products of the real store catalogue, so the pack's Buy button asks it
    // for a product it knows. It is a local object, and the controller is told to stop listening
    // before it goes out of scope.
    SandboxPurchaseStore sandbox(ContentSystem::Current().Load<StoreCatalogue>(StoreCatalogue::AssetPath).Products());
    GameIAPController::Listen(sandbox);
    StoreController::Instance()->Open();
    Frames(1);
    const int gems = State().Gems();
    // The click leaves an order pending and credits nothing by itself. The gems arrive with
    // Approve, and the icons are looked for a frame later.
    At<Button>("Menu/Store/Panel/List/Content/GemsSmall/Buy").Click();
    ASSERT_NE(sandbox.Pending(), nullptr) << "the sandbox asks before it sells";
    sandbox.Approve();
    EXPECT_EQ(State().Gems(), gems + 100);
    Frames(1);
    EXPECT_GT(InFlight(), 0) << "gems fly from the pack to the top bar";
    GameIAPController::StopListening(sandbox);
}

TEST_F(StoreAndDailyTest, TheDailyBonusClaimsCountsDownAndStartsAgainAfterTheSeventhDay) {
    DailyBonusScreen& screen = *DailyBonusScreen::Instance();
    screen.Open();
    Frames(1);
    EXPECT_TRUE(Shown("Popups/DailyBonus/Panel/Claim"));
    EXPECT_FALSE(Shown("Popups/DailyBonus/Panel/Close"));

    screen.OnClickedClaim();
    EXPECT_EQ(State().GetChestAmount(RarityType::Common), 1);
    // The close button appears once the day has been marked. Waiting for it frame by frame stops
    // at the first frame that shows it, and the limit of 300 frames keeps a mark that doesn't
    // finish from hanging the test.
    for (int i = 0; i < 300 && !Shown("Popups/DailyBonus/Panel/Close"); ++i) {
        Frames(1);
    }
    EXPECT_TRUE(screen.Days()[0]->IsClaimedShown());
    EXPECT_TRUE(Shown("Popups/DailyBonus/Panel/Close")) << "once the day is marked, the countdown runs";
    EXPECT_FALSE(Shown("Popups/DailyBonus/Panel/Claim"));
    EXPECT_EQ(At<Label>("Popups/DailyBonus/Panel/Timer").Text(), "NEXT BONUS IN: 23:59:59");
    // 62 frames are a little more than a second, enough for the countdown to drop by one and too
    // few for it to drop by two.
    Frames(62);
    EXPECT_EQ(At<Label>("Popups/DailyBonus/Panel/Timer").Text(), "NEXT BONUS IN: 23:59:58");

    // A claim refused (taken elsewhere since) leaves a button to press.
    clock.Advance(24 * 3600);
    screen.Refresh();
    // Claims day 2 through the controller, behind the screen's back, so the screen still offers a
    // claim that is already taken. The press that follows is refused and logs the error expected
    // below.
    ASSERT_TRUE(DailyBonusController::TryClaimDailyBonus());
    screen.OnClickedClaim();
    Frames(2);
    log.ExpectError("didn't pass the time");
    EXPECT_TRUE(Shown("Popups/DailyBonus/Panel/Close"));

    // Days 3 to 7, then all seven marks fade and day 1 is next again.
    for (int day = 3; day <= 7; ++day) {
        clock.Advance(24 * 3600);
        screen.Refresh();
        screen.OnClickedClaim();
        Frames(200);
    }
    Frames(200);
    // The record counts the next day from 0, so after the seventh claim it is back at 0, where it
    // stood before the first.
    EXPECT_EQ(State().NextBonusClaim(), 0);
    for (const Ref<DailyBonusItem>& day : screen.Days()) {
        EXPECT_FALSE(day->IsClaimedShown());
    }
}

TEST_F(StoreAndDailyTest, AClaimedDayFliesItsRewardsFromWhereItStands) {
    DailyBonusScreen& screen = *DailyBonusScreen::Instance();
    screen.Open();
    Frames(1);
    screen.OnClickedClaim();
    // The number in the air is sampled after each frame and the highest is kept, so the test
    // needn't know when the chest sets off or how long it flies.
    int most = 0;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        most = std::max(most, InFlight());
    }
    EXPECT_EQ(most, 1) << "the first day's one chest flies to the chests' tab";
    EXPECT_EQ(InFlight(), 0) << "and lands";
}

TEST_F(StoreAndDailyTest, TheDailyBonusFollowsTheDeviceClockBackAndOnWithoutAnError) {
    DailyBonusScreen& screen = *DailyBonusScreen::Instance();
    // Moves the device's clock by a signed number of seconds from where it stands, so it can go
    // back as well as on. No frame runs here: the screens notice the change at the next step.
    const auto setClock = [this](double seconds) { clock.SetNow(clock.Now().AddSeconds(seconds)); };
    const auto claimShown = [this] { return Shown("Popups/DailyBonus/Panel/Claim"); };
    const auto buttonReady = [this] { return Shown("Menu/World/DailyBonus/Badge"); };
    screen.Open();
    Frames(1);
    screen.OnClickedClaim();
    Frames(200);
    ASSERT_FALSE(claimShown());

    // Set on past the countdown: the claim is offered at once, on the screen and its button.
    setClock(24 * 3600);
    Frames(1);
    EXPECT_TRUE(claimShown());
    EXPECT_TRUE(buttonReady());

    // Set back before the bonus was due, while the claim shows: the countdown comes back.
    setClock(-3600);
    Frames(1);
    EXPECT_FALSE(claimShown());
    EXPECT_FALSE(buttonReady());
    EXPECT_THAT(At<Label>("Popups/DailyBonus/Panel/Timer").Text(), testing::StartsWith("NEXT BONUS IN: 00:59:"));

    // Set back in the very frame of the press: nothing is claimed, and the countdown shows.
    setClock(3600);
    Frames(1);
    ASSERT_TRUE(claimShown());
    // No frame runs between this change and the press, so the screen still shows its claim button
    // although the bonus is now almost a minute away. The time has to be checked again at the
    // press itself. The record stays at 1, the second day, and the coins stay as they were.
    setClock(-60);
    const int coins = State().Coins();
    screen.OnClickedClaim();
    Frames(2);
    EXPECT_EQ(State().NextBonusClaim(), 1);
    EXPECT_EQ(State().Coins(), coins);
    EXPECT_FALSE(claimShown());
    EXPECT_TRUE(Shown("Popups/DailyBonus/Panel/Close"));
}

TEST_F(StoreAndDailyTest, CountdownsReadHoursMinutesAndSeconds) {
    // The placeholders take hours, minutes and seconds, each padded to two digits. Hours are not
    // wrapped into days: 86400 seconds are 24 * 3600 and read 24:00:00, not 00:00:00.
    EXPECT_EQ(FormatCountdown("{0}:{1}:{2}", 86400), "24:00:00");
    EXPECT_EQ(FormatCountdown("{0}:{1}:{2}", 3601), "01:00:01");
    EXPECT_EQ(FormatCountdown("NEXT IN:\n{0}:{1}:{2}", 59), "NEXT IN:\n00:00:59");
}

TEST_F(StoreAndDailyTest, DailyMissionsShowProgressCollectAndRefillAfterTheirWait) {
    DailyMissionsPopup& popup = *DailyMissionsPopup::Instance();
    // A reference into the record, not a copy: the changes made here are what the popup, its rows
    // and the button read.
    std::vector<ActiveQuestState>& slots = State().Quests().ActiveQuests();
    ASSERT_EQ(popup.Rows().size(), slots.size());
    // The quests' own targets and progress are overwritten, so the counts don't depend on which
    // quests the slots hold. Each slot stands at 7 of 10 except the second, which is full, and so
    // exactly one is ready.
    for (ActiveQuestState& slot : slots) {
        slot.Quest()->Target = 10;
        slot.Quest()->CurrentProgress = 7;
    }
    slots[1].Quest()->CurrentProgress = 10;
    DailyMissionsButton& button = *DailyMissionsButton::Instance();
    button.RefreshNotifications();
    EXPECT_EQ(button.ReadyCount(), 1);
    popup.Open();
    Frames(1);

    const std::string row0 = "Popups/DailyMissions/Panel/Rows/DailyMissionRow";
    SceneObject& first = popup.Rows()[0]->GetSceneObject();
    SceneObject& second = popup.Rows()[1]->GetSceneObject();
    EXPECT_EQ(first.Find("Quest/Progress/Value")->GetComponent<Label>()->Text(), "7/10");
    EXPECT_FLOAT_EQ(first.Find("Quest/Progress/Fill")->GetComponent<Image>()->FillAmount(), 0.7f);
    EXPECT_FALSE(first.Find("Quest/Collect")->ActiveSelf());
    EXPECT_TRUE(second.Find("Quest/Collect")->ActiveSelf());

    // Gems, reward and id are read before the click, because collecting puts another quest in the
    // slot and the old one can't be asked afterwards.
    const int gems = State().Gems();
    const int reward = slots[1].Quest()->Reward;
    const Guid before = slots[1].Quest()->Id();
    second.Find("Quest/Collect")->GetComponent<Button>()->Click();
    EXPECT_EQ(State().Gems(), gems + reward);
    EXPECT_NE(slots[1].Quest()->Id(), before);
    EXPECT_EQ(second.Find("Quest/Progress/Value")->GetComponent<Label>()->Text(),
              fmt::format("0/{}", slots[1].Quest()->Target));
    EXPECT_EQ(button.ReadyCount(), 0);
    EXPECT_FALSE(Shown("Menu/World/DailyMissions/Badge"));

    // A slot claimed 7 hours ago waits an hour and a second, then shows its next quest without looping.
    slots[2].DateCompleted = LocalNow().AddSeconds(-7 * 3600);
    popup.Rows()[2]->RefreshDisplayedQuest();
    SceneObject& third = popup.Rows()[2]->GetSceneObject();
    EXPECT_TRUE(third.Find("Timer")->ActiveSelf());
    EXPECT_EQ(third.Find("Timer/Time")->GetComponent<Label>()->Text(), "01:00:01");
    // Four seconds are left and the row reads five: it shows one second more than the time that
    // remains.
    slots[2].DateCompleted = LocalNow().AddSeconds(-QuestController::QuestCooldownTime + 4);
    popup.Rows()[2]->RefreshDisplayedQuest();
    EXPECT_EQ(third.Find("Timer/Time")->GetComponent<Label>()->Text(), "00:00:05");
    // Steps of a third of a second pass the wait quickly. Sixty of them are 20 seconds, far more
    // than the few needed, and the loop ends as soon as the slot has its next quest.
    for (int i = 0; i < 60 && slots[2].IsClaimed(); ++i) {
        Frames(1, 1.0f / 3);
    }
    EXPECT_FALSE(slots[2].IsClaimed());
    EXPECT_TRUE(third.Find("Quest")->ActiveSelf());
    (void)row0;

    // The device's clock set on past a slot's wait: the row shows the slot's next quest at once.
    slots[2].DateCompleted = LocalNow().AddSeconds(-3600);
    popup.Rows()[2]->RefreshDisplayedQuest();
    ASSERT_TRUE(third.Find("Timer")->ActiveSelf());
    clock.SetNow(clock.Now().AddSeconds(QuestController::QuestCooldownTime));
    Frames(1);
    EXPECT_FALSE(slots[2].IsClaimed());
    EXPECT_TRUE(third.Find("Quest")->ActiveSelf());
}

/// The menus with the desktop's analytics files behind them: what a tap reports is read back from them.
class MenuAnalyticsTest : public StoreAndDailyTest {
protected:
    // The menus are set up first and the reporting services are added to the application that
    // already runs them. Initialisation is asserted here, because without it the files would hold
    // no events and each test would fail far from the cause.
    void SetUp() override {
        StoreAndDailyTest::SetUp();
        Application::Current()
            .AddSystem<PlatformServices>(PlatformServiceOptions{.dataFolder = data.Path(), .version = "1"})
            .Start();
        Frames(2);
        ASSERT_TRUE(AnalyticsManager::IsInit());
    }
    // Returns the lines that contain the key, in file order. A file that can't be opened gives an
    // empty list and not an error, so the tests compare exact counts.
    std::vector<std::string> Lines(std::string_view file, std::string_view key) const {
        std::ifstream in(data.Path() / file);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            if (line.find(key) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
    TempFolder data;
};

TEST_F(MenuAnalyticsTest, AClaimedQuestAndAConversionAreReportedAsTheyHappened) {
    ActiveQuestState& slot = State().Quests().ActiveQuests()[0];
    slot.Quest()->Target = 10;
    slot.Quest()->CurrentProgress = 10;
    // Reward and type are copied before the click, since the slot's quest is replaced by it. The
    // event has to describe the quest that was collected, with its target of 10, and not the one
    // that follows.
    const int reward = slot.Quest()->Reward;
    const std::string type(BaseQuest::TypeName(slot.Quest()->Kind()));
    DailyMissionsPopup::Instance()->Open();
    Frames(1);
    DailyMissionsPopup::Instance()->Rows()[0]->GetSceneObject().Find("Quest/Collect")->GetComponent<Button>()->Click();
    ASSERT_NE(slot.Quest()->Target, 10) << "the slot moved on to its next quest";

    // 250 coins are priced at 2 gems, so 50 are plenty. The two files each get their own side of
    // the conversion: 250 coins accrued in one, and a purchase with an item price of 2 in the
    // other.
    SetGems(50);
    Convert().OpenConvert(ResourceType::Coins, 250);
    Convert().OnClickConvert();

    const std::vector<std::string> quests = Lines("analytics-platform.jsonl", R"("name":"Daily_Quest_Collected")");
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_THAT(quests[0], ::testing::HasSubstr(
                               fmt::format(R"("GemsReward":{},"QuestTarget":10,"QuestType":"{}")", reward, type)));
    EXPECT_EQ(Lines("mobile-analytics.jsonl", R"({"call":"currency_accrual","amount":250,"currency":"Coins")").size(),
              1u);
    EXPECT_EQ(Lines("analytics-platform.jsonl", R"("name":"Premium_Purchase","parameters":{"ItemPrice":2,)").size(), 1u)
        << "the gems paid for the coins";
}

/// Store rows as authored files, read by the content check.
class StoreRowCheckTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override { RegisterGameTypes(types); }
};

TEST_F(StoreRowCheckTest, ARowThatTakesGemsForNothingIsRefused) {
    struct Case {
        // The fields are pasted into a row's component, and the problem is a piece of the message
        // expected for it. An empty problem marks a row that must pass.
        const char* fields;
        const char* problem;
    };
    // The refused rows have one fault each: an amount of zero, gems sold for gems, and no amount
    // at all. The last row shows that the check doesn't simply refuse everything.
    const Case cases[] = {{"type: Coins, amount: 0, gems: 10", "at least 1"},
                          {"type: Gems, amount: 10, gems: 10", "Coins or Energy"},
                          {"type: Energy, gems: 10", "amount"},
                          {"type: Energy, amount: 5, gems: 10", ""}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Doubled braces are fmt's way of writing a single one, so the lone pair is the one place
        // where the case's fields go in.
        Write(fmt::format("Row{}", i), fmt::format(R"(
components:
  RectTransform: {{}}
  ItemPurchase: {{amountText: Label, priceText: Label, button: Button, {}}}
children:
  Label: {{components: {{RectTransform: {{}}, Label: {{}}}}}}
  Button: {{components: {{RectTransform: {{}}, Button: {{}}}}}}
)",
                                                   cases[i].fields));
    }
    // One check covers the four rows together, so each message is matched to its row by the file
    // name found in it.
    const std::vector<std::string> faults = CheckMessages();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].fields);
        const std::string file = fmt::format("Row{}.yaml", i);
        const auto fault = std::ranges::find_if(faults, [&](const std::string& f) { return f.find(file) != f.npos; });
        if (*cases[i].problem == 0) {
            EXPECT_EQ(fault, faults.end()) << "a row that pays is accepted";
        } else {
            // Asserted and not just expected, because the next line reads through the iterator and
            // the end must not be dereferenced.
            ASSERT_NE(fault, faults.end());
            EXPECT_NE(fault->find(cases[i].problem), std::string::npos) << *fault;
        }
    }
}

}  // namespace
}  // namespace rotfang
