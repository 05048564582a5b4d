/*
 * Runs the main menu: it switches between tab screens, blocks presses during sequences, shows the
 * play button or the unlock text for a world, and starts the planned mission. Navigation closes
 * each tab before it opens the chosen one, and the back key goes through the main-menu button once
 * the open screens are closed. The blocker and the back key are both guarded by counts of holders,
 * so sequences may overlap as long as each take is matched by one release.
 */
#include "menus/main_ui_manager.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menus/chest/chest_open_animator.hpp"
#include "menus/items/level_up_animation.hpp"
#include "menus/loading_screen.hpp"
#include "menus/planning/play_planning_ui_controller.hpp"
#include "menus/planning/survivor_selection_popup.hpp"
#include "menus/popups/menu_popups.hpp"
#include "menus/settings_popup.hpp"
#include "menus/store/convert_controller.hpp"
#include "menus/top_bar.hpp"
#include "menus/worlds/boss_progress_bar.hpp"
#include "menus/worlds/world_display_screen.hpp"
#include "missions/mission_controller.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/args.h>
#include <stdexcept>

namespace rotfang {

void TabScreen::Describe(Fields<TabScreen>& fields) {
    // The panel is added and not required, so Open and Close both test it before use.
    fields.Add("panel", &TabScreen::_panel);
    fields.Add("popTime", &TabScreen::_popTime);
    fields.Method("Open", &TabScreen::Open);
    fields.Method("Close", &TabScreen::Close);
}

// Opening again while the panel still pops in stops the old tween first, or two tweens would write
// the same scale. The scale is set to 0.85 before the tween starts, so the panel is not seen at
// full size first. A pop time of 0 shows the screen with no animation.
void TabScreen::Open() {
    GetSceneObject().SetActive(true);
    if (_panel && _popTime > 0) {
        Transform& panel = _panel->GetTransform();
        panel.SetLocalScale(Vec3(0.85f));
        StopAllRoutines();
        // The lambda refers to the Transform itself and not to the local name, so it outlives this
        // call, but the panel must live as long as the tween. The easing overshoots, so the scale
        // passes 1 briefly before it settles there.
        StartRoutine(FastTween::Tween(
            0.85f, 1.0f, _popTime, [&panel](float scale) { panel.SetLocalScale(Vec3(scale)); }, EaseType::easeOutBack));
    }
}

// Puts the scale back to 1, so a pop cut short does not leave the panel small for an Open that has
// no pop time to correct it.
void TabScreen::Close() {
    if (_panel) {
        _panel->GetTransform().SetLocalScale(Vec3(1));
    }
    GetSceneObject().SetActive(false);
}

// Also false when the screen itself is switched on but a parent is hidden.
bool TabScreen::IsOpen() const {
    return GetSceneObject().ActiveInHierarchy();
}

void UiClickBlocker::Describe(Fields<UiClickBlocker>& fields) {
    fields.Inherit<MonoSingleton<UiClickBlocker>>();
}

// Hidden at first, unless a hold or a catch was already taken before this ran.
void UiClickBlocker::InternalInit() {
    GetSceneObject().SetActive(_holders > 0 || _disableOnNextClick);
}

void UiClickBlocker::Show() {
    GetSceneObject().SetActive(true);
}

bool UiClickBlocker::IsBlocking() const {
    return GetSceneObject().ActiveSelf();
}

// Two holds and one release leave a count of 1 and the blocker up; the second release hides it. A
// surplus release stops at 0, so it cannot cancel the next hold.
void UiClickBlocker::SetNoClicks(bool isEnabled) {
    // Several sequences may hold the blocker at once: it hides only when the last one lets go.
    _holders = isEnabled ? _holders + 1 : std::max(0, _holders - 1);
    _disableOnNextClick = false;
    GetSceneObject().SetActive(_holders > 0);
}

// One catch waits at a time: an older promise still pending is rejected with "Disposed" before the
// new one takes its place. No hold is counted, so the press hides the blocker again unless a
// sequence holds it.
Promise<> UiClickBlocker::CatchNextUiClick() {
    _disableOnNextClick = true;
    if (_promise && _promise->IsPending()) {
        _promise->Reject("Disposed");
    }
    Promise<> promise;
    _promise = promise;
    Show();
    return promise;
}

void UiClickBlocker::OnPointerDown(const PointerEvent& /*event*/) {
    if (!_disableOnNextClick) {
        return;
    }
    _disableOnNextClick = false;
    if (_promise) {
        Promise<> promise = *_promise;
        // The field is emptied before the promise resolves, so whatever the resolving sets off no
        // longer finds the old catch there.
        _promise.reset();
        if (promise.IsPending()) {
            promise.Resolve();
        }
    }
    GetSceneObject().SetActive(_holders > 0);
}

void MainPart::Describe(Fields<MainPart>& fields) {
    fields.Inherit<MonoSingleton<MainPart>>();
    fields.Required("playButton", &MainPart::_playButton);
    fields.Required("buttonsContainer", &MainPart::_buttonsContainer);
    fields.Required("clearWorldText", &MainPart::_clearWorldText);
    fields.Add("clearWorldFormat", &MainPart::_clearWorldFormat);
}

void MainPart::InternalInit() {
    _playListener = _playButton->Clicked.Add(this, &MainPart::OnClickedPlay);
}

Vec3 MainPart::PlayButtonPosition() const {
    return InterfacePosition(_playButton->GetSceneObject());
}

// With CurrentWorld at 3, worlds up to 3 show the buttons, and world 4 shows "Clear world 3 to
// unlock" under the default format. A world past the last one shows neither. The text is hidden
// first, so the early return needs no cleanup of its own.
void MainPart::UpdateAccordingToWorld(int world) {
    _clearWorldText->GetSceneObject().SetActive(false);
    if (PlayerStateController::GetState().CurrentWorld >= world) {
        _buttonsContainer->SetActive(true);
        return;
    }
    _buttonsContainer->SetActive(false);
    if (world <= WorldController::GetWorldAmount()) {
        _clearWorldText->GetSceneObject().SetActive(true);
        // The format comes from a field and is known only at run time, hence the dynamic argument
        // list. A malformed format makes fmt throw here.
        fmt::dynamic_format_arg_store<fmt::format_context> arguments;
        arguments.push_back(world - 1);
        _clearWorldText->SetText(fmt::vformat(_clearWorldFormat, arguments));
    }
}

void MainPart::OnClickedPlay() {
    if (PlayPlanningUiController* planning = PlayPlanningUiController::Instance()) {
        planning->OpenPlayPlanning();
    }
}

void MainUiManager::Describe(Fields<MainUiManager>& fields) {
    fields.Inherit<MonoSingleton<MainUiManager>>();
    fields.Required("mainUi", &MainUiManager::_mainUi);
    fields.Required("store", &MainUiManager::_store);
    fields.Required("armory", &MainUiManager::_armory);
    fields.Required("barracks", &MainUiManager::_barracks);
    fields.Required("mainBaseController", &MainUiManager::_mainBaseController);
    fields.Required("world", &MainUiManager::_world);
    fields.Required("loadingScreen", &MainUiManager::_loadingScreen);
    fields.Required("mainMenuButton", &MainUiManager::_mainMenuButton);
    fields.Add("menu", &MainUiManager::_menu);
    fields.Method("OpenSettings", &MainUiManager::OpenSettings);
}

void MainUiManager::InternalInit() {
    _backListener =
        QvMonoHelper::HelperObject().AndroidBackButtonClicked.Add(this, &MainUiManager::OnAndroidBackButtonClicked);
    _mainUi->GetSceneObject().SetActive(true);
}

// At shutdown the application may be gone before this object, and then there is no helper to
// remove the listener from. An id of 0 means that none was added.
void MainUiManager::InternalOnDestroy() {
    if (_backListener != 0 && Application::Exists()) {
        QvMonoHelper::HelperObject().AndroidBackButtonClicked.Remove(_backListener);
    }
    _backListener = 0;
}

void MainUiManager::Start() {
    if (CorruptedSaveBonusPopup* popup = CorruptedSaveBonusPopup::Instance()) {
        popup->CheckForCorruptionAndDisplay();
    }
    // Undoes any pause or slowdown still in force when the menu starts.
    GameTime().SetTimeScale(1);
}

void MainUiManager::SetInvisibleBlockActive(bool isActive) {
    if (UiClickBlocker* blocker = UiClickBlocker::Instance()) {
        blocker->SetNoClicks(isActive);
    }
}

// Closing everything first means no caller has to know which tab was open. A type without a case
// throws only after that, with the tabs already closed.
void MainUiManager::HandleNavigationClick(NavigationButtonType type) {
    _store->Close();
    _barracks->Close();
    _armory->Close();
    _mainBaseController->Close();
    if (WorldDisplayScreen* world = WorldDisplayScreen::Instance()) {
        world->Close();
    } else {
        _world->Close();
    }
    switch (type) {
        case NavigationButtonType::Shop:
            _store->Open();
            return;
        case NavigationButtonType::Armory:
            _armory->Open();
            return;
        case NavigationButtonType::Main:
            // The screen is opened before its world is displayed, and it opens even if there is no
            // WorldDisplayScreen instance.
            _world->Open();
            if (WorldDisplayScreen* world = WorldDisplayScreen::Instance()) {
                world->DisplayWorld();
            }
            return;
        case NavigationButtonType::Barracks:
            _barracks->Open();
            return;
        case NavigationButtonType::TownHall:
            _mainBaseController->Open();
            return;
    }
    throw std::out_of_range(fmt::format("Unknown navigation type {}", static_cast<int>(type)));
}

void MainUiManager::OpenSettings() {
    if (SettingsPopup* settings = SettingsPopup::Instance()) {
        settings->Open();
    }
}

void MainUiManager::SetBackKeyHeld(bool isHeld) {
    _backKeyHolders = isHeld ? _backKeyHolders + 1 : std::max(0, _backKeyHolders - 1);
}

void MainUiManager::SetMenuShown(bool shown) {
    if (SceneObject* menu = _menu.Get()) {
        menu->SetActive(shown);
    }
}

// The blocker counts as soon as it is visible, so a catch waiting for the next press also turns
// the back key off, not just a counted hold.
bool MainUiManager::IsBackKeyIgnored() const {
    // While a sequence holds the blocker, or a show fills the screen, the menu must not change under it.
    if (const UiClickBlocker* blocker = UiClickBlocker::Instance(); blocker != nullptr && blocker->IsBlocking()) {
        return true;
    }
    if (const LevelUpAnimation* show = LevelUpAnimation::UnsafeInstance(); show != nullptr && show->IsShowing()) {
        return true;
    }
    return _backKeyHolders > 0 || ChestOpenAnimator::IsShowing() || Scenes().IsLoaded(SceneIndices::OpenChest);
}

void MainUiManager::OnAndroidBackButtonClicked() {
    if (IsBackKeyIgnored()) {
        return;
    }
    _armory->Close();
    _mainBaseController->Close();
    _barracks->Close();
    if (SurvivorSelectionPopup* survivors = SurvivorSelectionPopup::Instance()) {
        survivors->Close();
    }
    if (SettingsPopup* settings = SettingsPopup::Instance()) {
        settings->Close();
    }
    _store->Close();
    if (ConvertController* convert = ConvertController::Instance()) {
        convert->Close();
    }
    // The empty event stands in for a tap, so the return to the main tab takes the button's own
    // path.
    _mainMenuButton->OnPointerClick(PointerEvent{});
}

Routine MainUiManager::AnimatePlaySequence() {
    // Taken before the first yield, so that a second press on play cannot get in while the energy
    // cost animates.
    SetInvisibleBlockActive(true);
    if (TopBarUi* topBar = TopBarUi::Instance()) {
        co_yield topBar->AnimateEnergyCostReduction();
    }
    if (LoadingScreen* cover = _loadingScreen.Get()) {
        // The fade is not waited for: the mission starts while the cover is still coming in. It
        // ignores the time scale, so a slowed or paused game does not hold it up.
        cover->Fade(true, true, true);
    }

    // Ids are kept in order of first selection and repeats are dropped: A, B, A becomes A, B.
    // Without a planning controller the list stays empty.
    std::vector<Guid> survivors;
    if (const PlayPlanningUiController* planning = PlayPlanningUiController::Instance()) {
        for (const SurvivorMetadata* survivor : planning->GetSelectedSurvivors()) {
            if (std::ranges::find(survivors, survivor->Id()) == survivors.end()) {
                survivors.push_back(survivor->Id());
            }
        }
    }
    const WorldDisplayScreen* world = WorldDisplayScreen::Instance();
    const BossProgressBar* bosses = BossProgressBar::Instance();
    // World 0 and boss 0 are the fallbacks when their displays do not exist.
    MissionController::StartNewMission(world != nullptr ? world->DisplayedWorld() : 0,
                                       bosses != nullptr ? bosses->SelectedBoss() : 0, std::move(survivors));
}

}  // namespace rotfang
