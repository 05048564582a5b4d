/*
 * Checks how objects are written to JSON text and read back, using small records that list their
 * stored fields in a Describe function. Writing follows the order of that list; reading starts
 * from a default-made object and fills in what the text holds. Bad text or values make Serialize
 * and Deserialize log an error and return nothing, while PopulateObject throws. The last part
 * covers members held through a base class, whose real type is stored as a tag and found again
 * through the type registry.
 */
#include "toolkit/settings/json_util.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/content_system.hpp"
#include "tests/support/engine_fixture.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {
namespace {

// Stored as its number when it is a value, so Epic is 2, but as its name when it is a map key.
// Reordering the names would change the meaning of stored values.
enum class Rarity { Common, Rare, Epic };

struct Inner {
    static void Describe(Fields<Inner>& fields) {
        fields.Add("level", &Inner::level);
        fields.Add("cards", &Inner::cards);
    }
    int level = 1;
    int cards = 0;
};

struct Record {
    static void Describe(Fields<Record>& fields) {
        fields.Add("volume", &Record::volume);
        fields.Add("whole", &Record::whole);
        fields.Add("name", &Record::name);
        fields.Add("nickname", &Record::nickname);
        fields.Add("rarity", &Record::rarity);
        fields.Add("lastTick", &Record::lastTick);
        fields.Add("ids", &Record::ids);
        fields.Add("misses", &Record::misses);
        fields.Add("inner", &Record::inner);
        fields.Add("gems", &Record::gems);
    }
    // Runs once after a record has been read and lifts negative gems to 0. The counter is left out
    // of Describe, so it is never stored and shows how often this ran.
    void OnDeserialized() {
        ++repairs;
        gems = std::max(gems, 0);
    }

    // The defaults are mostly not zero or empty, so a test can tell a member left alone from one
    // that was overwritten.
    float volume = 0.6f;
    float whole = 2;
    std::string name = "Jo";
    std::optional<std::string> nickname;
    Rarity rarity = Rarity::Epic;
    DateTime lastTick = DateTime::FromFields(2024, 3, 5, 7, 8, 9, 10);
    std::vector<int> ids{7};
    std::map<Rarity, int> misses{{Rarity::Rare, 2}};
    Inner inner;
    int gems = 5;
    int repairs = 0;
};

struct Numbers {
    static void Describe(Fields<Numbers>& fields) {
        fields.Add("small", &Numbers::small);
        fields.Add("real", &Numbers::real);
    }
    int small = 0;
    double real = 0;
};

class JsonUtilTest : public test::EngineTest {};

TEST_F(JsonUtilTest, ARecordIsWrittenCompactlyInTheStoredForm) {
    // The float is written in its short form, 0.6, not with the extra digits of a double, and 2
    // keeps its ".0". An empty optional becomes null, and milliseconds are padded to three digits.
    EXPECT_EQ(JsonUtil::Serialize(Record{}), R"({"volume":0.6,"whole":2.0,"name":"Jo","nickname":null,"rarity":2,)"
                                             R"("lastTick":"2024-03-05T07:08:09.010Z","ids":[7],"misses":{"Rare":2},)"
                                             R"("inner":{"level":1,"cards":0},"gems":5})");
    EXPECT_EQ(JsonUtil::Serialize(std::shared_ptr<Record>()), "null");
    EXPECT_EQ(JsonUtil::Serialize(0.75f), "0.75");
    EXPECT_EQ(JsonUtil::Serialize(std::string("say \"hi\"\n")), R"("say \"hi\"\n")");
}

TEST_F(JsonUtilTest, NumbersWithoutDigitsAreWrittenAsTextAndReadBack) {
    // JSON numbers cannot express these values, so they travel as strings.
    const std::optional<std::string> text = JsonUtil::Serialize(std::vector<float>{NAN, INFINITY, -INFINITY});
    EXPECT_EQ(text, R"(["NaN","Infinity","-Infinity"])");
    const std::optional<std::vector<float>> back = JsonUtil::Deserialize<std::vector<float>>(*text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::isnan((*back)[0]));
    EXPECT_EQ((*back)[2], -INFINITY);
}

TEST_F(JsonUtilTest, ReadingFillsWhatTheRecordWasMadeWithAndPassesOverUnknownMembers) {
    const std::optional<Record> record = JsonUtil::Deserialize<Record>(
        R"({"gone":{"deep":[1]},"ids":[1,2],"misses":{"Common":4},"inner":{"cards":9},"rarity":1,"gems":-3,)"
        R"("lastTick":"2025-12-31T23:59:58.999Z","nickname":"J"})");

    ASSERT_TRUE(record);
    // Lists are appended to, not replaced: the default 7 stays ahead of 1 and 2. Maps are merged
    // in the same way, so Rare keeps its 2.
    EXPECT_EQ(record->ids, (std::vector<int>{7, 1, 2}));
    EXPECT_EQ(record->misses, (std::map<Rarity, int>{{Rarity::Common, 4}, {Rarity::Rare, 2}}));
    // The nested object in the text has only cards, so level keeps its default of 1.
    EXPECT_EQ(record->inner.level, 1);
    EXPECT_EQ(record->inner.cards, 9);
    EXPECT_EQ(record->rarity, Rarity::Rare);
    EXPECT_EQ(record->name, "Jo");
    EXPECT_EQ(record->nickname, "J");
    EXPECT_EQ(record->lastTick, DateTime::FromFields(2025, 12, 31, 23, 59, 58, 999));
    // The text held -3; the hook run after reading raised it to 0.
    EXPECT_EQ(record->gems, 0);
    EXPECT_EQ(record->repairs, 1);
}

TEST_F(JsonUtilTest, ARecordReadsBackAsItWasWritten) {
    Record written;
    written.volume = 0.1f;
    written.ids.clear();
    written.misses.clear();
    // UTF-8 bytes with an accented letter on each side of a plain one. The escape before the t
    // ends there because t is not a hex digit.
    written.nickname = "\xC3\xA9t\xC3\xA9";
    const std::optional<Record> back = JsonUtil::Deserialize<Record>(*JsonUtil::Serialize(written));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->volume, 0.1f);
    EXPECT_EQ(back->ids, std::vector<int>{7});  // the constructor's item, then none stored
    EXPECT_EQ(back->nickname, written.nickname);
}

TEST_F(JsonUtilTest, TheNullLiteralGivesNoRecordWithoutAnError) {
    // Nothing comes back here either, but null is a valid text and not a failed read.
    EXPECT_FALSE(JsonUtil::Deserialize<Record>(" null "));
}

TEST_F(JsonUtilTest, TextThatCannotBeReadIsAFailedReadThatNamesIt) {
    struct Case {
        std::string text;
        std::string why;
    };
    // Nesting this deep could exhaust the stack of a recursive reader, so it has to be refused by
    // a depth limit. The second text shows that 70 arrays inside a record's member are already too
    // many.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepRecord = R"({"inner":)" + std::string(70, '[') + std::string(70, ']') + "}";
    for (const Case& c : {Case{"{", "syntax"}, Case{deep, "nested deeper"}, Case{deepRecord, "nested deeper"},
                          Case{R"({"gems":1e999})", "out of range"}, Case{R"({"gems":99999999999})", "out of range"},
                          Case{R"({"gems":18446744073709551616})", "out of range"},
                          Case{"{\"name\":\"\xC3\x28\"}", "UTF-8"}, Case{R"({"rarity":"Rare"})", "whole number"}}) {
        // The trace is cut short because one of the texts is 200000 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_FALSE(JsonUtil::Deserialize<Record>(c.text));
        // The logged error has to quote the start of the text, so that the bad input can be
        // recognised.
        log.ExpectError(c.text.substr(0, 20));
    }
}

TEST_F(JsonUtilTest, AValueThatCannotBeWrittenIsLoggedAndGivesNoText) {
    Record record;
    // The byte FF never occurs in valid UTF-8.
    record.name = "\xFF";
    EXPECT_FALSE(JsonUtil::Serialize(record));
    log.ExpectError("not valid UTF-8");
}

TEST_F(JsonUtilTest, PopulatingLetsFailuresThrough) {
    Numbers numbers;
    JsonUtil::PopulateObject(R"({"real":1.5})", numbers);
    EXPECT_EQ(numbers.real, 1.5);
    // The caller owns the object being filled and gets the exception itself, not an empty result.
    EXPECT_ANY_THROW(JsonUtil::PopulateObject("[", numbers));
}

TEST_F(JsonUtilTest, OnlyObjectsAndArraysThatParseAreValid) {
    EXPECT_TRUE(JsonUtil::IsValidJson("  [1, 2]  "));
    EXPECT_FALSE(JsonUtil::IsValidJson("word"));
    // The outer braces alone are not enough; the content has to parse as well.
    EXPECT_FALSE(JsonUtil::IsValidJson("{word}"));
    EXPECT_FALSE(JsonUtil::IsValidJson(""));
}

}  // namespace
}  // namespace rotfang

namespace rotfang {
namespace {

class Reward {
public:
    // A chest deletes its reward through the base pointer, which needs a virtual destructor. It
    // also makes the class polymorphic, as dynamic_cast requires.
    virtual ~Reward() = default;
    static void Describe(Fields<Reward>& fields) { fields.Add("amount", &Reward::amount); }
    int amount = 0;
};

class CoinReward final : public Reward {
public:
    static void Describe(Fields<CoinReward>& fields) {
        // The base fields are taken in first, which puts "amount" ahead of "doubled" in the text.
        fields.Inherit<Reward>();
        fields.Add("doubled", &CoinReward::doubled);
    }
    bool doubled = false;
};

struct Chest {
    static void Describe(Fields<Chest>& fields) { fields.Add("reward", &Chest::reward); }
    std::unique_ptr<Reward> reward;
};

class JsonTypeTagTest : public test::EngineTest {};

TEST_F(JsonTypeTagTest, APolymorphicMemberCarriesItsTypeFirstAndReadsBackAsThatType) {
    // The content system is added only for its type registry; the test loads nothing from the
    // folder, so an existing directory is enough.
    TypeRegistry& registry = App().AddSystem<ContentSystem>(std::filesystem::temp_directory_path()).Types();
    registry.Register<CoinReward, Reward>("CoinReward");
    Chest chest;
    chest.reward = std::make_unique<CoinReward>();
    chest.reward->amount = 5;

    const std::optional<std::string> text = JsonUtil::Serialize(chest);
    // The tag holds the registered name and comes before the fields, so a reader can know which
    // class to create before it meets them.
    EXPECT_EQ(text, R"({"reward":{"$type":"CoinReward, Rotfang","amount":5,"doubled":false}})");

    const std::optional<Chest> back = JsonUtil::Deserialize<Chest>(*text);
    ASSERT_TRUE(back);
    ASSERT_NE(dynamic_cast<CoinReward*>(back->reward.get()), nullptr);
    EXPECT_EQ(back->reward->amount, 5);

    // The field would fit the base class, but without a tag no type is assumed and the whole read
    // fails.
    EXPECT_FALSE(JsonUtil::Deserialize<Chest>(R"({"reward":{"amount":5}})"));
    log.ExpectError("$type");
}

}  // namespace
}  // namespace rotfang
