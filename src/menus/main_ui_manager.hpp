#pragma once

#include "engine/core/promise.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "menus/navigation_bar.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>

namespace rotfang {

class Button;
class Label;
class LoadingScreen;

/// A menu screen that opens and closes as a whole: a tab's screen, a popup. Opening shows its object and
/// lets its panel pop in; closing hides it.
class TabScreen : public QuillBehaviour {
public:
    static void Describe(Fields<TabScreen>& fields);

    void Open();
    void Close();
    bool IsOpen() const;

private:
    Ref<SceneObject> _panel;
    float _popTime = 0.18f;
};

/// The invisible full-screen panel that swallows presses while an animation must not be interrupted. Each
/// sequence that needs it holds it, and it hides only once the last holder lets go.
class UiClickBlocker : public MonoSingleton<UiClickBlocker>, public PointerHandler {
public:
    static void Describe(Fields<UiClickBlocker>& fields);

    /// Takes (true) or lets go of (false) one hold; also forgets a pending catch of the next press.
    void SetNoClicks(bool isEnabled);
    /// Shows the blocker until the next press, which resolves the promise.
    Promise<> CatchNextUiClick();
    bool IsBlocking() const;
    int Holders() const { return _holders; }

    void OnPointerDown(const PointerEvent& event) override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void Show();

    std::optional<Promise<>> _promise;
    bool _disableOnNextClick = false;
    int _holders = 0;
};

/// The play area of the main tab: the play button, or on a locked world the text that replaces it.
class MainPart : public MonoSingleton<MainPart> {
public:
    static void Describe(Fields<MainPart>& fields);

    Vec3 PlayButtonPosition() const;
    void UpdateAccordingToWorld(int world);
    void OnClickedPlay();

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<Button> _playButton;
    Ref<SceneObject> _buttonsContainer;
    Ref<Label> _clearWorldText;
    std::string _clearWorldFormat = "Clear world {0} to unlock";
    ListenerId _playListener = 0;
};

/// Runs the main-menu scene: routes the navigation bar's tabs to their screens, handles the back key and
/// owns the menu's loading cover and click blocker.
class MainUiManager : public MonoSingleton<MainUiManager> {
public:
    static void Describe(Fields<MainUiManager>& fields);

    LoadingScreen* GetLoadingScreen() const { return _loadingScreen.Get(); }
    TabScreen* StoreScreen() const { return _store.Get(); }
    void SetInvisibleBlockActive(bool isActive);
    void HandleNavigationClick(NavigationButtonType type);
    void OnAndroidBackButtonClicked();
    void OpenSettings();
    /// A show that fills the screen (a level-up, a chest) takes (true) or lets go of (false) the back key,
    /// which is ignored while any holds it.
    void SetBackKeyHeld(bool isHeld);
    bool IsBackKeyIgnored() const;
    /// Blocks the menu, plays the energy cost, starts the cover's fade and starts the planned mission.
    Routine AnimatePlaySequence();
    /// Hides the menus under a show of their own scene (the chest show), and brings them back.
    void SetMenuShown(bool shown);

    void Start() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    Ref<MainPart> _mainUi;
    Ref<TabScreen> _store;
    Ref<TabScreen> _armory;
    Ref<TabScreen> _barracks;
    Ref<TabScreen> _mainBaseController;
    Ref<TabScreen> _world;
    Ref<LoadingScreen> _loadingScreen;
    Ref<NavigationButton> _mainMenuButton;
    Ref<SceneObject> _menu;
    ListenerId _backListener = 0;
    int _backKeyHolders = 0;
};

}  // namespace rotfang
