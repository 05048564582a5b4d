/*
 * Checks the in-memory settings store: a key has one kind at a time, and changes made since the
 * last flush can be dropped to imitate a killed process.
 */
#include "engine/platform/memory_settings_store.hpp"

#include <gtest/gtest.h>

namespace rotfang {

TEST(MemorySettingsStoreTest, KeysHoldOneKindAndAKillLosesOnlyWhatWasNotFlushed) {
    MemorySettingsStore store;
    store.SetInt("GDPR", 1);
    store.SetString("Settings", "{}");
    EXPECT_EQ(store.GetString("GDPR", "none"), "none");
    EXPECT_EQ(store.GetInt("Settings", -1), -1);
    EXPECT_TRUE(store.Flush());

    // A change of kind, a deletion and a new key must each be undone below.
    store.SetString("GDPR", "yes");
    store.DeleteKey("Settings");
    store.SetInt("SessionNumber", 4);
    EXPECT_EQ(store.GetString("GDPR"), "yes");
    EXPECT_FALSE(store.HasKey("Settings"));

    store.LoseUnflushedChanges();
    EXPECT_EQ(store.GetInt("GDPR"), 1);
    EXPECT_EQ(store.GetString("Settings"), "{}");
    EXPECT_FALSE(store.HasKey("SessionNumber"));
    EXPECT_EQ(store.FlushCount(), 1);
}

}  // namespace rotfang
