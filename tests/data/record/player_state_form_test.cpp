/*
 * Checks the stored form of the player record: which members it has, how bad ones are repaired,
 * and that damaged text never leaves the game with a record it cannot play. Tests store a text,
 * restart and read the record back, comparing values, parsed trees or the text itself. The last
 * two tests damage a real record in many ways, by cutting it short and by swapping its values.
 * Each damaged text goes through one helper that accepts two outcomes: a repaired record with its
 * values in range, or a default record with the bad text kept under a second key.
 */
#include "tests/data/record/record_fixture.hpp"
#include "tests/data/record/sample_record.hpp"
#include "toolkit/settings/json_util.hpp"
#include "toolkit/settings/player_pref_field.hpp"

#include <fmt/format.h>

#include <functional>

namespace rotfang {
namespace {

using test::FirstWeapon;
using test::SecondWeapon;

class PlayerStateFormTest : public test::RecordTest {
protected:
    std::string Key() const { return std::string(PlayerStateController::ProgressPlayerPrefKey); }
    std::string UnreadableKey() const { return Key() + std::string(UnreadableSuffix); }

    /// Starts the game on a stored text and checks that it ends in a sound record or in the corrupted-save
    /// path with the text kept; either way the record can be played on and saved.
    void ExpectRepairedOrKept(const std::string& text) {
        StoreText(text);
        // Removes what an earlier text left behind; otherwise the check for the key below would
        // take an old failure for a new one.
        store.DeleteKey(UnreadableKey());
        store.Flush();
        Restart();

        PlayerState& state = State();
        // The presence of the second key decides which outcome is checked.
        if (store.HasKey(UnreadableKey())) {
            EXPECT_EQ(store.GetString(UnreadableKey()), text);
            EXPECT_TRUE(state.SaveWasCorrupted);
            // Errors are expected on this path, so they are taken out of the log before the next
            // text is tried.
            log.TakeErrors();
            ++keptAside;
        } else {
            ExpectSound(state);
            ++repaired;
        }

        // These calls use members that may just have been repaired; their results do not matter,
        // only that the record can take them.
        state.AddXp(1000);
        state.MetaPerks().StatEffects();
        state.AverageCompletionRatioOverPastGames();
        state.GetRaritySelectorDataBySelectorId(test::WeaponSelector).Set(RarityType::Epic, 1);
        for (const RarityType rarity : AllRarities) {
            state.TryOpenChest(rarity);
        }
        PlayerStateController::Save(true);
        const std::string saved = StoredText();
        const std::optional<PlayerState> again = JsonUtil::Deserialize<PlayerState>(saved);
        ASSERT_TRUE(again.has_value());
        // Reading the saved text and writing it again must give the same text, so a repaired
        // record has settled and does not change with each load.
        EXPECT_EQ(JsonUtil::Serialize(*again), saved);
    }

    // Counts the two outcomes over all texts of one test, so the test can tell that both were
    // really reached.
    int keptAside = 0;
    int repaired = 0;

    void ExpectSound(PlayerState& state) {
        EXPECT_GE(state.CurrentBoss(), 1);
        EXPECT_LE(state.CurrentBoss(), 3);
        EXPECT_GE(state.CurrentWorld, 1);
        EXPECT_LE(state.CurrentWorld, 4);
        EXPECT_GE(state.Coins(), 0);
        EXPECT_GE(state.Gems(), 0);
        EXPECT_GE(state.Energy(), 0);
        EXPECT_GE(state.NextBonusClaim(), 0);
        EXPECT_LE(state.NextBonusClaim(), 6);
        EXPECT_GE(state.Xp().Level, 1);
        ASSERT_EQ(state.Quests().ActiveQuests().size(), 3u);
        for (const ActiveQuestState& slot : state.Quests().ActiveQuests()) {
            // An empty slot is sound; a quest that is there needs a target of at least 1 and no
            // progress beyond it.
            if (slot.Quest() != nullptr) {
                EXPECT_GE(slot.Quest()->Target, 1);
                EXPECT_LE(slot.Quest()->CurrentProgress, slot.Quest()->Target);
            }
        }
        // Looks at the written form too, where a missing settings or XP member would show up as
        // null.
        const Node saved = json_detail::ParseJson(*JsonUtil::Serialize(state));
        EXPECT_FALSE(saved.Find("_settings")->IsNull());
        EXPECT_FALSE(saved.Find("_xp")->IsNull());
        for (const Node& selector : saved.Find("_raritySelectorsData")->Items()) {
            // One counter for each of the four rarities, even if the stored text had fewer.
            EXPECT_EQ(selector.Find("_misses")->Size(), 4u);
        }
    }

    /// The stored text of a record that went through a few missions.
    std::string RealRecord() {
        StoreText(std::string(test::SampleRecord));
        Restart();
        State().AddChest(RarityType::Legendary, 1);
        State().LogMissionCompletionRatio(0.25f, 5);
        State().GetWeaponState(SecondWeapon).AddXp(3);
        PlayerStateController::Save(true);
        return StoredText();
    }
};

TEST_F(PlayerStateFormTest, AHandWrittenRecordLoadsAndSavesWithTheSameMembersAndValueForms) {
    StoreText(std::string(test::SampleRecord));

    PlayerState& state = State();
    EXPECT_FALSE(state.SaveWasCorrupted);
    EXPECT_EQ(state.GetWeaponState(FirstWeapon).Xp().Level, 4);
    EXPECT_EQ(state.GetChestAmount(RarityType::Epic), 1);
    EXPECT_EQ(state.GetRaritySelectorDataBySelectorId(test::WeaponSelector)[RarityType::Legendary], 11);
    EXPECT_EQ(state.Quests().ActiveQuests()[1].Quest()->Kind(), QuestKind::HealQuest);
    EXPECT_TRUE(state.Quests().ActiveQuests()[1].IsClaimed());
    EXPECT_FLOAT_EQ(state.Settings().Sensitivity(), 0.35f);
    PlayerStateController::Save(true);

    Node expected = json_detail::ParseJson(test::SampleRecord);
    // The save raises the version, so this is the one member that may differ from the sample.
    expected.Set("SaveVersion", Node::Integer(42));
    // Parsed trees are compared instead of text, so spacing in the hand-written sample does not
    // count.
    EXPECT_EQ(test::TreeDifference(expected, json_detail::ParseJson(StoredText())), "");
}

TEST_F(PlayerStateFormTest, TheDefaultRecordStartsANewPlayer) {
    const PlayerState& state = State();

    EXPECT_FALSE(state.SaveWasCorrupted);
    // Nothing here asks for a save: loading without a stored record writes the default by itself.
    const Node stored = json_detail::ParseJson(StoredText());
    EXPECT_EQ(stored.Size(), 28u);
    EXPECT_EQ(stored.Find("_currentBoss")->Text(), "1");
    EXPECT_EQ(stored.Find("CurrentWorld")->Text(), "1");
    EXPECT_EQ(stored.Find("_energy")->Text(), "30");
    EXPECT_EQ(stored.Find("_gems")->Text(), "100");
    EXPECT_EQ(stored.Find("IsNewPlayer")->Text(), "true");
    EXPECT_TRUE(stored.Find("_metaPerkState")->IsNull());
    EXPECT_TRUE(stored.Find("_lastPlayedMissionsCompletionRatio")->IsNull());
    EXPECT_EQ(test::TreeDifference(json_detail::ParseJson(R"({"Level":1,"Xp":0})"), *stored.Find("_xp")), "");
    const Node& weapons = *stored.Find("_weapons");
    EXPECT_EQ(weapons.Find(FirstWeapon.ToString())->Find("_xp")->Find("Level")->Text(), "1");
    // Weapons beyond the first are written as well, at level 0.
    EXPECT_EQ(weapons.Find(SecondWeapon.ToString())->Find("_xp")->Find("Level")->Text(), "0");
    const Node& survivor = *stored.Find("_survivors")->Find(test::OnlySurvivor.ToString());
    EXPECT_EQ(survivor.Find("Energy")->Text(), "1");
    EXPECT_EQ(survivor.Find("_xp")->Find("Level")->Text(), "0");
    EXPECT_EQ(stored.Find("_quests")->Find("_quests")->Size(), 4u);
    EXPECT_EQ(stored.Find("_quests")->Find("_activeQuests")->Size(), 3u);
}

TEST_F(PlayerStateFormTest, RepairGivesMissingAndOutOfRangeMembersTheirDefaultsAndKeepsTheRest) {
    const std::string weapon = FirstWeapon.ToString();
    struct Case {
        std::string text;
        std::function<void(PlayerState&)> check;
    };
    const std::vector<Case> cases = {
        {R"({})",
         [](PlayerState& s) {
             // An empty object is a readable record with its members missing, not a corrupted one.
             EXPECT_EQ(s.CurrentBoss(), 1);
             EXPECT_EQ(s.CurrentWorld, 1);
             EXPECT_EQ(s.Xp().Level, 1);
             EXPECT_EQ(s.Quests().QuestStates().size(), 4u);
             EXPECT_EQ(s.GetWeaponState(FirstWeapon).Xp().Level, 1);
         }},
        {R"({"_currentBoss": 7, "CurrentWorld": 0, "_gems": -5, "_coins": 40})",
         [](PlayerState& s) {
             // Boss and world go to the nearest end of their range, 7 to 3 and 0 to 1, while the
             // valid coins stay as they were.
             EXPECT_EQ(s.CurrentBoss(), 3);
             EXPECT_EQ(s.CurrentWorld, 1);
             EXPECT_EQ(s.Gems(), 0);
             EXPECT_EQ(s.Coins(), 40);
         }},
        {R"({"CurrentWorld": 9, "_nextBonusClaim": 9, "_xp": null, "_quests": null})",
         [](PlayerState& s) {
             EXPECT_EQ(s.CurrentWorld, 4);
             // Unlike the world, which is cut from 9 to 4, a bonus position out of range starts
             // over at 0 instead of stopping at the last one, 6.
             EXPECT_EQ(s.NextBonusClaim(), 0);
             EXPECT_EQ(s.Xp().Level, 1);
             EXPECT_EQ(s.Quests().ActiveQuests().size(), 3u);
         }},
        {R"({"_raritySelectorsData": [{"_misses": {"Epic": 4}, "_boundSelectorId": "3f000000-0000-4000-8000-0000000000c1"},
                                       {"_misses": {}, "_boundSelectorId": "not an id"}]})",
         [](PlayerState& s) {
             RaritySelectorData& data = s.GetRaritySelectorDataBySelectorId(test::WeaponSelector);
             EXPECT_EQ(data[RarityType::Epic], 4);
             // Counters missing from the text read as 0 and are written out with the rest. The
             // second entry, whose id cannot be read, does not spoil the first.
             EXPECT_EQ(data[RarityType::Rare], 0);
             EXPECT_EQ(*JsonUtil::Serialize(data), R"({"_misses":{"Common":0,"Epic":4,"Legendary":0,"Rare":0},)"
                                                   R"("_boundSelectorId":"3f000000-0000-4000-8000-0000000000c1"})");
         }},
        {fmt::format(R"({{"_weapons": {{"sword": {{"_xp": {{"Level": 9}}}}, "{}": {{"_xp": {{"Level": 3, "Xp": -2}}}}}},
                         "_metaPerkState": {{"_metaPerks": {{"fast": 2}}}}, "_gainedMissionChests": [1, 9]}})",
                     weapon),
         [](PlayerState& s) {
             EXPECT_EQ(s.CalculateUnlockedWeaponAmount(), 1);
             // The stored weapon has no id of its own; it gets the one it is filed under. The
             // entry named sword is not counted.
             EXPECT_EQ(s.GetWeaponState(FirstWeapon).Id, FirstWeapon);
             EXPECT_EQ(s.GetWeaponState(FirstWeapon).Xp().Xp, 0);
             EXPECT_TRUE(s.MetaPerks().Perks().empty());
             // Of the stored numbers 1 and 9 only 1 names a rarity, and the other is dropped
             // without losing the list.
             EXPECT_EQ(s.GainedMissionChests(), std::vector<RarityType>{RarityType::Rare});
         }},
        {R"({"_quests": {"_activeQuests": [{"_quest": {"$type": "DeleteSaveQuest, Rotfang", "Target": 5}},
                                            {"_quest": {"$type": "MaxComboQuest, Rotfang", "Target": 0, "CurrentProgress": 4}},
                                            {"_quest": 17}, {"_quest": null}]}})",
         [](PlayerState& s) {
             const std::vector<ActiveQuestState>& slots = s.Quests().ActiveQuests();
             ASSERT_EQ(slots.size(), 3u);
             // A quest of an unknown type leaves its slot empty, as does a value that is no quest
             // at all. The slots keep their positions, and a fourth entry is cut off.
             EXPECT_EQ(slots[0].Quest(), nullptr);
             ASSERT_NE(slots[1].Quest(), nullptr);
             EXPECT_EQ(slots[1].Quest()->Kind(), QuestKind::MaxComboQuest);
             EXPECT_EQ(slots[1].Quest()->Target, 1);
             // The target is raised from 0 to 1 first, and the progress of 4 is then held to that
             // new target.
             EXPECT_EQ(slots[1].Quest()->CurrentProgress, 1);
             EXPECT_EQ(slots[2].Quest(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StoreText(c.text);
        Restart();
        // Each of these texts must be repaired in place, without taking the path for unreadable
        // records.
        EXPECT_FALSE(State().SaveWasCorrupted);
        c.check(State());
    }
}

TEST_F(PlayerStateFormTest, ARecordWithoutSettingsTakesTheOlderSettingsKeyWithMiddleSensitivity) {
    store.SetString("Settings",
                    R"({"SoundEnable":false,"VibrationEnable":true,"IsHighQuality":true,"_sensitivity":0.9})");
    StoreText(R"({"_coins": 5})");

    SettingsState& settings = State().Settings();
    EXPECT_FALSE(settings.SoundEnable);
    // The other switches are taken over, but the stored 0.9 is not: sensitivity starts at the
    // middle again.
    EXPECT_FLOAT_EQ(settings.Sensitivity(), 0.5f);

    settings.VibrationEnable = false;
    // Pausing saves, and the changed switch has to reach both places, the older key and the
    // record.
    App().SetPaused(true);
    EXPECT_NE(store.GetString("Settings").find(R"("VibrationEnable":false)"), std::string::npos);
    EXPECT_NE(StoredText().find(R"("VibrationEnable":false)"), std::string::npos);
}

TEST_F(PlayerStateFormTest, EveryTruncationOfARealRecordEndsRepairedOrKeptAside) {
    const std::string real = RealRecord();
    // Starts with the empty text and stops one byte short of the whole record.
    for (size_t length = 0; length < real.size(); ++length) {
        SCOPED_TRACE(fmt::format("the first {} bytes", length));
        ExpectRepairedOrKept(real.substr(0, length));
        // A failed ASSERT in the helper only leaves the helper, so the loop has to stop by itself;
        // otherwise one fault would be reported for thousands of texts.
        if (HasFatalFailure()) {
            return;
        }
    }
}

/// The parser keeps a number with a point as its digits; they are written back as a number.
void MarkNumbers(Node& node) {
    if (node.IsScalar()) {
        if (node.GetScalarKind() == Node::ScalarKind::Plain) {
            node = Node::Scalar(node.Text(), Node::ScalarKind::Float);
        }
        return;
    }
    for (Node& item : node.Items()) {
        MarkNumbers(item);
    }
    for (Node::Pair& pair : node.Pairs()) {
        MarkNumbers(pair.value);
    }
}

TEST_F(PlayerStateFormTest, AnyMemberReplacedByAValueOfAnotherKindEndsRepairedOrKeptAside) {
    Node real = json_detail::ParseJson(RealRecord());
    MarkNumbers(real);
    // One value of each kind, with a negative number and the largest int for the range checks, and
    // a filled list and object beside the empty ones.
    const std::vector<Node> others = {Node::Null(),
                                      Node::Bool(true),
                                      Node::Integer(-7),
                                      Node::Integer(2147483647),
                                      Node::Float(2.5),
                                      Node::String("x"),
                                      Node::Sequence(),
                                      Node::Mapping(),
                                      json_detail::ParseJson(R"(["x", 1])"),
                                      json_detail::ParseJson(R"({"x": 1})")};

    // Every value in the tree, by the path of item and member positions that leads to it.
    std::vector<std::vector<size_t>> paths;
    // Goes depth first with one shared path, which is copied into the list at each step and
    // shortened again on the way back. It is a std::function because it has to call itself. The
    // root is not listed, so the record as a whole is never replaced.
    std::function<void(const Node&, std::vector<size_t>&)> collect = [&](const Node& node, std::vector<size_t>& path) {
        // A scalar has nothing below it, so the walk ends there.
        const size_t count = node.IsScalar() ? 0 : node.Size();
        for (size_t i = 0; i < count; ++i) {
            path.push_back(i);
            paths.push_back(path);
            collect(node.IsSequence() ? node.Items()[i] : node.Pairs()[i].value, path);
            path.pop_back();
        }
    };
    std::vector<size_t> root;
    collect(real, root);
    // Makes sure the walk found a full record; with few paths the loops below would prove little.
    ASSERT_GT(paths.size(), 100u);

    for (const std::vector<size_t>& path : paths) {
        for (const Node& other : others) {
            // Each change starts from a fresh copy, so just one value is wrong at a time. This is
            // also why paths hold positions and not pointers, which would lead into the original
            // tree.
            Node changed = real;
            Node* target = &changed;
            // The path {4, 0}, for example, leads to the fifth member of the record and then to
            // the first value inside it.
            for (const size_t i : path) {
                target = target->IsSequence() ? &target->Items()[i] : &target->Pairs()[i].value;
            }
            *target = other;
            const std::string text = json_detail::WriteJson(changed);
            SCOPED_TRACE(text);
            ExpectRepairedOrKept(text);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    // More than 100 paths with ten values each make over 1000 texts. Both outcomes must be common
    // among them; if one hardly came up, its checks would not have been tried.
    EXPECT_GT(repaired, 100);
    EXPECT_GT(keptAside, 100);
}

}  // namespace
}  // namespace rotfang
