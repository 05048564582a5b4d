/*
 * Attributes damage to the player and writes it to the log, driven by repeated calls to Watch.
 * Watch keeps one listener on the player's health and, when the room changes, resets the counts
 * and later hooks the weapons of the player's side. Between looks, the listeners add up blows and
 * shots, and Watch prints the totals in its timed summary. OnBlow guesses the source of a blow
 * from positions alone, first among shots and then among enemies. Detach undoes the subscriptions,
 * which matters because the listeners hold a pointer to this object.
 */
#include "tools/playtest/blow_log.hpp"

#include "combat/bullets/bullet_job_controller.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/player.hpp"
#include "combat/units/survivor.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/survivors/survivors_mission_controller.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace rotfang::playtest {

namespace {

/// A shot this much beyond its own radius from the player's middle is taken to have touched it.
constexpr float ShotTouch = 1.0f;
constexpr double SummaryEvery = 1.0;

// Height is left out: a shot passing at chest level over the player's position counts as 0 m away.
float GroundDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// The listeners capture this object, so they must be gone from the player and the units before it
// is destroyed.
BlowLog::~BlowLog() {
    Detach();
}

// Can be called repeatedly: a unit that no longer exists yields null and needs no removal, and the
// cleared handle and id make a second call do nothing.
void BlowLog::Detach() {
    DetachShooters();
    if (Damageable* health = _watched.Get(); health != nullptr && _listener != 0) {
        health->Damaged.Remove(_listener);
    }
    _watched = {};
    _listener = 0;
}

void BlowLog::DetachShooters() {
    for (Shooter& shooter : _shooters) {
        if (Humanoid* unit = shooter.unit.Get(); unit != nullptr && shooter.listener != 0) {
            unit->FiredWeapon.Remove(shooter.listener);
        }
    }
    _shooters.clear();
}

// Starts a fresh count for whoever is on the player's side right now. Dropping the old listeners
// first keeps a unit from being counted twice per shot. The player, if present, comes first and
// the survivors follow in their controller's order, which is also the order of the shot counts in
// the summary.
void BlowLog::WatchShooters() {
    DetachShooters();
    std::vector<Humanoid*> side;
    if (Player* player = Player::Instance()) {
        side.push_back(player);
    }
    if (const SurvivorsMissionController* survivors = SurvivorsMissionController::Instance()) {
        for (Survivor* survivor : survivors->Survivors()) {
            side.push_back(survivor);
        }
    }
    _shooters.reserve(side.size());
    for (Humanoid* unit : side) {
        // The listener keeps an index, not a pointer to the element, so it does not depend on
        // where the vector stores its elements.
        const std::size_t index = _shooters.size();
        _shooters.push_back({.unit = unit});
        _shooters.back().listener = unit->FiredWeapon.Add([this, index](BaseWeapon& /*weapon*/) {
            if (index < _shooters.size()) {
                ++_shooters[index].shots;
            }
        });
    }
    std::string told;
    for (const Shooter& shooter : _shooters) {
        const Humanoid* unit = shooter.unit.Get();
        const BaseWeapon* weapon = unit != nullptr ? unit->EquippedWeapon() : nullptr;
        // A unit without a weapon is left out of this line but keeps its place in the shot counts,
        // so the two lists can differ in length.
        if (weapon == nullptr) {
            continue;
        }
        told += fmt::format(" {} {} {:.1f},", unit->GetSceneObject().Name(), weapon->GetSceneObject().Name(),
                            weapon->CalculateDps(true));
    }
    if (!told.empty()) {
        told.pop_back();
    }
    Log::Info("blows: room {} the player's side, damage a second on paper:{}", _room + 1, told);
}

void BlowLog::Watch(double now) {
    _now = now;
    const MissionController* mission = MissionController::Instance();
    Player* player = Player::Instance();
    // Room indices start at zero while the log adds one: a starting room of 4 begins with what the
    // log calls room 5. Nothing is hooked before then.
    if (mission == nullptr || player == nullptr || mission->Map().CurrentRoomIndex < _fromRoom) {
        return;
    }
    Damageable* health = player->GetDamageable();
    if (health != _watched.Get()) {
        // Detach clears the handle and the id, so it has to run before the new ones are stored.
        Detach();
        if (health != nullptr) {
            _watched = health;
            // The event carries no time, so a blow is stamped with the time of the latest Watch
            // call.
            _listener = health->Damaged.Add([this](Damageable& /*hurt*/, float damage) { OnBlow(damage, _now); });
        }
    }
    // The stored room starts at -1, so the first room watched also counts as a change and sets the
    // clocks.
    if (mission->Map().CurrentRoomIndex != _room) {
        _room = mission->Map().CurrentRoomIndex;
        _roomStarted = now;
        _nextSummary = now;
        _blows = 0;
        _dealt = 0;
        _toldStrength = false;
    }
    // The call that finds a new room sets its start to now, so this waits for a later one: a room
    // found at 12.00 is told at 12.02, if that is the next look.
    if (!_toldStrength && now > _roomStarted && health != nullptr) {
        _toldStrength = true;
        TellStrength(*health);
        WatchShooters();
    }
    if (now < _nextSummary || health == nullptr) {
        return;
    }
    // Counted from this look and not from the missed deadline, so a long gap gives one summary
    // instead of a burst.
    _nextSummary = now + SummaryEvery;
    const Vec3 at = player->GetTransform().Position();
    std::string enemies;
    int live = 0;
    if (const RoomEnemyController* room = RoomEnemyController::Instance()) {
        for (const Ref<Enemy>& enemy : room->LiveEnemies()) {
            const Damageable* life = enemy ? enemy->GetDamageable() : nullptr;
            if (life == nullptr || !life->IsAlive()) {
                continue;
            }
            ++live;
            // Every living enemy is counted, but only those starting with at least the player's
            // life are named. Against a player of 100, one of 80 only adds to the count.
            if (life->StartingLife() >= player->GetDamageable()->StartingLife()) {
                enemies +=
                    fmt::format(" {} {:.0f}/{:.0f} at {:.1f} m", enemy->GetSceneObject().Name(), life->CurrentLife(),
                                life->StartingLife(), GroundDistance(enemy->GetTransform().Position(), at));
            }
        }
    }
    int shots = 0;
    if (const BulletJobController* bullets = BulletJobController::Instance()) {
        for (int i = 0; i < bullets->RegisteredCount(); ++i) {
            const SimulatedPhysicsProjectile* bullet = bullets->BulletAt(i);
            if (bullet != nullptr && bullet->BulletData.IsLive &&
                (bullet->Data().CollisionLayers & Masks::Player) != 0) {
                ++shots;
            }
        }
    }
    std::string fired;
    for (const Shooter& shooter : _shooters) {
        fired += fmt::format(" {}", shooter.shots);
    }
    Log::Info(
        "blows: room {} at {:.1f} s: life {:.0f}/{:.0f}, {} blows for {:.0f}, {} enemies,{} {} shots at "
        "the player in the air, shots fired by the player's side:{}",
        _room + 1, now - _roomStarted, health->CurrentLife(), health->StartingLife(), _blows, _dealt, live, enemies,
        shots, fired);
}

// Tells one line for each enemy whose starting life is at least the player's, and nothing if no
// such enemy is there.
void BlowLog::TellStrength(const Damageable& health) {
    // The multipliers that shorten an enemy's warnings: behaviour-tree waits and flashes last t x (2 - speed),
    // the delays of its attack steps t / speed, and its blows hit power times their written damage.
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    const RoomEnemyController* room = RoomEnemyController::Instance();
    if (difficulty == nullptr || room == nullptr) {
        return;
    }
    for (const Ref<Enemy>& enemy : room->LiveEnemies()) {
        const Damageable* life = enemy ? enemy->GetDamageable() : nullptr;
        if (life == nullptr || life->StartingLife() < health.StartingLife()) {
            continue;
        }
        // At an attack speed of 1.25, tree waits are x0.75 and step delays x0.80. From a speed of
        // 2 on, the tree waits stay at zero.
        const float speed = enemy->StatController().GetStatModifier(StatType::AttackSpeed);
        Log::Info(
            "blows: room {} difficulty {:.2f}: {} life {:.0f}, attack speed x{:.2f} (tree waits x{:.2f}, step delays "
            "x{:.2f}), attack power x{:.2f}, player life {:.0f}",
            _room + 1, difficulty->CurrentDifficulty(), enemy->GetSceneObject().Name(), life->StartingLife(), speed,
            std::max(0.0f, 2 - speed), 1 / speed, enemy->StatController().GetStatModifier(StatType::AttackPower),
            health.StartingLife());
    }
}

void BlowLog::OnBlow(float damage, double now) {
    ++_blows;
    _dealt += damage;
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    const Vec3 at = player->GetTransform().Position();
    std::string source = "nothing near";
    // Larger than any real distance, so it doubles as the mark that no shot has been found.
    float nearest = 1e9f;
    if (const BulletJobController* bullets = BulletJobController::Instance()) {
        for (int i = 0; i < bullets->RegisteredCount(); ++i) {
            const SimulatedPhysicsProjectile* bullet = bullets->BulletAt(i);
            // Spent shots are kept here, unlike in the summary, and the text says which kind was
            // found.
            if (bullet == nullptr || (bullet->Data().CollisionLayers & Masks::Player) == 0) {
                continue;
            }
            // Measured from the shot's edge, so it goes negative once the player's middle is
            // inside the radius. A shot 1.2 m away with radius 0.3 gives 0.9 and counts as
            // touching; at 1.4 m it gives 1.1 and does not.
            const float distance = GroundDistance(bullet->BulletData.CurrentPosition, at) - bullet->Radius();
            if (distance < ShotTouch && distance < nearest) {
                nearest = distance;
                source =
                    fmt::format("shot {} ({}, {:.1f} m/s)", bullet->GetSceneObject().Name(),
                                bullet->BulletData.IsLive ? "live" : "spent", glm::length(bullet->BulletData.Velocity));
            }
        }
    }
    // By now the value is either below the touch limit or still the starting mark, so enemies are
    // searched only when no shot qualified. The nearest one is then named however far away it
    // stands.
    if (nearest > ShotTouch) {
        if (const RoomEnemyController* room = RoomEnemyController::Instance()) {
            for (const Ref<Enemy>& enemy : room->LiveEnemies()) {
                if (!enemy) {
                    continue;
                }
                const float distance = GroundDistance(enemy->GetTransform().Position(), at);
                if (distance < nearest) {
                    nearest = distance;
                    source = fmt::format("nearest enemy {} at {:.1f} m", enemy->GetSceneObject().Name(), distance);
                }
            }
        }
    }
    Log::Info("blows: {:.2f} s: {:.1f} from {}, life left {:.0f}", now - _roomStarted, damage, source,
              player->GetDamageable() != nullptr ? player->GetDamageable()->CurrentLife() : 0.0f);
}

}  // namespace rotfang::playtest
