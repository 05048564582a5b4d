/*
 * Checks the SQLite settings store against real files: values survive reopening, a damaged file is
 * moved aside, a failed save loses nothing, and a store that cannot be opened says why. The tests
 * share one temporary folder and a log watch in the fixture. A test that expects errors must take
 * them from the log itself, because whatever is left at the end fails it. Cases that run in a loop
 * delete their files at the end so that the next one starts with an empty store.
 */
#include "engine/platform/sqlite_settings_store.hpp"

#include "engine/platform/storage_error.hpp"
#include "tests/engine/platform/faulty_disk.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class SqliteSettingsStoreTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_THAT(_log.TakeErrors(), IsEmpty());
        EXPECT_THAT(_log.TakeWarnings(), IsEmpty());
    }

    std::unique_ptr<SqliteSettingsStore> Open() { return std::make_unique<SqliteSettingsStore>(_folder.Path()); }

    std::filesystem::path File() const { return _folder.Path() / SqliteSettingsStore::FileName; }

    // Finds the moved files by prefix, as the rest of the name is not fixed.
    std::vector<std::filesystem::path> SetAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            if (entry.path().filename().string().starts_with("settings.db.damaged-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Binary mode and a plain byte iterator keep the content exact, so that two files can be
    // compared byte for byte.
    static std::string Contents(const std::filesystem::path& file) {
        std::ifstream in{file, std::ios::binary};
        return {std::istreambuf_iterator<char>{in}, {}};
    }

    TempFolder _folder;
    test::LogWatch _log;
};

TEST_F(SqliteSettingsStoreTest, ValuesComeBackAfterReopeningWithTheirKinds) {
    // Quotes and SQL text would break a statement built by pasting strings together, and the last
    // two bytes are one UTF-8 character. It serves as a value and as a key.
    const std::string awkward = "it's \"quoted\"'); DROP TABLE settings; -- \xc3\xbc";
    {
        auto store = Open();
        store->SetInt("GDPR", 1);
        // The smallest int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        store->SetInt("Negative", -2147483647 - 1);
        store->SetString("PlayerProgress_9", awkward);
        store->SetString(awkward, "");
        store->SetString("Gone", "soon");
        EXPECT_TRUE(store->Flush());

        store->DeleteKey("Gone");
        store->SetInt("SessionNumber", 7);  // Left to the store's own last flush.
    }

    auto store = Open();
    EXPECT_EQ(store->GetInt("GDPR"), 1);
    EXPECT_EQ(store->GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(store->GetString("PlayerProgress_9"), awkward);
    EXPECT_TRUE(store->HasKey(awkward));
    // An empty string is a stored value, so the fallback must not be used.
    EXPECT_EQ(store->GetString(awkward, "fallback"), "");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("SessionNumber"), 7);
    // Asking for a value as the other kind gives the fallback and does not convert it.
    EXPECT_EQ(store->GetInt("PlayerProgress_9", 5), 5);
    EXPECT_EQ(store->GetString("GDPR", "none"), "none");
}

TEST_F(SqliteSettingsStoreTest, ADamagedFileIsSetAsideUntouchedAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        bool overwritePages;
    };
    for (const Case& c : {Case{"not a database", false}, Case{"a database with damaged pages", true}}) {
        SCOPED_TRACE(c.name);
        if (c.overwritePages) {
            {
                auto store = Open();
                // 500 values of 40 characters are at least 20,000 bytes, so the overwritten range,
                // which ends at 4096 + 8192 = 12,288, lies inside the file.
                for (int i = 0; i < 500; i++) {
                    store->SetString(fmt::format("key {}", i), std::string(40, 'x'));
                }
            }
            std::fstream file{File(), std::ios::in | std::ios::out | std::ios::binary};
            // The first 4096 bytes stay intact, including SQLite's header, so the file still looks
            // like a database and the damage lies further in.
            file.seekp(4096);
            file << std::string(8192, '\xff');
        } else {
            std::ofstream{File()} << "These are my notes, not a database.\n";
        }
        // Read before the store opens the file, to prove later that the moved copy is unchanged.
        const std::string damaged = Contents(File());

        auto store = Open();
        EXPECT_THAT(_log.TakeErrors(),
                    ElementsAre(AllOf(HasSubstr(File().string()), HasSubstr("is damaged"),
                                      HasSubstr("set aside as settings.db.damaged-"), Not(HasSubstr("\n")))));
        const std::vector<std::filesystem::path> aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Contents(aside[0]), damaged);
        EXPECT_FALSE(store->HasKey("key 1"));

        store->SetInt("GDPR", 1);
        // Closes the store so that the next opening reads the value from the new file.
        store.reset();
        EXPECT_EQ(Open()->GetInt("GDPR"), 1);

        // Otherwise the next case would find two files set aside.
        std::filesystem::remove(aside[0]);
        std::filesystem::remove(File());
    }
}

TEST_F(SqliteSettingsStoreTest, AFailedFlushKeepsTheOldValuesOnDiskAndTheNewOnesForTheNextFlush) {
    // A folder that went read-only under the game fails its writes with an I/O error.
    struct Case {
        int code;
        const char* reason;
    };
    for (const Case& c : {Case{SQLITE_FULL, "the disk is full"}, Case{SQLITE_IOERR_WRITE, "disk I/O error"}}) {
        SCOPED_TRACE(c.reason);
        // Must come before the store is opened, as the faulty layer applies to databases opened
        // after it is in place. Being declared first, it also outlives the store.
        FaultyDisk disk;
        auto store = Open();
        store->SetString("PlayerProgress_9", "old");
        store->SetInt("SessionNumber", 1);
        ASSERT_TRUE(store->Flush());

        // A value this long covers many database pages, so the failing save has much to write.
        store->SetString("PlayerProgress_9", std::string(100'000, 'n'));
        store->SetInt("SessionNumber", 2);
        disk.Fail(c.code);
        EXPECT_FALSE(store->Flush());
        EXPECT_THAT(_log.TakeErrors(),
                    ElementsAre(fmt::format("Could not save the settings to {}: {}. The changes are kept and saved "
                                            "at the next flush",
                                            File().string(), c.reason)));
        // The store in memory already answers with the new value although the disk still has the
        // old one.
        EXPECT_EQ(store->GetInt("SessionNumber"), 2);

        disk.Heal();
        {
            // A second store reads what is really on disk, and is closed again before the first
            // one retries its flush.
            auto onDisk = Open();
            EXPECT_EQ(onDisk->GetString("PlayerProgress_9"), "old");
            EXPECT_EQ(onDisk->GetInt("SessionNumber"), 1);
        }
        EXPECT_TRUE(store->Flush());
        store.reset();
        EXPECT_EQ(Open()->GetInt("SessionNumber"), 2);
        std::filesystem::remove(File());
    }
}

TEST_F(SqliteSettingsStoreTest, AStoreThatCannotBeOpenedGivesAClearMessage) {
    // A folder takes the place of the database file, which SQLite then cannot open. The other
    // case, /sys, refuses new files even to root.
    std::filesystem::create_directory(_folder.Path() / "settings.db");
    for (const std::filesystem::path& folder : {std::filesystem::path{"/sys"}, _folder.Path()}) {
        SCOPED_TRACE(folder.string());
        try {
            SqliteSettingsStore store{folder};
            // Without this the test would pass silently if no exception came.
            ADD_FAILURE() << "opened";
        } catch (const StorageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(fmt::format("Cannot open the settings store {}: unable to open",
                                                            (folder / "settings.db").string())));
        }
    }
}

}  // namespace rotfang
