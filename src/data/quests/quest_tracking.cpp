// How each kind of daily quest follows the fighting. The quests live in the player's record, so this file
// reaches up into the mission's pieces; nothing below it knows of them.

#include "combat/damage/damage_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/props/physical_prop.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/quests/base_quest.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "mission_ui/displays/kill_counter_ui.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"

#include <cmath>

namespace rotfang {

namespace {

/// Listens to an event for as long as the quest is registered. `holder` is the object that owns the event
/// (null for a static event): once it is gone there is nothing left to take away.
template <typename... Args, typename Handler>
void Follow(BaseQuest& quest, Object* holder, Event<Args...>& event, const Handler& handler) {
    // The handlers hold plain references to the quest. Checking this token before they run keeps a
    // listener that outlives the quest from touching it.
    const std::weak_ptr<int> alive = quest.Alive();
    const ListenerId id = event.Add([alive, handler](Args... args) {
        if (!alive.expired()) {
            handler(args...);
        }
    });
    const Ref<Object> ref(holder);
    // `ref` is empty both for a static event and for a holder that is gone; `held` tells them
    // apart. The first still needs its listener removed, while the second has no event left to
    // touch.
    const bool held = holder != nullptr;
    quest.Subscriptions().push_back([&event, id, ref, held] {
        if (!held || ref) {
            event.Remove(id);
        }
    });
}

/// A listener on one enemy's health, which ends with the enemy, not with the quest's registration.
template <typename... Args, typename Handler>
void FollowForGood(const BaseQuest& quest, Event<Args...>& event, Handler handler) {
    // The listener id is not kept, so UnregisterToQuestEvents doesn't reach this listener. The
    // token alone stops it from using a quest that has been freed.
    event.Add([alive = quest.Alive(), handler](Args... args) {
        if (!alive.expired()) {
            handler(args...);
        }
    });
}

bool IsEnemy(IHittable& hit) {
    const BaseUnit* unit = hit.HitUnit();
    return unit != nullptr && unit->IsEnemy();
}

/// The ones the quest needs that are missing, for the warning.
void Missing(const BaseQuest& quest, std::string_view what) {
    Log::Warning("The quest {} can't count without {}", BaseQuest::TypeName(quest.Kind()), what);
}

// Serves two kinds of quest from one static event: with `countKills` a hit adds 1 if the enemy is
// dead, otherwise the hit's damage is added.
void FollowBarrelDamage(BaseQuest& quest, bool countKills) {
    Follow(quest, nullptr, DamageController::DamageDealt(),
           [&quest, countKills](IHittable& hit, DamageType type, float amount) {
               if (type != DamageType::ExplosiveBarrel || !IsEnemy(hit)) {
                   return;
               }
               if (!countKills) {
                   // Scaled before the fraction is cut, unlike in FollowEnemies: damage of 2.5
                   // adds 25 here and 20 there.
                   quest.IncrementProgress(static_cast<int>(std::trunc(amount * 10)));
                   return;
               }
               const Damageable* health = hit.GetDamageable();
               if (health != nullptr && !health->IsAlive()) {
                   quest.IncrementProgress(1);
               }
           });
}

// Works in two layers: the controller's event announces an enemy, and the handler then attaches a
// listener to that enemy's health. Unregistering takes away the first layer only, so no further
// enemies are picked up.
void FollowEnemies(BaseQuest& quest, bool countKills) {
    RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (enemies == nullptr) {
        Missing(quest, "the room's enemies");
        return;
    }
    Follow(quest, enemies, enemies->EnemyRegistered, [&quest, countKills](Enemy& enemy) {
        Damageable* health = enemy.GetDamageable();
        if (health == nullptr) {
            return;
        }
        if (countKills) {
            FollowForGood(quest, health->Died, [&quest](Damageable&) { quest.IncrementProgress(1); });
        } else {
            FollowForGood(quest, health->Damaged, [&quest](Damageable&, float amount) {
                // Cut to whole units before scaling: 12.7 adds 120, and 0.9 adds nothing.
                quest.IncrementProgress(static_cast<int>(std::trunc(amount)) * 10);
            });
        }
    });
}

void FollowShots(BaseQuest& quest, Player& player) {
    // The weapon followed and its listener; counting starts with the next change of weapon.
    struct Followed {
        Ref<BaseWeapon> weapon;
        ListenerId id = 0;

        // An id of 0 stands for no listener, and a weapon that is gone needs no removal. Both
        // fields are cleared, so a second call does nothing.
        void Stop() {
            if (BaseWeapon* held = weapon.Get(); held != nullptr && id != 0) {
                held->Fired.Remove(id);
            }
            weapon = nullptr;
            id = 0;
        }
    };
    // Shared by the handler and the unregister callback at the end, so both see whichever weapon
    // is followed at the time.
    auto followed = std::make_shared<Followed>();
    Follow(quest, &player, player.EquippedNewWeapon, [&quest, &player, followed](BaseWeapon*, BaseWeapon*) {
        // The previous weapon is let go first; otherwise its shots would go on counting and its
        // listener id would be overwritten.
        followed->Stop();
        BaseWeapon* weapon = player.EquippedWeapon();
        if (weapon == nullptr) {
            return;
        }
        followed->weapon = weapon;
        followed->id = weapon->Fired.Add([alive = quest.Alive(), &quest](BaseWeapon&) {
            if (!alive.expired()) {
                quest.IncrementProgress(1);
            }
        });
    });
    // Runs after the callback that Follow added, as callbacks run in the order they were pushed.
    // The change listener is gone by then, so no new weapon can be picked up after the current one
    // is released.
    quest.Subscriptions().push_back([followed] { followed->Stop(); });
}

}  // namespace

// Attaches the listeners for the quest's kind to the objects that exist at the time of the call.
// Where a needed object is absent, a warning is logged and nothing is attached. The barrel events
// are static and need no such object.
void RegisterQuestOfKind(BaseQuest& quest) {
    Player* player = Player::Instance();
    switch (quest.Kind()) {
        case QuestKind::BlowUpBarrelsQuest:
            Follow(quest, nullptr, ExplodingBarrel::BarrelExploded(),
                   [&quest](ExplodingBarrel&) { quest.IncrementProgress(1); });
            return;
        case QuestKind::DamageUsingExplodingBarrelsQuest:
            FollowBarrelDamage(quest, false);
            return;
        case QuestKind::KillZombiesWithExplodingBarrelsQuest:
            FollowBarrelDamage(quest, true);
            return;
        case QuestKind::FinishMissionWithFullHealthQuest:
            if (MissionController* mission = MissionController::Instance()) {
                Follow(quest, mission, mission->MissionEnded, [&quest](bool didWin, bool) {
                    // Looked up when the mission ends instead of being captured at registration,
                    // so no player pointer has to stay valid in between.
                    const Player* winner = Player::Instance();
                    const Damageable* health =
                        winner != nullptr ? winner->GetSceneObject().GetComponent<Damageable>() : nullptr;
                    // The ratio is read at the end, so damage that was healed before then doesn't
                    // matter.
                    if (didWin && health != nullptr && health->LifeRatio() >= 1) {
                        quest.IncrementProgress(1);
                    }
                });
            } else {
                Missing(quest, "the mission");
            }
            return;
        case QuestKind::FireBulletsQuest:
            if (player != nullptr) {
                FollowShots(quest, *player);
            } else {
                Missing(quest, "the player");
            }
            return;
        case QuestKind::HealQuest:
            // The health component owns the event, so it is the holder here, not the player.
            if (Damageable* health = player != nullptr ? player->GetDamageable() : nullptr) {
                Follow(quest, health, health->Healed, [&quest](Damageable&, float amount) {
                    quest.IncrementProgress(static_cast<int>(std::trunc(amount)) * 10);
                });
            } else {
                Missing(quest, "the player");
            }
            return;
        case QuestKind::InflictDamageQuest:
            FollowEnemies(quest, false);
            return;
        case QuestKind::KillZombiesQuest:
            FollowEnemies(quest, true);
            return;
        case QuestKind::MaxComboQuest:
            if (KillCounterUi* counter = KillCounterUi::Instance()) {
                // Combos are not summed: with a target of 10, values of 4, 9 and 3 leave the
                // progress at 9.
                Follow(quest, counter, counter->ComboValueChanged,
                       [&quest](int combo) { quest.SetProgressIfHigher(combo); });
            } else {
                Missing(quest, "the kill counter");
            }
            return;
    }
}

}  // namespace rotfang
