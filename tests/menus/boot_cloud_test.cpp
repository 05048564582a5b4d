/*
 * Plays two boots that share one cloud folder but have separate local settings, as two devices
 * would. The first boot saves a record that reaches the folder; the second gives up its boot read
 * and must keep its own record. Start builds a boot, Settle polls the cloud store while real time
 * passes, and Quit ends the boot.
 */
#include "services/cloud/cloud_save_controller.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <chrono>
#include <thread>

namespace rotfang {
namespace {

/// A boot that stops waiting for the cloud copy before it arrives.
class MenusBootCloudTest : public ::testing::Test {
protected:
    void TearDown() override {
        Quit();
        log.FailOnUnexpectedErrors();
    }

    void Start(MemorySettingsStore& store) {
        Quit();
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 1, .clock = &clock});
        _app->Scenes().CreateScene("Test");
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        _cloud = MakeFolderSavedGamesStore(cloud.Path());
        CloudSaveController::SetupCloudSave(*_cloud);
    }

    // Gives up quietly after its rounds, at least 800 ms by default, so callers must check the
    // outcome themselves.
    void Settle(const std::function<bool()>& done, int rounds = 400) {
        for (int i = 0; i < rounds && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            _cloud->Poll();
        }
    }

    // The cloud store goes before the application, the reverse of the order in which Start makes
    // them.
    void Quit() {
        _cloud.reset();
        _app.reset();
    }

    PlayerState& State() { return PlayerStateController::GetState(); }

    ManualClock clock;
    test::LogWatch log;
    test::TestCatalogue catalogue;
    MemorySettingsStore first;
    MemorySettingsStore second;
    TempFolder cloud;

private:
    std::unique_ptr<Application> _app;
    std::unique_ptr<SavedGamesStore> _cloud;
};

TEST_F(MenusBootCloudTest, ALateCloudCopyIsNotAdoptedUnderTheRunningGame) {
    Start(first);
    Settle([] { return !CloudSaveController::IsConnecting(); });
    State().CurrentWorld = 3;
    PlayerStateController::Save(false);
    // The condition is never true, so all 50 rounds run and the save gets time to reach the
    // folder.
    Settle([&] { return false; }, 50);

    Start(second);
    const int local = State().CurrentWorld;
    CloudSaveController::AbandonBootRead();
    EXPECT_FALSE(CloudSaveController::IsConnecting());
    Settle([&] { return false; }, 50);
    // Shows that the local world differs from the cloud's 3; otherwise the next check could not
    // tell the two records apart.
    EXPECT_NE(local, 3);
    EXPECT_EQ(State().CurrentWorld, local) << "the boot went on with the local record, which stays";
    EXPECT_FALSE(CloudSaveController::AdoptedBootCopy());
    EXPECT_FALSE(log.TakeWarnings().empty());
}

}  // namespace
}  // namespace rotfang
