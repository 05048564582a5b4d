/*
 * Builds a small catalogue as YAML files in a test folder and checks how the game's definitions
 * are found, levelled, offered and validated. The fixture writes the files before a test body
 * runs, a test may add its own, and Content() then makes them available to the static controllers
 * that the tests query. Rarities, unlocks and worlds in the files are chosen to overlap, so that a
 * wrong rule gives a different number and not the same one by luck. The last test goes the other
 * way and expects broken tables to be reported.
 */
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/slot_probabilities.hpp"
#include "data/data_types.hpp"
#include "data/formulas/progression_requirement_metadata.hpp"
#include "tests/data/support/fake_pick_record.hpp"
#include "tests/support/content_fixture.hpp"

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace rotfang {
namespace {

using testing::HasSubstr;

// The ids share a first block by kind (1 for weapons, 2 for survivors and so on), so a failure
// message shows at a glance what was looked up.
constexpr const char* PistolId = "11111111-0000-4000-8000-000000000001";
constexpr const char* RustyId = "11111111-0000-4000-8000-000000000002";
constexpr const char* LanceId = "11111111-0000-4000-8000-000000000003";
constexpr const char* MedicId = "22222222-0000-4000-8000-000000000001";
constexpr const char* GritId = "33333333-0000-4000-8000-000000000001";
constexpr const char* HordeId = "44444444-0000-4000-8000-000000000001";
// Used by no file below, so looking it up must find nothing.
constexpr const char* NowhereId = "99999999-0000-4000-8000-000000000009";

// Dereferences the parse result without a check, so the text must be a well-formed id.
Guid Id(const char* text) {
    return *Guid::Parse(text);
}

class CatalogueTest : public test::ContentTest {
protected:
    // Each file names its type in its first key, and that name must be registered before the file
    // can be read.
    void RegisterTypes(TypeRegistry& types) override { RegisterDataTypes(types); }

    // Runs before each test body, so a test that adds files of its own writes them before its
    // first Content() call.
    void SetUp() override {
        ContentTest::SetUp();
        // No rarity is given, so the pistol has the default, Common.
        Write("WeaponMetadata/Pistol", fmt::format("type: WeaponMetadata\nid: {}\nname: Peashooter\n"
                                                   "isUnlockedAtStart: true\n",
                                                   PistolId));
        // Inactive in the game: it has a valid id, yet the catalogue must treat it as absent.
        Write("WeaponMetadata/Rusty", fmt::format("type: WeaponMetadata\nid: {}\nactiveInGame: false\n", RustyId));
        // The name holds nothing but spaces and so counts as blank, and the Epic rarity tells this
        // weapon's levelling apart from the pistol's.
        Write("WeaponMetadata/Lance", fmt::format("type: WeaponMetadata\nid: {}\nname: '  '\nrarity: Epic\n", LanceId));
        Write("SurvivorMetadata/Medic",
              fmt::format("type: SurvivorMetadata\nid: {}\nname: Doc\nrarity: Epic\n", MedicId));
        // Four upgrades of 0.25 reach the maximum of 1, which is what decides whether the perk is
        // still offered.
        Write("MetaPerks/Grit", fmt::format("type: MetaPerkMetadata\nid: {}\nname: Grit\nstat: MaxHealth\n"
                                            "upgradeAmount: 0.25\nmaxAmount: 1\n",
                                            GritId));
        Write("Quests/Horde", fmt::format("type: QuestMetadata\nid: {}\nquestType: KillZombiesQuest\n", HordeId));
        // Each formula answers level 1 with a number of its own, to tell them apart.
        Write("Game Meta Progression Settings", R"(type: ProgressionRequirementMetadata
weaponXpRequirements:
  Common: {ProgressionFormulaMetadata: {baseValue: 11, max: 100}}
  Rare: {ProgressionFormulaMetadata: {baseValue: 12, max: 100}}
  Epic: {ProgressionFormulaMetadata: {baseValue: 13, max: 100}}
  Legendary: {ProgressionFormulaMetadata: {baseValue: 14, max: 100}}
weaponCoinRequirements:
  Common: {ProgressionFormulaMetadata: {baseValue: 21, max: 100}}
  Rare: {ProgressionFormulaMetadata: {baseValue: 22, max: 100}}
  Epic: {ProgressionFormulaMetadata: {baseValue: 23, max: 100}}
  Legendary: {ProgressionFormulaMetadata: {baseValue: 24, max: 100}}
survivorXpRequirements:
  Common: {ProgressionFormulaMetadata: {baseValue: 31, max: 100}}
  Epic: {ProgressionFormulaMetadata: {baseValue: 33, max: 100}}
survivorCoinRequirements:
  Common: {ProgressionFormulaMetadata: {baseValue: 41, max: 100}}
  Epic: {ProgressionFormulaMetadata: {baseValue: 43, max: 100}}
)");
        Write("Worlds", "type: GameWorldsMetadata\nlevels: [Worlds/A, Worlds/B, Worlds/C]\n");
        // A world must have exactly three bosses, so the three valid worlds share one list.
        const char* bosses = "bosses: [{name: First}, {name: Second}, {name: Third}]\n";
        Write("Worlds/A", fmt::format("type: WorldMetadata\nname: Alpha\n{}", bosses));
        Write("Worlds/B",
              fmt::format("type: WorldMetadata\nname: Beta\n{}unlockedContent: [WeaponMetadata/Pistol]\n", bosses));
        // Gamma unlocks the pistol again after Beta, which lets a test tell the first unlocking
        // world from the last.
        Write("Worlds/C", fmt::format("type: WorldMetadata\nname: Gamma\n{}"
                                      "unlockedContent: [SurvivorMetadata/Medic, WeaponMetadata/Pistol]\n",
                                      bosses));
    }

    // Loads the content first, so a test may start with this call. The result is dereferenced even
    // after a failed expectation, so the id must belong to an active weapon.
    const WeaponMetadata& Weapon(const char* id) {
        Content();
        const WeaponMetadata* weapon = MetadataController::GetWeaponMetadata(Id(id));
        EXPECT_NE(weapon, nullptr);
        return *weapon;
    }
};

TEST_F(CatalogueTest, DefinitionsAreFoundByTheirIdsAndAnUnknownIdFindsNone) {
    Content();
    // Three weapon files were written, but the inactive one is left out.
    ASSERT_EQ(MetadataController::Weapons().size(), 2u);
    EXPECT_EQ(MetadataController::GetWeaponMetadata(Id(PistolId))->DisplayName(), "Peashooter");
    EXPECT_EQ(MetadataController::GetSurvivorMetadata(Id(MedicId))->DisplayName(), "Doc");
    EXPECT_EQ(MetadataController::GetMetaPerkMetadata(Id(GritId))->Stat(), StatType::MaxHealth);
    EXPECT_EQ(MetadataController::GetQuestMetadata(Id(HordeId))->QuestType(), QuestKind::KillZombiesQuest);

    // This lookup spans weapons and survivors, and Type() tells which kind was found.
    EXPECT_EQ(MetadataController::GetProgressionItemMetadata(Id(MedicId))->Type(), MetaProgressionItemType::Survivor);
    EXPECT_EQ(MetadataController::GetProgressionItemMetadata(Id(LanceId))->Type(), MetaProgressionItemType::Weapon);

    // An unknown id and the id of an inactive weapon get the same answer, a null pointer from each
    // lookup, so callers need a single check.
    for (const char* missing : {NowhereId, RustyId}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(MetadataController::GetWeaponMetadata(Id(missing)), nullptr);
        EXPECT_EQ(MetadataController::GetProgressionItemMetadata(Id(missing)), nullptr);
        EXPECT_EQ(MetadataController::GetSurvivorMetadata(Id(missing)), nullptr);
        EXPECT_EQ(MetadataController::GetMetaPerkMetadata(Id(missing)), nullptr);
        EXPECT_EQ(MetadataController::GetQuestMetadata(Id(missing)), nullptr);
    }

    // Weapons in the order of their paths, then the survivors.
    std::vector<std::string> all;
    // Name() is the asset's path, not the display name, which is why the medic appears with its
    // folder here and not as "Doc".
    for (const BasePlayerProgressionMetadata* item : MetadataController::AllContent()) {
        all.push_back(item->Name());
    }
    EXPECT_EQ(all,
              (std::vector<std::string>{"WeaponMetadata/Lance", "WeaponMetadata/Pistol", "SurvivorMetadata/Medic"}));
    // The fixture writes no ability files, and the list is then empty, not an error.
    EXPECT_TRUE(MetadataController::BaseAbilities().empty());
}

TEST_F(CatalogueTest, WeaponsLevelByTheirRarityAndSurvivorsByCommonWhateverTheirs) {
    const BasePlayerProgressionMetadata& lance = Weapon(LanceId);
    const BasePlayerProgressionMetadata& medic = *MetadataController::GetSurvivorMetadata(Id(MedicId));

    // 13 is the base value of the Epic weapon XP formula and 23 that of the Epic coin formula, so
    // both the table and the rarity were chosen correctly.
    EXPECT_EQ(lance.XpProgressionFormulaMetadata().GetXpRequirementForLevel(1), 13);
    EXPECT_EQ(lance.GetUpgradePriceCoins(1), 23);
    EXPECT_EQ(lance.BorderType(), ProfileType::Epic);
    EXPECT_EQ(Weapon(PistolId).BorderType(), ProfileType::Common);

    // The medic is Epic too, yet 31 comes from the Common row; its own rarity would have given 33.
    EXPECT_EQ(medic.XpProgressionFormulaMetadata().GetXpRequirementForLevel(1), 31);
    // Level 1 costs the base value of 41 and the next level one more, hence 42 for level 2.
    EXPECT_EQ(medic.GetUpgradePriceCoins(2), 42);
    // The border of a survivor shows its kind and not its rarity.
    EXPECT_EQ(medic.BorderType(), ProfileType::Survivor);
}

TEST_F(CatalogueTest, LevelBonusesStartAtZeroAndGrowWithEachLevel) {
    const std::vector<StatModifier> first = Weapon(PistolId).GetStatModifiersByLevel(1);
    // Level 11 is ten steps above the first, so an attack power of 0.8 comes to 0.08 a level.
    const std::vector<StatModifier> eleventh = Weapon(PistolId).GetStatModifiersByLevel(11);
    // The order of the modifiers is checked along with the amounts, because the loop pairs the two
    // arrays by index.
    const StatType order[] = {StatType::AttackPower, StatType::AttackSpeed, StatType::AttackRange,
                              StatType::PushbackForce, StatType::ReloadSpeed};
    const float amounts[] = {0.8f, 0.4f, 0.5f, 0.1f, 0.5f};
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(eleventh.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(first[i].Type(), order[i]);
        // Level 1 still lists all five stats, each with an amount of 0, so callers may rely on the
        // entries being there.
        EXPECT_EQ(first[i].Amount(), 0);
        EXPECT_EQ(eleventh[i].Type(), order[i]);
        EXPECT_FLOAT_EQ(eleventh[i].Amount(), amounts[i]);
    }
}

TEST_F(CatalogueTest, OffersFollowTheRecordLockedWeaponsAndFullPerksAreLeftOut) {
    Content();
    test::FakePickRecord record;
    Random random;
    const PickContext context{record, random};
    const MetaPerkMetadata& grit = *MetadataController::GetMetaPerkMetadata(Id(GritId));

    // One more upgrade of 0.25 still fits: 0.75 + 0.25 = 1. At 1.0 the perk is full and drops out
    // of the offers.
    record.effects[GritId] = 0.75f;
    EXPECT_TRUE(grit.IsValidForPicking(context, {}));
    record.effects[GritId] = 1.0f;
    EXPECT_FALSE(grit.IsValidForPicking(context, {}));

    const WeaponMetadata& pistol = Weapon(PistolId);
    const WeaponMetadata& lance = Weapon(LanceId);
    // The pistol is unlocked from the start by its file, with nothing in the record.
    EXPECT_TRUE(pistol.IsUnlocked(record));
    EXPECT_FALSE(lance.IsUnlocked(record));
    EXPECT_FALSE(lance.IsValidForPicking(context, {}));
    // A level of 1 in the record is what unlocks a weapon that was locked at the start, and being
    // offered follows from that.
    record.levels[LanceId] = 1;
    EXPECT_TRUE(lance.IsUnlocked(record));
    EXPECT_TRUE(lance.IsValidForPicking(context, {}));
}

TEST_F(CatalogueTest, AnItemWithABlankNameShowsItsAssetName) {
    EXPECT_EQ(Weapon(LanceId).DisplayName(), "WeaponMetadata/Lance");
}

TEST_F(CatalogueTest, WorldsAndBossesAreNumberedFromOne) {
    Content();
    const GameWorldsMetadata& worlds = GameWorldsMetadata::Instance();
    EXPECT_EQ(WorldController::GetWorldAmount(), 3);
    // Worlds count from 1, so 0 and 4 fall outside the three listed ones and give null instead of
    // throwing or clamping.
    EXPECT_EQ(worlds.GetMetadataByLevel(0), nullptr);
    EXPECT_EQ(worlds.GetMetadataByLevel(4), nullptr);
    EXPECT_EQ(worlds.GetMetadataByLevel(1)->DisplayName(), "Alpha");
    EXPECT_EQ(WorldController::GetWorldMetadata(3)->DisplayName(), "Gamma");

    const WorldMetadata& beta = *worlds.GetMetadataByLevel(2);
    EXPECT_EQ(beta.GetBoss(0), nullptr);
    EXPECT_EQ(beta.GetBoss(1)->Name(), "First");
    EXPECT_EQ(beta.GetBoss(3)->Name(), "Third");
    EXPECT_EQ(beta.GetBoss(4), nullptr);
    // The world files give no colour, so this is the default.
    EXPECT_EQ(beta.CameraBackgroundColor(), Color::Black);

    struct Case {
        int world;
        int boss;
        int progress;
    };
    // Each earlier world counts its three bosses: (world - 1) * 3 + boss, so world 3 and boss 2
    // give 6 + 2 = 8. World 4 is past the list and still counts on to 10.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 4}, Case{3, 2, 8}, Case{4, 1, 10}}) {
        EXPECT_EQ(WorldController::GetTotalEffectiveWorldsProgress(c.world, c.boss), c.progress);
    }
}

TEST_F(CatalogueTest, OnlyAWorldOfTheCampaignWithAPictureHasOne) {
    // The pictures are written before the content is loaded, so that they are part of it.
    std::filesystem::create_directories(folder.Path() / "Textures/Worlds");
    // World 1 gets no picture and world 4 gets one without being a world, so each half of the rule
    // has a case that fails by itself.
    for (int world : {2, 3, 4}) {
        std::ofstream(folder.Path() / fmt::format("Textures/Worlds/{}.svg", world)) << "<svg/>";
    }
    Content();
    const GameWorldsMetadata& worlds = GameWorldsMetadata::Instance();
    EXPECT_EQ(worlds.LoadWorldIcon(3), "Textures/Worlds/3.svg");
    EXPECT_EQ(worlds.LoadWorldIcon(1), "") << "drawn by nobody";
    EXPECT_EQ(worlds.LoadWorldIcon(4), "") << "past the three worlds";
    EXPECT_EQ(worlds.LoadWorldIcon(0), "");
}

TEST_F(CatalogueTest, AnItemIsInChestsFromTheFirstWorldThatUnlocksIt) {
    Content();
    const GameWorldsMetadata& worlds = GameWorldsMetadata::Instance();
    // Both Beta and Gamma unlock the pistol, and the earlier one decides.
    EXPECT_EQ(worlds.GetItemUnlockWorldIndex(Id(PistolId)), 2);
    EXPECT_EQ(worlds.GetItemUnlockWorldIndex(Id(MedicId)), 3);
    // No world lists the lance, so it counts as available from world 1.
    EXPECT_EQ(worlds.GetItemUnlockWorldIndex(Id(LanceId)), 1);

    // The unlocking world itself is included: world 1 is too early for the pistol and world 2 is
    // enough.
    EXPECT_FALSE(Weapon(PistolId).CanFindInChests(1));
    EXPECT_TRUE(Weapon(PistolId).CanFindInChests(2));
    EXPECT_TRUE(Weapon(LanceId).CanFindInChests(1));
}

TEST_F(CatalogueTest, ANewChestTableHoldsTheStandardAmountsAndNoCardSlots) {
    Write("RaritySelectors/Plain", "type: RaritySelector\nid: 55555555-0000-4000-8000-000000000001\n");
    // No amounts are authored, so the ranges below are the defaults of the type.
    Write("Chests/Plain", "type: ChestMetadata\nraritySelector: RaritySelectors/Plain\n");
    const ChestMetadata& chest = Content().Load<ChestMetadata>("Chests/Plain");
    EXPECT_EQ(std::pair(chest.Coins().Min(), chest.Coins().Max()), std::pair(100, 200));
    EXPECT_EQ(std::pair(chest.Gems().Min(), chest.Gems().Max()), std::pair(3, 6));
    EXPECT_EQ(std::pair(chest.SurvivorAmountPerCard().Min(), chest.SurvivorAmountPerCard().Max()), std::pair(1, 2));
    EXPECT_TRUE(chest.WeaponTypes().empty());
    EXPECT_TRUE(chest.SurvivorTypes().empty());
    // The selector lists no probabilities either, yet four entries are present.
    EXPECT_EQ(chest.RaritySelector()->Probabilities().size(), 4u);
}

TEST_F(CatalogueTest, TablesThatWouldFailInPlayAreRefusedAtLoad) {
    // A valid selector for the other tables to point at, so that their own mistakes are the ones
    // reported.
    Write("RaritySelectors/Plain", "type: RaritySelector\nid: 55555555-0000-4000-8000-000000000001\n");
    Write("RaritySelectors/NoId", "type: RaritySelector\nfallbackType: Rare\n");
    // The first chance, 1, is the top of the allowed range and must pass; 1.5 is the one refused.
    Write("Chests/Odd", "type: ChestMetadata\nraritySelector: RaritySelectors/Plain\nweaponTypes: [1, 1.5]\n");
    Write("Chests/Plain", "type: ChestMetadata\nraritySelector: RaritySelectors/Plain\n");
    // Chests are given for three rarities and Legendary is left out.
    Write("Slot probabilities", R"(type: SlotProbabilities
chests: {Common: Chests/Plain, Rare: Chests/Plain, Epic: Chests/Plain}
startingWeaponSelector: RaritySelectors/Plain
specialWeaponRollSelector: RaritySelectors/Plain
clearRoomAbilitySelector: RaritySelectors/Plain
clearStarRoomAbilitySelector: RaritySelectors/Plain
metaPerkAbilitySelector: RaritySelectors/Plain
)");
    // Not listed in the Worlds file, and still checked: validation covers each file, not just
    // those in use.
    Write("Worlds/D", "type: WorldMetadata\nname: Delta\nbosses: [{name: Only}, {name: Two}]\n");
    const std::vector<std::string> messages = CheckMessages();
    // Four mistakes give four messages, so the check does not stop at the first one. They come in
    // the order of their files, which the indexes below rely on.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_THAT(messages[0], HasSubstr("a chance must be from 0 to 1, found 1.5"));
    EXPECT_THAT(messages[1], HasSubstr("RaritySelectors/NoId.yaml:1:1: needs an id"));
    EXPECT_THAT(messages[2], HasSubstr("chests needs a chest of rarity Legendary"));
    EXPECT_THAT(messages[3], HasSubstr("a world has 3 bosses, found 2"));
    // Asking for the table in the game's own way throws, so a broken table cannot be used by
    // accident.
    EXPECT_THROW(SlotProbabilities::Instance(), ContentError);
}

}  // namespace
}  // namespace rotfang
