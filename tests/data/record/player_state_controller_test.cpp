/*
 * Checks when the player record is saved, what happens to text that cannot be read, and how the
 * local copy and a cloud copy are weighed against each other. Tests put text in the store, restart
 * the game and then look at both the record in memory and the text left in the store. Small
 * made-up records carry world, boss and save version, and an uploader that only remembers its
 * calls stands in for the cloud.
 */
#include "services/cloud/cloud_save_controller.hpp"
#include "tests/data/record/record_fixture.hpp"
#include "tests/data/record/sample_record.hpp"
#include "toolkit/settings/json_util.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

class PlayerStateControllerTest : public test::RecordTest {
protected:
    static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

    /// A record at a world, a boss and a save version, as its stored text.
    static std::string RecordAt(int world, int boss, int saveVersion) {
        // The coins encode the position, so they tell which record was loaded: world 2 and boss 3
        // give 203. Doubled braces come out as single ones.
        return fmt::format(R"({{"CurrentWorld": {}, "_currentBoss": {}, "SaveVersion": {}, "_coins": {}}})", world,
                           boss, saveVersion, world * 100 + boss);
    }
};

class RecordingUploader final : public CloudSaveUploader {
public:
    void Upload(std::vector<std::uint8_t> recordText, double playedDays) override {
        uploads.emplace_back(recordText.begin(), recordText.end());
        days.push_back(playedDays);
    }

    // Both lists grow together, so one index finds the text and the days of the same upload.
    std::vector<std::string> uploads;
    std::vector<double> days;
};

TEST_F(PlayerStateControllerTest, AnUnreadableRecordGivesTheDefaultMarkedCorruptedWithTheOldTextKept) {
    StoreText("{");

    EXPECT_TRUE(State().SaveWasCorrupted);
    EXPECT_EQ(State().Gems(), PlayerState::StartingGems);
    // The default record reaches the store without the mark, which is so far set only in memory.
    // The save below writes it, so it is still there after a restart.
    EXPECT_NE(StoredText().find(R"("SaveWasCorrupted":false)"), std::string::npos);
    EXPECT_EQ(store.GetString("PlayerProgress_9.unreadable"), "{");
    log.ExpectError("{");

    PlayerStateController::Save(true);
    Restart();
    EXPECT_TRUE(State().SaveWasCorrupted);
}

TEST_F(PlayerStateControllerTest, PauseResumeQuitAndSceneChangesEachSaveOnceAndSurviveARestart) {
    State().SetCoins(77);
    App().SetPaused(true);
    App().SetPaused(false);
    EXPECT_EQ(State().SaveVersion, 2);

    App().SetPaused(true);
    App().Scenes().SetActiveScene(App().Scenes().CreateScene("Menus"));
    // One save for the pause and one for the change of scene take the version from 2 to 4.
    EXPECT_EQ(State().SaveVersion, 4);
    App().Quit();
    EXPECT_EQ(State().SaveVersion, 5);

    // Unloading the scenes as the game ends changes the active scene once more.
    Restart();
    EXPECT_EQ(State().SaveVersion, 6);
    EXPECT_EQ(State().Coins(), 77);
}

TEST_F(PlayerStateControllerTest, ACloudCopyIsAdoptedOnlyWhenNotBehindInSavesNorInProgress) {
    struct Case {
        std::string cloud;
        bool adopted;
    };
    const std::vector<Case> cases = {
        {RecordAt(3, 1, 10), true},
        {RecordAt(2, 2, 12), false},
        {RecordAt(3, 1, 9), false},
        {RecordAt(2, 3, 10), true},
        {RecordAt(2, 5, 10), true},
        {"", false},
        {"null", false},
        {"{", false},
        {"[1]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloud);
        StoreText(RecordAt(2, 3, 10));
        Restart();
        // Has the local record read first, so the cloud copy has something to be compared with.
        State();

        EXPECT_EQ(PlayerStateController::TryReadRawBytesData(Bytes(c.cloud)), c.adopted);

        log.TakeErrors();
        if (c.adopted) {
            // An adopted copy is stored exactly as it came, not written out anew.
            EXPECT_EQ(StoredText(), c.cloud);
            EXPECT_EQ(State().Coins(), JsonUtil::Deserialize<PlayerState>(c.cloud)->Coins());
        } else {
            EXPECT_EQ(StoredText(), RecordAt(2, 3, 10));
            EXPECT_EQ(State().Coins(), 203);
        }
    }
}

TEST_F(PlayerStateControllerTest, TheCloudCopyIsUploadedOnlyByAFullSaveOfASignedInRun) {
    RecordingUploader uploader;
    PlayerStateController::Save(false);
    EXPECT_FALSE(CloudSaveController::IsInit());

    CloudSaveController::SetSignedIn(uploader);
    // The full save is the one with false; with true the record is only stored, even while signed
    // in.
    PlayerStateController::Save(true);
    EXPECT_TRUE(uploader.uploads.empty());
    PlayerStateController::Save(false);

    ASSERT_EQ(uploader.uploads.size(), 1u);
    EXPECT_EQ(uploader.uploads[0], StoredText());
    EXPECT_EQ(uploader.days[0], 3.0);
}

}  // namespace
}  // namespace rotfang
