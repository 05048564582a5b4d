/*
 * Runs a bonus room from its generation to its clearing. A new bonus room resets the gem count,
 * listens for gem drops and starts Intro, which raises the loot zombie, waits out the countdown
 * and ends whatever still lives. Each gem drop meanwhile checks whether anything is left and, if
 * not, stops Intro and finishes early. Both ways end in Finish, where _isFinishing lets the
 * closing display and ClearLevel run once.
 */
#include "missions/objectives/bonus_room_controller.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "enemies/special/loot_zombie.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/content_system.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/physics/physics_casting.hpp"
#include "toolkit/promises/promise_utils.hpp"

namespace rotfang {

namespace {
constexpr float SpawnCapsuleHeight = 3;
constexpr int SpawnSearchRounds = 10;
}  // namespace

void BonusRoomController::Describe(Fields<BonusRoomController>& fields) {
    fields.Inherit<BaseRoomObjectiveController>();
    fields.Bounded("bonusDurationInSeconds", &BonusRoomController::_bonusDurationInSeconds, 1, 600);
    fields.Required("lootZombieTemplate", &BonusRoomController::_lootZombieTemplate);
}

void BonusRoomController::Awake() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->NewRoomFullyGenerated().Add(this, &BonusRoomController::OnNewRoomFullyGenerated);
    }
}

void BonusRoomController::OnDestroyed() {
    StopListening();
}

// An id of 0 means that no listener is held, so this may be called at any time and more than once:
// at a room's start, on finishing and on destruction.
void BonusRoomController::StopListening() {
    if (_gemsListener != 0) {
        LootZombie::GemsSpawned().Remove(_gemsListener);
        _gemsListener = 0;
    }
}

void BonusRoomController::OnNewRoomFullyGenerated(RoomInstance& room) {
    if (room.Data().type != RoomType::Bonus) {
        // The closing total of a bonus room stays up until the player has moved on.
        if (BonusLevelUiController* ui = BonusLevelUiController::UnsafeInstance()) {
            ui->GetSceneObject().SetActive(false);
        }
        return;
    }
    // A bonus room left before Finish still has its listener. Adding another without removing it
    // would overwrite its id and count each later drop twice.
    StopListening();
    _collectedGems = 0;
    _isFinishing = false;
    _gemsListener = LootZombie::GemsSpawned().Add(this, &BonusRoomController::OnGemsSpawned);
    StartLevel();
    StartRoutine(Intro());
}

// Searches outward from the centre of the room's bounds with a capsule as wide as the template's
// own collider, or 0.5 in radius when it has none. The prototype is measured, so the spot is known
// before anything is spawned.
Vec3 BonusRoomController::SpawnPoint(RoomInstance& room) {
    const Vec3 center = room.GetTransform().Position() + room.GetBounds().center;
    const auto* capsule =
        _lootZombieTemplate->Prototype(ContentSystem::Current().Assets()).GetComponent<CapsuleCollider>();
    const float radius = capsule != nullptr ? capsule->Radius() : 0.5f;
    const Vec3 found = PhysicsCastingUtil::FindNearestCollisionFreeCapsuleCast(center, SpawnCapsuleHeight, radius,
                                                                               SpawnSearchRounds, Masks::AllObstacles);
    // A zero vector is read as no spot found; the loot zombie then rises at the centre even if
    // something stands there.
    return found == Vec3{0} ? center : found;
}

Routine BonusRoomController::Intro() {
    BonusLevelUiController* ui = BonusLevelUiController::Instance();
    if (ui != nullptr) {
        co_yield ui->AnimateBonusLevelIntro();
    }

    RoomEnemyController* spawner = RoomEnemyController::Instance();
    RoomInstance* room = RoomProvider::CurrentRoom();
    if (spawner == nullptr || room == nullptr) {
        Log::Error("The bonus room has nowhere to raise its loot zombie");
        // With nothing to hunt, no gem drop would ever end the room, so it is finished at once.
        StartRoutine(Finish());
        co_return;
    }
    Enemy& enemy = spawner->SpawnEnemy(*_lootZombieTemplate, SpawnPoint(*room), Identity, room->GetSceneObject());
    if (auto* lootZombie = enemy.GetSceneObject().GetComponent<LootZombie>()) {
        lootZombie->PlaySmokeFx();
    }

    // Looked up again, since the display may have gone while the routine waited for the banner.
    ui = BonusLevelUiController::Instance();
    if (ui != nullptr) {
        co_yield ui->Countdown(_bonusDurationInSeconds);
    } else {
        co_yield Seconds{static_cast<float>(_bonusDurationInSeconds)};
    }

    // Time is up: whatever is left escapes. Backwards, as each goes out of the list.
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        // The index is signed so that an empty list starts it at -1 and the loop is passed over.
        for (auto index = static_cast<std::ptrdiff_t>(enemies->LiveEnemies().size()) - 1; index >= 0; --index) {
            // Ending one enemy may take others off the list too. If five are alive and the first
            // step removes three, indexes 3 and 2 are skipped and the loop goes on at 1.
            if (index >= static_cast<std::ptrdiff_t>(enemies->LiveEnemies().size())) {
                continue;
            }
            Enemy* left = enemies->LiveEnemies()[static_cast<std::size_t>(index)].Get();
            if (left == nullptr) {
                continue;
            }
            if (auto* lootZombie = left->GetSceneObject().GetComponent<LootZombie>()) {
                lootZombie->Terminate();
            } else if (Damageable* health = left->GetDamageable()) {
                Log::Error("No loot zombie found on {}!", left->GetSceneObject().Name());
                health->Kill();
            }
        }
    }
    co_yield Finish();
}

// Counts the drop at once but looks for survivors at the end of the frame, so that deaths and
// splits later in the same frame are taken into account.
void BonusRoomController::OnGemsSpawned(int amount) {
    if (BonusLevelUiController* ui = BonusLevelUiController::Instance()) {
        ui->IncreaseGemCount(amount);
    }
    _collectedGems += amount;
    PromiseUtils::WaitForEndOfFrame().Then(this, [this] {
        const RoomEnemyController* enemies = RoomEnemyController::Instance();
        // Once Finish is under way a late check must not reach StopAllRoutines: it would cut
        // Finish off before ClearLevel, and a second Finish would return at once on the flag,
        // leaving the room uncleared.
        if (_isFinishing || (enemies != nullptr && !enemies->LiveEnemies().empty())) {
            return;
        }
        // Ends Intro in the middle of its countdown, which would otherwise run on after the room
        // is met.
        StopAllRoutines();
        StartRoutine(Finish());
    });
}

Routine BonusRoomController::Finish() {
    if (_isFinishing) {
        co_return;
    }
    _isFinishing = true;
    StopListening();
    if (BonusLevelUiController* ui = BonusLevelUiController::Instance()) {
        co_yield ui->DisplayFinished();
    }
    // Comes after the closing display, so the room counts as cleared only when that has played
    // out.
    ClearLevel();
}

}  // namespace rotfang
