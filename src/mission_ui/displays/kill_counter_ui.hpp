#pragma once

#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"
#include "toolkit/tweens/tween_eases.hpp"

namespace rotfang {

class CanvasGroup;
class Damageable;
class Enemy;
class Label;
class MissionController;
class RoomInstance;

/// The kill combo: counts kills that come within a few seconds of each other, breaks when the player is
/// hurt, and holds still (dimmed) between rooms.
///
///     KillCounterUi: {canvasGroup: ., counterText: Count, hotTop: "#FFE94A", hotBottom: "#FF5A1F"}
class KillCounterUi final : public MonoSingleton<KillCounterUi> {
public:
    static void Describe(Fields<KillCounterUi>& fields);

    void Start() override;

    /// Follows an enemy's death; the room's enemy registry hands each new enemy here.
    void Follow(Enemy& enemy);
    /// From the first time the counter shows, a hit on the player breaks the combo.
    void FollowPlayer(Damageable& player);
    void OnEnemyDied();
    void OnPlayerDamaged();
    void OnRoomCleared();
    void OnNewRoom(const RoomInstance* room);

    int Combo() const { return _currentCombo; }
    bool IsPaused() const { return _isPaused; }
    bool IsHot() const { return _isHot; }

    /// The combo's new value; 0 when it breaks.
    Event<int> ComboValueChanged;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Routine Pop(bool isFirstKill);
    Routine BreakTimeout();
    Routine Resume();
    void Break();
    void SetAlpha(float alpha);

    float _comboTimeFrame = 3;
    int _hotKillsDisplay = 3;
    float _popScale = 1.4f;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Label> _counterText;
    Color _hotTop{1, 0.914f, 0.29f, 1};
    Color _hotBottom{1, 0.353f, 0.122f, 1};
    float _popDuration = 0.25f;
    EaseType _popEase = EaseType::easeOutBounce;
    int _currentCombo = 0;
    bool _isPaused = false;
    bool _isHot = false;
    bool _followsPlayer = false;
    RoutineId _dim = 0;
};

}  // namespace rotfang
