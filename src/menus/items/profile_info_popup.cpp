/*
 * Shows one item with its cards, price and stats, and carries out the upgrade when its button is
 * clicked. Display stores the item and its record, picks the state of the button and fills the
 * labels; OnClickedUpgrade works on that stored item and, on success, calls Display again before
 * raising Upgraded. Displayed goes out on every Display, and SurvivorInfoPopupExtension uses it to
 * add the survivor's weapon and skill to the same popup.
 */
#include "menus/items/profile_info_popup.hpp"

#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/survivor_meta_controller.hpp"
#include "data/economy/weapon_meta_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/core/log.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/gain_visuals.hpp"
#include "menus/items/item_stats.hpp"
#include "menus/items/survivor_profile.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

/// From this level on an item cannot be upgraded further.
constexpr int MaxLevelShown = WeaponMetaController::MaxLevel;
constexpr float PopStartScale = 0.85f;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* found = object.Get()) {
        found->SetActive(active);
    }
}

void ShowLabel(const Ref<Label>& label, bool shown) {
    if (Label* found = label.Get()) {
        found->GetSceneObject().SetActive(shown);
    }
}

/// The card picture of the weapon a survivor starts with, or the kit's icon when the catalogue lacks it.
std::string WeaponPictureOf(const SurvivorMetadata& survivor) {
    const BaseWeapon& starting = ItemStats::WeaponOf(survivor);
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        const Template* asset = weapon->Weapon().Get();
        // Compared by address: a match means that the catalogue weapon's prototype holds the very
        // component the survivor starts with, not merely one of the same name or type. The cast is
        // there because the catalogue gives a const template.
        if (asset != nullptr && const_cast<Template*>(asset)
                                        ->Prototype(ContentSystem::Current().Assets())
                                        .GetComponentInChildren<BaseWeapon>(true) == &starting) {
            return ItemPicture(*weapon);
        }
    }
    return "Interface/Icons/Fire.svg";
}

}  // namespace

void ProfileInfoPopup::Describe(Fields<ProfileInfoPopup>& fields) {
    fields.Required("weaponNameText", &ProfileInfoPopup::_weaponNameText);
    fields.Required("profile", &ProfileInfoPopup::_profile);
    fields.Required("upgradeButton", &ProfileInfoPopup::_upgradeButton);
    fields.Required("upgradePriceText", &ProfileInfoPopup::_upgradePriceText);
    fields.Required("notEnoughXpContainer", &ProfileInfoPopup::_notEnoughXpContainer);
    fields.Required("notEnoughXpText", &ProfileInfoPopup::_notEnoughXpText);
    fields.Add("rarityText", &ProfileInfoPopup::_rarityText);
    fields.Add("fxContainer", &ProfileInfoPopup::_fxContainer);
    fields.Required("currentDamageText", &ProfileInfoPopup::_currentDamageText);
    fields.Required("upgradeDamageText", &ProfileInfoPopup::_upgradeDamageText);
    fields.Required("currentFireRateText", &ProfileInfoPopup::_currentFireRateText);
    fields.Required("upgradeFireRateText", &ProfileInfoPopup::_upgradeFireRateText);
    fields.Required("currentReloadSpeedText", &ProfileInfoPopup::_currentReloadSpeedText);
    fields.Required("upgradeReloadSpeedText", &ProfileInfoPopup::_upgradeReloadSpeedText);
    fields.Add("reloadRow", &ProfileInfoPopup::_reloadRow);
    fields.Add("panel", &ProfileInfoPopup::_panel);
    fields.Add("popTime", &ProfileInfoPopup::_popTime);
    fields.Add("needMoreCardsText", &ProfileInfoPopup::_needMoreCardsText);
    fields.Add("maxLevelText", &ProfileInfoPopup::_maxLevelText);
    fields.Method("Close", &ProfileInfoPopup::Close);
    fields.Method("OnClickedUpgrade", &ProfileInfoPopup::OnClickedUpgrade);
}

void ProfileInfoPopup::Awake() {
    _upgradeButton->Clicked.Add(this, &ProfileInfoPopup::OnClickedUpgrade);
}

void ProfileInfoPopup::Display(const BasePlayerProgressionMetadata& item) {
    // The glow belongs to the item shown before; without this, each Display of a weapon would add
    // another on top.
    if (SceneObject* fx = _activeFx.Get()) {
        Destroy(*fx);
    }
    _activeFx = Ref<SceneObject>();
    // Both pointers are kept after this call for later clicks, so the item and its record must
    // outlive their time in the popup.
    _metadata = &item;
    const ItemKind kind = item.Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
    _state = &PlayerStateController::GetState().GetProgressableItemState(kind, item.Id());
    _weaponNameText->SetText(item.DisplayName());
    _profile->SetProfile(&item, _state);
    // The popup writes the name in its own label, so the card's copy is hidden.
    _profile->SetNameVisible(false);

    const int level = _state->Xp().Level;
    const int cards = _state->Xp().Xp;
    // With no next level to ask for, or a need below 1, one card counts as enough. At the highest
    // level ready can therefore be true, which is why the level is tested separately further down.
    const int needed = std::max(1, _state->GetXpForNextLevel().value_or(1));
    const bool ready = cards >= needed;
    // A locked item gets neither button nor notice, since there is nothing to upgrade yet.
    if (level < 1) {
        _upgradeButton->GetSceneObject().SetActive(false);
        SetActive(_notEnoughXpContainer, false);
    } else if (level >= MaxLevelShown) {
        // At the highest level the button stays visible but cannot be pressed, and the notice
        // beside it says why.
        _upgradeButton->GetSceneObject().SetActive(true);
        _upgradeButton->SetInteractable(false);
        SetActive(_notEnoughXpContainer, true);
        _notEnoughXpText->SetText(_maxLevelText);
        _upgradePriceText->SetText("0");
    } else {
        // Button and notice exclude each other: 12 of 20 cards shows the notice, 20 of 20 the
        // button. Coins play no part here; a shortage of them comes up only on the click.
        _upgradeButton->GetSceneObject().SetActive(ready);
        _upgradeButton->SetInteractable(ready);
        SetActive(_notEnoughXpContainer, !ready);
        _notEnoughXpText->SetText(_needMoreCardsText);
        _upgradePriceText->SetText(FormatNumber(item.GetUpgradePriceCoins(level), "N0"));
    }

    ShowRarity(item);
    // A locked item shows what it will fight with at level 1, never below it.
    const int shownLevel = std::max(level, 1);
    const ItemStatLine now = ItemStats::AtLevel(item, shownLevel);
    _currentDamageText->SetText(ItemStats::FormatDamage(now.damage));
    _currentFireRateText->SetText(FormatNumber(now.fireRate, "N2") + "/s");
    SetActive(_reloadRow, now.reloadTime.has_value());
    if (now.reloadTime) {
        _currentReloadSpeedText->SetText(ItemStats::FormatReload(*now.reloadTime));
    }

    // The next level is previewed only when the cards suffice: an item at level 3 that is ready
    // shows level 4's numbers. These are the full new values, not the differences that the
    // level-up show displays.
    const bool showsNext = ready && level >= 1 && level < MaxLevelShown;
    ShowLabel(_upgradeDamageText, showsNext);
    ShowLabel(_upgradeFireRateText, showsNext);
    ShowLabel(_upgradeReloadSpeedText, showsNext && now.reloadTime.has_value());
    if (showsNext) {
        const ItemStatLine next = ItemStats::AtLevel(item, shownLevel + 1);
        _upgradeDamageText->SetText(ItemStats::FormatDamage(next.damage));
        _upgradeFireRateText->SetText(FormatNumber(next.fireRate, "N2") + "/s");
        if (next.reloadTime) {
            _upgradeReloadSpeedText->SetText(ItemStats::FormatReload(*next.reloadTime));
        }
    }

    // Raised before the object is made active, so listeners that are already subscribed have
    // filled their parts by the time the popup appears.
    SafeInvoke(Displayed, item);
    // Must be read before the next line activates the object. When Display runs again after an
    // upgrade the popup is already open, and the pop is not repeated.
    const bool opening = !GetSceneObject().ActiveSelf();
    GetSceneObject().SetActive(true);
    if (SceneObject* panel = _panel.Get(); opening && panel != nullptr && _popTime > 0) {
        Transform& popped = panel->GetTransform();
        // Grows from 0.85 to full size; the easing overshoots a little and settles at 1.
        StartRoutine(FastTween::Tween(
            PopStartScale, 1.0f, _popTime, [&popped](float scale) { popped.SetLocalScale(Vec3(scale)); },
            EaseType::easeOutBack));
    }
}

void ProfileInfoPopup::ShowRarity(const BasePlayerProgressionMetadata& item) {
    // Survivors show no rarity. Returning here also leaves them without a glow, Display having
    // already destroyed the previous one.
    if (item.Type() != MetaProgressionItemType::Weapon) {
        ShowLabel(_rarityText, false);
        return;
    }
    const CreativeAccess& creative = CreativeAccess::Instance();
    if (Label* rarity = _rarityText.Get()) {
        rarity->GetSceneObject().SetActive(true);
        rarity->SetText(RarityName(item.Rarity()));
        rarity->SetColor(creative.RarityTextMaterial(item.Rarity()));
    }
    Template* glow = creative.GetGlowFxByRarity(item.Rarity());
    SceneObject* container = _fxContainer.Get();
    if (glow == nullptr || container == nullptr) {
        return;
    }
    // The container stands where the card does, so the glow is made at its centre, unturned.
    SceneObject& made = glow->Instantiate(ContentSystem::Current().Assets(), {.parent = container});
    // Remembered so that the next Display can destroy it; Close leaves it in place.
    _activeFx = Ref<SceneObject>(made);
}

void ProfileInfoPopup::Close() {
    GetSceneObject().SetActive(false);
}

void ProfileInfoPopup::OnClickedUpgrade() {
    if (_metadata == nullptr) {
        return;
    }
    const BasePlayerProgressionMetadata& item = *_metadata;
    const bool survivor = item.Type() == MetaProgressionItemType::Survivor;
    SurvivorMetaController* survivors = SurvivorMetaController::Instance();
    // Tested before the upgrade because the survivor branches below use this pointer unchecked.
    // Weapons go through static functions and need no instance.
    if (survivor && survivors == nullptr) {
        Log::Error("No survivor controller to level {} up", item.DisplayName());
        return;
    }
    const MetaActionResultType result =
        survivor ? survivors->TryLevelUp(item.Id()) : WeaponMetaController::TryLevelUp(item.Id());
    switch (result) {
        case MetaActionResultType::NotEnoughXp:
            Log::Warning("Upgrade button clicked when weapon is not ready to level up");
            return;
        case MetaActionResultType::NotEnoughResources: {
            // The offer covers just the shortfall: a price of 500 with 320 coins held asks for
            // 180.
            const int price = survivor ? survivors->GetCoinsPriceForSurvivor(item.Id())
                                       : WeaponMetaController::GetUpgradePrice(item.Id());
            OfferMissingCoins(price - PlayerStateController::GetState().Coins()).Then(this, [this](bool converted) {
                if (converted) {
                    // Runs the whole click again, so the upgrade goes through TryLevelUp and its
                    // checks once more with the new coins. If the offer is declined or there is
                    // none, nothing changes.
                    OnClickedUpgrade();
                }
            });
            return;
        }
        case MetaActionResultType::Ok:
            // The popup is redrawn first, so it already shows the new level when the listeners of
            // Upgraded start the level-up show or award stars.
            Display(item);
            SafeInvoke(Upgraded, item);
            return;
        default:
            // A result not handled above is treated as an error rather than ignored.
            throw std::out_of_range(fmt::format("upgradeResult: {}", static_cast<int>(result)));
    }
}

void SurvivorInfoPopupExtension::Describe(Fields<SurvivorInfoPopupExtension>& fields) {
    fields.Add("weaponImage", &SurvivorInfoPopupExtension::_weaponImage);
    fields.Add("weaponNameText", &SurvivorInfoPopupExtension::_weaponNameText);
    fields.Add("skillImage", &SurvivorInfoPopupExtension::_skillImage);
    fields.Add("skillNameText", &SurvivorInfoPopupExtension::_skillNameText);
    fields.Add("skillDescription", &SurvivorInfoPopupExtension::_skillDescription);
}

void SurvivorInfoPopupExtension::Awake() {
    _popup = GetComponent<ProfileInfoPopup>();
    ProfileInfoPopup* popup = _popup.Get();
    if (popup == nullptr) {
        Log::Error("{} has no item popup to extend", GetSceneObject().Name());
        return;
    }
    popup->Displayed.Add(this, &SurvivorInfoPopupExtension::OnDisplayed);
    // Display raises Displayed before it activates the object, so the first one can pass before
    // this Awake has subscribed. The popup has stored its item by then, and it is taken from
    // there.
    if (popup->Metadata() != nullptr) {
        OnDisplayed(*popup->Metadata());
    }
}

void SurvivorInfoPopupExtension::OnDisplayed(const BasePlayerProgressionMetadata& item) {
    // A cast to a reference throws std::bad_cast for an item that is not a survivor, so this
    // component belongs only on a popup that shows survivors.
    const auto& survivor = dynamic_cast<const SurvivorMetadata&>(item);
    if (Image* weapon = _weaponImage.Get()) {
        // The survivor's own icon comes first; the search through the weapon catalogue is made
        // only when that is empty.
        weapon->SetSprite(survivor.WeaponIcon().empty() ? WeaponPictureOf(survivor) : survivor.WeaponIcon());
    }
    if (Label* weaponName = _weaponNameText.Get()) {
        weaponName->SetText(survivor.WeaponName());
    }
    if (Image* skill = _skillImage.Get()) {
        skill->SetSprite(survivor.AbilityIcon());
    }
    if (Label* skillName = _skillNameText.Get()) {
        skillName->SetText(survivor.AbilityName());
    }
    if (Label* description = _skillDescription.Get()) {
        description->SetText(survivor.Description());
    }
}

}  // namespace rotfang
