/*
 * Runs an in-game menu of test actions, opened by a burst of quick taps, and a list with one row
 * per ability. The menu's buttons act on the live mission, player, enemies and picker screen, each
 * looked up at the moment of the press, so a press with its target absent does nothing. The
 * ability list builds its rows once at init, binding each to its catalogue entry, and a row's
 * press applies that ability straight to the player.
 */
#include "services/debug/cheat_menu.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/pickers/picker_draws.hpp"
#include "services/debug/debug_tools.hpp"

namespace rotfang {

void CheatMenu::Describe(Fields<CheatMenu>& fields) {
    fields.Inherit<MonoSingleton<CheatMenu>>();
    fields.Required("popup", &CheatMenu::_popup);
    fields.Required("debugButton", &CheatMenu::_debugButton);
    fields.Required("closeButton", &CheatMenu::_closeButton);
    fields.Required("moveRoomButton", &CheatMenu::_moveRoomButton);
    fields.Required("healButton", &CheatMenu::_healButton);
    fields.Required("killAllButton", &CheatMenu::_killAllButton);
    fields.Required("abilitiesButton", &CheatMenu::_abilitiesButton);
    fields.Required("killButton", &CheatMenu::_killButton);
}

void CheatMenu::InternalInit() {
    if (!DebugTools::Enabled()) {
        // With the tools off, the object is hidden before any handler is added, so no button here
        // can act.
        GetSceneObject().SetActive(false);
        return;
    }
    _debugButton->Clicked.Add(this, &CheatMenu::Click);
    _closeButton->Clicked.Add(this, &CheatMenu::OnClickedClose);
    _moveRoomButton->Clicked.Add(this, &CheatMenu::OnClickedMoveRoom);
    _healButton->Clicked.Add(this, &CheatMenu::OnClickHeal);
    _killAllButton->Clicked.Add(this, &CheatMenu::OnClickKillAll);
    _abilitiesButton->Clicked.Add(this, &CheatMenu::OnClickRollAbilities);
    _killButton->Clicked.Add(this, &CheatMenu::OnKillPlayer);
}

void CheatMenu::Click() {
    // Game time stands still while the time scale is 0, so every tap then counts as quick.
    const double now = GameTime().GameTime();
    // A gap longer than `QuickTap` starts the count again at 1, since the late tap is itself the
    // first of a new burst. For instance, two quick taps, a long wait and another tap leave the
    // count at 1, not 3.
    _clicks = now - _lastClickTime > QuickTap ? 1 : _clicks + 1;
    _lastClickTime = now;
    if (_clicks >= TapsToOpen) {
        _popup->SetActive(true);
    }
}

void CheatMenu::OnClickedClose() {
    _popup->SetActive(false);
}

// Called first by the actions that move the room or kill, so that they don't run underneath a
// boss's entrance. Healing and rolling abilities leave the entrance alone.
void CheatMenu::EndBossEntrance() {
    if (BossCutsceneController* entrance = BossCutsceneController::UnsafeInstance()) {
        entrance->Skip();
    }
}

void CheatMenu::OnClickedMoveRoom() {
    EndBossEntrance();
    if (MissionController* mission = MissionController::Instance()) {
        mission->ForceClearAndMoveRoom(false);
    }
}

void CheatMenu::OnClickHeal() {
    if (Player* player = Player::Instance()) {
        if (Damageable* health = player->GetDamageable()) {
            health->HealToFullHealth();
        }
    }
}

void CheatMenu::OnKillPlayer() {
    EndBossEntrance();
    if (Player* player = Player::Instance()) {
        if (Damageable* health = player->GetDamageable()) {
            // The revive offer and the mission's last screen follow the death: the menu steps aside for them.
            _popup->SetActive(false);
            health->Kill();
        }
    }
}

void CheatMenu::OnClickKillAll() {
    EndBossEntrance();
    RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (enemies == nullptr) {
        return;
    }
    // A death takes the enemy out of the list, so it is walked from its end, on a copy.
    const std::vector<Ref<Enemy>> live = enemies->LiveEnemies();
    for (auto enemy = live.rbegin(); enemy != live.rend(); ++enemy) {
        // Each reference is resolved again at its turn, because an earlier death in this loop may
        // have removed or killed this enemy too. Those already gone or dead are passed over, so
        // none is killed twice.
        if (Enemy* alive = enemy->Get()) {
            if (Damageable* health = alive->GetDamageable(); health != nullptr && health->IsAlive()) {
                health->Kill();
            }
        }
    }
}

void CheatMenu::OnClickRollAbilities() {
    GameUiController* interface = GameUiController::Instance();
    // Checked before the draw, so nothing is picked when there is no screen to show it.
    if (interface == nullptr) {
        return;
    }
    std::vector<IPickable*> abilities =
        RandomAbilityPicker::PickRandomAbilities(Player::Instance(), false, RolledAbilities);
    interface->ShowAbilityPickerScreen(std::move(abilities), RollTitle);
}

void AbilityCheatMenu::Describe(Fields<AbilityCheatMenu>& fields) {
    fields.Inherit<MonoSingleton<AbilityCheatMenu>>();
    fields.Required("item", &AbilityCheatMenu::_item);
    fields.Required("container", &AbilityCheatMenu::_container);
}

void AbilityCheatMenu::InternalInit() {
    Template* row = _item.Get();
    if (row == nullptr) {
        return;
    }
    for (IPickable* pickable : MetadataController::BaseAbilities()) {
        const auto* ability = dynamic_cast<const BaseAbilityMetadata*>(pickable);
        // The catalogue lists pickables of a general type; entries that are not ability metadata
        // get no row.
        if (ability == nullptr) {
            continue;
        }
        SceneObject& made = row->Instantiate(ContentSystem::Current().Assets(), {.parent = _container.Get()});
        if (AbilityCheatItem* item = made.GetComponent<AbilityCheatItem>()) {
            item->Bind(*ability);
        } else {
            // Every row comes from the same template, so the next would fail the same way: the
            // stray copy is destroyed and the build stops after one error.
            Log::Error("{} has no AbilityCheatItem", _item.Path());
            Destroy(made);
            return;
        }
    }
}

void AbilityCheatItem::Describe(Fields<AbilityCheatItem>& fields) {
    fields.Required("text", &AbilityCheatItem::_text);
    fields.Required("image", &AbilityCheatItem::_image);
}

void AbilityCheatItem::Awake() {
    if (Button* button = GetSceneObject().GetComponent<Button>()) {
        // The press is wired here but the ability arrives through `Bind`; until then `_ability` is
        // null and a press does nothing.
        button->Clicked.Add(this, &AbilityCheatItem::OnClicked);
    } else {
        Log::Error("{} has no button to press", GetSceneObject().ToString());
    }
}

void AbilityCheatItem::Bind(const BaseAbilityMetadata& ability) {
    _text->SetText(ability.DisplayName());
    _image->SetSprite(ability.Sprite());
    // Keeps the address, not a copy, so the metadata must outlive the row.
    _ability = &ability;
}

void AbilityCheatItem::OnClicked() {
    Player* player = Player::Instance();
    // Validity is asked at each press rather than when the row is built, because the answer
    // depends on the player as they are now. A row may therefore work at one press and be refused
    // at a later one.
    if (_ability != nullptr && player != nullptr && _ability->IsValidForPicking(*player, {})) {
        _ability->Activate(*player);
    }
}

}  // namespace rotfang
