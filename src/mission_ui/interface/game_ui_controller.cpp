/*
 * Connects the mission's screens with the systems that open them. InternalInit ties the buttons,
 * the back key and the application's pause to the pause and mission-over screens; Start gives the
 * XP and death controllers callbacks that open the ability picker and the revival offer, and
 * listens for the end of the mission. That end passes through OnMissionEnded, which closes the
 * pause screen and, unless the mission was aborted, starts a delayed routine that gathers the
 * outcome and shows it. The start text has its own pair of listeners, which remove it when the
 * player moves on.
 */
#include "mission_ui/interface/game_ui_controller.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/label.hpp"
#include "menus/loading_screen.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/interface/player_target_display.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/mission_xp_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/interface/canvas_follow_world_object.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

/// The start text lies this far over the floor of the first room, in world units.
constexpr float StartTextLift = 0.1f;
/// Game seconds before the start text fades in, and the seconds the fade takes.
constexpr float StartTextDelay = 1.5f;
constexpr float StartTextFadeTime = 1;

}  // namespace

void GameUiController::Describe(Fields<GameUiController>& fields) {
    fields.Inherit<MonoSingleton<GameUiController>>();
    fields.Required("abilityPicker", &GameUiController::_abilityPicker);
    fields.Required("weaponPicker", &GameUiController::_weaponPicker);
    fields.Required("missionOverScreen", &GameUiController::_missionOverScreen);
    fields.Add("joystick", &GameUiController::_joystick);
    fields.Add("loadingScreen", &GameUiController::_loadingScreen);
    fields.Required("revivalScreen", &GameUiController::_revivalScreen);
    fields.Add("gemDisplayObject", &GameUiController::_gemDisplayObject);
    fields.Add("gemDisplayText", &GameUiController::_gemDisplayText);
    fields.Add("bossHealthDisplay", &GameUiController::_bossHealthDisplay);
    fields.Add("delayBeforeShowingMissionOverScreen", &GameUiController::_delayBeforeShowingMissionOverScreen);
    fields.Required("pauseScreen", &GameUiController::_pauseScreen);
    fields.Add("pauseButton", &GameUiController::_pauseButton);
    fields.Add("healthBarCanvas", &GameUiController::_healthBarCanvas);
    fields.Add("headUpDisplays", &GameUiController::_headUpDisplays);
    fields.Add("startText", &GameUiController::_startText);
}

void GameUiController::InternalInit() {
    MissionScreens::SetCurrent(this);
    if (Button* pause = _pauseButton.Get()) {
        pause->Clicked.Add(this, [this] {
            if (PauseScreen* screen = _pauseScreen.Get()) {
                screen->Open();
            }
        });
    }
    if (PauseScreen* screen = _pauseScreen.Get()) {
        screen->HomeRequested.Add(this, [this] {
            // Once the mission has ended, a request for home raises no abort, since there is no
            // running mission left to abort.
            if (!_missionEnded) {
                AbortRequested.Raise();
            }
        });
    }
    if (GameOverScreen* over = _missionOverScreen.Get()) {
        over->Claimed.Add(this, [this] {
            BackToBaseRequested.Raise();
            LoadingScreen* cover = _loadingScreen.Get();
            // Without a loading screen an already resolved promise takes its place, so both cases
            // load the main scene through the same continuation. With one, the load waits until
            // the fade is done.
            Promise<> covered = cover != nullptr ? cover->Fade(true, true, true) : Promise<>::Resolved();
            covered.Then(this, [] { Scenes().LoadScene(SceneIndices::Main); });
        });
    }
    QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
    // The host object persists beyond this controller, so both listener ids are kept and
    // InternalOnDestroy removes them by hand.
    _pauseListener = host.ApplicationPause.Add(this, [this](bool paused) { ApplicationPaused(paused); });
    _backListener = host.AndroidBackButtonClicked.Add(this, [this] { BackKey(); });
}

void GameUiController::Start() {
    // The callbacks handed to the XP and death controllers may be called after this object is
    // destroyed. They go through this reference and test it rather than capturing a bare pointer.
    Ref<GameUiController> self = *this;
    if (MissionXpController* xp = MissionXpController::UnsafeInstance()) {
        xp->SetAbilityPickerScreen(
            [self](const std::vector<IPickable*>& abilities, const std::string& title, bool isStarRoom) {
                GameUiController* root = self.Get();
                std::optional<Promise<>> opening =
                    root != nullptr ? root->ShowAbilityPickerScreen(abilities, title) : std::nullopt;
                // Without an interface or a picker no choice can be made, so the caller gets a
                // resolved promise and is not left waiting.
                if (!opening) {
                    return Promise<>::Resolved();
                }
                if (isStarRoom) {
                    // Both pointers are valid here: opening holds a value only when the root and
                    // its picker were found. The call comes after Display has opened the picker.
                    root->_abilityPicker->DisplayStarRoom();
                }
                return *opening;
            });
    }
    if (PlayerDeathController* death = PlayerDeathController::UnsafeInstance()) {
        death->SetRevivalOffer([self](int price) {
            GameUiController* root = self.Get();
            // With the interface gone the offer resolves to false at once, as no one can accept
            // it.
            return root != nullptr ? root->ShowRevival(price) : Promise<bool>::Resolved(false);
        });
    }
    if (MissionController* mission = MissionController::UnsafeInstance()) {
        mission->MissionEnded.Add(this, [this](bool didWin, bool didAbort) {
            OnMissionEnded(didWin, didAbort, &GameUiController::CollectOutcome);
        });
        // This completes the path of the home button: the pause screen raises HomeRequested, that
        // raises AbortRequested, and the mission aborts.
        AbortRequested.Add(mission, [mission] { mission->AbortMission(); });
    }
}

// Gathers the outcome from whichever controllers exist; a missing one leaves its part at the
// defaults. The result of the mission is not known here, so MissionOverRoutine adds didWin
// afterwards.
MissionOutcome GameUiController::CollectOutcome() {
    MissionOutcome outcome;
    if (const MissionController* mission = MissionController::UnsafeInstance()) {
        const MissionMapProvider& map = mission->Map();
        outcome.totalProgress = map.MissionCompletionRatio();
        outcome.roomCount = map.RoomCount();
        // The map's list ends with the boss room already: counted twice, a challenge star would stand on it.
        outcome.markedRooms.assign(map.ChallengeRoomIndexes().begin(), map.ChallengeRoomIndexes().end());
        // The boss room has the index RoomCount() - 1. With 10 rooms, marks at 3 and 6 become 3,
        // 6, 9, while a list already ending in 9 stays as it is. Only the last entry is compared,
        // so this relies on the boss room being last in the list.
        if (outcome.markedRooms.empty() || outcome.markedRooms.back() != map.RoomCount() - 1) {
            outcome.markedRooms.push_back(map.RoomCount() - 1);
        }
        if (const WorldMetadata* world = WorldController::GetWorldMetadata(mission->WorldNumber())) {
            if (const BossMetadata* boss = world->GetBoss(mission->BossNumber())) {
                outcome.bossName = boss->Name();
                outcome.bossSprite = boss->Icon();
            }
        }
    }
    if (const LootGenerationController* loot = LootGenerationController::UnsafeInstance()) {
        for (const LootData* item : loot->GetLootEnumerable()) {
            outcome.loot.push_back(*item);
        }
    }
    return outcome;
}

void GameUiController::InternalOnDestroy() {
    // Another controller may have registered itself since; clearing the entry without this test
    // would remove that one.
    if (MissionScreens::Current() == this) {
        MissionScreens::SetCurrent(nullptr);
    }
    // The host is asked for only while the application exists, as this can also run during
    // shutdown.
    if (Application::Exists()) {
        QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
        host.ApplicationPause.Remove(_pauseListener);
        host.AndroidBackButtonClicked.Remove(_backListener);
    }
}

void GameUiController::DisplayStartText(RoomInstance& room) {
    CanvasGroup* text = _startText.Get();
    if (text == nullptr) {
        return;
    }
    // The follower sits on the text's parent, so that its own showing and hiding leaves the fade alone.
    SceneObject* holder = text->GetSceneObject().Parent();
    // Made transparent before it is activated, so that the text does not show during the delay
    // before its fade.
    text->SetAlpha(0);
    text->GetSceneObject().SetActive(true);
    if (holder != nullptr) {
        holder->SetActive(true);
        if (auto* follower = holder->GetComponent<CanvasFollowWorldObject>()) {
            // The centre is turned into an offset from the room's own position. Bounds centred on
            // (12, 0, 5) in a room at (10, 0, 5) give (2, 0.1, 0), the 0.1 being the lift.
            const Vec3 centre = room.GetBounds().center - room.GetTransform().Position() + Vec3(0, StartTextLift, 0);
            follower->Follow(room.GetTransform(), Vec3(0), centre);
        }
    }
    StartRoutine(FadeInStartText(*text));

    MissionController* mission = MissionController::UnsafeInstance();
    if (mission == nullptr) {
        return;
    }
    // Listeners of an earlier call go first; their ids are overwritten below and could not be
    // removed afterwards.
    mission->PlayerEnteredDoor().Remove(_startTextListener);
    mission->NewRoomGenerated().Remove(_startTextRoomListener);
    // The text lies in its room and goes with it. The door is taken before the next room is built; a
    // room skipped without its door is only seen to go when the next one is built.
    _startTextListener = mission->PlayerEnteredDoor().Add(this, [this] { RemoveStartText(); });
    _startTextRoomListener = mission->NewRoomGenerated().Add(this, [this](RoomInstance&) { RemoveStartText(); });
}

// Runs on whichever of the two events comes first and removes both listeners, so the other event
// does not call it again. Destroying the parent takes the text and its follower along.
void GameUiController::RemoveStartText() {
    if (CanvasGroup* shown = _startText.Get()) {
        SceneObject* holder = shown->GetSceneObject().Parent();
        Destroy(holder != nullptr ? *holder : shown->GetSceneObject());
    }
    if (MissionController* mission = MissionController::UnsafeInstance()) {
        mission->PlayerEnteredDoor().Remove(_startTextListener);
        mission->NewRoomGenerated().Remove(_startTextRoomListener);
    }
    _startTextListener = 0;
    _startTextRoomListener = 0;
}

// The text can be destroyed during the delay or the fade, when the player leaves the room early,
// so each step of the fade looks it up again through the reference.
Routine GameUiController::FadeInStartText(Ref<CanvasGroup> text) {
    co_yield Seconds{StartTextDelay};
    co_yield FastTween::Tween(0.0f, 1.0f, StartTextFadeTime, [text](float alpha) {
        if (CanvasGroup* group = text.Get()) {
            group->SetAlpha(alpha);
        }
    });
}

// An empty result means that there is no picker, which a caller must tell apart from a promise
// that is still waiting for the choice.
std::optional<Promise<>> GameUiController::ShowAbilityPickerScreen(std::vector<IPickable*> options, std::string title) {
    AbilityPickerScreen* picker = _abilityPicker.Get();
    if (picker == nullptr) {
        return std::nullopt;
    }
    return picker->Display(std::move(options), std::move(title));
}

void GameUiController::DisplayGoldenRoll() {
    if (WeaponPickerScreen* picker = _weaponPicker.Get()) {
        picker->DisplayGoldenRoll();
    }
}

void GameUiController::SetJoystickEnabled(bool enabled) {
    if (PlayerJoystick* holder = PlayerJoystick::Instance()) {
        if (Joystick* stick = holder->GetJoystick()) {
            stick->SetEnabled(enabled);
        }
    }
}

void GameUiController::SetGemDisplayVisibility(bool isVisible, bool isRerollVisible) {
    if (SceneObject* gems = _gemDisplayObject.Get()) {
        gems->SetActive(isVisible);
    }
    // The count is read at the moment of showing; a later change in gems needs another call to
    // appear here.
    if (isVisible) {
        if (Label* text = _gemDisplayText.Get()) {
            text->SetText(FormatNumber(PlayerStateController::GetState().Gems()));
        }
    }
    // The flag works one way: false closes the reroll button, but true does not open it.
    if (!isRerollVisible) {
        if (RerollButton* reroll = RerollButton::Instance()) {
            reroll->Close();
        }
    }
}

bool GameUiController::IsGemDisplayShown() const {
    const SceneObject* gems = _gemDisplayObject.Get();
    return gems != nullptr && gems->ActiveSelf();
}

void GameUiController::SetUiVisibility(bool isVisible) {
    if (SceneObject* stick = _joystick.Get()) {
        stick->SetActive(isVisible);
    }
    if (Button* pause = _pauseButton.Get()) {
        pause->GetSceneObject().SetActive(isVisible);
    }
    if (SceneObject* bars = _healthBarCanvas.Get()) {
        bars->SetActive(isVisible);
    }
    if (Canvas* displays = _headUpDisplays.Get()) {
        // Only the canvas is switched here, so its scene object keeps its own active state.
        displays->SetEnabled(isVisible);
    }
    if (BossHealthDisplay* boss = _bossHealthDisplay.Get()) {
        // The boss bar returns only while it is bound; otherwise showing the interface again would
        // bring up a bar with no boss behind it.
        boss->GetSceneObject().SetActive(isVisible && boss->IsBound());
    }
    if (PlayerTargetDisplay* marker = PlayerTargetDisplay::UnsafeInstance()) {
        marker->GetSceneObject().SetActive(isVisible);
    }
}

void GameUiController::OnMissionEnded(bool didWin, bool didAbort, std::function<MissionOutcome()> outcome) {
    // Only the first end counts, so the end sequence is started at most once.
    if (_missionEnded) {
        return;
    }
    _missionEnded = true;
    if (PauseScreen* pause = _pauseScreen.Get()) {
        pause->Close();
    }
    // An aborted mission closes the pause screen like any other end, but shows no mission-over
    // screen.
    if (didAbort) {
        return;
    }
    StartRoutine(MissionOverRoutine(*this, _delayBeforeShowingMissionOverScreen, std::move(outcome), didWin));
}

// Static and working through a reference, because the controller can be destroyed during the
// delay; root is read only after the wait. The outcome arrives as a function and is called after
// that wait too, so progress and loot recorded in the meantime are included.
Routine GameUiController::MissionOverRoutine(Ref<GameUiController> root, float delay,
                                             std::function<MissionOutcome()> outcome, bool didWin) {
    co_yield Seconds{delay};
    GameUiController* self = root.Get();
    if (self == nullptr || self->_missionOverScreen.Get() == nullptr) {
        co_return;
    }
    MissionOutcome shown = outcome ? outcome() : MissionOutcome{};
    shown.didWin = didWin;
    // The mission's interface is hidden first, so that its bars and buttons do not stay up with
    // the end sequence.
    self->SetUiVisibility(false);
    self->_missionOverScreen->DisplayEndSequence(std::move(shown));
}

Promise<bool> GameUiController::ShowRevival(int price) {
    return _revivalScreen->Show(price);
}

bool GameUiController::IsReviveOfferOpen() const {
    const RevivalScreen* revival = _revivalScreen.Get();
    return revival != nullptr && revival->IsOpen();
}

// The back key toggles the pause screen, closing it when it is open and opening it otherwise.
void GameUiController::BackKey() {
    PauseScreen* pause = _pauseScreen.Get();
    if (pause == nullptr) {
        return;
    }
    if (pause->IsOpen()) {
        pause->Close();
    } else {
        pause->Open();
    }
}

void GameUiController::ApplicationPaused(bool paused) {
    // Only leaving the application acts. On return the pause screen stays open, so play does not
    // resume until the player closes it.
    if (paused) {
        if (PauseScreen* pause = _pauseScreen.Get()) {
            pause->Open();
        }
    }
}

}  // namespace rotfang
