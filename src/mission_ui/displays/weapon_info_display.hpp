#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <map>
#include <span>
#include <string>

namespace rotfang {

class Button;
class Image;
class Label;
class PickRecord;
class WeaponMetadata;

/// What the popup reads of one weapon of the catalogue.
struct WeaponInfoStats {
    float dps = 0;           ///< As the template deals it, before level bonuses.
    float cooldownTime = 0;  ///< Seconds between shots.
    float reloadTime = 0;    ///< Seconds; 0 for a weapon without a clip.
    bool hasClip = false;
};

/// The three rows of the popup: values as shown and bar fills, each between 0 and 1.
struct WeaponInfoRows {
    float dps = 0;
    float dpsFill = 0;
    float reloadTime = 0;
    float reloadFill = 0;
    float fireRate = 0;
    float fireRateFill = 0;
    bool showsReload = false;
};

/// Compares one weapon of the catalogue with the best of it: damage per second, reload time and fire rate,
/// each as a number and a bar that runs from a bad colour to a good one.
///
///     InGameWeaponInfoDisplay: {weaponNameText: Name, weaponImage: Picture, dpsFill: Dps/Fill, ...}
class InGameWeaponInfoDisplay final : public MonoSingleton<InGameWeaponInfoDisplay> {
public:
    static void Describe(Fields<InGameWeaponInfoDisplay>& fields);

    /// Fills the popup for a weapon at the player's stored level of it, and shows it.
    void Display(const WeaponMetadata& metadata, const PickRecord& record);
    void Display(const WeaponMetadata& metadata);
    void Close();

    /// Rounds to the nearest multiple of `modulus`, an exact half going to the even multiple.
    static float Round(float source, float modulus);
    /// The rows for a weapon against the catalogue. A level below 1 counts as level 1, which has no bonus.
    static WeaponInfoRows Compute(const WeaponInfoStats& weapon, float attackPower, float attackSpeed,
                                  float reloadSpeed, std::span<const WeaponInfoStats> catalogue);
    /// Reads a weapon template's values; none when it holds no weapon.
    static std::optional<WeaponInfoStats> StatsOf(const WeaponMetadata& metadata);

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void Paint(Image* fill, float amount) const;

    Ref<Label> _weaponNameText;
    Ref<Image> _weaponImage;
    /// The window behind the picture, in the colour of the weapon's rarity, as on the weapon's cards.
    Ref<Image> _window;
    std::map<RarityType, Color> _windowColorByRarity;
    Ref<Image> _dpsFill;
    Ref<Label> _dpsText;
    Ref<Image> _reloadSpeedFill;
    Ref<Label> _reloadSpeedText;
    Ref<SceneObject> _reloadRow;
    Ref<Image> _clipFill;
    Ref<Label> _clipText;
    Ref<Button> _closeButton;
    Color _badColor{1, 0, 0, 1};
    Color _goodColor{0, 1, 0, 1};
};

}  // namespace rotfang
