/*
 * Raises the game's own signals and checks what AnalyticsManager passes on to recording versions
 * of its services. The fixture installs the mission source, the HTTP client and the services
 * through static setters and then calls Init, which opens a session at once. Tests read the
 * recorded events directly and decode the own endpoint's posts from Base64 to JSON. They cover
 * which service hears which event, the form values take, session numbers across pauses, a service
 * that throws and a mission event outside a mission.
 */
#include "services/analytics/analytics_manager.hpp"
#include "data/economy/chest_meta_controller.hpp"
#include "data/economy/daily_bonus_controller.hpp"
#include "data/economy/survivor_meta_controller.hpp"
#include "data/economy/weapon_meta_controller.hpp"
#include "data/quests/base_quest.hpp"
#include "services/analytics/analytics_event_sender.hpp"
#include "services/analytics/game_signals.hpp"
#include "services/purchases/game_iap_controller.hpp"
#include "tests/data/economy/economy_fixture.hpp"
#include "tests/services/recording_services.hpp"

#include <nlohmann/json.hpp>

#include <functional>

namespace rotfang {
namespace {

using Manager = AnalyticsManager;

// Gives the same report whenever it is asked, so tests can compare against its literals. Some are
// chosen for what happens to them on the way: the room id carries a "(Clone)" suffix that has to
// go, and the difficulty has a fraction that one service gets as a whole number.
class FixedMission final : public MissionReportSource {
public:
    MissionReport Report() const override { return report; }
    MissionReport report{.world = 1,
                         .boss = 2,
                         .roomCount = 9,
                         .survivorsTaken = 1,
                         .baseDifficulty = 1.234f,
                         .missionId = "5f0c1d2e-0000-4000-8000-000000000001",
                         .weapon = WeaponAnalyticsData{"Pea", "Common", 3},
                         .player = {40, 50, 12},
                         .roomStar = 2,
                         .roomType = "Regular",
                         .roomIndex = 4,
                         .roomId = "Yard 3(Clone)",
                         .didRevive = true,
                         .coinsReward = 120,
                         .gemsReward = 7,
                         .roomDifficulties = {1.0f, 1.5f}};
};

class AnalyticsTest : public test::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The stored number is that of the last session. Init moves it on, so the tests run in
        // session 42; it has to be stored before Init.
        store.SetInt("SessionNumber", 41);
        GameSignals::SetMission(&mission);
        AnalyticsEventSender::UseClient(&http);
        SceneObject& object = TestScene().CreateObject("Sender");
        object.AddComponent<AnalyticsEventSender>().eventsURL = "https://events.test/lx/events";
        GameIAPController::Listen(purchases);
        // The services, the sender and the mission are in place before Init, since Init already
        // sends "Session_Start" and a later setup would miss it.
        Manager::UseServices({&platform, &mobile, &social, &attribution, &crashes, &device, &notifications});
        Manager::Init("rotfang");
    }
    void TearDown() override {
        // These statics point at members of the fixture, so they are cleared before those members
        // go.
        GameSignals::SetMission(nullptr);
        AnalyticsEventSender::UseClient(nullptr);
        EconomyTest::TearDown();
    }

    // Empties the recorded events so that the next counts belong to one step alone. The crash
    // reports are kept on purpose: a check after many steps then covers them all.
    void Forget() {
        platform.events.clear();
        mobile.events.clear();
        mobile.calls.clear();
        social.events.clear();
        attribution.events.clear();
        http.bodies.clear();
    }

    static int Count(const std::vector<test::Received>& events, const std::string& name) {
        return static_cast<int>(std::ranges::count(events, name, &test::Received::name));
    }
    const test::Received& Last(const std::vector<test::Received>& events, const std::string& name) {
        // Searches from the back, so the newest event of that name wins. Call it only for an event
        // that has arrived; the reference holds until the list next grows or is cleared.
        const auto found = std::ranges::find(events.rbegin(), events.rend(), name, &test::Received::name);
        EXPECT_NE(found, events.rend()) << name;
        return *found;
    }
    /// The own endpoint's posts, decoded.
    std::vector<nlohmann::ordered_json> Posts() {
        // The ordered variant keeps the order of the keys as posted, which a test checks.
        std::vector<nlohmann::ordered_json> posts;
        posts.reserve(http.bodies.size());
        for (const std::string& body : http.bodies) {
            posts.push_back(nlohmann::ordered_json::parse(test::DecodeBase64(body)));
        }
        return posts;
    }

    test::RecordingPlatform platform;
    test::RecordingMobile mobile;
    test::RecordingSocial social;
    test::RecordingAttribution attribution;
    test::RecordingCrashes crashes;
    test::FixedDevice device;
    test::RecordingHttp http;
    DesktopNotifications notifications;
    // A purchase stays open until the test settles it with Approve or Fail, so both outcomes can
    // be played.
    SandboxPurchaseStore purchases{
        {{.id = "gems_small", .title = "Pouch", .price = 1.99, .currencyCode = "EUR", .payouts = {{"gems", 100}}}}};
    FixedMission mission;
};

PickerAction Picked() {
    return {.slots = {{"Pea", "Common"}, {"Boom", "Rare"}},
            .rerollCost = 15,
            .picked = SlotAnalyticsData{"Pea", "Common"},
            .pickedId = test::PistolId};
}

TEST_F(AnalyticsTest, PlayYieldsEachEventAtItsServices) {
    constexpr int Both = Manager::PlatformAndMobile;
    // One signal to play and the services that should hear of it. The vendors are a bit mask,
    // tested below one bit at a time.
    struct Row {
        const char* event;
        int vendors;
        std::function<void()> play;
    };
    // The rows share one session and run in order. "Session_End" has to come before
    // "Session_Start", since it pauses the application that the last row resumes. A purchase
    // appears twice because an approved one goes to every service and a failed one only to two.
    const Row rows[] = {
        {"InApp_Purchase", Manager::All,
         [this] {
             purchases.Purchase("gems_small");
             purchases.Approve();
         }},
        {"InApp_Purchase", Both,
         [this] {
             purchases.Purchase("gems_small");
             purchases.Fail();
         }},
        {"Notification_Clicked", Both, [this] { notifications.Clicked.Raise(3, "Come back"); }},
        {"FinishedWorld", Both, [this] { State().PassedWorld.Raise(1); }},
        {"Boss_Cleared", Both, [this] { State().BossCleared.Raise(1, 1, 4); }},
        {"Mission_Start", Both, [] { GameSignals::PickedStartingWeapon().Raise(); }},
        {"Mission_End", Both, [] { GameSignals::MissionEnded().Raise(1, true, false); }},
        {"Survivor_Speed_Up", Both,
         [this] { SurvivorMetaController::SurvivorHealed().Raise(State().GetSurvivorState(test::MedicId), 6); }},
        {"Mission_Perk_Slot", Both, [] { GameSignals::AbilityPicker().Raise(Picked()); }},
        {"Mission_Weapon_Slot", Both, [] { GameSignals::WeaponPicker().Raise(Picked()); }},
        {"Meta_Perk_Slot", Both, [] { GameSignals::MetaPerkPicker().Raise(PickerAction{}); }},
        {"Daily_Quest_Collected", Both,
         [] {
             auto quest = BaseQuest::Make(QuestKind::KillZombiesQuest);
             quest->Init(Guid(), 50, 20);
             GameSignals::QuestCompleted().Raise(*quest);
         }},
        {"Upgrade_Survivor", Both,
         [this] { SurvivorMetaController::SurvivorUpgraded().Raise(State().GetSurvivorState(test::MedicId)); }},
        {"Upgrade_Weapon", Both,
         [this] { WeaponMetaController::WeaponUpgraded().Raise(State().GetWeaponState(test::PistolId)); }},
        {"Chest_Open", Both,
         [] { ChestMetaController::ChestOpened().Raise(ChestOpenResult{RarityType::Epic, {}, 10, 5}); }},
        {"Tutorial_Complete", Both, [] { GameSignals::TutorialCompleted().Raise(); }},
        {"Tutorial_Start", Manager::All, [] { GameSignals::TutorialStarted().Raise(); }},
        {"Tutorial_Step", Manager::All, [] { GameSignals::TutorialStepDone().Raise(3); }},
        {"Premium_Purchase", Both, [this] { State().RemoveGems(10, "Revive"); }},
        {"Daily_Bonus_Collected", Both, [] { DailyBonusController::BonusClaimed().Raise(2); }},
        {"GDPR", Both, [] { GameSignals::AcceptedGdpr().Raise(); }},
        {"Session_End", Manager::AnalyticsPlatform, [] { Application::Current().SetPaused(true); }},
        {"Session_Start", Both,
         [this] {
             // 31 minutes of pause are past the limit of 30, so resuming opens a new session
             // instead of carrying on the old one.
             clock.Advance(31 * 60);
             Application::Current().SetPaused(false);
         }},
    };
    std::set<std::string> names;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        Forget();
        row.play();
        names.insert(row.event);
        // A service outside the mask must count zero, so these checks catch an event sent too
        // widely or twice as well as one that is lost.
        EXPECT_EQ(Count(platform.events, row.event), (row.vendors & Manager::AnalyticsPlatform) ? 1 : 0);
        EXPECT_EQ(Count(mobile.events, row.event), (row.vendors & Manager::MobileAnalytics) ? 1 : 0);
        EXPECT_EQ(Count(social.events, row.event), (row.vendors & Manager::SocialNetwork) ? 1 : 0);
        EXPECT_EQ(Count(attribution.events, row.event), (row.vendors & Manager::Attribution) ? 1 : 0);
        const auto posts = Posts();
        EXPECT_EQ(std::ranges::count_if(posts, [&](const auto& post) { return post["event"] == row.event; }),
                  (row.vendors & Manager::Vesk) ? 1 : 0);
    }
    // 23 rows give 22 names, as the purchase event is listed twice.
    EXPECT_EQ(names.size(), 22u);
    // An exception from a service ends up as a crash report and not as a failed call, so it would
    // otherwise go unnoticed here.
    EXPECT_TRUE(crashes.reports.empty());
}

TEST_F(AnalyticsTest, TheOwnEndpointGetsTheStampedPayloadInBase64) {
    GameSignals::TutorialStepDone().Raise(5);

    const auto posts = Posts();
    // "Session_Start" from Init goes to the platform and the mobile service but not to the own
    // endpoint, so this step is the only post.
    ASSERT_EQ(posts.size(), 1u);
    const auto& post = posts[0];
    EXPECT_EQ(post.begin().key(), "event");
    EXPECT_EQ(post["event"], "Tutorial_Step");
    const std::string guid = post["guid"];
    // A GUID as text is 32 hexadecimal digits and 4 hyphens. The two positions checked are those
    // of the first and the last hyphen.
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid[8], '-');
    EXPECT_EQ(guid[23], '-');
    const auto& properties = post["properties"];
    EXPECT_EQ(properties["Step"], 5);
    // "Session_Start" was event 0 of the session; the stored counter moved on at once.
    EXPECT_EQ(properties["EventNumber"], 1);
    EXPECT_EQ(properties["SessionNumber"], 42);
    EXPECT_EQ(store.GetInt("SessionNumber"), 42);
    EXPECT_EQ(properties["GameID"], "rotfang");
    EXPECT_EQ(properties["AttributionID"], "attribution-id");
    EXPECT_EQ(properties["GemsBalance"], State().Gems());
    EXPECT_FALSE(properties.contains("AdId")) << "a null property is left out";
    // The body is the indented JSON, as Base64 of its UTF-8 bytes.
    EXPECT_NE(test::DecodeBase64(http.bodies[0]).find("\n  \"properties\": {\n    \""), std::string::npos);

    const test::Received& atPlatform = Last(platform.events, "Tutorial_Step");
    // The number and the name of the event are stamped into the own endpoint's properties; the
    // platform gets neither as a parameter.
    EXPECT_EQ(atPlatform.Parameter("EventNumber"), nullptr);
    EXPECT_EQ(atPlatform.Parameter("EventName"), nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*atPlatform.Parameter("Step")), 5);
}

TEST_F(AnalyticsTest, ValuesReachEachServiceInItsOwnForm) {
    // Spent before the mission starts, so these 3 gems must not count in its "GemsSpent". The 4
    // spent after the start do, and the 50 gained do not reduce them.
    State().RemoveGems(3, "Reroll");
    GameSignals::PickedStartingWeapon().Raise();
    State().RemoveGems(4, "Revive");
    State().AddGems(50, "Quest");
    // Ten frames of 0.25 s make 2.5 s of play, reported as 2 whole seconds.
    Frames(10, 0.25f);
    // The value raised, 10, is not what gets counted: one raise gives a reroll count of 1.
    GameSignals::AbilityRerolled().Raise(10);
    GameSignals::MissionEnded().Raise(1, true, false);
    ChestMetaController::ChestOpened().Raise(ChestOpenResult{RarityType::Epic, {}, 10, 5});

    const test::Received& end = Last(platform.events, "Mission_End");
    // The platform gets truth values as capitalised text, and whole numbers as 64-bit integers.
    EXPECT_EQ(std::get<std::string>(*end.Parameter("DidWin")), "True");
    EXPECT_EQ(std::get<std::string>(*end.Parameter("DidAbort")), "False");
    EXPECT_EQ(std::get<std::int64_t>(*end.Parameter("CoinsReward")), 120);
    EXPECT_EQ(end.Parameter("GemsReward"), nullptr) << "only the own endpoint hears of gems won";
    EXPECT_EQ(end.Parameter("RoomDifficulties"), nullptr) << "lists are left out";
    EXPECT_EQ(std::get<std::string>(*end.Parameter("EquippedWeapon")), "Pea") << "kept from the own endpoint only";
    EXPECT_EQ(std::get<std::int64_t>(*end.Parameter("GemsSpent")), 4) << "only gems spent during the mission";
    EXPECT_EQ(std::get<std::int64_t>(*end.Parameter("PerksRerollCount")), 1);
    EXPECT_EQ(std::get<std::int64_t>(*end.Parameter("PlayTime")), 2);
    EXPECT_EQ(std::get<std::string>(*end.Parameter("RoomId")), "Yard 3");
    // The report holds a float and the platform a double, so the widened value differs from 1.234
    // in its last digits.
    EXPECT_NEAR(std::get<double>(*end.Parameter("BaseDifficulty")), 1.234, 1e-6);
    // The difficulty of 1.234 arrives here as 123, that is, in hundredths with the rest cut off.
    EXPECT_EQ(std::ranges::count(mobile.calls, fmt::format("end_progression 1:{} 123 2 true", State().CurrentBoss())),
              1)
        << fmt::format("{}", fmt::join(mobile.calls, "; "));

    // Asked with this marker, the same kind of record does list the gems. Their absence at the
    // platform is thus a matter of the marker and not of a field the record lacks.
    AnalyticsEventMissionEnd record;
    record.GemsReward = 7;
    const ReportValue::Members own = record.GenerateDataDictionary(ReportMarker::VeskIgnore);
    EXPECT_NE(std::ranges::find(own, std::string("GemsReward"), &ReportValue::Members::value_type::first), own.end());

    const test::Received& chest = Last(platform.events, "Chest_Open");
    // The rarity is sent as its number, not its name: Epic is 2.
    EXPECT_EQ(std::get<std::int64_t>(*chest.Parameter("ChestType")), 2);
    const test::Received& premium = Last(platform.events, "Premium_Purchase");
    // The last premium purchase is the one of 4 gems; the 50 added afterwards did not become a
    // newer one.
    EXPECT_EQ(std::get<std::int64_t>(*premium.Parameter("ItemPrice")), 4);
    EXPECT_EQ(Count(platform.events, "Premium_Purchase"), 2) << "a rise in gems sends nothing";
}

TEST_F(AnalyticsTest, AShortPauseKeepsTheSessionAndALongOneStartsANewOne) {
    clock.Advance(100);
    Application::Current().SetPaused(true);
    clock.Advance(10 * 60);
    Application::Current().SetPaused(false);
    // The one start is that of Init: ten minutes of pause do not end the session.
    EXPECT_EQ(Count(platform.events, "Session_Start"), 1);
    clock.Advance(50);
    Application::Current().SetPaused(true);
    // Each pause sends an end, even when the session later carries on, so the second one holds the
    // final length.
    ASSERT_EQ(Count(platform.events, "Session_End"), 2);
    // 100 s before the pause and 50 s after it make 150; the 600 s of the pause are not counted.
    EXPECT_EQ(std::get<std::int64_t>(*Last(platform.events, "Session_End").Parameter("SessionLength")), 150);

    // Exactly 30 minutes is already long enough for a new session, so this pins the edge of the
    // limit.
    clock.Advance(30 * 60);
    Application::Current().SetPaused(false);
    EXPECT_EQ(Count(platform.events, "Session_Start"), 2);
    EXPECT_EQ(store.GetInt("SessionNumber"), 43);
    GameSignals::TutorialStarted().Raise();
    // The event counter begins again with the session: its start was event 0, so the tutorial
    // event is 1.
    EXPECT_EQ(Posts().back()["properties"]["EventNumber"], 1);
}

// Throws on each event but accepts user properties, so a failure can come only from logging an
// event.
class ThrowingPlatform final : public AnalyticsPlatform {
public:
    void LogEvent(const std::string&, const ReportParameters&) override { throw std::runtime_error("offline"); }
    void SetUserProperty(const std::string&, const std::string&) override {}
};

TEST_F(AnalyticsTest, AServiceThatFailsIsReportedAndTheOthersStillHear) {
    ThrowingPlatform broken;
    // Swapped in after Init, so the session's start went to the working platform and the next
    // signal causes the only failure.
    Manager::UseServices({&broken, &mobile, &social, &attribution, &crashes, &device, &notifications});
    GameSignals::TutorialStepDone().Raise(1);
    log.TakeWarnings();

    // One event at one failing service gives one report, which carries the text of the exception.
    ASSERT_EQ(crashes.reports.size(), 1u);
    EXPECT_NE(crashes.reports[0].find("offline"), std::string::npos);
    EXPECT_EQ(Count(mobile.events, "Tutorial_Step"), 1);
    EXPECT_EQ(http.bodies.size(), 1u);
}

TEST_F(AnalyticsTest, AMissionEventWithoutAMissionSendsNothing) {
    // Init ran with a mission in place; taking it away now leaves the signal's handler with
    // nothing to report on. It logs an error and drops the event instead of sending one with empty
    // values.
    GameSignals::SetMission(nullptr);
    GameSignals::PickedStartingWeapon().Raise();
    log.ExpectError("no mission is running");
    EXPECT_EQ(Count(platform.events, "Mission_Start"), 0);
}

}  // namespace
}  // namespace rotfang
