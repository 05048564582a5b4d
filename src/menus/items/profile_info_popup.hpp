#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

#include <map>
#include <string>

namespace rotfang {

class BasePlayerProgressionMetadata;
class BasePlayerProgressionState;
class Button;
class Image;
class Label;
class SurvivorProfile;

/// The popup that shows one weapon or survivor: its card, name and rarity, its weapon's damage, fire rate
/// and reload now and, once the cards suffice, at the next level, and the upgrade button with its coin
/// price. An upgrade redraws the popup and raises `Upgraded`, which plays the level-up show and earns the
/// player stars.
class ProfileInfoPopup : public Component {
public:
    static void Describe(Fields<ProfileInfoPopup>& fields);

    void Display(const BasePlayerProgressionMetadata& item);
    void Close();
    void OnClickedUpgrade();

    SurvivorProfile* Profile() const { return _profile.Get(); }
    const BasePlayerProgressionMetadata* Metadata() const { return _metadata; }

    Event<const BasePlayerProgressionMetadata&> Displayed;
    Event<const BasePlayerProgressionMetadata&> Upgraded;

    void Awake() override;

private:
    void ShowRarity(const BasePlayerProgressionMetadata& item);

    Ref<Label> _weaponNameText;
    Ref<SurvivorProfile> _profile;
    Ref<Button> _upgradeButton;
    Ref<Label> _upgradePriceText;
    Ref<SceneObject> _notEnoughXpContainer;
    Ref<Label> _notEnoughXpText;
    Ref<Label> _rarityText;
    Ref<SceneObject> _fxContainer;
    Ref<Label> _currentDamageText;
    Ref<Label> _upgradeDamageText;
    Ref<Label> _currentFireRateText;
    Ref<Label> _upgradeFireRateText;
    Ref<Label> _currentReloadSpeedText;
    Ref<Label> _upgradeReloadSpeedText;
    /// The reload row as a whole, hidden for a weapon without a clip.
    Ref<SceneObject> _reloadRow;
    /// The panel that pops in when the popup opens.
    Ref<SceneObject> _panel;
    float _popTime = 0.18f;
    std::string _needMoreCardsText = "Need more cards";
    std::string _maxLevelText = "Max level!";

    const BasePlayerProgressionState* _state = nullptr;
    const BasePlayerProgressionMetadata* _metadata = nullptr;
    Ref<SceneObject> _activeFx;
};

/// Adds a survivor's weapon and skill to the popup it sits on.
class SurvivorInfoPopupExtension : public Component {
public:
    static void Describe(Fields<SurvivorInfoPopupExtension>& fields);

    void Awake() override;

private:
    void OnDisplayed(const BasePlayerProgressionMetadata& item);

    Ref<Image> _weaponImage;
    Ref<Label> _weaponNameText;
    Ref<Image> _skillImage;
    Ref<Label> _skillNameText;
    Ref<Label> _skillDescription;
    Ref<ProfileInfoPopup> _popup;
};

}  // namespace rotfang
