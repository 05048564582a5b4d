/*
 * Checks what the rest of the game hears from a mission: progress on daily quests and events sent
 * to analytics. The quest test registers real quests and drives them with damage, kills and heals.
 * The analytics test starts the desktop services on a temporary folder, plays two rooms, aborts,
 * and then reads the sent events back from the written file.
 */
#include "tests/missions/mission/mission_scene_fixture.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/health/damageable.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/quests/base_quest.hpp"
#include "data/record/player_state.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <fstream>

namespace rotfang {
namespace {

using test::MissionSceneTest;

TEST_F(MissionSceneTest, DailyQuestsCountTheRoomsKillsAndDamageAndTheHealsWhileRegistered) {
    Start(1);
    const auto make = [](QuestKind kind, int target) {
        std::unique_ptr<BaseQuest> quest = BaseQuest::Make(kind);
        quest->Init(Guid(), target, 5);
        return quest;
    };
    const std::unique_ptr<BaseQuest> kills = make(QuestKind::KillZombiesQuest, 1000);
    const std::unique_ptr<BaseQuest> damage = make(QuestKind::InflictDamageQuest, 100000);
    const std::unique_ptr<BaseQuest> heals = make(QuestKind::HealQuest, 1000);
    const std::unique_ptr<BaseQuest> lastKill = make(QuestKind::KillZombiesQuest, 10);
    // One kill short of its target of 10, so the next death shows what happens on the finishing
    // step.
    lastKill->SetProgress(9);
    int completed = 0;
    int progressed = 0;
    lastKill->Completed.Add([&](BaseQuest&) { ++completed; });
    lastKill->Progressed.Add([&](BaseQuest&) { ++progressed; });
    for (BaseQuest* quest : {kills.get(), damage.get(), heals.get(), lastKill.get()}) {
        quest->RegisterToQuestEvents();
        quest->RegisterToQuestEvents();  // twice counts once
    }

    TakeDoor();
    ASSERT_GE(Live().size(), 2u);
    Enemy& first = *Live().front();
    // The 2.35 is cut to 2 and then multiplied by 10, giving 20. Scaling before the cut would give
    // 23, so the order of the two steps matters.
    first.GetDamageable()->Damage(2.35f);
    EXPECT_EQ(damage->CurrentProgress, 20) << "the amount is cut to whole units, then shown as tens";
    // One death must reach both kill quests: kills goes from 0 to 1 and lastKill from 9 to 10.
    first.GetDamageable()->Kill();
    EXPECT_EQ(kills->CurrentProgress, 1);
    EXPECT_EQ(lastKill->CurrentProgress, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(progressed, 0) << "the step that reaches the target only completes";

    Damageable& player = *ThePlayer().GetDamageable();
    // The player starts the heal at half life, so there is room for the amount and it cannot be
    // lost against full health.
    player.SetHealth(player.StartingLife() / 2);
    player.Heal(2.35f);
    EXPECT_EQ(heals->CurrentProgress, 20);

    for (BaseQuest* quest : {kills.get(), damage.get(), heals.get()}) {
        quest->UnregisterToQuestEvents();
    }
    // If the quest still listened, this heal would add 50 and show 70.
    player.Heal(5);
    EXPECT_EQ(heals->CurrentProgress, 20);
    KillEverything();
    Frames(1);
    // Unregistering does not let go of enemies that were already followed. One kill was counted
    // before it, and at least one more enemy was alive, so the count must reach 2 or more.
    EXPECT_GE(kills->CurrentProgress, 2) << "the enemies already followed end with themselves";
}

/// The mission with the desktop's analytics files behind it: what play reports is read back from them.
class MissionAnalyticsTest : public MissionSceneTest {
protected:
    // The base SetUp has to run first, since it makes the application that the services are added
    // to. Analytics is not ready at once, hence the two frames before the check.
    void SetUp() override {
        MissionSceneTest::SetUp();
        App().AddSystem<PlatformServices>(PlatformServiceOptions{.dataFolder = data.Path(), .version = "1"}).Start();
        Frames(2);
        ASSERT_TRUE(AnalyticsManager::IsInit());
    }

    /// The analytics platform's lines for events of that name, in the order they were sent.
    std::vector<std::string> Lines(std::string_view name) const {
        // Opened anew on each call, so a call sees the events written up to then.
        std::ifstream file(data.Path() / "analytics-platform.jsonl");
        std::vector<std::string> found;
        // The closing quote and comma are part of the key, so a longer event name that merely
        // starts the same way is not matched.
        const std::string key = fmt::format(R"("name":"{}",)", name);
        for (std::string line; std::getline(file, line);) {
            if (line.find(key) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    TempFolder data;
};

TEST_F(MissionAnalyticsTest, PlayReportsTheStartThePicksAndTheEndOfAMission) {
    Start(1);
    TakeDoor();
    KillEverything();
    ASSERT_TRUE(WaitForClear());
    TakeDoor();
    // Read before the abort, which takes the room away with its scene. The suffix is cut off
    // because the report is expected to carry the plain name.
    std::string roomId = Room().GetSceneObject().Name();
    if (const size_t clone = roomId.find("(Clone)"); clone != std::string::npos) {
        roomId.erase(clone);
    }
    mission->AbortMission();
    // Lets the end of the mission and its event go through before the file is read.
    Frames(2);

    // Fields are matched as pieces of the line's text. A piece that ends in an opening quote, such
    // as the one for EquippedWeapon, accepts whatever value follows, and "PickedSlot": does not
    // match "PickedSlotName": because of its closing quote. Two doors were taken from room 0,
    // which gives the RoomIndex of 2 at the end.
    const struct {
        std::string_view name;
        std::vector<std::string_view> has;
        std::vector<std::string_view> lacks;
    } expected[] = {
        {"Mission_Start",
         {R"("MissionWorld":1)", R"("MissionBoss":1)", R"("SurvivorsTaken":0)", R"("EquippedWeapon":")",
          R"("BaseDifficulty":0.)"},
         {R"("MissionId")", R"("PlayerState")"}},
        {"Mission_Weapon_Slot",
         {R"("ActionTaken":"Picked")", R"("PickedSlotName":")", R"("RoomType":"Start")", R"("RoomIndex":0)"},
         {R"("PickedSlot":)", R"("Slots")"}},
        {"Mission_Perk_Slot", {R"("ActionTaken":"Picked")", R"("RoomType":"Regular")"}, {}},
        {"Mission_End",
         {R"("DidAbort":"True")", R"("DidWin":"False")", R"("DidRevive":"False")", R"("RoomIndex":2)",
          R"("RoomType":"Regular")", R"("CoinsReward":)", R"("PerksRerollCount":0)"},
         {R"("GemsReward")", "(Clone)"}},
    };
    for (const auto& event : expected) {
        // An event may be sent several times and only its first line is checked, so the weapon
        // slot row describes the pick made in the start room.
        const std::vector<std::string> lines = Lines(event.name);
        ASSERT_FALSE(lines.empty()) << event.name << " was sent";
        for (std::string_view field : event.has) {
            EXPECT_THAT(lines.front(), ::testing::HasSubstr(std::string(field))) << event.name;
        }
        for (std::string_view field : event.lacks) {
            EXPECT_THAT(lines.front(), ::testing::Not(::testing::HasSubstr(std::string(field)))) << event.name;
        }
    }
    EXPECT_EQ(Lines("Mission_End").size(), 1u);
    EXPECT_THAT(Lines("Mission_End").front(), ::testing::HasSubstr(fmt::format(R"("RoomId":"{}")", roomId)));
}

}  // namespace
}  // namespace rotfang
