/*
 * Runs the platform services in a windowless game and checks the text they leave in their JSON
 * Lines files. A test adds the system with a temporary data folder, calls Start(), then raises
 * signals or changes the state and reads the files back. Frames run in between, so that per-frame
 * work is done before the checks. The last test fills a size-limited log directly, without an
 * application.
 */
#include "services/platform_services.hpp"
#include "services/analytics/analytics_event_sender.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "services/analytics/game_signals.hpp"
#include "tests/data/economy/economy_fixture.hpp"

#include <fstream>
#include <thread>

namespace rotfang {
namespace {

class PlatformServicesTest : public test::EconomyTest {
protected:
    // A file that cannot be opened reads as empty text, so the search for an expected line fails
    // the check and nothing throws.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    TempFolder data;
};

TEST_F(PlatformServicesTest, WithoutAnEndpointNothingCanLeaveTheMachineAndEachServiceKeepsItsOwnFile) {
    PlatformServices& services = Application::Current().AddSystem<PlatformServices>(PlatformServiceOptions{
        .dataFolder = data.Path(), .cloudFolder = std::nullopt, .eventsUrl = "", .version = "1.2.3"});
    services.Start();
    Frames(2);
    GameSignals::TutorialStarted().Raise();
    State().RemoveGems(5, "Revive");
    services.Crashes().LogNonFatal("a test report");
    Frames(2);

    EXPECT_EQ(services.Http(), nullptr);
    // The boot scene goes, and the sender stays for the rest of the run.
    Application::Current().Scenes().SetActiveScene(Application::Current().Scenes().CreateScene("Next"));
    Frames(2);
    ASSERT_NE(AnalyticsEventSender::Instance(), nullptr) << "it ends the session at quit";
    // No frame runs between Quit() and the read, so the end of the session must be on disk when
    // Quit() returns.
    Application::Current().Quit();
    EXPECT_NE(Read(data.Path() / "analytics-platform.jsonl").find(R"({"call":"event","name":"Session_End",)"),
              std::string::npos);
    const std::string platform = Read(data.Path() / "analytics-platform.jsonl");
    EXPECT_NE(platform.find(R"({"call":"event","name":"Session_Start","parameters":{"PermanentPerksPoint":0,)"),
              std::string::npos);
    EXPECT_NE(platform.find(R"("name":"Premium_Purchase","parameters":{"ItemPrice":5,"ItemType":"Revive")"),
              std::string::npos);
    EXPECT_NE(Read(data.Path() / "mobile-analytics.jsonl").find(R"({"call":"application_version","version":"1.2.3"})"),
              std::string::npos);
    EXPECT_NE(Read(data.Path() / "attribution.jsonl").find(R"("name":"Tutorial_Start")"), std::string::npos);
    EXPECT_NE(Read(data.Path() / "social-network.jsonl").find(R"("name":"Tutorial_Start")"), std::string::npos);
    EXPECT_NE(Read(data.Path() / "crash-reports.jsonl").find("a test report"), std::string::npos);
    ASSERT_EQ(services.Store().Products().size(), 5u);
    EXPECT_EQ(services.Store().Products()[0].price, 1.99) << "prices reach analytics as authored";
}

TEST_F(PlatformServicesTest, AnalyticsHearsTheRecordThatTheCloudCopyReplacedAtBoot) {
    TempFolder cloud;
    const std::string record = R"({"CurrentWorld": 2, "SaveVersion": 5, "_gems": 300})";
    // The header ends with the record's length in bytes, here 51. The temporary stream closes at
    // the end of this statement, so the slot is complete before Start().
    std::ofstream(cloud.Path() / "Rotfang_GPG_Save_V1.0.slot") << "rotfang-slot 5 " << record.size() << "\n" << record;
    PlatformServices& services = Application::Current().AddSystem<PlatformServices>(PlatformServiceOptions{
        .dataFolder = data.Path(), .cloudFolder = cloud.Path(), .eventsUrl = "", .version = "1"});
    services.Start();
    // Each round gives real time as well as a frame; 500 rounds of 2 ms wait at least a second
    // before giving up.
    for (int i = 0; i < 500 && !AnalyticsManager::IsInit(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }
    ASSERT_TRUE(AnalyticsManager::IsInit());
    EXPECT_EQ(State().CurrentWorld, 2);
    // The gems leave the record that came from the cloud. A listener still attached to the earlier
    // record would write no Premium_Purchase.
    State().RemoveGems(5, "Revive");
    EXPECT_NE(Read(data.Path() / "analytics-platform.jsonl").find(R"("name":"Premium_Purchase")"), std::string::npos);
}

TEST(JsonLinesFileTest, AFullFileMovesAsideAndANewOneBegins) {
    TempFolder folder;
    JsonLinesFile file(folder.Path() / "log.jsonl", 100);
    for (int i = 0; i < 10; ++i) {
        // One line takes 31 bytes with its newline. Three make 93 and a fourth would make 124,
        // over the limit of 100, so the files hold 0-2, 3-5, 6-8 and 9; the older file left at the
        // end starts at 6.
        file.Append({{"n", i}, {"padding", "xxxxxxxxxx"}});
    }
    EXPECT_LE(std::filesystem::file_size(file.Path()), 100u);
    EXPECT_LE(std::filesystem::file_size(file.OlderPath()), 100u);
    std::ifstream older(file.OlderPath());
    std::string first;
    std::getline(older, first);
    EXPECT_EQ(first, R"({"n":6,"padding":"xxxxxxxxxx"})");
}

}  // namespace
}  // namespace rotfang
