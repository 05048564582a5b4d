/*
 * Checks the life of a quest: how it is chosen, paid out, put on hold and replaced. The tests work
 * on the player record's quest state, which has three active slots and a completion counter for
 * each of four definitions. Claiming goes through the controller, which pays the reward, raises
 * the counter and puts a new quest in the slot. A separate refresh step refills slots by the
 * clock, and a validity pass clears out quests whose definition no longer exists.
 */
#include "data/quests/quest_controller.hpp"
#include "data/record/player_state.hpp"
#include "tests/data/record/record_fixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace rotfang::test {
namespace {

class QuestControllerTest : public RecordTest {
protected:
    PlayerQuestsState& Quests() { return State().Quests(); }

    // Gathers the ids in a set, so two slots with the same definition count once; a size of 3
    // therefore means three different quests. Slots without a quest are skipped.
    std::set<Guid> SlotDefinitions() {
        std::set<Guid> ids;
        for (const ActiveQuestState& slot : Quests().ActiveQuests()) {
            if (slot.Quest() != nullptr) {
                ids.insert(slot.Quest()->Id());
            }
        }
        return ids;
    }

    ActiveQuestState& Slot(size_t index) { return Quests().ActiveQuests()[index]; }

    void Finish(size_t index) {
        BaseQuest& quest = *Slot(index).Quest();
        quest.SetProgress(quest.Target);
    }
};

TEST_F(QuestControllerTest, ANewRecordHasThreeDifferentQuests) {
    ASSERT_EQ(Quests().ActiveQuests().size(), 3u);
    EXPECT_EQ(SlotDefinitions().size(), 3u);
    for (const ActiveQuestState& slot : Quests().ActiveQuests()) {
        EXPECT_FALSE(slot.IsClaimed());
        EXPECT_EQ(slot.Quest()->CurrentProgress, 0);
    }
}

TEST_F(QuestControllerTest, AQuestComesFromTheDefinitionsCompletedLeastOftenWithEqualChance) {
    // A state of its own, so the counters below are not mixed with those of the fixture's record.
    PlayerQuestsState state;
    const std::map<Guid, int> completions{{QuestA, 2}, {QuestB, 0}, {QuestC, 0}, {QuestD, 5}};
    for (const auto& [id, times] : completions) {
        PlayerQuestState& counter = state.GetState(id);
        for (int i = 0; i < times; ++i) {
            counter.IncrementTimesCompleted();
        }
    }
    std::map<Guid, int> chosen;
    for (int draw = 0; draw < 400; ++draw) {
        ++chosen[QuestController::GenerateNewQuest(state)->Id()];
    }
    // Only B and C, both at 0 completions, may come up. Each is expected about 200 times in 400
    // draws, which leaves wide room above 150.
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_GT(chosen[QuestB], 150);
    EXPECT_GT(chosen[QuestC], 150);
}

TEST_F(QuestControllerTest, ClaimingPaysCountsAndRefillsTheSlotWithAQuestNoSlotHeld) {
    // Id, reward and gems are copied before the claim, because the claim replaces the quest they
    // are read from. Three of the four definitions are held, so the new quest can only be the
    // fourth.
    const std::set<Guid> before = SlotDefinitions();
    const Guid claimed = Slot(2).Quest()->Id();
    const int reward = Slot(2).Quest()->Reward;
    const int gems = State().Gems();
    int raised = 0;
    QuestController::QuestCompleted().Add([&](ActiveQuestState& slot) {
        ++raised;
        EXPECT_EQ(&slot, &Slot(2));
    });
    Finish(2);

    ASSERT_TRUE(QuestController::TryResolveQuest(*Slot(2).Quest(), Quests()));

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(State().Gems(), gems + reward);
    EXPECT_EQ(Quests().GetState(claimed).TimesCompleted(), 1);
    EXPECT_FALSE(before.contains(Slot(2).Quest()->Id()));
    EXPECT_FALSE(Slot(2).IsClaimed());
    EXPECT_EQ(Slot(2).Quest()->CurrentProgress, 0);
    // The handler refers to locals of this test, so it must not stay on the shared event after the
    // test ends.
    QuestController::QuestCompleted().Clear();
}

TEST_F(QuestControllerTest, AnUnfinishedOrUnknownQuestIsNotClaimed) {
    const int gems = State().Gems();
    EXPECT_FALSE(QuestController::TryResolveQuest(*Slot(0).Quest(), Quests()));

    std::unique_ptr<BaseQuest> stranger = BaseQuest::Make(QuestKind::HealQuest);
    stranger->Init(Guid(), 1, 1);
    // This quest has reached its target, so it is refused for sitting in no slot and not for
    // missing progress.
    stranger->SetProgress(1);
    EXPECT_FALSE(QuestController::TryResolveQuest(*stranger, Quests()));

    const std::vector<std::string> warnings = log.TakeWarnings();
    // One warning for each of the two refused claims.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Failed to resolve quest"), std::string::npos);
    EXPECT_EQ(State().Gems(), gems);
    EXPECT_EQ(Quests().GetState(Slot(0).Quest()->Id()).TimesCompleted(), 0);
}

TEST_F(QuestControllerTest, AClaimedSlotIsRefilledTenSecondsBeforeItsEightHoursAreOver) {
    const struct {
        // The wait is 28800 seconds and ends 10 early: 28795 seconds ago is enough, 28780 is not.
        double secondsAgo;
        bool refilled;
    } cases[] = {{8 * 3600 - 5, true}, {8 * 3600 - 20, false}, {9 * 3600, true}};
    for (const auto& c : cases) {
        const Guid held = Slot(1).Quest()->Id();
        Slot(1).DateCompleted = clock.Now().AddSeconds(-c.secondsAgo);
        QuestController::TryRefreshQuests();
        EXPECT_EQ(!Slot(1).IsClaimed(), c.refilled) << c.secondsAgo;
        // While it waits, a claimed slot keeps its old quest, and the refill must bring a
        // different one.
        EXPECT_EQ(Slot(1).Quest()->Id() != held, c.refilled) << c.secondsAgo;
        // The refused case leaves the slot claimed, so the mark is cleared before the next case.
        Slot(1).DateCompleted.reset();
    }
}

TEST_F(QuestControllerTest, AStoredQuestWhoseDefinitionIsGoneIsReplaced) {
    const Guid gone = *Guid::Parse("9a000000-0000-4000-8000-0000000000ff");
    std::unique_ptr<BaseQuest> old = BaseQuest::Make(QuestKind::KillZombiesQuest);
    old->Init(gone, 5, 5);
    Slot(0).SetNewQuest(std::move(old));
    // Asking for the counter of an unknown id creates one, which gives the validity pass a stale
    // counter to remove.
    Quests().GetState(gone);

    Quests().EnsureValidity();

    EXPECT_EQ(Quests().QuestStates().size(), 4u);
    for (const PlayerQuestState& counter : Quests().QuestStates()) {
        EXPECT_NE(counter.Id(), gone);
    }
    EXPECT_EQ(SlotDefinitions().size(), 3u);
    EXPECT_FALSE(SlotDefinitions().contains(gone));
}

}  // namespace
}  // namespace rotfang::test
