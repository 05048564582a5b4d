/*
 * Checks how attacks written as YAML play their steps: side by side or each on its own loop, as a
 * separate copy for each enemy, and picked at random by EnemyRandomAction. Each test writes its
 * attack and enemy content first, spawns enemies from it and mostly lets physics steps run their
 * trees. What ran is then read back from the journal that JournalStep fills. The spawned enemies
 * share that journal, so a test that compares several runs clears it between them.
 */
#include "enemies/actions/action_data.hpp"

#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"

#include <gmock/gmock.h>

#include <map>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class ActionDataTest : public test::EnemyTest {
protected:
    /// How often each step's body started.
    std::map<std::string, int> Starts() const {
        std::map<std::string, int> starts;
        for (const std::string& line : test::JournalStep::Journal()) {
            // A line starts with the step's name and a space, so the text before the first space
            // is the key. A line without a space would count whole, since find then gives npos.
            starts[line.substr(0, line.find(' '))]++;
        }
        return starts;
    }
};

// With performParallel true, the 1 s step waits for the 3 s one and both start at 0 and 3 s. With
// false, the short step starts at 0, 1, 2 and 3 s while the long one still starts at 0 and 3 s.
TEST_F(ActionDataTest, ParallelStepsWaitForEachOtherOrRestartAsTheyEnd) {
    for (const char* parallel : {"true", "false"}) {
        Write(fmt::format("Attacks/Pair{}", parallel), fmt::format(R"(
type: FireData
performParallel: {}
logic:
  - JournalStep: {{name: short, duration: 1, endDelay: 0}}
  - JournalStep: {{name: long, duration: 3, endDelay: 0}}
)",
                                                                   parallel));
        WriteEnemy(
            fmt::format("Pair{}", parallel),
            fmt::format("    AttackAction: {{attackData: Attacks/Pair{}, triggerAttackAnimation: false}}", parallel));
    }
    SpawnPlayer({0, 0, 5});

    Enemy& waiting = Spawn("Pairtrue", {0, 0, 0});
    // Ends the wake-up second at once, so that the 3.6 s are counted from the first start.
    waiting.SetBusy(0);
    Steps(180);  // 3.6 s: both ran once, and started afresh together after the long one
    EXPECT_EQ(Starts()["short"], 2);
    EXPECT_EQ(Starts()["long"], 2);

    // Starts counts the whole journal, so the first enemy's lines must go before the second is
    // watched, and the first enemy too, or it would go on adding lines.
    test::JournalStep::Journal().clear();
    Destroy(waiting.GetSceneObject());
    Enemy& looping = Spawn("Pairfalse", {4, 0, 0});
    looping.SetBusy(0);
    Steps(180);
    EXPECT_EQ(Starts()["short"], 4);  // starts again each second on its own
    EXPECT_EQ(Starts()["long"], 2);
}

TEST_F(ActionDataTest, TwoEnemiesOfOneTemplateEachRunTheirOwnCopy) {
    Write("Attacks/Swipe", "type: FireData\nlogic: [{JournalStep: {name: swipe, duration: 0.5, endDelay: 0.3}}]\n");
    WriteEnemy("Swiper", "    AttackAction: {attackData: Attacks/Swipe}");
    SpawnPlayer({0, 0, 5});
    Enemy& first = Spawn("Swiper", {0, 0, 0});
    // The names are what tells the two enemies' journal lines apart below, so they are set before
    // any step runs.
    first.GetSceneObject().SetName("First");
    first.SetBusy(0);
    Steps(10);
    Enemy& second = Spawn("Swiper", {3, 0, 0});
    second.GetSceneObject().SetName("Second");
    second.StatController().ModifyStat(StatType::AttackSpeed, 1);  // twice as fast: delays halve
    Steps(110);                                                    // 2.4 s

    int firsts = 0;
    int seconds = 0;
    for (const std::string& line : test::JournalStep::Journal()) {
        firsts += line.find("First") != std::string::npos ? 1 : 0;
        seconds += line.find("Second") != std::string::npos ? 1 : 0;
    }
    // 0.8 s a swipe for the first from 0 s; 0.65 s for the second (0.5 + 0.3 / 2) from 0.2 s.
    EXPECT_EQ(firsts, 3);
    // Starts fall at 0.2, 0.85, 1.5 and 2.15 s; the next would come at 2.8 s, after the 2.4 s
    // watched. Only the delay shrinks with attack speed, as the step's own 0.5 s stays.
    EXPECT_EQ(seconds, 4);
}

TEST_F(ActionDataTest, AnEmptyActionSucceedsAndOneWithoutAttacksHasNoReach) {
    Write("Attacks/Nothing", "type: FireData\n");
    Write("Attacks/Reach", R"(
type: FireData
logic:
  - JournalStep: {range: 10}
  - JournalStep: {range: 4}
)");
    WriteEnemy("Plain", "    Idle");
    Enemy& enemy = Spawn("Plain", {0, 0, 0});
    ActionData& nothing = Content().Load<ActionData>("Attacks/Nothing");
    // Ticked directly, without a tree: with no steps to wait for, the action is done on its first
    // tick.
    EXPECT_EQ(nothing.Tick(&enemy), TaskStatus::Success);
    EXPECT_FLOAT_EQ(nothing.GetMaxRange(enemy), 0);
    // Of the ranges 10 and 4 the smaller counts, so at the reported distance both steps reach.
    EXPECT_FLOAT_EQ(Content().Load<ActionData>("Attacks/Reach").GetMaxRange(enemy), 4);
}

TEST_F(ActionDataTest, RandomPicksAvoidRepeatsOrPlayEachOncePerBlock) {
    for (const char* name : {"A", "B", "C"}) {
        Write(fmt::format("Attacks/{}", name),
              fmt::format("type: FireData\nlogic: [{{JournalStep: {{name: {}, duration: 0, endDelay: 0}}}}]\n", name));
    }
    WriteEnemy("Never",
               "    EnemyRandomAction: {possibleActions: [Attacks/A, Attacks/B, Attacks/C], type: NeverTwoInRow}");
    WriteEnemy(
        "Each",
        "    EnemyRandomAction: {possibleActions: [Attacks/A, Attacks/B, Attacks/C], type: EnsureEachPlayedOnce}");
    WriteEnemy("Two", "    EnemyRandomAction: {possibleActions: [Attacks/A, Attacks/B]}");
    SpawnPlayer({0, 0, 5});

    // Plays one enemy for 61 physics steps and returns its picks in order. The steps last no time,
    // so picks come quickly enough to judge the order by. The enemy is destroyed and a frame
    // passes before the next one is spawned.
    const auto played = [&](const std::string& name) {
        test::JournalStep::Journal().clear();
        Enemy& enemy = Spawn(name, {0, 0, 0});
        enemy.SetBusy(0);
        Steps(61);
        std::vector<std::string> picks;
        for (const std::string& line : test::JournalStep::Journal()) {
            // One letter is enough, because the attacks' steps are named A, B and C.
            picks.push_back(line.substr(0, 1));
        }
        Destroy(enemy.GetSceneObject());
        Frames(1);
        return picks;
    };

    const std::vector<std::string> never = played("Never");
    ASSERT_GE(never.size(), 20u);
    for (size_t i = 1; i < never.size(); ++i) {
        EXPECT_NE(never[i], never[i - 1]) << i;
    }
    const std::vector<std::string> each = played("Each");
    // Picks are taken three at a time from the start, and an unfinished block at the end is left
    // out. Within a block the order is free, hence the sort: C, A, B passes, while A, A, B does
    // not.
    for (size_t block = 0; block + 3 <= each.size(); block += 3) {
        std::vector<std::string> sorted(each.begin() + static_cast<long>(block),
                                        each.begin() + static_cast<long>(block) + 3);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_THAT(sorted, ElementsAre("A", "B", "C")) << block;
    }
    // This enemy names no type, so the message also shows that never two in a row is the default,
    // and that two attacks are too few for it.
    played("Two");
    log.ExpectError("set to 'never two in a row', but has 2 items. Fallback to random.");
}

}  // namespace
}  // namespace rotfang
