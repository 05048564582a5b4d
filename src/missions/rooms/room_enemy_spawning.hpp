#pragma once

#include "engine/core/math.hpp"

#include <functional>

namespace rotfang {

class RoomInstance;
class SceneObject;
class Template;

/// How enemies enter a room: every cluster of a new room, and every single enemy that a wave, a summon or a
/// split brings in, is made here, put to sleep for a moment and handed to the live-enemy registry.
class RoomEnemySpawning {
public:
    /// What the live-enemy registry does with the enemies made here. Without one, enemies are only made.
    struct Registry {
        std::function<void(SceneObject& enemy)> registerEnemy;
        /// The room was built without a single enemy: whoever waits for the last death must not wait on.
        std::function<void()> roomEmptied;
        float timeToWakeUp = 1;
    };

    static void SetRegistry(Registry registry);
    static void ClearRegistry();

    /// Spawns every active cluster under the room, in order, and gives each enemy a fresh sleep time. A
    /// room without clusters logs "Failed to create enemy clusters!"; one whose clusters made no enemy at
    /// all counts as emptied too.
    static void SpawnEnemies(RoomInstance& room);
    /// One enemy, a child of the room, asleep for a sleep time and registered.
    static SceneObject& SpawnEnemy(Template& enemy, Vec3 position, Quat rotation, RoomInstance& room);
    /// The base wake-up time, scaled by the difficulty and by a random factor from 0.9 to 1.1.
    static float GetSleepTime();
};

}  // namespace rotfang
