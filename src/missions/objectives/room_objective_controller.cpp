/*
 * Tracks when the current room counts as won. Each objective controller waits for
 * NewRoomFullyGenerated, starts itself if the room's type is its own, and calls ClearLevel once
 * its condition holds. The gathering controller resets them all on NewRoomGenerated, which has to
 * come before that start or the reset would wipe the fresh active flag. A met objective travels up
 * as ObjectiveCleared, then RoomObjectiveCleared.
 */
#include "missions/objectives/room_objective_controller.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/transform.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

namespace {

/// The rooms won by killing everything in them.
bool IsFightingRoom(RoomType type) {
    return type == RoomType::Regular || type == RoomType::Infestation || type == RoomType::Base ||
           type == RoomType::MegaZombies;
}

}  // namespace

void BaseRoomObjectiveController::Describe(Fields<BaseRoomObjectiveController>& fields) {
    fields.Add("missionClearedSlowmoTime", &BaseRoomObjectiveController::_missionClearedSlowmoTime);
}

// The flag is set before the event is raised, so a listener that asks IsObjectiveClear gets true.
// The active flag stays as it was until Reset, and a scene with no freeze controller skips the
// slow motion but still clears.
void BaseRoomObjectiveController::ClearLevel() {
    if (FreezeFrameFxController* freeze = FreezeFrameFxController::Instance()) {
        freeze->Freeze(_missionClearedSlowmoTime, true, true, false);
    }
    _isObjectiveClear = true;
    SafeInvoke(ObjectiveCleared);
}

void BaseRoomObjectiveController::Reset() {
    _isActive = false;
    _isObjectiveClear = false;
}

void RoomObjectiveController::InternalInit() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->NewRoomGenerated().Add(this, [this](RoomInstance&) {
            for (const Ref<BaseRoomObjectiveController>& controller : _controllers) {
                if (controller) {
                    controller->Reset();
                }
            }
        });
    }
    for (BaseRoomObjectiveController* controller :
         GetSceneObject().GetComponentsInChildren<BaseRoomObjectiveController>(true)) {
        _controllers.emplace_back(*controller);
        // Every child's event ends in the one room event, so outside listeners need not know which
        // kind of room was won.
        controller->ObjectiveCleared.Add(this, [this] { SafeInvoke(RoomObjectiveCleared); });
    }
}

bool RoomObjectiveController::IsObjectiveClear() const {
    // One met objective is enough, because the fighting and boss controllers start on different
    // room types and the others stay unmet. With no controllers the answer is false.
    return std::ranges::any_of(_controllers, [](const Ref<BaseRoomObjectiveController>& controller) {
        return controller && controller->IsObjectiveClear();
    });
}

void RegularRoomObjectiveController::Awake() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->NewRoomFullyGenerated().Add(this, &RegularRoomObjectiveController::OnNewRoomFullyGenerated);
    }
}

void RegularRoomObjectiveController::OnNewRoomFullyGenerated(RoomInstance& room) {
    // Runs before the type check, so a listener left from an abandoned fighting room goes even
    // when the new room is of another kind. Otherwise a later room's last kill would clear this
    // objective.
    StopListening();
    if (!IsFightingRoom(room.Data().type)) {
        return;
    }
    RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (enemies == nullptr) {
        Log::Error("A fighting room needs a RoomEnemyController to know when its enemies are dead");
        return;
    }
    StartLevel();
    // The id is kept so that StopListening can take back exactly this subscription. Listening ends
    // before ClearLevel, so one room is cleared by the first report alone.
    _allKilledListener = enemies->AllEnemiesKilled.Add(this, [this] {
        StopListening();
        ClearLevel();
    });
}

void RegularRoomObjectiveController::StopListening() {
    // Zero stands for no subscription, which makes repeated calls harmless.
    if (_allKilledListener == 0) {
        return;
    }
    if (RoomEnemyController* enemies = RoomEnemyController::UnsafeInstance()) {
        enemies->AllEnemiesKilled.Remove(_allKilledListener);
    }
    _allKilledListener = 0;
}

void BossRoomController::Describe(Fields<BossRoomController>& fields) {
    fields.Inherit<BaseRoomObjectiveController>();
    // With a count of 0 the shower is skipped and the chest alone falls.
    fields.Bounded("rewardCount", &BossRoomController::_rewardCount, 0, 1000);
    fields.Add("rewardDelay", &BossRoomController::_rewardDelay);
}

void BossRoomController::Awake() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->NewRoomFullyGenerated().Add(this, &BossRoomController::OnNewRoomFullyGenerated);
    }
}

void BossRoomController::OnNewRoomFullyGenerated(RoomInstance& room) {
    // A shower still falling belongs to the room that was left (the developers' jump leaves a boss room as
    // its boss dies): it must not pour into the new one.
    StopRoutine(_shower);
    _shower = 0;
    if (room.Data().type != RoomType::Boss) {
        return;
    }
    StartLevel();
    _boss.Reset();
    const RoomEnemyController* enemies = RoomEnemyController::Instance();
    // The boss is taken to be the first live enemy, so it has to be spawned and at the head of the
    // list by the time this event is raised.
    if (enemies != nullptr && !enemies->LiveEnemies().empty()) {
        _boss = enemies->LiveEnemies().front();
    }
    Damageable* health = _boss ? _boss->GetDamageable() : nullptr;
    if (health == nullptr) {
        // A boss room that lost its boss would hold the player for ever.
        Log::Error("Boss room '{}' has no boss; it counts as cleared", room.GetSceneObject().Name());
        ClearLevel();
        return;
    }
    health->Died.Add(this, &BossRoomController::OnBossDied);
    if (const GameUiController* ui = GameUiController::UnsafeInstance()) {
        if (BossHealthDisplay* bar = ui->GetBossHealthDisplay()) {
            bar->BindToBoss(*health);
        }
    }
}

void BossRoomController::OnBossDied(Damageable& damageable) {
    // The position is read here and passed by value, so the loot falls where the boss died
    // whatever becomes of its object during the shower.
    _shower = StartRoutine(ClearLevelInternal(damageable.GetTransform().Position()));
}

// Kills the remaining enemies, clears the objective, then pays out over time. Stopping this
// routine on a new room drops the rest of the shower and the chest with it.
Routine BossRoomController::ClearLevelInternal(Vec3 position) {
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        // Backwards, as each death takes its entry out of the list.
        for (auto index = static_cast<std::ptrdiff_t>(enemies->LiveEnemies().size()) - 1; index >= 0; --index) {
            // One death may remove several entries. With five enemies, if killing index 4 leaves
            // only two, indices 3 and 2 are skipped and the loop goes on at 1.
            if (index >= static_cast<std::ptrdiff_t>(enemies->LiveEnemies().size())) {
                continue;
            }
            Enemy* enemy = enemies->LiveEnemies()[static_cast<std::size_t>(index)].Get();
            if (Damageable* health = enemy != nullptr ? enemy->GetDamageable() : nullptr) {
                health->Kill();
            }
        }
    }
    // Comes before the first wait, so the objective is met without waiting for the loot to finish
    // falling.
    ClearLevel();

    LootGenerationController* loot = LootGenerationController::Instance();
    for (int drop = 0; drop < _rewardCount; ++drop) {
        if (loot != nullptr) {
            loot->SpawnZombieDeathLoot(position, 5);
        }
        // The wait also follows the last drop: with the defaults, 20 waits of 0.1 seconds put 2
        // seconds of routine time between the first drop and the chest.
        co_yield Seconds{_rewardDelay};
    }
    const MissionController* mission = MissionController::Instance();
    if (loot != nullptr) {
        // Without a mission the chest is drawn as for boss number 1.
        loot->SpawnBossChestLoot(mission != nullptr ? mission->BossNumber() : 1, position);
    }
}

}  // namespace rotfang
