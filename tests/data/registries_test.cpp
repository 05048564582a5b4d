/*
 * Writes small registry assets as YAML, loads them through the content system and checks what the
 * sprite and creative registries return. The constants hold complete sections, and a test swaps
 * one for a shortened version or appends optional ones to see how a gap is handled. Assets are
 * written before the content is first asked for. Gaps in optional sections show up as empty
 * results, gaps in required ones as load errors.
 */
#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/data_types.hpp"
#include "tests/support/content_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <iterator>
#include <stdexcept>

namespace rotfang {
namespace {

using testing::HasSubstr;

// Has an entry for the survivor border besides the four rarities; leaving any of them out is a
// matter for the load check.
constexpr const char* Borders = R"(rarityBorderSprites:
  Survivor: Borders/Survivor.svg
  Common: Borders/Common.svg
  Rare: Borders/Rare.svg
  Epic: Borders/Epic.svg
  Legendary: Borders/Legendary.svg
)";
constexpr const char* Chests = R"(chestSprites: {Common: Chests/C.svg, Rare: Chests/R.svg, Epic: Chests/E.svg,
               Legendary: Chests/L.svg}
)";
constexpr const char* Inks =
    "rarityTextMaterials: {Common: \"#9DB2CC\", Rare: \"#2F9BFF\", Epic: \"#B552FF\", "
    "Legendary: \"#FF9A1F\"}\n";
constexpr const char* Backdrops =
    "backgroundByRarity: {Common: B/C.svg, Rare: B/R.svg, Epic: B/E.svg, "
    "Legendary: B/L.svg}\n";
constexpr const char* Click = "uiClickAudioPack: {clips: [Tap]}\n";

class RegistriesTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override { RegisterDataTypes(types); }

    void SetUp() override {
        ContentTest::SetUp();
        // The click pack refers to Tap and the glow cases refer to Glow, so both assets must exist
        // for those references to resolve.
        Write("Tap", "type: AudioClip\nparts: [{wave: Sine, frequency: 880, duration: 0.02}]\n");
        Write("Glow", "components: {}\n");
    }

    void WriteSprites(const std::string& borders, const std::string& chests) {
        Write("Sprites",
              "type: SpriteAccess\ncoinSprite: Coin.svg\ngemsSprite: Gem.svg\nstarsSprite: Star.svg\n"
              "energySprite: Energy.svg\n" +
                  borders + chests);
    }
    // The ink section can be replaced because it is a required one, while extra carries the
    // optional sections and may be empty.
    void WriteCreative(const std::string& path, const std::string& extra, const std::string& inks = Inks) {
        Write(path, "type: CreativeAccess\n" + inks + Backdrops + Click + extra);
    }
};

TEST_F(RegistriesTest, ResourcePicturesAreTheCoinAndTheGemOnlyAndAChestIsNoResource) {
    WriteSprites(Borders, Chests);
    (void)Content();
    const SpriteAccess& sprites = SpriteAccess::Instance();
    EXPECT_EQ(sprites.GetResourceSprite(ResourceType::Coins), "Coin.svg");
    EXPECT_EQ(sprites.GetResourceSprite(ResourceType::Gems), "Gem.svg");
    EXPECT_EQ(sprites.GetResourceSprite(ResourceType::Energy), std::nullopt)
        << "energy has a picture of its own, but no resource picture";
    // A chest is refused with an exception, unlike energy, which simply has no picture. The try
    // block is used instead of EXPECT_THROW so that the message can be checked too.
    try {
        (void)sprites.GetResourceSprite(ResourceType::Chest);
        ADD_FAILURE() << "a chest gave a resource picture";
    } catch (const std::out_of_range& error) {
        EXPECT_THAT(error.what(), HasSubstr("type"));
    }
    EXPECT_EQ(sprites.BorderSprite(ProfileType::Survivor), "Borders/Survivor.svg");
    EXPECT_EQ(sprites.ChestSprite(RarityType::Epic), "Chests/E.svg");
}

TEST_F(RegistriesTest, GlowsAndImageTintsAreNoneWhereTheRegistryHasNone) {
    struct Case {
        const char* extra;
        bool rareGlow;
        bool rareTint;
    };
    // The section is absent, empty, filled only for another rarity, or filled for Rare. The first
    // three must look the same to a caller asking for Rare.
    const Case cases[] = {
        {"", false, false},
        {"rarityGlowFx: {}\nrarityImageMaterials: {}\n", false, false},
        {"rarityGlowFx: {Epic: Glow}\nrarityImageMaterials: {Epic: \"#FF0000\"}\n", false, false},
        {"rarityGlowFx: {Rare: Glow}\nrarityImageMaterials: {Rare: \"#FF0000\"}\n", true, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case has its own path, Creative0 to Creative3, so all four can exist side by side
        // and none is loaded in place of another.
        WriteCreative(fmt::format("Creative{}", i), cases[i].extra);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.extra);
        const CreativeAccess& creative = Content().Load<CreativeAccess>(fmt::format("Creative{}", i));
        // A missing glow is a null pointer and a missing tint an empty optional, so callers test
        // the two differently.
        EXPECT_EQ(creative.GetGlowFxByRarity(RarityType::Rare) != nullptr, c.rareGlow);
        EXPECT_EQ(creative.GetImageMaterialByRarity(RarityType::Rare).has_value(), c.rareTint);
        if (c.rareTint) {
            EXPECT_EQ(*creative.GetImageMaterialByRarity(RarityType::Rare), Color::FromHex("#FF0000"));
        }
    }
}

TEST_F(RegistriesTest, ARegistryThatLacksWhatTheMenusDrawIsRefusedAtLoad) {
    // Written at the path that Instance() reads, with the Legendary ink left out.
    WriteCreative(CreativeAccess::AssetPath, "",
                  "rarityTextMaterials: {Common: \"#9DB2CC\", Rare: \"#2F9BFF\", Epic: \"#B552FF\"}\n");
    // The four rarities are present here and only the Survivor border is missing.
    WriteSprites("rarityBorderSprites: {Common: A.svg, Rare: B.svg, Epic: C.svg, Legendary: D.svg}\n", Chests);
    const std::vector<std::string> messages = CheckMessages();
    // Each file has exactly one gap, so there is one message for each; a third would mean that
    // something else in the assets was refused.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0], HasSubstr("rarityTextMaterials needs an entry for rarity Legendary"));
    EXPECT_THAT(messages[1], HasSubstr("rarityBorderSprites needs a picture for border kind Survivor"));
    // An incomplete registry must throw on access instead of handing out an instance that lacks an
    // ink.
    EXPECT_THROW(CreativeAccess::Instance(), ContentError);
}

}  // namespace
}  // namespace rotfang
