#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class Enemy;
class Template;

/// The one way in for every enemy of a mission: room clusters, sewer waves, summons and splits all ask
/// it for their enemies. It puts each new enemy to sleep for a moment, keeps the live enemies in the
/// order they came, takes each out again when it dies (or is destroyed with its room) and tells when
/// none is left.
class RoomEnemyController : public MonoSingleton<RoomEnemyController> {
public:
    static void Describe(Fields<RoomEnemyController>& fields);

    /// Copies the template under the room, puts the copy to sleep and registers it.
    Enemy& SpawnEnemy(Template& enemyTemplate, Vec3 position, std::optional<Quat> rotation, SceneObject& room);
    /// Takes an enemy made elsewhere into the live list.
    void RegisterEnemy(Enemy& enemy);

    /// The live enemies in the order they were registered.
    const std::vector<Ref<Enemy>>& LiveEnemies() const { return _liveEnemies; }
    /// True exactly when no enemy is alive; the loot on the floor collects itself at once then.
    bool AnyLiveEnemies() const { return _liveEnemies.empty(); }

    /// Seconds a new enemy sleeps.
    float GetSleepTime() const;
    float BodyDecayDelayTime() const { return _bodyDecayDelayTime; }
    float BodyDecayAnimationTime() const { return _bodyDecayAnimationTime; }
    Vec3 LastEnemyDiedPosition{0};

    /// One frame after the last of the live enemies died.
    Event<> AllEnemiesKilled;
    Event<Enemy&> EnemyRegistered;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void OnEnemyDied(Enemy& enemy);
    void Forget(const Enemy& enemy);
    Routine CheckAllEnemiesKilled();

    float _timeToWakeUp = 1;
    float _bodyDecayDelayTime = 5;
    float _bodyDecayAnimationTime = 2;
    std::vector<Ref<Enemy>> _liveEnemies;
};

}  // namespace rotfang
