/*
 * Fills and shows a popup that compares one weapon with the weapon catalogue. Display reads the
 * stats of the catalogue's weapons through StatsOf, passes them with the level bonuses to Compute,
 * and writes the resulting rows to labels and bars, the bars through Paint. Compute touches no
 * scene object and no player data, so its figures depend on its arguments alone. The stats are
 * read again from the templates at each Display; nothing is kept between calls.
 */
#include "mission_ui/displays/weapon_info_display.hpp"

#include "combat/timing/cooldown.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rotfang {

namespace {

// Takes the amount of the first modifier of that type; later ones of the same type are not added
// to it. No match gives 0, which Compute turns into a factor of 1.
float FirstBonus(const std::vector<StatModifier>& modifiers, StatType type) {
    const auto found = std::ranges::find_if(modifiers, [type](const StatModifier& m) { return m.Type() == type; });
    return found != modifiers.end() ? found->Amount() : 0;
}

}  // namespace

// The labels that Display writes to without a null check are declared Required here; the
// references declared with Add are tested before use.
void InGameWeaponInfoDisplay::Describe(Fields<InGameWeaponInfoDisplay>& fields) {
    fields.Inherit<MonoSingleton<InGameWeaponInfoDisplay>>();
    fields.Required("weaponNameText", &InGameWeaponInfoDisplay::_weaponNameText);
    fields.Add("weaponImage", &InGameWeaponInfoDisplay::_weaponImage);
    fields.Add("window", &InGameWeaponInfoDisplay::_window);
    fields.Add("windowColorByRarity", &InGameWeaponInfoDisplay::_windowColorByRarity);
    fields.Required("dpsFill", &InGameWeaponInfoDisplay::_dpsFill);
    fields.Required("dpsText", &InGameWeaponInfoDisplay::_dpsText);
    fields.Required("reloadSpeedFill", &InGameWeaponInfoDisplay::_reloadSpeedFill);
    fields.Required("reloadSpeedText", &InGameWeaponInfoDisplay::_reloadSpeedText);
    fields.Add("reloadRow", &InGameWeaponInfoDisplay::_reloadRow);
    fields.Required("clipFill", &InGameWeaponInfoDisplay::_clipFill);
    fields.Required("clipText", &InGameWeaponInfoDisplay::_clipText);
    fields.Add("closeButton", &InGameWeaponInfoDisplay::_closeButton);
    fields.Add("badColor", &InGameWeaponInfoDisplay::_badColor);
    fields.Add("goodColor", &InGameWeaponInfoDisplay::_goodColor);
}

void InGameWeaponInfoDisplay::InternalInit() {
    // No fill of our own at start: the first `Display` comes with the tap that opens the popup.
    if (Button* close = _closeButton.Get()) {
        close->Clicked.Add(this, &InGameWeaponInfoDisplay::Close);
    }
}

// The source is counted in steps of the modulus, rounded, then scaled back. Round(13, 5) goes 2.6,
// 3, 15; Round(12.5, 5) goes 2.5, 2, 10. The modulus must not be 0.
float InGameWeaponInfoDisplay::Round(float source, float modulus) {
    return std::nearbyint(source / modulus) * modulus;
}

WeaponInfoRows InGameWeaponInfoDisplay::Compute(const WeaponInfoStats& weapon, float attackPower, float attackSpeed,
                                                float reloadSpeed, std::span<const WeaponInfoStats> catalogue) {
    float bestDps = 0;
    float bestRate = 0;
    float shortestReload = 0;
    for (const WeaponInfoStats& other : catalogue) {
        // The best is held on the same times-ten scale as the row, rounded to a step of 5: a dps
        // of 12.34 becomes 123.4 and counts as 125. The weapon's own value is not rounded, so that
        // weapon without bonuses fills 123.4 / 125, about 0.99 of its bar.
        bestDps = std::max(bestDps, Round(other.dps * 10, 5));
        // Only weapons with a clip set the best fire rate; a faster weapon without one is clamped
        // to a full bar. The cooldown test keeps the division away from 0.
        if (other.hasClip && other.cooldownTime > 0) {
            bestRate = std::max(bestRate, 1 / other.cooldownTime);
        }
        if (other.hasClip && other.reloadTime > 0) {
            // Here 0 means that no reload time was seen yet. The first one is taken as it is,
            // since a minimum against 0 would stay at 0.
            shortestReload = shortestReload == 0 ? other.reloadTime : std::min(shortestReload, other.reloadTime);
        }
    }
    // With nothing to compare against, the bar is full and no division by 0 takes place.
    const auto ratio = [](float value, float best) { return best > 0 ? Clamp01(value / best) : 1.0f; };

    WeaponInfoRows rows;
    // Bonuses are fractions on top of 1: a dps of 12 with an attack power of 0.25 gives 12 * 10 *
    // 1.25 = 150. The catalogue's best carries no bonus, so a levelled weapon can pass it, and the
    // clamp in ratio then holds the bar at 1.
    rows.dps = weapon.dps * 10 * (attackPower + 1);
    rows.dpsFill = ratio(rows.dps, bestDps);
    rows.showsReload = weapon.hasClip;
    if (weapon.hasClip) {
        rows.reloadTime = weapon.reloadTime / (reloadSpeed + 1);
        // A shorter reload is better, so the ratio is turned over. A reload of 2 seconds with a
        // bonus of 0.25 takes 1.6 seconds; against a shortest of 1.2 the bar stands at 0.75.
        rows.reloadFill = rows.reloadTime > 0 ? ratio(shortestReload, rows.reloadTime) : 1.0f;
    }
    // A cooldown of 0.5 seconds with a bonus of 0.2 gives 2 * 1.2 = 2.4 shots per second. A
    // cooldown of 0 gives a rate of 0 instead of a division by 0.
    rows.fireRate = weapon.cooldownTime > 0 ? (1 / weapon.cooldownTime) * (attackSpeed + 1) : 0;
    rows.fireRateFill = ratio(rows.fireRate, bestRate);
    return rows;
}

std::optional<WeaponInfoStats> InGameWeaponInfoDisplay::StatsOf(const WeaponMetadata& metadata) {
    Template* weaponTemplate = metadata.Weapon().Get();
    if (weaponTemplate == nullptr) {
        return std::nullopt;
    }
    const SceneObject& prototype = weaponTemplate->Prototype(ContentSystem::Current().Assets());
    const BaseWeapon* weapon = prototype.GetComponentInChildren<BaseWeapon>(true);
    if (weapon == nullptr) {
        return std::nullopt;
    }
    WeaponInfoStats stats;
    stats.dps = weapon->CalculateDps(false);
    if (const Cooldown* cooldown = weapon->GetCooldown()) {
        stats.cooldownTime = cooldown->CooldownTime();
    }
    // The type of the weapon decides hasClip, which in turn decides whether the reload row is
    // shown and whether this weapon counts towards the best fire rate and shortest reload.
    if (const auto* clip = dynamic_cast<const AmmoBasedWeapon*>(weapon)) {
        stats.hasClip = true;
        stats.reloadTime = clip->ReloadTime();
    }
    return stats;
}

void InGameWeaponInfoDisplay::Display(const WeaponMetadata& metadata) {
    PlayerPickRecord record(PlayerStateController::GetState());
    Display(metadata, record);
}

void InGameWeaponInfoDisplay::Display(const WeaponMetadata& metadata, const PickRecord& record) {
    _weaponNameText->SetText(metadata.DisplayName());
    if (Image* picture = _weaponImage.Get()) {
        picture->SetSprite(ItemPicture(metadata));
    }
    if (Image* window = _window.Get()) {
        // A rarity without an entry in the map leaves the window's colour as it is.
        if (const auto lit = _windowColorByRarity.find(metadata.Rarity()); lit != _windowColorByRarity.end()) {
            window->SetColor(lit->second);
        }
    }
    // A weapon not yet levelled is stored at 0; its values are those of level 1, never below them.
    const int level = std::max(record.GetItemLevel(metadata.Id()), 1);
    const std::vector<StatModifier> bonuses = metadata.GetStatModifiersByLevel(level);

    std::vector<WeaponInfoStats> catalogue;
    for (const WeaponMetadata* other : MetadataController::Weapons()) {
        if (const std::optional<WeaponInfoStats> stats = StatsOf(*other)) {
            catalogue.push_back(*stats);
        }
    }
    // A weapon whose stats cannot be read falls back to zeroes and no clip, so the popup still
    // opens, with its reload row hidden.
    const WeaponInfoStats weapon = StatsOf(metadata).value_or(WeaponInfoStats{});
    const WeaponInfoRows rows =
        Compute(weapon, FirstBonus(bonuses, StatType::AttackPower), FirstBonus(bonuses, StatType::AttackSpeed),
                FirstBonus(bonuses, StatType::ReloadSpeed), catalogue);

    _dpsText->SetText(FormatNumber(rows.dps, "N0"));
    Paint(_dpsFill.Get(), rows.dpsFill);
    // A melee weapon has no clip to reload: its reload row is hidden rather than shown empty.
    if (SceneObject* row = _reloadRow.Get()) {
        row->SetActive(rows.showsReload);
    }
    if (rows.showsReload) {
        _reloadSpeedText->SetText(FormatNumber(rows.reloadTime, "N2") + " seconds");
        Paint(_reloadSpeedFill.Get(), rows.reloadFill);
    }
    _clipText->SetText(FormatNumber(rows.fireRate, "N2") + " per second");
    Paint(_clipFill.Get(), rows.fireRateFill);
    // Activated last, when the labels and bars already hold this weapon's values.
    GetSceneObject().SetActive(true);
}

void InGameWeaponInfoDisplay::Close() {
    GetSceneObject().SetActive(false);
}

// One amount drives both length and colour: 0.25 gives a quarter of the bar, a quarter of the way
// from the bad colour to the good one.
void InGameWeaponInfoDisplay::Paint(Image* fill, float amount) const {
    if (fill == nullptr) {
        return;
    }
    const float held = Clamp01(amount);
    fill->SetFillAmount(held);
    fill->SetColor(Lerp(_badColor, _goodColor, held));
}

}  // namespace rotfang
