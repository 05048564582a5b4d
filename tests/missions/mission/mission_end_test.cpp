/*
 * Plays missions to each way they can end: a win, a final death and an abort. Each test starts a
 * mission through the fixture, drives it by doors, kills and waiting, then compares the (won,
 * aborted) pairs in ended with what reached the save. The revival tests swap the offer for a stub
 * on PlayerDeathController, and this must come after Start, once the mission's controller exists.
 */
#include "tests/missions/mission/mission_scene_fixture.hpp"

#include "combat/health/damageable.hpp"
#include "combat/pickups/items.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/units/survivor.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_controller.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using test::MissionSceneTest;

TEST_F(MissionSceneTest, ABossBeatenAndTheExitTakenWinsOnceAndTheSaveHoldsLootAndProgress) {
    // Taken before the mission so that the stored total can be compared with it afterwards.
    const int coins = PlayerStateController::GetState().Coins();
    Start(1);
    ASSERT_TRUE(mission->IsCurrentBoss());
    // A listener that throws must not keep the others from running: ended still has to be filled,
    // and the exception has to show up as a logged error.
    mission->MissionEnded.Add([](bool, bool) { throw std::runtime_error("a broken listener"); });

    mission->ForceClearAndMoveRoom(true);
    PlayIntoNextRoom(nullptr);
    ASSERT_EQ(Room().Data().type, RoomType::Boss);
    // The boss needs company here, or the empty list after its death would prove nothing about the
    // others dying with it.
    ASSERT_GE(Live().size(), 2u);
    Enemy& boss = *Live().front();
    EXPECT_EQ(boss.GetSceneObject().Name(), "TheMailman");
    Seconds(1);
    boss.GetDamageable()->Kill();
    Frames(1);
    EXPECT_TRUE(Live().empty()) << "the boss's company dies with it";
    ASSERT_TRUE(WaitForClear());

    WalkThroughUpDoor();
    Seconds(6);
    // The second walk comes after the mission is over and must not add a second pair to ended.
    WalkThroughUpDoor();
    Seconds(1);
    log.ExpectError("a broken listener");
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{true, false})) << "ends once, and the later listener ran";
    EXPECT_TRUE(mission->IsMissionComplete());

    const PlayerState stored = Stored();
    // The mission was for boss 1, the save's current boss, so the win moves the counter from 1 to
    // 2.
    EXPECT_EQ(stored.CurrentBoss(), 2) << "the boss counter moved on";
    EXPECT_FALSE(stored.IsNewPlayer);
    EXPECT_GT(stored.Coins(), coins) << "the boss's shower was paid";
    EXPECT_FALSE(stored.GainedMissionChests().empty()) << "and its chest";
}

TEST_F(MissionSceneTest, TheFinalDeathLosesAndLogsHowFarThePlayerGot) {
    Start(1);
    TakeDoor();
    // The first boss's first death is revived for free, from the offer's one button.
    ThePlayer().GetDamageable()->Kill();
    Seconds(3);
    RevivalScreen* offer = GameUiController::Instance()->Revival();
    ASSERT_TRUE(offer->IsOpen());
    Tap(*offer->GetSceneObject().Find("Panel/FreeRevive"));
    EXPECT_FALSE(offer->IsOpen());
    Seconds(4);
    ASSERT_TRUE(ThePlayer().GetDamageable()->IsAlive());
    // The one revival is spent by now, so this death makes no offer and leads to the end after its
    // delay.
    ThePlayer().GetDamageable()->Kill();
    Seconds(1);
    EXPECT_TRUE(ended.empty()) << "a moment passes before the death is final";
    Seconds(5);
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, false}));

    PlayerState stored = Stored();
    EXPECT_EQ(stored.CurrentBoss(), 1);
    EXPECT_EQ(stored.CurrentBossAttemptAmount, 1);
    EXPECT_EQ(stored.GamesAveragedForCompletionRatio(), 1);
    // One door was taken, so the player fell in room index 1. With the first boss's 12 rooms that
    // is 1 / 12, about 0.083, and with one game averaged the mean is that same value.
    EXPECT_NEAR(stored.AverageCompletionRatioOverPastGames(), 1.0f / static_cast<float>(mission->Map().RoomCount()),
                1e-4f);
}

TEST_F(MissionSceneTest, AnAbortEndsAtOncePaysTheLootAndReturnsToTheMenus) {
    Start(1);
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    for (int drop = 0; drop < 8; ++drop) {  // what the room's zombies would have left
        LootGenerationController::Instance()->SpawnZombieDeathLoot(ThePlayer().GetTransform().Position(), 2);
    }
    Seconds(3);  // the drops fly in
    // Read after the pickups but before the abort. The save must then hold this plus the booked
    // amount, which shows that picked up coins stay in the mission's books until it ends.
    const int coins = PlayerStateController::GetState().Coins();
    const int booked =
        LootGenerationController::Instance()->GetLootData(LootType::Resource, ResourceType::Coins).Amount;

    ASSERT_GT(booked, 0) << "coins were picked up";
    mission->AbortMission();
    // A repeated abort must change nothing: one pair in ended, the loot paid once and one game
    // averaged.
    mission->AbortMission();
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, true}));
    Frames(2);
    EXPECT_EQ(MissionController::Instance(), nullptr) << "the mission scene is gone";
    EXPECT_EQ(Stored().Coins(), coins + booked);
    EXPECT_EQ(Stored().CurrentBoss(), 1);
    EXPECT_EQ(Stored().GamesAveragedForCompletionRatio(), 1) << "an abort counts as a game played this far";
}

TEST_F(MissionSceneTest, AReplayOfAnEarlierWorldRecordsNoProgress) {
    PlayerState& state = PlayerStateController::GetState();
    // With the player already in world 2, the mission started below is not the one that counts for
    // progress, which IsCurrentBoss confirms.
    state.CurrentWorld = 2;
    Start(1);
    EXPECT_FALSE(mission->IsCurrentBoss());
    mission->ForceClearAndMoveRoom(true);
    PlayIntoNextRoom(nullptr);
    Live().front()->GetDamageable()->Kill();
    ASSERT_TRUE(WaitForClear());
    // The win itself is still reported as usual; what must not change is the counter, the averaged
    // games and the attempts.
    WalkThroughUpDoor();
    Seconds(6);
    ASSERT_THAT(ended, ::testing::ElementsAre(std::pair{true, false}));
    EXPECT_EQ(Stored().CurrentBoss(), 1) << "the boss counter stays";
    EXPECT_EQ(Stored().GamesAveragedForCompletionRatio(), 0);
    EXPECT_EQ(Stored().CurrentBossAttemptAmount, 0);
}

TEST_F(MissionSceneTest, WithoutTheGemsTheFirstDeathIsFinalAndNoOfferIsMade) {
    PlayerState& state = PlayerStateController::GetState();
    // Leaves 29 gems whatever the player started with, one short of the 30 that a revival costs.
    // That rules the offer out on the first boss too, where it would otherwise be free.
    state.RemoveGems(state.Gems() - 29, "test");
    Start(1);
    int offers = 0;
    // The stub would accept at once, so a wrongly made offer would both be counted and keep the
    // player alive.
    PlayerDeathController::Instance()->SetRevivalOffer([&](int) {
        ++offers;
        return Promise<bool>::Resolved(true);
    });
    TakeDoor();
    ThePlayer().GetDamageable()->Kill();
    // The death's second of hit-stop holds the game's clock, and the death delay runs on it.
    Seconds(1.4f);
    EXPECT_TRUE(ended.empty());
    // The end has to fall between 1.4 and 2.9 seconds after the kill, so a change to the hit-stop
    // or the death delay shifts what these two waits prove.
    Seconds(1.5f);
    EXPECT_EQ(offers, 0);
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, false}));
}

TEST_F(MissionSceneTest, OneReviveIsOfferedFreeOnTheFirstBossAndForGemsLater) {
    for (const bool firstBoss : {true, false}) {
        SCOPED_TRACE(firstBoss ? "first boss" : "second boss");
        PlayerState& state = PlayerStateController::GetState();
        // The second round needs the save to stand at boss 2, the boss it then starts.
        if (!firstBoss) {
            state.ProgressBossCounter();
        }
        const int gems = state.Gems();
        // Both rounds share one fixture, so the first round's pair would otherwise still be in the
        // list.
        ended.clear();
        Start(firstBoss ? 1 : 2);
        std::vector<int> prices;
        std::vector<int> revived;
        // Start has made a new mission, so the stub is set again each round. It writes to locals
        // of this round by reference, as does the listener below.
        PlayerDeathController::Instance()->SetRevivalOffer([&](int price) {
            prices.push_back(price);
            return Promise<bool>::Resolved(true);
        });
        PlayerDeathController::Revived().Add(mission, [&](int cost) { revived.push_back(cost); });
        TakeDoor();
        Damageable& health = *ThePlayer().GetDamageable();
        health.Kill();
        Seconds(3);
        EXPECT_TRUE(health.IsAlive());
        EXPECT_FLOAT_EQ(health.LifeRatio(), 1);
        EXPECT_TRUE(ThePlayer().IsInvincible());
        // Three figures have to agree: the offer asks 0 on the first boss and 30 later, the gems
        // fall only by what was asked, yet Revived reports 30 both times.
        EXPECT_EQ(state.Gems(), firstBoss ? gems : gems - 30);
        EXPECT_THAT(revived, ::testing::ElementsAre(30));
        EXPECT_TRUE(PlayerDeathController::Instance()->DidRevive());

        Seconds(4);
        health.Kill();
        // The hit-stop, the death's delay, and the drops of what the player shot flying in.
        Seconds(5);
        // One price after two deaths shows that the stub was asked once.
        EXPECT_THAT(prices, ::testing::ElementsAre(firstBoss ? 0 : 30)) << "the second death is never offered";
        EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{false, false}));
    }
}

}  // namespace
}  // namespace rotfang
