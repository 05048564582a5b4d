#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

class RoomInstance;
class SceneObject;
class Template;

/// Fills a newly built room with the enemies of its clusters, through the live-enemy registry
/// (`RoomEnemyController`), which puts each to sleep and keeps it until it dies.
class RoomEnemySpawning {
public:
    /// Spawns every active cluster under the room, in order, and gives each enemy a fresh sleep time. A
    /// room without clusters logs "Failed to create enemy clusters!" and raises the registry's
    /// `AllEnemiesKilled` at once.
    static void SpawnEnemies(RoomInstance& room);
    /// One enemy, a child of the room: registered when there is a registry, else only asleep.
    static SceneObject& SpawnEnemy(Template& enemy, Vec3 position, Quat rotation, RoomInstance& room);
    /// The registry's sleep time, or its authored default where there is none.
    static float GetSleepTime();
};

}  // namespace rotfang
