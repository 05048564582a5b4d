/*
 * Boots the game again and again against a temporary folder that plays the cloud, and checks which
 * record wins and which copies are put aside. A boot destroys the running application, builds a
 * new one, attaches one of the settings stores and signs in. The stores and the folder belong to
 * the fixture and outlive the application, so progress passes between boots through them alone.
 * Answers from the cloud are delivered by polling, so a test acts, then settles, then looks at the
 * state, the slot file and the log.
 */
#include "services/cloud/cloud_save_controller.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace rotfang {
namespace {

namespace fs = std::filesystem;

/// Two installs, each with a data folder of its own (a settings store), sharing one cloud folder. Each boot
/// starts the game again on one of them and signs in to the cloud folder.
class CloudSaveTest : public ::testing::Test {
protected:
    void TearDown() override {
        Quit();
        log.FailOnUnexpectedErrors();
    }

    /// Starts the game and signs in, without waiting for the cloud's answer.
    void StartSigningIn(MemorySettingsStore& store) {
        // Assigning to `_app` would build the new application before destroying the old one;
        // quitting first means that two never exist together.
        Quit();
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 1, .clock = &clock});
        _app->Scenes().CreateScene("Test");
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
        _cloud = MakeFolderSavedGamesStore(cloud.Path());
        CloudSaveController::SetupCloudSave(*_cloud);
    }

    // The first wait ends when the sign-in is no longer connecting, the second always runs its 20
    // rounds so that work following the sign-in is delivered too. Neither reports a timeout: a
    // wait that runs out shows only in the expectations that follow.
    void Boot(MemorySettingsStore& store) {
        StartSigningIn(store);
        Settle([] { return !CloudSaveController::IsConnecting(); });
        Settle([] { return false; }, 20);
    }

    // The store goes while the application still exists. Resetting an empty pointer does nothing,
    // so this may be called before the first boot or twice in a row.
    void Quit() {
        _cloud.reset();
        _app.reset();
    }

    /// Delivers the cloud's answers until `done`, or for `rounds` short waits.
    void Settle(const std::function<bool()>& done, int rounds = 400) {
        // `done` is asked before each sleep, so a condition that already holds costs no wait. The
        // default of 400 rounds gives up after at least 800 ms.
        for (int i = 0; i < rounds && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            _cloud->Poll();
        }
    }

    /// A full save, waited for until the cloud answered.
    void SaveEverywhere() {
        // The answer is recognised by its log line. The fragment also occurs in "Could not save
        // state to the cloud", so a failed commit ends the wait as well.
        const auto answers = [this] {
            return std::ranges::count_if(log.Entries(), [](const LogEntry& entry) {
                return entry.text.find("state to the cloud") != std::string::npos;
            });
        };
        // Counted before the save, so lines left by earlier saves in the same test do not end the
        // wait.
        const auto before = answers();
        PlayerStateController::Save(false);
        Settle([&] { return answers() > before; });
    }

    PlayerState& State() { return PlayerStateController::GetState(); }
    fs::path Slot() const { return cloud.Path() / "Rotfang_GPG_Save_V1.0.slot"; }
    // Directory order is unspecified, so callers look inside a kept file only after checking that
    // there is exactly one.
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(cloud.Path())) {
            if (entry.path().filename().string().find(".kept-") != std::string::npos) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }
    // Binary mode keeps line endings as they are, so contents compare byte for byte. A file that
    // cannot be opened reads as an empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // The application holds a pointer to this clock. Members are destroyed in reverse order, so
    // the clock, declared before `_app`, outlives it.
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

TEST_F(CloudSaveTest, TwoDataFoldersSharingACloudFolderCarryProgressBothWays) {
    Boot(first);
    State().CurrentWorld = 2;
    State().SetCoins(250);
    SaveEverywhere();

    // The second store has never been used, so world 2 and the 250 coins can only have come
    // through the cloud folder.
    Boot(second);
    EXPECT_EQ(State().CurrentWorld, 2);
    EXPECT_EQ(State().Coins(), 250);
    State().CurrentWorld = 3;
    SaveEverywhere();

    // The first store was last saved at world 2; reading 3 shows that the newer cloud copy
    // replaced it.
    Boot(first);
    EXPECT_EQ(State().CurrentWorld, 3);
    EXPECT_TRUE(Kept().empty());
}

TEST_F(CloudSaveTest, AnUnusableCloudFileNeverHarmsTheLocalRecordAndAnythingReadableIsKept) {
    struct Case {
        const char* name;
        std::string slot;
        bool kept;
    };
    // World 3 differs from the local world 2, so a damaged slot that was adopted after all would
    // show in the state.
    const std::string record = R"({"CurrentWorld": 3, "SaveVersion": 99})";
    // The cases fail at different depths: no bytes at all, a header promising 38 characters with
    // 10 following, no header, and a header whose length of 9 is right but whose record is not
    // JSON. The empty slot has nothing worth keeping.
    const Case cases[] = {
        {"empty", "", false},
        {"cut short", "rotfang-slot 99 " + std::to_string(record.size()) + "\n" + record.substr(0, 10), true},
        {"garbage", "\x89PNG\r\n\x1a\n not a slot at all", true},
        {"garbage record", "rotfang-slot 99 9\n{{{{{{{{{", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Copies kept by the previous case would otherwise be counted in this one.
        for (const fs::path& kept : Kept()) {
            fs::remove(kept);
        }
        std::ofstream(Slot(), std::ios::binary | std::ios::trunc) << test.slot;
        MemorySettingsStore local;
        Boot(local);
        State().CurrentWorld = 2;
        PlayerStateController::Save(true);
        Boot(local);
        EXPECT_EQ(State().CurrentWorld, 2);
        SaveEverywhere();

        EXPECT_NE(Read(Slot()).find(R"("CurrentWorld":2)"), std::string::npos) << "the local record is uploaded";
        // Two boots and a save have met the bad slot by now, yet one copy at most may remain.
        const std::vector<fs::path> kept = Kept();
        ASSERT_EQ(kept.size(), test.kept ? 1u : 0u);
        if (test.kept) {
            EXPECT_EQ(Read(kept[0]), test.slot);
        }
        log.TakeWarnings();
    }
}

TEST_F(CloudSaveTest, ACloudFolderThatCannotBeWrittenLogsTheFailedCommit) {
    // A directory that is not empty takes the slot's path, so no file can be opened there for
    // writing.
    fs::create_directories(Slot() / "blocked");
    Boot(first);
    State().CurrentWorld = 2;
    SaveEverywhere();
    log.ExpectError("Could not save state to the cloud");
    EXPECT_EQ(State().CurrentWorld, 2);
    // The local half of the save lands although the commit failed.
    EXPECT_EQ(first.GetString("PlayerProgress_9").find(R"("CurrentWorld":2)") != std::string::npos, true);
    log.TakeWarnings();
}

TEST_F(CloudSaveTest, ACopyFurtherOnWithFewerSavesIsNotAdoptedButKeptBesideTheSlot) {
    Boot(first);
    // Ten saves here against one explicit save on the second install: the record saved more often
    // wins, even though the other is at a later world.
    for (int i = 0; i < 10; ++i) {
        PlayerStateController::Save(true);
    }
    Boot(second);
    State().CurrentWorld = 3;
    SaveEverywhere();
    // Read before the next boot, which replaces the slot with the local record.
    const std::string further = Read(Slot());

    Boot(first);
    EXPECT_EQ(State().CurrentWorld, 1) << "a new record, saved more often";
    const std::vector<fs::path> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0]), further);
    EXPECT_EQ(Read(Slot()).find(R"("CurrentWorld":3)"), std::string::npos) << "the local record replaced it";
    log.TakeWarnings();
}

TEST_F(CloudSaveTest, WithoutACloudFolderSignInIsRefusedAndSavesTouchNothing) {
    // The steps of a boot are repeated by hand because `StartSigningIn` always gives the store a
    // folder.
    Quit();
    Application app(ApplicationOptions{.seed = 1, .clock = &clock});
    app.Scenes().CreateScene("Test");
    PlayerPrefs::Use(first);
    RecordCatalogue::Use(catalogue);
    auto none = MakeFolderSavedGamesStore(std::nullopt);
    CloudSaveController::SetupCloudSave(*none);
    none->Poll();
    EXPECT_FALSE(CloudSaveController::IsConnecting());
    EXPECT_FALSE(CloudSaveController::IsInit());
    PlayerStateController::Save(false);
    none->Poll();
    EXPECT_TRUE(fs::is_empty(cloud.Path()));
}

TEST_F(CloudSaveTest, ABootThatStopsWaitingKeepsTheLocalRecordWhenTheCloudCopyArrivesLate) {
    Boot(first);
    State().CurrentWorld = 3;
    SaveEverywhere();

    // `Boot` would wait for the cloud copy; here the boot must be abandoned before any poll
    // delivers it.
    StartSigningIn(second);
    const int local = State().CurrentWorld;
    CloudSaveController::AbandonBootRead();
    EXPECT_FALSE(CloudSaveController::IsConnecting());
    Settle([&] { return false; }, 50);
    // Were the local world already 3, the next check could not tell a late adoption from none.
    EXPECT_NE(local, 3);
    EXPECT_EQ(State().CurrentWorld, local) << "the boot went on with the local record, which stays";
    EXPECT_FALSE(CloudSaveController::AdoptedBootCopy());
    EXPECT_FALSE(log.TakeWarnings().empty());
}

}  // namespace
}  // namespace rotfang
