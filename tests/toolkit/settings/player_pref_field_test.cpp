/*
 * Checks settings fields that keep one value each under a text key in a PlayerPrefs store, here an
 * in-memory one that the fixture installs before each test. A read goes from the cached value to
 * the stored text and then to the default factory, and the tests look at both the returned value
 * and the text left in the store. FlushCount and LoseUnflushedChanges tell a write that was merely
 * made from one that was also flushed. Where a field is expected to log an error, the test names a
 * part of that message through log.ExpectError.
 */
#include "toolkit/settings/player_pref_field.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "tests/support/engine_fixture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rotfang {
namespace {

// The member initializers double as the default record, so a fresh object serializes to coins 100
// and name "fresh" in the order Describe adds them; the exact text comparisons depend on that
// order.
struct Progress {
    static void Describe(Fields<Progress>& fields) {
        fields.Add("coins", &Progress::coins);
        fields.Add("name", &Progress::name);
    }
    int coins = 100;
    std::string name = "fresh";
};

class PlayerPrefFieldTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
    }

    MemorySettingsStore store;
};

TEST_F(PlayerPrefFieldTest, AFreshInstallWritesTheDefaultRecordOnceAndReusesTheSameObject) {
    ClassPlayerPrefField<Progress> field("PlayerProgress_9", [] { return std::make_shared<Progress>(); });

    const std::shared_ptr<Progress> first = field.Value();

    EXPECT_EQ(store.GetString("PlayerProgress_9"), R"({"coins":100,"name":"fresh"})");
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_FALSE(field.IsLastLoadedValueCorrupted());
    EXPECT_EQ(field.Value(), first);
    EXPECT_EQ(field.DefaultValue(), first);
    // Dropping the cache and the key sends the next read down the default path again. Getting the
    // same pointer back shows that the factory's object is kept and not made a second time.
    field.InvalidateCache();
    store.DeleteKey("PlayerProgress_9");
    EXPECT_EQ(field.Value(), first);
}

TEST_F(PlayerPrefFieldTest, AnUnreadableRecordIsKeptAsideMarkedAndReplacedByTheDefault) {
    store.SetString("PlayerProgress_9", "{");
    ClassPlayerPrefField<Progress> field("PlayerProgress_9", [] { return std::make_shared<Progress>(); });

    EXPECT_EQ(field.Value()->coins, 100);

    EXPECT_TRUE(field.IsLastLoadedValueCorrupted());
    EXPECT_EQ(store.GetString("PlayerProgress_9.unreadable"), "{");
    EXPECT_EQ(store.GetString("PlayerProgress_9"), R"({"coins":100,"name":"fresh"})");
    // Discards whatever was not flushed, so the copy that is still there afterwards must have been
    // flushed by the read itself.
    store.LoseUnflushedChanges();
    EXPECT_EQ(store.GetString("PlayerProgress_9.unreadable"), "{");
    log.ExpectError("{");
}

TEST_F(PlayerPrefFieldTest, TheNullLiteralCountsAsCorrupted) {
    // "null" is valid JSON but holds no record, so the field must hand out its default and still
    // report corruption.
    store.SetString("Settings", "null");
    ClassPlayerPrefField<Progress> field("Settings", [] { return std::make_shared<Progress>(); });
    EXPECT_NE(field.Value(), nullptr);
    EXPECT_TRUE(field.IsLastLoadedValueCorrupted());
}

TEST_F(PlayerPrefFieldTest, ARecordThatFailsToBeWrittenLeavesTheStoredTextAsItWas) {
    ClassPlayerPrefField<Progress> field("PlayerProgress_9", [] { return std::make_shared<Progress>(); });
    field.Value();
    auto broken = std::make_shared<Progress>();
    // The bytes FF and FE cannot occur in UTF-8, which makes serialization fail; the earlier read
    // has already stored a good record that must survive.
    broken->name = "\xFF\xFE";

    field.SetValue(broken);

    EXPECT_EQ(store.GetString("PlayerProgress_9"), R"({"coins":100,"name":"fresh"})");
    log.ExpectError("not valid UTF-8");
}

TEST_F(PlayerPrefFieldTest, ReplacementTextIsTakenOnlyWhenItHoldsARecord) {
    ClassPlayerPrefField<Progress> field("PlayerProgress_9", [] { return std::make_shared<Progress>(); });
    field.Value();
    const int flushes = store.FlushCount();

    // Empty text is turned away without a log entry being expected, while text that does not parse
    // is expected to be logged.
    field.SetRawData("");
    field.SetRawData("not json");
    log.ExpectError("not json");
    EXPECT_EQ(field.Value()->coins, 100);

    // A key that is left out keeps its initializer: coins becomes 7 and name stays "fresh". The
    // raw text is stored as given, without the missing key being filled in and without a flush.
    field.SetRawData(R"({"coins":7})");
    EXPECT_EQ(field.Value()->coins, 7);
    EXPECT_EQ(field.Value()->name, "fresh");
    EXPECT_EQ(store.FlushCount(), flushes);
    EXPECT_EQ(field.RawData(), R"({"coins":7})");
}

TEST_F(PlayerPrefFieldTest, AValueRecordMissingWritesItsDefaultAndIsThenCached) {
    StructPlayerPrefField<float> volume("MusicVolume2", [] { return 0.75f; });

    EXPECT_EQ(volume.Value(), 0.75f);
    EXPECT_EQ(store.GetString("MusicVolume2"), "0.75");
    // Writing behind the field's back shows the cache at work: 0.75 is still returned although the
    // store now says 0.1.
    store.SetString("MusicVolume2", "0.1");
    EXPECT_EQ(volume.Value(), 0.75f);

    StructPlayerPrefField<float> broken("SfxVolume", [] { return 0.5f; });
    // Value fields treat unreadable text differently from class fields: the result is 0, not the
    // 0.5 default, and the stored text is left in place.
    store.SetString("SfxVolume", "loud");
    EXPECT_EQ(broken.Value(), 0.0f);
    EXPECT_EQ(store.GetString("SfxVolume"), "loud");
    log.ExpectError("loud");
}

TEST_F(PlayerPrefFieldTest, AYesNoFieldReadsOnlyOneAsYes) {
    BooleanPlayerPrefField shown("DidShowTOS");
    store.SetInt("DidShowTOS", 2);
    EXPECT_FALSE(shown.Value());

    // Unlike the class and struct fields above, a missing yes/no key yields its default without
    // being written to the store.
    BooleanPlayerPrefField fallback("Missing", [] { return true; });
    EXPECT_TRUE(fallback.Value());
    EXPECT_FALSE(store.HasKey("Missing"));
}

TEST_F(PlayerPrefFieldTest, AWriteBeforeAnyReadIsStoredAndFlushedAndTheNextReadGoesToTheStore) {
    StringPlayerPrefField name("Name", [] { return std::string("nobody"); });
    // Setting a value before the first read does not fill the cache, so the later change to "Bo"
    // is what the next read returns.
    name.SetValue("Ann");
    EXPECT_EQ(store.FlushCount(), 1);
    store.SetString("Name", "Bo");
    EXPECT_EQ(name.Value(), "Bo");
}

TEST_F(PlayerPrefFieldTest, AnEmptyKeyIsRefused) {
    EXPECT_THROW(StringPlayerPrefField(""), std::invalid_argument);
}

}  // namespace
}  // namespace rotfang
