/*
 * Kills a process with SIGKILL in the middle of saving settings and checks that the store then
 * holds one complete save, never a mix of two. A forked child writes numbered generations of the
 * same keys and flushes after each; the parent kills it after a delay, reopens the store and
 * compares the keys with the generation number saved beside them.
 */
#include "engine/platform/sqlite_settings_store.hpp"

#include "engine/core/log.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace rotfang {

namespace {

// One generation is 400 values of over 2000 characters, about 800 kB, so that a flush takes long
// enough for a kill to land inside it.
constexpr int KeyCount = 400;
constexpr std::size_t PaddingLength = 2000;

std::string Key(int index) {
    return fmt::format("key {}", index);
}

std::string ValueOf(int generation) {
    return fmt::format("{}:{}", generation, std::string(PaddingLength, 'v'));
}

void WriteGeneration(SettingsStore& store, int generation) {
    for (int i = 0; i < KeyCount; i++) {
        store.SetString(Key(i), ValueOf(generation));
    }
    store.SetInt("generation", generation);
}

// Runs in the child: flush one generation after the other until killed.
[[noreturn]] void FlushForever(const std::filesystem::path& folder) {
    Log::SetEcho(false);
    SqliteSettingsStore store{folder};
    for (int generation = 1;; generation++) {
        WriteGeneration(store, generation);
        // Leaving through _exit skips the destructors and test clean-up inherited from the parent,
        // and the parent then sees an ordinary exit instead of a kill.
        if (!store.Flush()) {
            ::_exit(1);
        }
    }
}

}  // namespace

TEST(SettingsFlushKillTest, AProcessKilledDuringFlushesLeavesOneWholeGeneration) {
    TempFolder folder;
    test::LogWatch log;
    {
        // The scope closes the store before the fork, as an SQLite connection must not be carried
        // into a child. Closing also saves generation 0.
        SqliteSettingsStore store{folder.Path()};
        WriteGeneration(store, 0);
    }

    int lastGeneration = 0;
    for (const int delayMs : {15, 40, 70, 110, 160}) {
        SCOPED_TRACE(fmt::format("killed after {} ms", delayMs));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FlushForever(folder.Path());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        SqliteSettingsStore store{folder.Path()};
        const int generation = store.GetInt("generation", -1);
        for (int i = 0; i < KeyCount; i++) {
            const std::string value = store.GetString(Key(i));
            ASSERT_TRUE(value == ValueOf(generation))
                << Key(i) << " holds generation " << value.substr(0, value.find(':')) << " of " << generation;
        }
        lastGeneration = generation;
    }

    // Each child starts again at 1, so 0 here means that the first save was never replaced.
    EXPECT_GT(lastGeneration, 0) << "no flush finished before a kill";
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

}  // namespace rotfang
