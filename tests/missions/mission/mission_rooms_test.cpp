/*
 * Checks what a single room does to those inside it: its difficulty, rewards, medkit, traps and
 * the bounds that hold units in. Some tests reach their room through doors, while others call
 * GenerateRoom with a chosen type and door, so they do not depend on the map's layout. Clearing a
 * room is the turning point in most of them, so they look at the state before it, call
 * KillEverything and WaitForClear, and look again.
 */
#include "tests/missions/mission/mission_scene_fixture.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/health/damageable.hpp"
#include "combat/pickups/items.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/stats/unit_stat_controller.hpp"
#include "combat/traps/area_of_effect_damage_trigger.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/content_system.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_xp_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "services/analytics/game_signals.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace rotfang {
namespace {

using test::MissionSceneTest;

TEST_F(MissionSceneTest, EvenTheHardestRoomLeavesTheEnemiesTwoThirdsOfTheirWarnings) {
    Start(1);
    GameDifficultyController& difficulty = *GameDifficultyController::Instance();
    difficulty.SetCurrentDifficulty(1);
    UnitStatController stats;
    // Uses a stat controller of its own, so nothing but the difficulty's modifier enters the
    // figures.
    stats.ModifyStat(StatType::AttackSpeed, difficulty.GetAttackSpeedModifier());
    // The tree's flashes and waits shrink to t x (2 - speed), the attack steps' delays to t / speed: too
    // fast an enemy gives no warning at all before its blow.
    EXPECT_GE(stats.GetModifiedValue(1, StatType::AttackSpeed), 2.0f / 3);
    // The two bounds limit the speed differently: 2 - speed >= 2/3 allows up to 4/3, while 1 /
    // speed >= 2/3 allows up to 3/2. The first is the tighter one, so a modifier above about 0.33
    // fails there.
    EXPECT_GE(1 / stats.GetStatModifier(StatType::AttackSpeed), 2.0f / 3);
}

TEST_F(MissionSceneTest, EachFoughtRoomGetsADifficultyThatItsEnemiesAndTheReportCarry) {
    Start(1);
    const GameDifficultyController& difficulty = *GameDifficultyController::Instance();
    EXPECT_GT(difficulty.BaselineDifficulty(), 0);
    EXPECT_TRUE(difficulty.RoomDifficulties().empty()) << "the start room is not counted";

    TakeDoor();
    ASSERT_EQ(difficulty.RoomDifficulties().size(), 1u);
    // The newest entry has to be exactly the value now in force, so it must be recorded when the
    // room is entered and not when it is cleared.
    EXPECT_EQ(difficulty.RoomDifficulties().back(), difficulty.CurrentDifficulty());
    EXPECT_GT(difficulty.CurrentDifficulty(), 0);
    EXPECT_LE(difficulty.CurrentDifficulty(), difficulty.MaxScaledBaselineDifficulty());
    ASSERT_FALSE(Live().empty());
    for (const Ref<Enemy>& enemy : Live()) {
        // The difficulty gives only the extra speed, and the enemy's stat is 1 plus that.
        EXPECT_NEAR(enemy->StatController().GetStatModifier(StatType::MovementSpeed),
                    1 + difficulty.GetMovementSpeedModifier(), 1e-5f);
        // Scaling an enemy's life must raise the current life together with the starting life, or
        // it would enter the room already hurt.
        EXPECT_FLOAT_EQ(enemy->GetDamageable()->CurrentLife(), enemy->GetDamageable()->StartingLife());
    }

    Damageable& health = *ThePlayer().GetDamageable();
    // The loss has to happen while this room is being fought, since it is weighed when the next
    // one is entered.
    health.Damage(health.StartingLife() / 4);
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    EXPECT_EQ(difficulty.RoomDifficulties().size(), 2u);
    // The weighing is only visible in the log here, so the test depends on the wording of that
    // message and on 1 / 4 being printed as 0.25.
    const bool counted = std::ranges::any_of(log.Entries(), [](const LogEntry& entry) {
        return entry.text.starts_with("Performance modifier") && entry.text.find("(0.25 / ") != std::string::npos;
    });
    EXPECT_TRUE(counted) << "the next room weighs the quarter of a life lost in the one before";

    const MissionReport report = GameSignals::Mission()->Report();
    EXPECT_EQ(report.baseDifficulty, difficulty.BaselineDifficulty());
    EXPECT_EQ(report.roomDifficulties, difficulty.RoomDifficulties());
}

TEST_F(MissionSceneTest, AStarRoomDropsAChestAndOffersAStarAbilityAtItsDoor) {
    Start(2);
    std::vector<std::pair<std::string, bool>> offers;
    // The stub answers at once, so the doors do not wait for a choice, and it keeps the title and
    // star flag of each offer.
    MissionXpController::Instance()->SetAbilityPickerScreen(
        [&](const std::vector<IPickable*>& /*abilities*/, const std::string& title, bool isStarRoom) {
            offers.emplace_back(title, isStarRoom);
            return Promise<>::Resolved();
        });
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    // Adds up the chests of all rarities, since the test does not fix which one a star room drops.
    auto chests = [] {
        int count = 0;
        for (const LootData* entry : LootGenerationController::Instance()->GetLootEnumerable()) {
            count += entry->Type() == LootType::Chest ? entry->Amount : 0;
        }
        return count;
    };
    // Drops need time to fly in and be booked. Without the wait a count of 0 would prove nothing.
    Seconds(2);
    EXPECT_EQ(chests(), 0) << "an ordinary room drops no chest";
    TakeDoor();

    // Replaces the current room with a star room, whatever the map has at this place.
    mission->GenerateRoom({RoomType::Infestation, RoomData::DoorType::Regular});
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    Seconds(2);
    EXPECT_EQ(chests(), 1);
    TakeDoor();
    // Three doors were taken but only two offers came: the start room makes none, the ordinary
    // room a plain one and the star room a starred one.
    EXPECT_THAT(offers, ::testing::ElementsAre(std::pair{std::string("Room cleared!"), false},
                                               std::pair{std::string("star room cleared!"), true}));
}

TEST_F(MissionSceneTest, AMedkitWaitsByTheFarEdgeOfARoomThatLeadsToAChallengeRoom) {
    Start(1);
    const MedkitSpawnLogic& medkits = *MedkitSpawnLogic::Instance();
    // The starting value is not fixed by the test, so only the drop by one is compared.
    const int delta = medkits.RemainingRoomsDelta();
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    EXPECT_EQ(medkits.RemainingRoomsDelta(), delta - 1) << "each cleared room counts down";

    // What brings the medkit is the door leading on to a star room, as the room itself is a
    // regular one.
    mission->GenerateRoom({RoomType::Regular, RoomData::DoorType::StarRoom});
    Frames(5);
    const LootContainer* waiting = nullptr;
    for (const LootContainer* container : Room().GetSceneObject().GetComponentsInChildren<LootContainer>()) {
        // A container without an item is passed over as well, since casting a null pointer gives
        // null.
        if (dynamic_cast<const HealthPack*>(container->CarriedItem()) != nullptr) {
            waiting = container;
        }
    }
    ASSERT_NE(waiting, nullptr);
    // The bounds are relative to the room, so its position has to be added to get the edge in the
    // world. The medkit lies one unit inside it.
    const float farEdge = Room().GetTransform().Position().z + Room().GetBounds().Max().z;
    EXPECT_NEAR(waiting->GetTransform().Position().z, farEdge - 1, 0.01f);
}

TEST_F(MissionSceneTest, SpikesRestDownOnceTheirRoomIsClearedAndAcidGoesWithTheRoom) {
    Start(1);
    TakeDoor();
    // Made a child of the room, as a trap placed in it would be.
    SceneObject& spikes = content->Instantiate(
        "Traps/TimedSpikes", {.parent = &Room().GetSceneObject(), .position = Room().GetTransform().Position()});
    const Ref<SceneObject> danger = spikes.Find("Damage");
    ASSERT_TRUE(danger);
    bool wasUp = false;
    // Waits for the spikes to come up once. Without that, the later check that they stay down
    // would also pass for spikes that never move.
    for (int step = 0; step < 300 && !wasUp; ++step) {
        Frames(1, Time::FixedDeltaTime);
        wasUp = danger->ActiveSelf();
    }
    EXPECT_TRUE(wasUp) << "the spikes cycle while the room is fought";

    KillEverything();
    ASSERT_TRUE(WaitForClear());
    Seconds(5.5f, Time::FixedDeltaTime);  // a whole cycle: up once more at most, then down for good
    for (int step = 0; step < 300; ++step) {
        Frames(1, Time::FixedDeltaTime);
        ASSERT_FALSE(danger->ActiveSelf()) << "up again " << step << " steps after the cycle";
    }

    // The puddle comes from a shared pool and not from the room's own objects, so removing the old
    // room does not by itself take it away.
    auto pool = ObjectPool<AreaOfEffectDamageTrigger>::GetOrCreatePool(
        content->Load<rotfang::Template>("Enemies/Parts/AcidPuddle"));
    AreaOfEffectDamageTrigger* acid = pool->Get();
    acid->Setup(Room().GetTransform().Position());
    ASSERT_TRUE(acid->GetSceneObject().ActiveSelf());
    mission->GenerateRoom({RoomType::Regular, RoomData::DoorType::Regular});
    // No frame runs after GenerateRoom, so the puddle has to go back within that call.
    EXPECT_FALSE(acid->GetSceneObject().ActiveSelf()) << "a new room sends the acid back to its pool";
}

TEST_F(MissionSceneTest, AUnitPushedOutOfAFoughtRoomIsBroughtBackOnlyUntilItIsCleared) {
    Start(1);
    TakeDoor();
    ASSERT_FALSE(Live().empty());
    Enemy& enemy = *Live().front();
    // Five units beyond the room's far corner in both x and z, clear of the bounds on either axis.
    const Vec3 outside = Room().GetTransform().Position() + Room().GetBounds().Max() + Vec3{5, 0, 5};
    auto pushOut = [&](Enemy& unit) {
        // Body and transform are moved together. With only one of them moved, the next physics
        // step could put the old place back.
        unit.GetSceneObject().GetComponent<Rigidbody>()->SetPosition(outside);
        unit.GetTransform().SetPosition(outside);
    };
    pushOut(enemy);
    // A stray unit has to be fetched back within this time. The player's check below waits just as
    // long, so the two results can be compared.
    Seconds(1.1f);
    const Vec3 centre = Room().GetTransform().Position() + Room().GetBounds().center;
    // Height is left out of the distance, as only the place on the floor matters.
    EXPECT_LT(glm::distance(Vec2(enemy.GetTransform().Position().x, enemy.GetTransform().Position().z),
                            Vec2(centre.x, centre.z)),
              2.0f)
        << "put back at the room's centre";

    // Once the room is cleared, units may leave through the doors.
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    // The enemies are dead by now, so the player is the one pushed out, to the same spot.
    ThePlayer().GetSceneObject().GetComponent<Rigidbody>()->SetPosition(outside);
    ThePlayer().GetTransform().SetPosition(outside);
    Seconds(1.1f);
    EXPECT_NEAR(ThePlayer().GetTransform().Position().x, outside.x, 0.5f);
}

}  // namespace
}  // namespace rotfang
