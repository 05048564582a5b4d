/*
 * Drives an item card from a metadata pointer and a progression state, and colours weapon cards by
 * rarity. SetProfile is the hub: pooled reuse, enabling and survivor changes go through it, and it
 * ends by raising ProfileSet, which WeaponItemDisplay answers with its colours. The state shown is
 * the player record's, one lent by the caller, or a copy the card owns; the copy lets
 * AnimateLevelProgress count cards without touching the record. For a survivor the card also
 * listens to SurvivorMetaController for the recharge countdown and changes, and has to unhook from
 * it when the item changes or the card is destroyed. ExtensionAddProfile is a small separate part
 * that turns a button click into an event and toggles a panel.
 */
#include "menus/items/survivor_profile.hpp"

#include "combat/units/humanoid.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/economy/survivor_meta_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/core/number_format.hpp"
#include "engine/render/model_picture.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/items/item_stats.hpp"
#include "menus/main_ui_manager.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/args.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rotfang {

namespace {

constexpr float LabelPulseScale = 1.1f;
constexpr int SecondsPerMinute = 60;

// The format comes from a card's field at run time, so it goes through vformat instead of a
// compile-time checked format string. "LEVEL {0}" with 7 gives "LEVEL 7"; a malformed format
// throws fmt::format_error.
std::string FormatOne(const std::string& format, int value) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(value);
    return fmt::vformat(format, arguments);
}

// An unset reference is skipped, so a card template may leave out the containers it doesn't use.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* found = object.Get()) {
        found->SetActive(active);
    }
}

}  // namespace

void SurvivorProfile::Describe(Fields<SurvivorProfile>& fields) {
    fields.Add("displayedElements", &SurvivorProfile::_displayedElements);
    fields.Add("profileImages", &SurvivorProfile::_profileImages);
    fields.Add("levelText", &SurvivorProfile::_levelText);
    fields.Add("xpText", &SurvivorProfile::_xpText);
    fields.Add("nameText", &SurvivorProfile::_nameText);
    fields.Add("levelProgressContainer", &SurvivorProfile::_levelProgressContainer);
    fields.Add("upgradeReadyContainer", &SurvivorProfile::_upgradeReadyContainer);
    fields.Add("xpBar", &SurvivorProfile::_xpBar);
    fields.Add("xpContainer", &SurvivorProfile::_xpContainer);
    fields.Add("levelContainer", &SurvivorProfile::_levelContainer);
    fields.Add("selectedContainer", &SurvivorProfile::_selectedContainer);
    fields.Add("notReadyContainer", &SurvivorProfile::_notReadyContainer);
    fields.Add("healButton", &SurvivorProfile::_healButton);
    fields.Add("missingContainer", &SurvivorProfile::_missingContainer);
    fields.Add("lockedContainer", &SurvivorProfile::_lockedContainer);
    fields.Add("unlockedLevelText", &SurvivorProfile::_unlockedLevelText);
    fields.Add("readyTimerText", &SurvivorProfile::_readyTimerText);
    fields.Add("healCostText", &SurvivorProfile::_healCostText);
    fields.Add("xpGainTime", &SurvivorProfile::_xpGainTime);
    fields.Add("maxXpGainTime", &SurvivorProfile::_maxXpGainTime);
    fields.Add("borderImages", &SurvivorProfile::_borderImages);
    fields.Add("lockedPictureColor", &SurvivorProfile::_lockedPictureColor);
    fields.Add("levelFormat", &SurvivorProfile::_levelFormat);
    fields.Add("worldFormat", &SurvivorProfile::_worldFormat);
    fields.Method("OnClickUpgrade", &SurvivorProfile::OnClickUpgrade);
    fields.Method("OnClickReturn", &SurvivorProfile::OnClickReturn);
    fields.Method("OnClickedHeal", &SurvivorProfile::OnClickedHeal);
    // OnPointerClick is overloaded, so the cast is needed to pick the version without a parameter.
    fields.Method("OnPointerClick", static_cast<void (SurvivorProfile::*)()>(&SurvivorProfile::OnPointerClick));
}

// The enum values are powers of two, yet they are not combined as bits here: an element shows when
// it stands as its own entry in the list.
bool SurvivorProfile::Shows(DisplayElementType element) const {
    return std::ranges::find(_displayedElements, element) != _displayedElements.end();
}

// Switching the image objects on matters for reused cards, because SetProfile hides them when it
// is given no item.
void SurvivorProfile::ShowPictures(const std::string& sprite, Color color) {
    for (const Ref<Image>& image : _profileImages) {
        if (Image* shown = image.Get()) {
            shown->SetSprite(sprite);
            shown->SetColor(color);
            shown->SetPreserveAspect(true);
            shown->GetSceneObject().SetActive(true);
        }
    }
}

void SurvivorProfile::SetProfileCopy(const BasePlayerProgressionMetadata& item,
                                     std::unique_ptr<BasePlayerProgressionState> state) {
    const BasePlayerProgressionState* shown = state.get();
    // SetProfile runs while `state` still owns the new copy: the pointer differs from the one in
    // _ownState, so the previous copy is released there, and the new one moves in afterwards.
    // ProfileSet listeners therefore run before the card owns the copy, though State() already
    // returns it. A null `state` falls back to the stored record.
    SetProfile(&item, shown);
    _ownState = std::move(state);
}

void SurvivorProfile::SetProfile(const BasePlayerProgressionMetadata* item, const BasePlayerProgressionState* state) {
    // The heal button is hooked up on the first call and _isInit stays set through pooling. Adding
    // the listener on every call would make one click heal several times.
    if (!_isInit) {
        _isInit = true;
        if (Button* heal = _healButton.Get()) {
            heal->Clicked.Add(this, &SurvivorProfile::OnClickedHeal);
        }
    }
    // Compares with the previous item, so it has to run before _metadata is overwritten. When
    // OnSurvivorModified shows the same item again the listeners stay in place, and the
    // controller's list is not changed from inside its own callback. A weapon or no item casts to
    // null, which just ends the listening.
    if (item != _metadata) {
        ListenToSurvivor(dynamic_cast<const SurvivorMetadata*>(item));
    }
    // The three status overlays start hidden, and the branches below turn on the one that applies,
    // so nothing is left over from the previous item.
    SetActive(_lockedContainer, false);
    SetActive(_missingContainer, false);
    SetActive(_notReadyContainer, false);
    _metadata = item;
    // Releases the card's copy unless the caller passed that very copy back in. A call without a
    // state, such as Refresh, thus returns the card to the stored record. _state may still point
    // at the released copy until it is reassigned below, so nothing in between may read it.
    if (state != _ownState.get()) {
        _ownState.reset();
    }

    // Clearing hides the pictures and still raises ProfileSet, so listeners must expect Metadata()
    // to be null. The name and level labels keep their last text.
    if (item == nullptr) {
        for (const Ref<Image>& image : _profileImages) {
            if (Image* shown = image.Get()) {
                shown->GetSceneObject().SetActive(false);
            }
        }
        _state = nullptr;
        SafeInvoke(ProfileSet, *this);
        return;
    }

    const std::string& border = SpriteAccess::Instance().BorderSprite(item->BorderType());
    for (const Ref<Image>& image : _borderImages) {
        if (Image* shown = image.Get()) {
            shown->SetSprite(border);
        }
    }
    PlayerState& record = PlayerStateController::GetState();
    const ItemKind kind = item->Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
    // Without a given state, _state points into the player record itself and is no copy, which
    // lets RefreshXpStatus pick up later changes to that object. A state lent by the caller has to
    // outlive its use by the card.
    _state = state != nullptr ? state : &record.GetProgressableItemState(kind, item->Id());

    const int level = _state->Xp().Level;
    // Level 0 means the item is not owned yet. The branches below then tell an item whose world
    // lies ahead from one that can already be found.
    const bool unlocked = level > 0;
    bool locked = false;
    if (_levelText) {
        _levelText->GetSceneObject().SetActive(unlocked);
    }
    SetActive(_levelProgressContainer, unlocked);
    if (unlocked) {
        const auto* survivorState = dynamic_cast<const PlayerSurvivorState*>(_state);
        if (survivorState != nullptr && survivorState->Energy == 0) {
            SetActive(_notReadyContainer, Shows(DisplayElementType::ReadyState));
        }
    } else {
        const int unlockWorld = GameWorldsMetadata::Instance().GetItemUnlockWorldIndex(item->Id());
        // With the player in world 2 and an item of world 4, the card is locked, reads "WORLD 4"
        // by the default format and takes the locked colour. Once the player is in world 4 the
        // same item counts as missing and its picture is drawn in white.
        if (record.CurrentWorld < unlockWorld) {
            locked = true;
            SetActive(_lockedContainer, true);
            if (_unlockedLevelText) {
                _unlockedLevelText->SetText(FormatOne(_worldFormat, unlockWorld));
            }
        } else {
            SetActive(_missingContainer, true);
        }
    }

    if (_nameText) {
        _nameText->SetText(item->DisplayName());
        _nameText->GetSceneObject().SetActive(Shows(DisplayElementType::Name));
    }
    ShowPictures(ItemPicture(*item), locked ? _lockedPictureColor : Color::White);
    SetActive(_levelContainer, unlocked && Shows(DisplayElementType::Level));
    if (_levelText) {
        _levelText->SetText(FormatOne(_levelFormat, level));
    }
    RefreshXpStatus();
    SafeInvoke(ProfileSet, *this);
}

// Writes the card count, the bar and the upgrade mark from _state. AnimateLevelProgress and
// OnClickUpgrade also use it to bring the numbers up to date without a full SetProfile, so
// ProfileSet is not raised.
void SurvivorProfile::RefreshXpStatus() {
    const bool shows = _state != nullptr && _state->IsUnlocked() && Shows(DisplayElementType::Xp);
    SetActive(_xpContainer, shows);
    if (!shows) {
        return;
    }
    const int cards = _state->Xp().Xp;
    // A state with no next level yields no value and counts as 1, and the lower bound of 1 keeps
    // the bar's division from dividing by zero. With 12 cards of 20 the bar is filled to 0.6 and
    // the upgrade mark stays off; it comes on at 20.
    const int needed = std::max(1, _state->GetXpForNextLevel().value_or(1));
    if (_xpText) {
        _xpText->SetText(fmt::format("{}/{}", FormatNumber(cards, "N0"), FormatNumber(needed, "N0")));
    }
    if (_xpBar) {
        _xpBar->SetFillAmount(static_cast<float>(cards) / static_cast<float>(needed));
    }
    SetActive(_upgradeReadyContainer, cards >= needed);
}

// Writes the label alone and leaves bar and state to the caller. An animationTime of 0 or less
// changes the text without a pulse.
void SurvivorProfile::UpdateXpDisplay(int cards, int needed, float animationTime) {
    if (!_xpText) {
        return;
    }
    _xpText->SetText(fmt::format("{}/{}", FormatNumber(cards, "N0"), FormatNumber(needed, "N0")));
    if (animationTime > 0) {
        Transform& label = _xpText->GetTransform();
        StartRoutine(FastTween::Pulsate(1, LabelPulseScale, animationTime,
                                        [&label](float scale) { label.SetLocalScale(Vec3(scale)); }));
    }
}

// Works in two halves: drop the listeners of the previous survivor, then register for the new one.
// Passing null does just the first half, which is how OnDestroy uses it. The ids are kept because
// removal needs both the survivor's id and the listener's.
void SurvivorProfile::ListenToSurvivor(const SurvivorMetadata* survivor) {
    SurvivorMetaController* controller = SurvivorMetaController::UnsafeInstance();
    if (_listenedSurvivor != nullptr && controller != nullptr) {
        controller->RemoveSurvivorTickEventListener(_listenedSurvivor->Id(), _tickListener);
        controller->RemoveSurvivorModifiedEventListener(_listenedSurvivor->Id(), _modifiedListener);
    }
    _listenedSurvivor = nullptr;
    _tickListener = 0;
    _modifiedListener = 0;
    controller = survivor != nullptr ? SurvivorMetaController::Instance() : nullptr;
    if (controller == nullptr) {
        return;
    }
    _listenedSurvivor = survivor;
    // The callbacks hold a Ref and look the card up on each call, so a call that finds no card
    // does nothing.
    const Ref<SurvivorProfile> self(*this);
    _tickListener =
        controller->AddSurvivorTickEventListener(survivor->Id(), [self](const SurvivorMetadata& which, int seconds) {
            if (SurvivorProfile* card = self.Get()) {
                card->OnSurvivorTick(which, seconds);
            }
        });
    _modifiedListener =
        controller->AddSurvivorModifiedEventListener(survivor->Id(), [self](const SurvivorMetadata& which) {
            if (SurvivorProfile* card = self.Get()) {
                card->OnSurvivorModified(which);
            }
        });
}

void SurvivorProfile::OnSurvivorTick(const SurvivorMetadata& survivor, int secondsUntilReady) {
    // Negative times are shown as 00:00. 125 seconds read "02:05"; there is no hours part, so 3725
    // seconds read "62:05".
    const int seconds = std::max(0, secondsUntilReady);
    if (_readyTimerText) {
        _readyTimerText->SetText(fmt::format("{:02}:{:02}", seconds / SecondsPerMinute, seconds % SecondsPerMinute));
    }
    if (_healCostText) {
        if (SurvivorMetaController* controller = SurvivorMetaController::UnsafeInstance()) {
            _healCostText->SetText(FormatNumber(controller->GetHealPriceForSurvivor(survivor.Id()), "N0"));
        }
    }
}

void SurvivorProfile::OnSurvivorModified(const SurvivorMetadata& survivor) {
    // A card counting on its own copy keeps it until its count is over.
    if (_ownState == nullptr) {
        SetProfile(&survivor);
    }
}

void SurvivorProfile::OnClickedHeal() {
    const auto* survivor = dynamic_cast<const SurvivorMetadata*>(_metadata);
    SurvivorMetaController* controller = SurvivorMetaController::Instance();
    if (survivor == nullptr || controller == nullptr) {
        return;
    }
    // A refusal of any kind leads to the shop, since TryHealSurvivor returns just true or false.
    // Healed is raised on success alone.
    if (controller->TryHealSurvivor(survivor->Id())) {
        SafeInvoke(Healed, *this);
        return;
    }
    if (MainUiManager* manager = MainUiManager::Instance()) {
        manager->HandleNavigationClick(NavigationButtonType::Shop);
    }
}

void SurvivorProfile::OnClickUpgrade() {
    const auto* survivor = dynamic_cast<const SurvivorMetadata*>(_metadata);
    SurvivorMetaController* controller = SurvivorMetaController::Instance();
    if (survivor == nullptr || controller == nullptr) {
        return;
    }
    const MetaActionResultType result = controller->TryLevelUp(survivor->Id());
    switch (result) {
        case MetaActionResultType::Ok:
            RefreshXpStatus();
            return;
        case MetaActionResultType::NotEnoughResources:
            // The offer covers just the shortfall: at a price of 500 with 320 coins it asks for
            // 180. After a conversion the click is run again from the top, so the level-up is
            // checked afresh instead of being assumed to succeed.
            OfferMissingCoins(controller->GetCoinsPriceForSurvivor(survivor->Id()) -
                              PlayerStateController::GetState().Coins())
                .Then(this, [this](bool converted) {
                    if (converted) {
                        OnClickUpgrade();
                    }
                });
            return;
        case MetaActionResultType::NotEnoughXp:
            return;
        default:
            // A result without a case here stops with an exception, so a new result type must be
            // given its own branch.
            throw std::out_of_range(fmt::format("upgradeResult: {}", static_cast<int>(result)));
    }
}

void SurvivorProfile::OnClickReturn() {
    SafeInvoke(ReturnClicked, *this);
}

void SurvivorProfile::OnPointerClick(const PointerEvent& /*event*/) {
    SafeInvoke(ProfileClicked, *this);
}

void SurvivorProfile::ShowAsSelected(bool selected) {
    SetActive(_selectedContainer, selected);
}

void SurvivorProfile::SetNameVisible(bool visible) {
    if (_nameText) {
        _nameText->GetSceneObject().SetActive(visible);
    }
}

// Reuses the card's labels and pictures for a currency and leaves _metadata and _state as they
// were. Any type other than gems is labelled "Coins", and a type without a sprite keeps the
// current pictures.
void SurvivorProfile::DisplayResource(ResourceType type, int before) {
    if (_xpBar) {
        _xpBar->SetFillAmount(0);
    }
    SetActive(_levelContainer, false);
    if (_nameText) {
        _nameText->SetText(type == ResourceType::Gems ? "Gems" : "Coins");
    }
    if (const std::optional<std::string> sprite = SpriteAccess::Instance().GetResourceSprite(type)) {
        ShowPictures(*sprite);
    }
    if (_xpText) {
        _xpText->SetText(FormatNumber(before, "N0"));
    }
}

Routine SurvivorProfile::AnimateResourceGain(int from, int to, float duration) {
    if (_xpText) {
        Transform& label = _xpText->GetTransform();
        // The pulse is started beside the count and not waited for, and it is given twice the
        // count's time. The routine itself waits for the number tween below.
        StartRoutine(FastTween::Pulsate(1, LabelPulseScale, duration * 2,
                                        [&label](float scale) { label.SetLocalScale(Vec3(scale)); }));
    }
    Label* text = _xpText.Get();
    co_yield FastTween::Tween(from, to, duration, [text](int value) {
        if (text != nullptr) {
            text->SetText(FormatNumber(value, "N0"));
        }
    });
}

Routine SurvivorProfile::AnimateLevelProgress(int gained) {
    // Cards are counted for owned items alone, and the zero check also protects the division by
    // `count` below.
    if (_state == nullptr || _state->Xp().Level <= 0 || gained == 0) {
        co_return;
    }
    // The count runs on the card's own copy, so the stored record is never touched by it.
    if (_ownState == nullptr) {
        _ownState = _state->Clone();
        _state = _ownState.get();
    }
    const int start = _ownState->Xp().Xp;
    const int needed = std::max(1, _ownState->GetXpForNextLevel().value_or(1));
    const float count = static_cast<float>(gained);
    // The time grows with the number of cards up to a cap. With both fields at their default of 1,
    // a gain of 5 gives min(5, 1) = 1 second in total and 0.2 seconds for each card's pulse.
    const float total = std::min(_xpGainTime * count, _maxXpGainTime);
    const float stepTime = total / count;
    int lastWritten = start;
    // The bar moves smoothly while the label changes at whole cards. From 10 cards with 5 gained
    // and 20 needed, t = 0.5 gives 12.5: the bar stands at 0.625 and the label reads "12/20".
    // lastWritten can be captured by reference because it lives in the coroutine's frame, which
    // lasts across the wait.
    co_yield FastTween::Tween(0.0f, 1.0f, total, [this, start, gained, needed, stepTime, &lastWritten](float t) {
        const float value = static_cast<float>(start) + static_cast<float>(gained) * t;
        if (_xpBar) {
            _xpBar->SetFillAmount(value / static_cast<float>(needed));
        }
        const int whole = static_cast<int>(std::floor(value));
        if (whole != lastWritten) {
            lastWritten = whole;
            UpdateXpDisplay(whole, needed, stepTime);
        }
    });
    // Sets the exact total, whatever fraction the tween ended on, and the refresh then settles the
    // text, bar and upgrade mark. The copy must still be held at this point, so the card must not
    // be given another profile during the count.
    _ownState->Xp().Xp = start + gained;
    RefreshXpStatus();
}

// Shows the item again from the stored record, picking up what changed while the card was
// disabled. A card with its own copy is left alone, as SetProfile without a state would release
// that copy.
void SurvivorProfile::OnEnable() {
    if (_metadata != nullptr && _ownState == nullptr) {
        SetProfile(_metadata);
    }
}

void SurvivorProfile::OnDestroy() {
    ListenToSurvivor(nullptr);
}

// The profile is cleared first, so current listeners still hear ProfileSet with no item before
// they are dropped. This drops WeaponItemDisplay's listener as well, which its next OnEnable adds
// again.
void SurvivorProfile::ResetObject() {
    SetProfile(nullptr);
    ClearEventListeners();
}

void SurvivorProfile::ClearEventListeners() {
    ReturnClicked.Clear();
    ProfileClicked.Clear();
    ProfileSet.Clear();
}

void WeaponItemDisplay::Describe(Fields<WeaponItemDisplay>& fields) {
    fields.Add("xpBorder", &WeaponItemDisplay::_xpBorder);
    fields.Add("xpFill", &WeaponItemDisplay::_xpFill);
    fields.Add("borderByRarity", &WeaponItemDisplay::_borderByRarity);
    fields.Add("fillColorByRarity", &WeaponItemDisplay::_fillColorByRarity);
    fields.Add("imageMaterialChange", &WeaponItemDisplay::_imageMaterialChange);
    fields.Add("backgroundMaterialByRarity", &WeaponItemDisplay::_backgroundMaterialByRarity);
    fields.Add("availableImage", &WeaponItemDisplay::_availableImage);
    fields.Add("imageMaterialByRarity", &WeaponItemDisplay::_imageMaterialByRarity);
}

void WeaponItemDisplay::Awake() {
    _profile = GetComponent<SurvivorProfile>();
    // A profile set before this component began listening has already raised its event, so the
    // colours are applied here directly.
    if (SurvivorProfile* profile = _profile.Get(); profile != nullptr && profile->Metadata() != nullptr) {
        OnProfileSet(*profile);
    }
}

void WeaponItemDisplay::OnEnable() {
    if (SurvivorProfile* profile = _profile.Get()) {
        // Removing the old listener first keeps the card from being coloured twice per event if
        // OnEnable runs again without an OnDisable.
        profile->ProfileSet.Remove(_listener);
        _listener = profile->ProfileSet.Add(this, &WeaponItemDisplay::OnProfileSet);
    }
}

void WeaponItemDisplay::OnDisable() {
    if (SurvivorProfile* profile = _profile.Get()) {
        profile->ProfileSet.Remove(_listener);
    }
    _listener = 0;
}

// An empty card keeps its colours, and any item other than a weapon throws, so this component
// belongs on weapon cards alone. A rarity missing from the border or fill map leaves the previous
// sprite or colour in place, while the picture and background fall back to white; on reused cards
// the first two maps therefore need an entry for each rarity in use.
void WeaponItemDisplay::OnProfileSet(SurvivorProfile& profile) {
    if (profile.Metadata() == nullptr) {
        return;
    }
    const auto* weapon = dynamic_cast<const WeaponMetadata*>(profile.Metadata());
    if (weapon == nullptr) {
        throw std::bad_cast();
    }
    const RarityType rarity = weapon->Rarity();
    if (const auto border = _borderByRarity.find(rarity); border != _borderByRarity.end() && _xpBorder) {
        _xpBorder->SetSprite(border->second);
    }
    if (const auto fill = _fillColorByRarity.find(rarity); fill != _fillColorByRarity.end() && _xpFill) {
        _xpFill->SetColor(fill->second);
    }
    // A rarity without its own colour shows the image plain.
    if (_availableImage) {
        const auto tint = _imageMaterialByRarity.find(rarity);
        _availableImage->SetColor(tint != _imageMaterialByRarity.end() ? tint->second : Color::White);
    }
    const auto background = _backgroundMaterialByRarity.find(rarity);
    for (const Ref<Image>& image : _imageMaterialChange) {
        if (Image* shown = image.Get()) {
            shown->SetColor(background != _backgroundMaterialByRarity.end() ? background->second : Color::White);
        }
    }
}

void ExtensionAddProfile::Describe(Fields<ExtensionAddProfile>& fields) {
    fields.Required("survivorProfile", &ExtensionAddProfile::_survivorProfile);
    fields.Required("addButton", &ExtensionAddProfile::_addButton);
    fields.Add("extension", &ExtensionAddProfile::_extension);
    fields.Method("ShowExtension", &ExtensionAddProfile::ShowExtension);
    fields.Method("HideExtension", &ExtensionAddProfile::HideExtension);
}

void ExtensionAddProfile::Start() {
    // The button is used without a null check because Describe registers it as required. The click
    // passes this component on, so a listener can reach the card through GetSurvivorProfile.
    _addButton->Clicked.Add(this, [this] { SafeInvoke(AddedProfile, *this); });
}

void ExtensionAddProfile::ShowExtension() {
    SetActive(_extension, true);
}

void ExtensionAddProfile::HideExtension() {
    SetActive(_extension, false);
}

void ExtensionAddProfile::OnDestroy() {
    AddedProfile.Clear();
    RemovedProfile.Clear();
}

}  // namespace rotfang
