/*
 * Checks small helpers for enumerations, text, numbers, null arguments, the advertising id and
 * text fields. Most are called directly with literal values. The tests differ mainly in how a
 * helper refuses bad input: an empty optional for colours and base64, an empty string and a logged
 * error for the advertising id, and std::invalid_argument for null pointers and typed numbers.
 */
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"
#include "toolkit/utils/enum_utils.hpp"
#include "toolkit/utils/float_util.hpp"
#include "toolkit/utils/object_utils.hpp"
#include "toolkit/utils/text_utils.hpp"

#include <stdexcept>
#include <vector>

namespace rotfang {
namespace {

enum class Four { A, B, C, D };

class UtilsTest : public test::EngineTest {};

TEST_F(UtilsTest, AnEnumerationIsWalkedInOrderLeavingOutTheExceptions) {
    std::vector<Four> seen;
    EnumUtils::ForEachType<Four>([&seen](Four value) { seen.push_back(value); }, {Four::B});
    EXPECT_EQ(seen, (std::vector<Four>{Four::A, Four::C, Four::D}));
}

TEST_F(UtilsTest, OrdinalsAndCapitals) {
    struct Case {
        int number;
        const char* text;
    };
    // 0 gets no ending. 11, 12 and 13 take "th" in spite of their last digit, also after a hundred
    // as in 111, while 21 and 101 go back to "st".
    for (const Case& c :
         {Case{0, "0"}, Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{11, "11th"}, Case{12, "12th"},
          Case{13, "13th"}, Case{21, "21st"}, Case{101, "101st"}, Case{111, "111th"}, Case{112, "112th"}}) {
        EXPECT_EQ(StringUtil::AddOrdinalToNumber(c.number), c.text);
    }
    // No space is put before the leading capital.
    EXPECT_EQ(StringUtil::InsertCharacterBeforeCaps("FireRate", ' '), "Fire Rate");
}

TEST_F(UtilsTest, TextConversions) {
    const std::optional<Color> orange = StringExtentions::ToRgbColor("#FF8000");
    ASSERT_TRUE(orange);
    EXPECT_FLOAT_EQ(orange->r, 1);
    // Hex 80 is 128, and 128 / 255 is about 0.502. Six digits name no alpha, so the colour is
    // opaque.
    EXPECT_NEAR(orange->g, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(orange->a, 1);
    // The three-digit short form is refused, not expanded.
    EXPECT_FALSE(StringExtentions::ToRgbColor("#F80"));
    EXPECT_FALSE(StringExtentions::ToRgbColor("#GG8000"));

    // Lengths 0 to 3 cover the ways base64 can pad its last group, and the last text has bytes
    // above 127, which must survive the round trip.
    for (const char* text : {"", "a", "ab", "abc", "\xC3\xA9t\xC3\xA9 !"}) {
        EXPECT_EQ(StringExtentions::DecodeFrom64(StringExtentions::EncodeTo64(text)), text);
    }
    EXPECT_EQ(StringExtentions::EncodeTo64("ab"), "YWI=");
    // Padding in the middle of a group makes the whole text invalid.
    EXPECT_FALSE(StringExtentions::DecodeFrom64("Y=I="));
    EXPECT_EQ(StringExtentions::TrimCloneSuffix("Zombie(Clone)(Clone)"), "Zombie");
}

TEST_F(UtilsTest, SafeFloatsRoundToFivePlaces) {
    // Exact comparison: the result must be the very float that the five-digit literal gives.
    EXPECT_EQ(FloatUtil::SafeFloatDivision(1, 3), 0.33333f);
    EXPECT_EQ(FloatUtil::SafeFloatAddition(0.1f, 0.2f), 0.3f);
    EXPECT_TRUE(FloatUtil::IsInifintyOrNaN(NAN));
    EXPECT_FALSE(FloatUtil::IsInifintyOrNaN(1));
}

TEST_F(UtilsTest, ANullArgumentIsNamed) {
    int value = 3;
    EXPECT_EQ(ArgumentValidator::AssertNotNull(&value, "value"), &value);
    try {
        ArgumentValidator::AssertNotNull<int>(nullptr, "target");
        // Reached only if nothing was thrown. Without it the test would pass silently in that
        // case.
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("target"), std::string::npos);
    }
}

TEST_F(UtilsTest, AnAdvertisingIdThatCannotBeFetchedIsLoggedEachTimeAndEmpty) {
    QuillAdIdentifierUtil::SetSource([]() -> std::string { throw std::runtime_error("no identifier service"); });
    // The exception from the source does not reach the caller. The failure is not remembered
    // either: the second call asks again and logs again, hence the count of 2.
    EXPECT_EQ(QuillAdIdentifierUtil::GetAdvertisingIdentifier(), "");
    EXPECT_EQ(QuillAdIdentifierUtil::GetAdvertisingIdentifier(), "");
    EXPECT_EQ(log.CountErrors("Unable to fetch advertising ID no identifier service"), 2);
    // One expectation for each of the two errors logged above.
    log.ExpectError("Unable to fetch");
    log.ExpectError("Unable to fetch");
}

TEST_F(UtilsTest, TheDesktopAdvertisingIdIsMadeOncePerInstall) {
    MemorySettingsStore store;
    PlayerPrefs::Use(store);
    const std::string id = QuillAdIdentifierUtil::GetAdvertisingIdentifier();
    EXPECT_EQ(id.size(), 36u);
    // The second getter returns the id made by the first call instead of making another.
    EXPECT_EQ(QuillAdIdentifierUtil::GetAndroidAdvertisingId(), id);
}

TEST_F(UtilsTest, NumbersAreReadFromATextFieldOrRefused) {
    TextField& field = TestScene().CreateObject("Amount").AddComponent<TextField>();
    auto asInt = [&](const char* text) {
        field.SetText(text);
        return InputFieldExtensions::GetTextAsInt(field);
    };
    EXPECT_EQ(asInt("42"), 42);
    EXPECT_EQ(asInt(" -7 "), -7);
    EXPECT_EQ(asInt("+3"), 3);
    // The whole text must be one number, apart from blanks around it: trailing letters, fractions
    // and double signs are refused. So is 9999999999, which is above the 2147483647 that a 32-bit
    // int can hold.
    for (const char* bad : {"", "  ", "4x", "2.5", "+-1", "9999999999"}) {
        EXPECT_THROW(asInt(bad), std::invalid_argument) << bad;
    }
    field.SetText("2.5");
    EXPECT_FLOAT_EQ(InputFieldExtensions::GetTextAsFloat(field), 2.5f);
    field.SetText("two");
    EXPECT_THROW(InputFieldExtensions::GetTextAsFloat(field), std::invalid_argument);
}

}  // namespace
}  // namespace rotfang
