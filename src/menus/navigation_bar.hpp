#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <optional>
#include <vector>

namespace rotfang {

class Image;
class Label;
class RectTransform;

enum class NavigationButtonType { Shop = 0, Armory = 1, Main = 2, Barracks = 3, TownHall = 4 };

/// One tab button of the bottom bar: it grows and lifts its icon when selected, shows its title only
/// then, and carries a badge with the count of things waiting on its tab.
class NavigationButton : public QuillBehaviour, public PointerHandler {
public:
    static void Describe(Fields<NavigationButton>& fields);

    NavigationButtonType Type() const { return _type; }
    bool IsSelected() const { return _isSelected.value_or(false); }
    void SetSelected(bool isSelected, bool isInstant);
    /// Recounts the badge.
    void Refresh();
    /// The count the badge shows for this tab.
    int Count() const;

    void Awake() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void OnPointerClick(const PointerEvent& event) override;

    Event<NavigationButton&> Clicked;

private:
    Ref<Image> _image;
    Ref<Image> _shadow;
    Color _shadowColor{0, 0, 0, 0.3f};
    NavigationButtonType _type = NavigationButtonType::Main;
    float _selectedMinWidth = 30;
    Vec3 _selectedShadowOffset{-30, 40, 0};
    float _selectedImageYOffset = 20;
    float _selectedShadowScale = 1.1f;
    float _selectedImageScale = 1.2f;
    float _animationTime = 0.25f;
    Ref<Label> _text;
    Ref<SceneObject> _notificationContainer;
    Ref<Label> _notificationCounterText;
    std::optional<bool> _isSelected;
    Ref<Image> _background;
    Ref<RectTransform> _rect;
    float _baseWidth = 0;
    RoutineId _animation = 0;
};

/// The bottom bar: routes tab clicks to the main menu and keeps one tab selected.
class NavigationBar : public MonoSingleton<NavigationBar> {
public:
    static void Describe(Fields<NavigationBar>& fields);

    /// Where chest icons fly to: the first button.
    Vec3 ChestAnimationTarget() const;
    void OnClickedButton(NavigationButton& button);
    void SetButtonSelected(NavigationButton& button);
    NavigationButton* ButtonOfType(NavigationButtonType type) const;

    void Start() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    std::vector<Ref<NavigationButton>> _buttons;
};

/// A small badge with a count.
class ItemNotification : public Component {
public:
    static void Describe(Fields<ItemNotification>& fields);
    void Set(int amount);

private:
    Ref<SceneObject> _bgNotification;
    Ref<Label> _amountText;
};

/// The canvas position of an interface element's centre.
Vec3 InterfacePosition(const SceneObject& object);

}  // namespace rotfang
