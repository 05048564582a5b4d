/*
 * Brings enemies into a room and follows them until they are gone. An enemy made by SpawnEnemy or
 * handed to RegisterEnemy joins one shared list, and handlers on its Damageable take it out again
 * on death or destruction. A death also records its place and starts a check one frame later,
 * which raises AllEnemiesKilled if the list is empty by then. Destruction without a death shortens
 * the list but starts no check.
 */
#include "missions/enemies/room_enemy_controller.hpp"

#include "enemies/special/special_enemies.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

void RoomEnemyController::Describe(Fields<RoomEnemyController>& fields) {
    fields.Inherit<MonoSingleton<RoomEnemyController>>();
    fields.Add("timeToWakeUp", &RoomEnemyController::_timeToWakeUp);
    fields.Add("bodyDecayDelayTime", &RoomEnemyController::_bodyDecayDelayTime);
    fields.Add("bodyDecayAnimationTime", &RoomEnemyController::_bodyDecayAnimationTime);
}

float RoomEnemyController::GetSleepTime() const {
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    if (difficulty == nullptr) {
        return _timeToWakeUp;
    }
    // The spread of a tenth either way keeps enemies spawned together from waking in step: a
    // scaled time of 2 gives 1.8 to 2.2 seconds.
    return difficulty->GetEnemySleepTime(_timeToWakeUp) * SharedRandom().Range(0.9f, 1.1f);
}

Enemy& RoomEnemyController::SpawnEnemy(Template& enemyTemplate, Vec3 position, std::optional<Quat> rotation,
                                       SceneObject& room) {
    SceneObject& object = enemyTemplate.Instantiate(ContentSystem::Current().Assets(),
                                                    {.parent = &room, .position = position, .rotation = rotation});
    Enemy* enemy = object.GetComponent<Enemy>();
    if (enemy == nullptr) {
        // The copy already hangs in the room, so it is removed before the throw.
        Destroy(object);
        throw std::invalid_argument(fmt::format("{} is not an enemy", object.Name()));
    }
    if (auto* split = object.GetComponent<RecursiveEnemySplitOnDeath>()) {
        split->SetupTemplate(enemyTemplate);  // its children are copies of the same template
    }
    enemy->SetBusy(GetSleepTime());
    RegisterEnemy(*enemy);
    return *enemy;
}

void RoomEnemyController::RegisterEnemy(Enemy& enemy) {
    if (Damageable* health = enemy.GetDamageable()) {
        Ref<Enemy> registered(&enemy);
        health->Died.Add(this, [this, registered](Damageable&) {
            if (Enemy* live = registered.Get()) {
                OnEnemyDied(*live);
            }
        });
        // An enemy destroyed with its room never dies; it leaves the list all the same.
        health->Destroyed.Add(this, [this, registered](Damageable&) {
            if (const Enemy* live = registered.Get()) {
                Forget(*live);
            }
        });
    }
    _liveEnemies.emplace_back(&enemy);
    SafeInvoke(EnemyRegistered, enemy);
}

void RoomEnemyController::Forget(const Enemy& enemy) {
    // References that have expired go in the same pass.
    std::erase_if(_liveEnemies, [&](const Ref<Enemy>& live) { return live.Get() == &enemy || !live; });
}

void RoomEnemyController::OnEnemyDied(Enemy& enemy) {
    Forget(enemy);
    LastEnemyDiedPosition = enemy.GetTransform().Position();
    // Restarting the check merges several deaths in one frame into a single AllEnemiesKilled.
    StopAllRoutines();
    StartRoutine(CheckAllEnemiesKilled());
}

Routine RoomEnemyController::CheckAllEnemiesKilled() {
    // An enemy registered during this frame, such as one born from the death, still keeps the room
    // from counting as empty.
    co_yield NextFrame{};
    std::erase_if(_liveEnemies, [](const Ref<Enemy>& live) { return !live; });
    if (_liveEnemies.empty()) {
        SafeInvoke(AllEnemiesKilled);
    }
}

}  // namespace rotfang
