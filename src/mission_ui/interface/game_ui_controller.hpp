#pragma once

#include "combat/abilities/mission_screens.hpp"
#include "engine/core/event.hpp"
#include "mission_ui/screens/game_over_screen.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "mission_ui/screens/revival_screen.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <functional>

namespace rotfang {

class AbilityPickerScreen;
class BossHealthDisplay;
class Button;
class Canvas;
class CanvasGroup;
class GameOverScreen;
class Label;
class LoadingScreen;
class PauseScreen;
class RevivalScreen;
class RoomInstance;
class WeaponPickerScreen;

/// The root of the mission's interface: it holds the pickers, the pause, revive and mission-over
/// screens, the joystick and the gem counter, and is the screens abilities open pickers through. The
/// pause screen opens from the pause button, when the window loses focus and with the back key, which
/// also closes it.
class GameUiController final : public MonoSingleton<GameUiController>, public MissionScreens {
public:
    static void Describe(Fields<GameUiController>& fields);

    /// Hands the pickers, the revive offer and the mission-over screen to the mission's controllers.
    void Start() override;

    std::optional<Promise<>> ShowAbilityPickerScreen(std::vector<IPickable*> options, std::string title) override;
    void DisplayGoldenRoll() override;

    void SetJoystickEnabled(bool enabled);
    /// Shows the gem counter with the player's gems; the reroll button closes unless `isRerollVisible`.
    void SetGemDisplayVisibility(bool isVisible, bool isRerollVisible);
    /// Shows or hides the fighting interface: joystick, pause button, the health bars and, once bound to a
    /// boss, the boss bar.
    void SetUiVisibility(bool isVisible);
    /// Lays the mission's start text on the floor of its first room; it fades in after a moment and goes
    /// with that room: at its door, or when another room is built in its place.
    void DisplayStartText(RoomInstance& room);

    /// The mission controller reports the end here. Unless aborted, the mission-over screen shows the
    /// outcome after a delay of game time; from now on the pause screen stays shut.
    void OnMissionEnded(bool didWin, bool didAbort, std::function<MissionOutcome()> outcome);
    bool HasMissionEnded() const { return _missionEnded; }

    /// The death controller's offer; the pause screen stays shut while it is up.
    Promise<bool> ShowRevival(int price);
    bool IsReviveOfferOpen() const;

    /// Toggles the pause screen, as the back key does.
    void BackKey();
    /// The window went to the background (true) or came back.
    void ApplicationPaused(bool paused);

    AbilityPickerScreen* AbilityPicker() const { return _abilityPicker.Get(); }
    WeaponPickerScreen* WeaponPicker() const { return _weaponPicker.Get(); }
    GameOverScreen* MissionOverScreen() const { return _missionOverScreen.Get(); }
    RevivalScreen* Revival() const { return _revivalScreen.Get(); }
    PauseScreen* Pause() const { return _pauseScreen.Get(); }
    LoadingScreen* GetLoadingScreen() const { return _loadingScreen.Get(); }
    BossHealthDisplay* GetBossHealthDisplay() const { return _bossHealthDisplay.Get(); }
    bool IsGemDisplayShown() const;

    /// Home on the pause screen: the mission controller abandons the mission.
    Event<> AbortRequested;
    /// The claim of the mission-over screen: the main menu loads.
    Event<> BackToBaseRequested;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    /// What the mission-over screen shows of the mission that just ended.
    static MissionOutcome CollectOutcome();
    static Routine FadeInStartText(Ref<CanvasGroup> text);
    void RemoveStartText();
    static Routine MissionOverRoutine(Ref<GameUiController> root, float delay, std::function<MissionOutcome()> outcome,
                                      bool didWin);

    Ref<AbilityPickerScreen> _abilityPicker;
    Ref<WeaponPickerScreen> _weaponPicker;
    Ref<GameOverScreen> _missionOverScreen;
    Ref<SceneObject> _joystick;
    Ref<LoadingScreen> _loadingScreen;
    Ref<RevivalScreen> _revivalScreen;
    Ref<SceneObject> _gemDisplayObject;
    Ref<Label> _gemDisplayText;
    Ref<BossHealthDisplay> _bossHealthDisplay;
    float _delayBeforeShowingMissionOverScreen = 1.5f;
    Ref<PauseScreen> _pauseScreen;
    Ref<Button> _pauseButton;
    Ref<SceneObject> _healthBarCanvas;
    /// The displays along the top (road, coins, combo): left undrawn while the fight is, their own fades
    /// running on underneath.
    Ref<Canvas> _headUpDisplays;
    Ref<CanvasGroup> _startText;
    ListenerId _startTextListener = 0;
    ListenerId _startTextRoomListener = 0;
    bool _missionEnded = false;
    ListenerId _pauseListener = 0;
    ListenerId _backListener = 0;
};

}  // namespace rotfang
