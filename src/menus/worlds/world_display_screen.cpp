/*
 * Drives the worlds tab from the saved player state. Start launches a routine that shows a world,
 * waits until the menu is uncovered and then replays the pending results. Paging and the replay
 * both go through DisplayWorld(int), which brings the arrows, diorama, cleared mark and boss bar
 * in line with one level number. The replay consumes marks in the player state, such as the last
 * boss killed, so that they are not played again, while _isReplaying tells OnDisabled whether the
 * input blocker has to be released.
 */
#include "menus/worlds/world_display_screen.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "menus/daily/daily_missions.hpp"
#include "menus/flying_resources.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/navigation_bar.hpp"
#include "menus/popups/menu_popups.hpp"
#include "menus/settings_popup.hpp"
#include "menus/worlds/boss_progress_bar.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace rotfang {

namespace {

constexpr const char* LevelClearedTrigger = "LevelCleared";
constexpr const char* BaseColorProperty = "_BaseColor";

constexpr float DisabledArrowAlpha = 0.35f;

// The arrow is dimmed through its CanvasGroup; an arrow without one still changes its interactable
// state but keeps its look.
void SetArrowInteractable(Button& arrow, bool isInteractable) {
    arrow.SetInteractable(isInteractable);
    if (CanvasGroup* group = arrow.GetComponent<CanvasGroup>()) {
        group->SetAlpha(isInteractable ? 1 : DisabledArrowAlpha);
    }
}

// WaitUntil in EnterScene uses this as its condition. A missing manager or loading screen counts
// as nothing covering the menu, so the replay does not wait for either to exist.
bool IsMenuUncovered() {
    if (Scenes().IsLoaded(SceneIndices::Preloader)) {
        return false;
    }
    const MainUiManager* manager = MainUiManager::Instance();
    const LoadingScreen* cover = manager != nullptr ? manager->GetLoadingScreen() : nullptr;
    // The terms of a first visit stand over the whole menu until they are answered.
    return (cover == nullptr || !cover->GetSceneObject().ActiveInHierarchy()) && !TermsPopup::IsShowing();
}

void SetBlockerActive(bool isActive) {
    if (MainUiManager* manager = MainUiManager::Instance()) {
        manager->SetInvisibleBlockActive(isActive);
    }
}

}  // namespace

void WorldDisplayScreen::Describe(Fields<WorldDisplayScreen>& fields) {
    fields.Inherit<MonoSingleton<WorldDisplayScreen>>();
    fields.Add("levelImage", &WorldDisplayScreen::_levelImage);
    fields.Add("lockedWorldContainer", &WorldDisplayScreen::_lockedWorldContainer);
    fields.Required("levelClearedContainer", &WorldDisplayScreen::_levelClearedContainer);
    fields.Add("lockedWorldDisplayAmount", &WorldDisplayScreen::_lockedWorldDisplayAmount);
    fields.Required("worldNameText", &WorldDisplayScreen::_worldNameText);
    fields.Required("leftButton", &WorldDisplayScreen::_leftButton);
    fields.Required("rightButton", &WorldDisplayScreen::_rightButton);
    fields.Add("displayLevelClearedAnimationTime", &WorldDisplayScreen::_displayLevelClearedAnimationTime);
    fields.Add("animator", &WorldDisplayScreen::_animator);
    fields.Add("dioramas", &WorldDisplayScreen::_dioramas);
    fields.Method("ClickedLeft", &WorldDisplayScreen::ClickedLeft);
    fields.Method("ClickedRight", &WorldDisplayScreen::ClickedRight);
    fields.Method("Close", &WorldDisplayScreen::Close);
}

void WorldDisplayScreen::Start() {
    StartRoutine(EnterScene());
}

void WorldDisplayScreen::OnDisabled() {
    SetDioramaActive(false);
    // Leaving the tab mid-replay ends its routines; the blocker they held must not stay up.
    if (_isReplaying) {
        _isReplaying = false;
        SetBlockerActive(false);
    }
}

Routine WorldDisplayScreen::EnterScene() {
    co_yield NextFrame{};
    // The world is put up before the wait, so it already stands there when the covering screens go
    // away.
    DisplayWorld();
    // What the mission changed is replayed where the player can see it: not under the start-up screens or
    // the terms.
    co_yield WaitUntil{&IsMenuUncovered};
    co_yield TryAnimateProgress();
}

void WorldDisplayScreen::DisplayWorld() {
    int level = _displayedWorld;
    if (level == 0) {
        const PlayerState& state = PlayerStateController::GetState();
        // With a pass still to be replayed, the start is the world just cleared: CurrentWorld 4
        // with DidPassWorld set gives 3, and AnimatePassWorld moves on to 4 afterwards.
        level = state.CurrentWorld - (state.DidPassWorld ? 1 : 0);
    }
    DisplayWorld(level);
}

// Switching the screen and diorama holder on comes before the early return, so a call for the
// world already shown still reopens a closed tab without building its diorama again. Levels of
// zero or below change nothing else, which is where ClickedLeft ends up from world 1.
void WorldDisplayScreen::DisplayWorld(int level) {
    if (Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    GetSceneObject().SetActive(true);
    SetDioramaActive(true);
    if (level <= 0 || level == _displayedWorld) {
        return;
    }
    const int worlds = WorldController::GetWorldAmount();
    // CurrentWorld can run past the list once the last world is cleared: with 10 worlds, a level
    // of 11 shows world 10.
    level = std::min(level, worlds);
    PlayerState& state = PlayerStateController::GetState();
    if (MainPart* main = MainPart::Instance()) {
        main->UpdateAccordingToWorld(level);
    }
    // The daily missions are played in an open world: a world still ahead does not offer them.
    if (DailyMissionsButton* missions = DailyMissionsButton::Instance()) {
        missions->GetSceneObject().SetActive(state.CurrentWorld >= level);
    }
    _displayedWorld = level;
    const WorldMetadata* world = GameWorldsMetadata::Instance().GetMetadataByLevel(level);
    if (world == nullptr) {
        return;
    }
    // The cleared mark is for worlds behind the current one, but it stays hidden while a pass is
    // still waiting for its animation.
    _levelClearedContainer->SetActive(level < state.CurrentWorld && !state.DidPassWorld);
    _worldNameText->SetText(fmt::format("{}. {}", level, world->DisplayName()));
    SetArrowInteractable(*_leftButton, _displayedWorld > 1);
    SetArrowInteractable(*_rightButton, _displayedWorld < worlds);
    ShowDiorama(level);
    if (SceneObject* locked = _lockedWorldContainer.Get()) {
        locked->SetActive(false);
    }
    // ShowDiorama has to run first, since this tints the model it has just made. Each colour
    // channel is scaled and alpha is kept: at an amount of 0.2, a red of 0.5 becomes 0.1. Inactive
    // children are included, so parts switched on later match the rest.
    if (_displayedWorld < state.CurrentWorld && _diorama) {
        // An earlier, cleared world stands back in grey.
        for (MeshRenderer* renderer : _diorama->GetComponentsInChildren<MeshRenderer>(true)) {
            const Color color = renderer->MainColor();
            MaterialPropertyBlock block;
            block.SetColor(BaseColorProperty,
                           Color(color.r * _lockedWorldDisplayAmount, color.g * _lockedWorldDisplayAmount,
                                 color.b * _lockedWorldDisplayAmount, color.a));
            renderer->SetPropertyBlock(block);
        }
    }
    if (BossProgressBar* bar = BossProgressBar::Instance()) {
        bar->DisplayWorld(level);
    }
}

void WorldDisplayScreen::ShowDiorama(int level) {
    if (SceneObject* old = _diorama.Get()) {
        // Destruction takes effect later, so the old model is hidden now to keep it from standing
        // inside the new one.
        old->SetActive(false);
        Destroy(*old);
    }
    _diorama = {};
    _dioramaLevel = level;
    if (_dioramas.empty() || !_levelImage) {
        return;
    }
    // Levels count from 1 and the list from 0. With three dioramas, level 2 takes index 1, while
    // level 5 gives min(4, 2) and takes index 2, the last.
    const size_t index = std::min(static_cast<size_t>(level - 1), _dioramas.size() - 1);
    if (Template* diorama = _dioramas[index].Get()) {
        _diorama = diorama->Instantiate(ContentSystem::Current().Assets(), {.parent = _levelImage.Get()});
    }
}

void WorldDisplayScreen::SetDioramaActive(bool isActive) {
    if (SceneObject* holder = _levelImage.Get()) {
        holder->SetActive(isActive);
    }
}

void WorldDisplayScreen::ClickedLeft() {
    DisplayWorld(_displayedWorld - 1);
}

void WorldDisplayScreen::ClickedRight() {
    DisplayWorld(_displayedWorld + 1);
}

// _displayedWorld survives closing, so DisplayWorld() without a level brings back the same world.
void WorldDisplayScreen::Close() {
    GetSceneObject().SetActive(false);
}

void WorldDisplayScreen::SetButtonsActive(bool isActive) {
    _leftButton->GetSceneObject().SetActive(isActive);
    _rightButton->GetSceneObject().SetActive(isActive);
}

Routine WorldDisplayScreen::TryAnimateProgress() {
    // The arrows are away while results are replayed, so the player cannot page off the world
    // being animated. Each branch below brings them back, the passing one inside AnimatePassWorld.
    SetButtonsActive(false);
    PlayerState& state = PlayerStateController::GetState();
    if (state.LastKilledBoss > 0) {
        if (BossProgressBar* bar = BossProgressBar::Instance()) {
            bar->ShowBossKilled(state.LastKilledBoss);
        }
        // Cleared and saved straight away, so the same kill is not shown again on the next visit.
        state.LastKilledBoss = 0;
        PlayerStateController::Save(false);
    }
    if (state.DidPassWorld) {
        co_yield AnimatePassWorld();
    } else {
        SetButtonsActive(true);
        co_yield TryAnimatedMissionChestGain();
    }
}

Routine WorldDisplayScreen::AnimatePassWorld() {
    // The flag goes up together with the blocker; OnDisabled relies on it to take the blocker down
    // if this routine is cut short.
    _isReplaying = true;
    SetBlockerActive(true);
    co_yield Seconds{PassWorldDelay};

    if (Animator* animator = _animator.Get()) {
        // DisplayWorld keeps the animator disabled, so it is enabled just for this animation. With
        // the default time of 3 seconds and the delay before it, the next world appears after
        // about 3.5 seconds.
        animator->SetEnabled(true);
        animator->SetTrigger(LevelClearedTrigger);
    }
    co_yield Seconds{_displayLevelClearedAnimationTime};

    if (Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    PlayerState& state = PlayerStateController::GetState();
    // Dropped before the arrows return: while it is set, DisplayWorld hides the cleared mark on
    // earlier worlds.
    state.DidPassWorld = false;
    _isReplaying = false;
    SetBlockerActive(false);
    SetButtonsActive(true);

    // There is a next world to show unless the last one was just passed. With 10 worlds, a
    // CurrentWorld of 11 skips this and goes on to the final bonus.
    if (state.CurrentWorld <= WorldController::GetWorldAmount()) {
        DisplayWorld(state.CurrentWorld);
        co_yield TryAnimatedMissionChestGain();
        co_return;
    }
    if (state.DidGetLastWorldBonus) {
        co_return;
    }
    state.AddChest(RarityType::Legendary, 1);
    // Set before saving, so that the chest and the mark that prevents a second one are stored
    // together.
    state.DidGetLastWorldBonus = true;
    PlayerStateController::Save(false);
    if (FinishedContentPopup* popup = FinishedContentPopup::Instance()) {
        popup->Open();
    }
}

Routine WorldDisplayScreen::TryAnimatedMissionChestGain() {
    PlayerState& state = PlayerStateController::GetState();
    if (state.GainedMissionChests().empty()) {
        co_return;
    }
    // A copy, because the loop suspends between chests and the list in the player state could
    // change meanwhile.
    const std::vector<RarityType> chests = state.GainedMissionChests();
    for (RarityType rarity : chests) {
        FlyingResourcesUiEffect* flying = FlyingResourcesUiEffect::Instance();
        NavigationBar* bar = NavigationBar::Instance();
        MainPart* main = MainPart::Instance();
        // A missing target skips the flight but not the pause or the clearing below; the flight is
        // just for show.
        if (flying != nullptr && bar != nullptr && main != nullptr) {
            flying->Play(SpriteAccess::Instance().ChestSprite(rarity), main->PlayButtonPosition(),
                         bar->ChestAnimationTarget(), 1);
        }
        co_yield Seconds{ChestFlightInterval};
    }
    // Cleared after the last flight, so a replay stopped halfway leaves the list in place and
    // starts over next time.
    state.ClearMissionGainedChests();
    PlayerStateController::Save(false);
}

}  // namespace rotfang
