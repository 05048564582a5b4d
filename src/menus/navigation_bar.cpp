/*
 * Drives the tab buttons of the bottom bar, their selection, their count badges and a separate
 * small badge. A tap raises the button's Clicked event, the bar answers by selecting that button
 * and deselecting the others, and then passes the tab's type to MainUiManager. Selection lives in
 * each button, and SetSelected ignores a repeat of the current state, so the bar may call it
 * freely. Badges are recounted from the shared player state whenever one of the subscribed events
 * fires or a button is enabled. Awake has to run before a selection is animated, because it reads
 * the unselected width that later widths are based on.
 */
#include "menus/navigation_bar.hpp"

#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/quests/quest_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menus/main_ui_manager.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <stdexcept>

namespace rotfang {

// Elements with a RectTransform give the centre of their canvas rectangle at depth 0; other
// objects fall back to their transform position, which keeps its own depth.
Vec3 InterfacePosition(const SceneObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        return Vec3(rect->CanvasRect().Center(), 0);
    }
    return object.GetTransform().Position();
}

// The fields registered with Required are used below without a null check, while the shadow is
// tested before each use and may be left out.
void NavigationButton::Describe(Fields<NavigationButton>& fields) {
    fields.Required("image", &NavigationButton::_image);
    fields.Add("shadow", &NavigationButton::_shadow);
    fields.Add("shadowColor", &NavigationButton::_shadowColor);
    fields.Add("type", &NavigationButton::_type);
    fields.Add("selectedMinWidth", &NavigationButton::_selectedMinWidth);
    fields.Add("selectedShadowOffset", &NavigationButton::_selectedShadowOffset);
    fields.Add("selectedImageYOffset", &NavigationButton::_selectedImageYOffset);
    fields.Add("selectedShadowScale", &NavigationButton::_selectedShadowScale);
    fields.Add("selectedImageScale", &NavigationButton::_selectedImageScale);
    fields.Add("animationTime", &NavigationButton::_animationTime);
    fields.Required("text", &NavigationButton::_text);
    fields.Required("notificationContainer", &NavigationButton::_notificationContainer);
    fields.Required("notificationCounterText", &NavigationButton::_notificationCounterText);
}

void NavigationButton::Awake() {
    _background = GetComponent<Image>();
    _rect = GetComponent<RectTransform>();
    // Read before SetSelected, which may widen the rectangle; read afterwards, the selected width
    // could become the resting width.
    _baseWidth = _rect ? _rect->SizeDelta().x : 0;
    // _isSelected is still empty here and so equals neither true nor false, which lets this first
    // call through for unselected tabs too and puts every part in its resting place.
    SetSelected(_type == NavigationButtonType::Main, true);
    Refresh();
    if (_shadow) {
        _shadow->SetSprite(_image->SpritePath());
        _shadow->SetColor(_shadowColor);
    }
    PlayerState& state = PlayerStateController::GetState();
    // The two amounts are ignored, since Refresh counts again from scratch. Each subscription
    // names this button as owner, which is what OnDestroyed uses to remove it.
    state.CurrencyChanged.Add(this, [this](int, int) { Refresh(); });
    state.PerkPointsChanged.Add(this, &NavigationButton::Refresh);
    state.ReceivedChest.Add(this, &NavigationButton::Refresh);
    QuestController::QuestCompleted().Add(this, [this](ActiveQuestState&) { Refresh(); });
}

// Takes back the four subscriptions made in Awake. Their callbacks hold a bare pointer to this
// button, so an event raised after its destruction would reach a dead object.
void NavigationButton::OnDestroyed() {
    PlayerState& state = PlayerStateController::GetState();
    state.CurrencyChanged.RemoveOwner(this);
    state.PerkPointsChanged.RemoveOwner(this);
    state.ReceivedChest.RemoveOwner(this);
    QuestController::QuestCompleted().RemoveOwner(this);
}

// Catches up with changes to the counted state that raised none of the subscribed events.
void NavigationButton::OnEnabled() {
    Refresh();
}

// Does not select the button itself; NavigationBar listens to Clicked and changes all the tabs
// together.
void NavigationButton::OnPointerClick(const PointerEvent& /*event*/) {
    SafeInvoke(Clicked, *this);
}

int NavigationButton::Count() const {
    PlayerState& state = PlayerStateController::GetState();
    int count = 0;
    switch (_type) {
        case NavigationButtonType::Shop:
            // Adds the chests of the four rarities, so two common and one epic chest show as 3.
            for (RarityType rarity : {RarityType::Common, RarityType::Rare, RarityType::Epic, RarityType::Legendary}) {
                count += state.GetChestAmount(rarity);
            }
            return count;
        case NavigationButtonType::Armory:
            for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
                count += state.GetWeaponState(weapon->Id()).IsReadyToLevel() ? 1 : 0;
            }
            return count;
        case NavigationButtonType::Main:
            for (const ActiveQuestState& slot : state.Quests().ActiveQuests()) {
                const BaseQuest* quest = slot.Quest();
                // Counts quests that are finished but not yet claimed, with 1 as full progress. Of
                // three slots at 1 unclaimed, 1 claimed and 0.5, only the first counts. A slot
                // without a quest is passed over.
                count += !slot.IsClaimed() && quest != nullptr && quest->PercentageProgress() >= 1 ? 1 : 0;
            }
            return count;
        case NavigationButtonType::Barracks:
            for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
                count += state.GetSurvivorState(survivor->Id()).IsReadyToLevel() ? 1 : 0;
            }
            return count;
        case NavigationButtonType::TownHall:
            return state.PerkPoints();
    }
    // Reached only when _type holds a number outside the enumerators, as each of them returns
    // above. A new tab type needs its own case, or Awake throws through Refresh.
    throw std::out_of_range(fmt::format("Unknown navigation button type {}", static_cast<int>(_type)));
}

void NavigationButton::Refresh() {
    const int count = Count();
    _notificationContainer->SetActive(count > 0);
    _notificationCounterText->SetText(std::to_string(count));
}

void NavigationButton::SetSelected(bool isSelected, bool isInstant) {
    // A repeat of the current state leaves a running tween alone instead of restarting it.
    if (_isSelected == isSelected) {
        return;
    }
    const bool wasSelected = _isSelected.value_or(false);
    _isSelected = isSelected;

    // Starts from the colour shown now, so a tween cut short halfway continues from its present
    // alpha. Only the alpha changes between the two states.
    Color background = _background ? _background->GetColor() : Color::White;
    const Color backgroundTarget = background.WithAlpha(isSelected ? 1.0f : 0.0f);
    const Vec3 imageTarget(0, isSelected ? _selectedImageYOffset : 0, 0);
    const Vec3 imageScale(isSelected ? _selectedImageScale : 1);
    const Vec3 titleScale(isSelected ? 1 : 0);
    // The minimum never narrows a tab: with a minimum of 30, a base width of 20 grows to 30 when
    // selected, while a base width of 100 stays 100.
    const float width = isSelected ? std::max(_baseWidth, _selectedMinWidth) : _baseWidth;
    const Vec3 shadowTarget = isSelected ? _selectedShadowOffset : Vec3(0);
    const Vec3 shadowScale(isSelected ? _selectedShadowScale : 1);

    Transform& image = _image->GetTransform();
    Transform& title = _text->GetTransform();
    Transform* shadow = _shadow ? &_shadow->GetTransform() : nullptr;
    // An older tween must stop first, or both would write the same properties and the old end
    // callback would restore the visibility of the previous state.
    if (_animation != 0) {
        StopRoutine(_animation);
        _animation = 0;
    }
    // Writes the end state directly when no animation is wanted, when its duration is not
    // positive, or when the button is inactive in the hierarchy.
    if (isInstant || _animationTime <= 0 || !GetSceneObject().ActiveInHierarchy()) {
        if (_background) {
            _background->SetColor(backgroundTarget);
        }
        image.SetLocalPosition(imageTarget);
        image.SetLocalScale(imageScale);
        title.SetLocalScale(titleScale);
        _text->GetSceneObject().SetActive(isSelected);
        if (shadow != nullptr) {
            shadow->SetLocalPosition(shadowTarget);
            shadow->SetLocalScale(shadowScale);
            _shadow->GetSceneObject().SetActive(isSelected);
        }
        if (_rect) {
            _rect->SetSizeDelta(Vec2(width, _rect->SizeDelta().y));
        }
        return;
    }

    // Title and shadow stay visible if either end of the change shows them, so a deselected tab is
    // seen shrinking. The end callback hides them afterwards.
    _text->GetSceneObject().SetActive(isSelected || wasSelected);
    if (_shadow) {
        _shadow->GetSceneObject().SetActive(isSelected || wasSelected);
    }
    // The starting values are what is on screen now, not the resting values of the old state,
    // which avoids a jump when a tween is interrupted.
    const Vec3 imageFrom = image.LocalPosition();
    const Vec3 imageScaleFrom = image.LocalScale();
    const Vec3 titleFrom = title.LocalScale();
    const Vec3 shadowFrom = shadow != nullptr ? shadow->LocalPosition() : Vec3(0);
    const Vec3 shadowScaleFrom = shadow != nullptr ? shadow->LocalScale() : Vec3(1);
    const float widthFrom = _rect ? _rect->SizeDelta().x : 0;
    // One tween drives every part, so that they move together and end together.
    _animation = StartRoutine(FastTween::Tween(
        0.0f, 1.0f, _animationTime,
        [=, this](float t) {
            if (_background) {
                _background->SetColor(Lerp(background, backgroundTarget, t));
            }
            _image->GetTransform().SetLocalPosition(Lerp(imageFrom, imageTarget, t));
            _image->GetTransform().SetLocalScale(Lerp(imageScaleFrom, imageScale, t));
            _text->GetTransform().SetLocalScale(Lerp(titleFrom, titleScale, t));
            if (_shadow) {
                _shadow->GetTransform().SetLocalPosition(Lerp(shadowFrom, shadowTarget, t));
                _shadow->GetTransform().SetLocalScale(Lerp(shadowScaleFrom, shadowScale, t));
            }
            if (_rect) {
                // Only the width is animated; the height is read again at each step, so a change
                // made to it meanwhile is kept.
                _rect->SetSizeDelta(Vec2(Lerp(widthFrom, width, t), _rect->SizeDelta().y));
            }
        },
        EaseType::easeOutQuad,
        [this, isSelected] {
            // Clears the id so that the next SetSelected does not try to stop a routine that has
            // ended.
            _animation = 0;
            _text->GetSceneObject().SetActive(isSelected);
            if (_shadow) {
                _shadow->GetSceneObject().SetActive(isSelected);
            }
        }));
}

void NavigationBar::Describe(Fields<NavigationBar>& fields) {
    fields.Inherit<MonoSingleton<NavigationBar>>();
    fields.Required("buttons", &NavigationBar::_buttons);
}

void NavigationBar::InternalInit() {
    for (const Ref<NavigationButton>& button : _buttons) {
        button->Clicked.Add(this, &NavigationBar::OnClickedButton);
    }
}

void NavigationBar::Start() {
    // However the store opens (the top bar's plus, a spend that falls short), its tab is the selected one.
    MainUiManager* manager = MainUiManager::Instance();
    TabScreen* store = manager != nullptr ? manager->StoreScreen() : nullptr;
    if (store == nullptr) {
        return;
    }
    // Marks the tab without calling HandleNavigationClick, so the opening is not reported back to
    // the manager. If a tap on the shop tab opened the store, the tab is already selected and this
    // changes nothing.
    store->Enabled.Add(this, [this](QuillBehaviour&) {
        if (NavigationButton* shop = ButtonOfType(NavigationButtonType::Shop)) {
            SetButtonSelected(*shop);
        }
    });
}

// Goes by place in the list, not by type, so reordering the buttons moves the target. Without a
// live first button it is the origin.
Vec3 NavigationBar::ChestAnimationTarget() const {
    if (_buttons.empty() || !_buttons.front()) {
        return Vec3(0);
    }
    return InterfacePosition(_buttons.front()->GetSceneObject());
}

// Returns the first match in list order, or null when no live button has the type.
NavigationButton* NavigationBar::ButtonOfType(NavigationButtonType type) const {
    for (const Ref<NavigationButton>& button : _buttons) {
        if (button && button->Type() == type) {
            return button.Get();
        }
    }
    return nullptr;
}

void NavigationBar::OnClickedButton(NavigationButton& button) {
    SetButtonSelected(button);
    if (MainUiManager* manager = MainUiManager::Instance()) {
        manager->HandleNavigationClick(button.Type());
    }
}

// Compares by address, so exactly the given button stays selected even if two share a type. Tabs
// already unselected return early and start no tween.
void NavigationBar::SetButtonSelected(NavigationButton& button) {
    for (const Ref<NavigationButton>& other : _buttons) {
        if (other && other.Get() != &button) {
            other->SetSelected(false, false);
        }
    }
    button.SetSelected(true, false);
}

void ItemNotification::Describe(Fields<ItemNotification>& fields) {
    fields.Required("bgNotification", &ItemNotification::_bgNotification);
    fields.Required("amountText", &ItemNotification::_amountText);
}

// Zero and negative amounts hide the badge and leave its old text in place, which the next
// positive amount overwrites.
void ItemNotification::Set(int amount) {
    if (amount <= 0) {
        _bgNotification->SetActive(false);
        return;
    }
    _bgNotification->SetActive(true);
    _amountText->SetText(std::to_string(amount));
}

}  // namespace rotfang
