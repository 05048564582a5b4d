#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

class AmmoBasedWeapon;
class AmmoDisplay;
class BaseWeapon;
class Damageable;
class Image;
class Label;
class Player;
class UnitBar;

/// The player's own bar, beside its health bar: life as a number, armour pips, the clip as pips or as a
/// gauge, and a reload gauge while reloading.
///
///     PlayerBar: {ammoDisplayTemplate: Interface/AmmoPip, ammoContainer: Ammo, reloadIndication: Reload, ...}
class PlayerBar final : public MonoSingleton<PlayerBar> {
public:
    /// A little over the cap of the player, whose model stands about 3.5 tall; the camera's lean carries
    /// it up the screen with the head.
    static constexpr Vec3 WorldOffset{0, 4.2f, 0};
    /// Lifted a little more on the screen, in canvas units, so that the ammo pips clear the cap.
    static constexpr Vec2 ScreenOffset{0, 10};

    static void Describe(Fields<PlayerBar>& fields);

    void Start() override;

    /// Binds this bar to the player's health (the health on the object tagged "Player").
    void BindToPlayer(Damageable& player);
    /// Shows the clip of that weapon, or none; called for each weapon the followed player takes up.
    void OnEquippedNewWeapon(BaseWeapon* newWeapon);
    void BindWeapon(AmmoBasedWeapon* weapon);
    /// Shows that many armour pips; called whenever the followed player's armour changes.
    void ShowArmor(int armor);
    /// The life shown: ten times the life, rounded up.
    static std::string LifeText(float life);

    AmmoBasedWeapon* BoundWeapon() const { return _boundWeapon.Get(); }
    const std::vector<Ref<AmmoDisplay>>& AmmoPips() const { return _ammo; }
    int ArmorPips() const;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override;

private:
    void OnBoundToOwner(Damageable& damageable);
    /// Follows the player's new weapons and armour; none for a health that belongs to no player unit.
    void FollowPlayer(Player* player);
    void ShowLife(const Damageable& damageable);
    void OnFired();
    void OnReloaded();
    void OnReloadStarted(AmmoBasedWeapon& weapon);
    Routine ShowReload(float reloadTime);
    void ShowClip(bool shown);
    std::vector<SceneObject*> ArmorPipObjects() const;
    void Unbind();

    AssetRef<Template> _ammoDisplayTemplate;
    Ref<SceneObject> _ammoContainer;
    Ref<SceneObject> _reloadIndication;
    Ref<Image> _reloadIndicationFillImage;
    Ref<SceneObject> _fluidAmmoContainer;
    Ref<Image> _fluidAmmoFillImage;
    Ref<Label> _healthText;
    AssetRef<Template> _armorDisplayTemplate;
    Ref<SceneObject> _armorContainer;

    std::vector<Ref<AmmoDisplay>> _ammo;
    int _ammoIndex = -1;
    Ref<AmmoBasedWeapon> _boundWeapon;
    std::vector<ListenerId> _weaponListeners;
    std::vector<RoutineId> _reloadDisplays;
    Ref<Player> _player;
    std::vector<ListenerId> _playerListeners;
};

}  // namespace rotfang
