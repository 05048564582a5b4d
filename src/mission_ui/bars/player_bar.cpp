/*
 * Keeps the player's bar in step through listeners rather than by polling. Start finds the
 * player's health and binds the UnitBar beside it, whose binding event leads to OnBoundToOwner;
 * from there the bar listens to life, armour and weapon changes. Each weapon change passes through
 * BindWeapon, which first undoes the previous binding and then builds a row of pips or fills the
 * gauge. Firing and reloading then update that display, with _ammoIndex marking the last pip still
 * lit.
 */
#include "mission_ui/bars/player_bar.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/bars/ammo_display.hpp"
#include "mission_ui/bars/unit_bar.hpp"
#include "mission_ui/player_lookup.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <cmath>

namespace rotfang {
namespace {

/// Float life times ten lands a hair above a whole number (12.3 gives 123.00001); that is not a tenth.
constexpr double LifeRoundingSlack = 1e-4;

}  // namespace

void PlayerBar::Describe(Fields<PlayerBar>& fields) {
    fields.Inherit<MonoSingleton<PlayerBar>>();
    fields.Required("ammoDisplayTemplate", &PlayerBar::_ammoDisplayTemplate);
    fields.Required("ammoContainer", &PlayerBar::_ammoContainer);
    fields.Required("reloadIndication", &PlayerBar::_reloadIndication);
    fields.Required("reloadIndicationFillImage", &PlayerBar::_reloadIndicationFillImage);
    fields.Required("fluidAmmoContainer", &PlayerBar::_fluidAmmoContainer);
    fields.Required("fluidAmmoFillImage", &PlayerBar::_fluidAmmoFillImage);
    fields.Required("healthText", &PlayerBar::_healthText);
    fields.Required("armorDisplayTemplate", &PlayerBar::_armorDisplayTemplate);
    fields.Required("armorContainer", &PlayerBar::_armorContainer);
}

std::string PlayerBar::LifeText(float life) {
    return FormatNumber(std::ceil(static_cast<double>(life) * 10 - LifeRoundingSlack), "N0");
}

void PlayerBar::Start() {
    Scene* scene = GetSceneObject().GetScene();
    if (scene == nullptr) {
        return;
    }
    if (Damageable* player = FindPlayerHealth(*scene)) {
        BindToPlayer(*player);
    }
}

void PlayerBar::BindToPlayer(Damageable& player) {
    UnitBar* bar = GetComponent<UnitBar>();
    if (bar == nullptr) {
        return;
    }
    // The listener is added before Bind, so a binding announced during that call is not missed.
    bar->BoundToOwner.Add(this, [this](Damageable& damageable) { OnBoundToOwner(damageable); });
    bar->Bind(player, ScreenOffset, WorldOffset);
}

void PlayerBar::OnBoundToOwner(Damageable& damageable) {
    if (!UnitBar::IsPlayerHealth(damageable)) {
        Log::Error("Player bar assigned to non-player entity!");
        Destroy(*this);
        return;
    }
    // The search includes inactive objects, so a weapon that is switched off at this moment is
    // still found.
    OnEquippedNewWeapon(damageable.GetSceneObject().GetComponentInChildren<BaseWeapon>(true));
    if (SceneObject* reload = _reloadIndication.Get()) {
        reload->SetActive(false);
    }
    damageable.HealthChanged.Add(this, [this](Damageable& health) { ShowLife(health); });
    // The listener reports later changes; the present life has to be written once by hand. The
    // armour in FollowPlayer is handled the same way.
    ShowLife(damageable);
    FollowPlayer(damageable.GetSceneObject().GetComponentInParent<Player>());
}

void PlayerBar::FollowPlayer(Player* player) {
    // The indices follow the order in which the listeners are added below: weapon first, armour
    // second. Both are added whenever _player is set to a unit, so a live _player means that both
    // entries exist.
    if (Player* followed = _player.Get()) {
        followed->EquippedNewWeapon.Remove(_playerListeners[0]);
        followed->ArmorChanged.Remove(_playerListeners[1]);
    }
    _playerListeners.clear();
    _player = player;
    if (player == nullptr) {
        ShowArmor(0);
        return;
    }
    // A weapon picked or bought later in the mission, and armour gained or lost, show as they happen.
    _playerListeners.push_back(player->EquippedNewWeapon.Add(
        this, [this](BaseWeapon* /*old*/, BaseWeapon* weapon) { OnEquippedNewWeapon(weapon); }));
    _playerListeners.push_back(player->ArmorChanged.Add(this, [this](int armor) { ShowArmor(armor); }));
    ShowArmor(player->Armor());
}

void PlayerBar::ShowLife(const Damageable& damageable) {
    if (Label* text = _healthText.Get()) {
        text->SetText(LifeText(damageable.CurrentLife()));
    }
}

// Counts what is on show from the container itself, so there is no separate pip count to keep in
// step.
std::vector<SceneObject*> PlayerBar::ArmorPipObjects() const {
    std::vector<SceneObject*> pips;
    if (const SceneObject* container = _armorContainer.Get()) {
        for (const std::unique_ptr<SceneObject>& child : container->Children()) {
            // A pip destroyed this frame is still a child until the frame ends; it is hidden at once.
            if (child->ActiveSelf()) {
                pips.push_back(child.get());
            }
        }
    }
    return pips;
}

int PlayerBar::ArmorPips() const {
    return static_cast<int>(ArmorPipObjects().size());
}

// Adds or removes just the difference. From 2 pips to 5 armour, three are made; from 5 to 2, the
// pips at indices 4, 3 and 2 go. Negative armour is treated as zero.
void PlayerBar::ShowArmor(int armor) {
    SceneObject* container = _armorContainer.Get();
    Template* pip = _armorDisplayTemplate.Get();
    if (container == nullptr) {
        return;
    }
    std::vector<SceneObject*> pips = ArmorPipObjects();
    for (int shown = static_cast<int>(pips.size()); shown < armor && pip != nullptr; ++shown) {
        pip->Instantiate(ContentSystem::Current().Assets(), {.parent = container});
    }
    // This walks the list taken before any pips were added, so new ones are not touched. Hiding a
    // pip before destroying it keeps a second call in the same frame from counting it.
    for (int i = static_cast<int>(pips.size()) - 1; i >= std::max(armor, 0); --i) {
        pips[static_cast<size_t>(i)]->SetActive(false);
        Destroy(*pips[static_cast<size_t>(i)]);
    }
}

void PlayerBar::OnEquippedNewWeapon(BaseWeapon* newWeapon) {
    // The cast gives null for no weapon and for a weapon that is not ammo based; BindWeapon then
    // leaves the clip display empty.
    BindWeapon(dynamic_cast<AmmoBasedWeapon*>(newWeapon));
}

void PlayerBar::Unbind() {
    // A reload display is for the weapon it started on; a new weapon shows its own clip at once.
    for (RoutineId display : _reloadDisplays) {
        StopRoutine(display);
    }
    _reloadDisplays.clear();
    if (AmmoBasedWeapon* old = _boundWeapon.Get()) {
        // The indices match the order in which BindWeapon stores them: fired, reloaded, reload
        // started. The list is filled whenever _boundWeapon is set.
        old->Fired.Remove(_weaponListeners[0]);
        old->Reloaded.Remove(_weaponListeners[1]);
        old->ReloadStarted.Remove(_weaponListeners[2]);
    }
    _weaponListeners.clear();
    for (const Ref<AmmoDisplay>& pip : _ammo) {
        // A pip may already have been destroyed along with its container, so each reference is
        // checked first.
        if (AmmoDisplay* alive = pip.Get()) {
            Destroy(alive->GetSceneObject());
        }
    }
    _ammo.clear();
    _boundWeapon.Reset();
}

void PlayerBar::BindWeapon(AmmoBasedWeapon* weapon) {
    // Unbind may have stopped a reload display halfway, before it could hide its own gauge, so the
    // gauge is hidden here.
    Unbind();
    if (SceneObject* reload = _reloadIndication.Get()) {
        reload->SetActive(false);
    }
    if (weapon == nullptr) {
        return;
    }
    _boundWeapon = *weapon;
    _weaponListeners.push_back(weapon->Fired.Add(this, [this](BaseWeapon&) { OnFired(); }));
    _weaponListeners.push_back(weapon->Reloaded.Add(this, [this](AmmoBasedWeapon&) { OnReloaded(); }));
    _weaponListeners.push_back(
        weapon->ReloadStarted.Add(this, [this](AmmoBasedWeapon& started) { OnReloadStarted(started); }));
    weapon->Unequipped.Add(this, [this](BaseWeapon& gone) {
        // A weapon replaced earlier can still report being put away; the check keeps that from
        // clearing the display of its successor.
        if (&gone == _boundWeapon.Get()) {
            BindWeapon(nullptr);
        }
    });
    // ShowClip reads _boundWeapon to choose between pips and gauge, so it has to come after the
    // assignment above.
    ShowClip(true);
    if (weapon->ShouldShowFluidAmmoDisplay()) {
        if (Image* fill = _fluidAmmoFillImage.Get()) {
            fill->SetFillAmount(1);
        }
        return;
    }
    Template* pip = _ammoDisplayTemplate.Get();
    SceneObject* container = _ammoContainer.Get();
    if (pip != nullptr && container != nullptr) {
        for (int i = 0; i < weapon->Ammo(); ++i) {
            SceneObject& made = pip->Instantiate(ContentSystem::Current().Assets(), {.parent = container});
            if (AmmoDisplay* display = made.GetComponent<AmmoDisplay>()) {
                display->UpdateColor(true);
                _ammo.emplace_back(*display);
            }
        }
    }
    // The index of the last lit pip: 5 for a clip of 6, and -1 when no pips were made, which keeps
    // the loop in OnFired from running.
    _ammoIndex = static_cast<int>(_ammo.size()) - 1;
}

void PlayerBar::ShowClip(bool shown) {
    const AmmoBasedWeapon* weapon = _boundWeapon.Get();
    const bool fluid = weapon != nullptr && weapon->ShouldShowFluidAmmoDisplay();
    if (SceneObject* pips = _ammoContainer.Get()) {
        pips->SetActive(shown && !fluid);
    }
    if (SceneObject* gauge = _fluidAmmoContainer.Get()) {
        gauge->SetActive(shown && fluid);
    }
}

void PlayerBar::OnFired() {
    const AmmoBasedWeapon* weapon = _boundWeapon.Get();
    // An unlimited clip has nothing to count down.
    if (weapon == nullptr || weapon->Ammo() <= 0) {
        return;
    }
    if (weapon->ShouldShowFluidAmmoDisplay()) {
        if (Image* fill = _fluidAmmoFillImage.Get()) {
            // The casts keep the fraction: 30 of 120 left fills 0.25 of the gauge. The check above
            // rules out dividing by zero.
            fill->SetFillAmount(static_cast<float>(weapon->RemainingAmmo) / static_cast<float>(weapon->Ammo()));
        }
        return;
    }
    // A loop, since one shot may use more than one round. In a clip of 6 with 4 left, the pips at
    // indices 5 and 4 go grey and the index stops at 3.
    while (_ammoIndex >= 0 && _ammoIndex >= weapon->RemainingAmmo) {
        if (AmmoDisplay* pip = _ammo[static_cast<size_t>(_ammoIndex)].Get()) {
            pip->UpdateColor(false);
        }
        _ammoIndex--;
    }
}

// Refills both kinds of display without asking which is in use; for a gauge weapon the pip list is
// empty and the index stays at -1.
void PlayerBar::OnReloaded() {
    if (Image* fill = _fluidAmmoFillImage.Get()) {
        fill->SetFillAmount(1);
    }
    for (const Ref<AmmoDisplay>& pip : _ammo) {
        if (AmmoDisplay* alive = pip.Get()) {
            alive->UpdateColor(true);
        }
    }
    _ammoIndex = static_cast<int>(_ammo.size()) - 1;
}

void PlayerBar::OnReloadStarted(AmmoBasedWeapon& weapon) {
    // The id is kept so that Unbind can stop this display when the weapon changes before the
    // reload is over.
    _reloadDisplays.push_back(StartRoutine(ShowReload(weapon.ReloadTime())));
}

Routine PlayerBar::ShowReload(float reloadTime) {
    ShowClip(false);
    SceneObject* reload = _reloadIndication.Get();
    Image* fill = _reloadIndicationFillImage.Get();
    if (reload != nullptr) {
        reload->SetActive(true);
    }
    if (fill != nullptr) {
        fill->SetFillAmount(0);
        // The gauge fills over the weapon's own reload time, and the routine waits here until it
        // is full. Without a fill image there is no wait, and the clip comes back at once.
        co_yield FastTween::Tween(0.0f, 1.0f, reloadTime, [fill](float amount) { fill->SetFillAmount(amount); });
    }
    if (reload != nullptr) {
        reload->SetActive(false);
    }
    // The clip returns just when a weapon is still bound; ShowClip then picks pips or gauge again.
    ShowClip(_boundWeapon.Get() != nullptr);
}

void PlayerBar::InternalOnDestroy() {
    // The weapon's listeners capture this bar, so they must be removed before it goes, as the
    // weapon can outlive it.
    Unbind();
}

}  // namespace rotfang
