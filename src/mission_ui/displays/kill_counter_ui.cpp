/*
 * Counts kills in a row and shows them until the time between kills runs out or the player is
 * hurt. Each registered enemy's death reaches OnEnemyDied, which raises the count, pops the text
 * and starts a new timeout. A cleared room pauses the timeout and dims the counter, and the next
 * room that isn't an angel room resumes both. Break ends the run from either cause: it resets the
 * count at once and then fades the counter out.
 */
#include "mission_ui/displays/kill_counter_ui.hpp"

#include "combat/health/damageable.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/player_lookup.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

namespace {

bool IsAngelRoom(const RoomInstance* room) {
    // A missing room counts as an ordinary one.
    return room != nullptr && std::ranges::find(room->Types(), RoomType::Angel) != room->Types().end();
}

}  // namespace

void KillCounterUi::Describe(Fields<KillCounterUi>& fields) {
    fields.Inherit<MonoSingleton<KillCounterUi>>();
    fields.Add("comboTimeFrame", &KillCounterUi::_comboTimeFrame);
    fields.Add("hotKillsDisplay", &KillCounterUi::_hotKillsDisplay);
    fields.Add("popScale", &KillCounterUi::_popScale);
    fields.Required("canvasGroup", &KillCounterUi::_canvasGroup);
    fields.Required("counterText", &KillCounterUi::_counterText);
    fields.Add("hotTop", &KillCounterUi::_hotTop);
    fields.Add("hotBottom", &KillCounterUi::_hotBottom);
    fields.Add("popDuration", &KillCounterUi::_popDuration);
    fields.Add("popEase", &KillCounterUi::_popEase);
}

void KillCounterUi::Start() {
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        enemies->EnemyRegistered.Add(this, &KillCounterUi::Follow);
    }
    if (IRoomProvider* provider = RoomProvider::Current()) {
        provider->RoomCleared().Add(this, &KillCounterUi::OnRoomCleared);
        provider->NewRoomFullyGenerated().Add(this, [this](RoomInstance& room) { OnNewRoom(&room); });
    }
    // Comes after the subscriptions; the counter waits hidden until a kill makes it active.
    GetSceneObject().SetActive(false);
}

void KillCounterUi::Follow(Enemy& enemy) {
    if (Damageable* health = enemy.GetDamageable()) {
        health->Died.Add(this, [this](Damageable&) { OnEnemyDied(); });
    }
}

void KillCounterUi::FollowPlayer(Damageable& player) {
    _followsPlayer = true;
    player.Damaged.Add(this, [this](Damageable&, float) { OnPlayerDamaged(); });
}

void KillCounterUi::OnEnemyDied() {
    // Drops the last kill's timeout, so every kill gets the full time frame, and also a fade-out
    // in progress, which would otherwise hide the counter under the new combo.
    StopAllRoutines();
    const bool isFirstKill = _currentCombo == 0;
    ++_currentCombo;
    _counterText->SetText(std::to_string(_currentCombo));
    ComboValueChanged.Raise(_currentCombo);
    // The threshold itself counts as hot: with a value of 5, the fifth kill switches the gradient
    // on.
    _isHot = _currentCombo >= _hotKillsDisplay;
    _counterText->SetGradient(_isHot ? std::optional(std::pair(_hotTop, _hotBottom)) : std::nullopt);
    GetSceneObject().SetActive(true);
    // The player is looked up at a kill, and again at later ones until found; the flag keeps the
    // damage handler from being added twice.
    if (!_followsPlayer) {
        if (Damageable* player = FindPlayerHealth(*GetSceneObject().GetScene())) {
            FollowPlayer(*player);
        }
    }
    StartRoutine(Pop(isFirstKill));
    // During a pause a kill still counts but starts no timeout; OnNewRoom starts one when it lifts
    // the pause.
    if (!_isPaused) {
        StartRoutine(BreakTimeout());
    }
}

void KillCounterUi::OnPlayerDamaged() {
    if (_currentCombo > 0) {
        // Has to come before Break, which starts the fade-out as a routine on this same object.
        StopAllRoutines();
        Break();
    }
}

void KillCounterUi::OnRoomCleared() {
    if (_currentCombo <= 0) {
        return;
    }
    // A timeout already waiting is not stopped; it finds this flag when it wakes and leaves the
    // combo alone.
    _isPaused = true;
    // The dimming runs on the host object, so that it ends even when the counter is hidden meanwhile.
    Ref<KillCounterUi> self(*this);
    // The weak-style check of self in each step covers a counter that is gone before the host's
    // tween ends.
    _dim = QvMonoHelper::HelperObject().StartRoutine(FastTween::Tween(1.0f, 0.5f, 0.5f, [self](float alpha) {
        if (self) {
            self->SetAlpha(alpha);
        }
    }));
}

void KillCounterUi::OnNewRoom(const RoomInstance* room) {
    // An angel room leaves the pause in place, so the combo carries over to the room after it.
    if (_currentCombo <= 0 || IsAngelRoom(room)) {
        return;
    }
    _isPaused = false;
    StopAllRoutines();
    // StopAllRoutines doesn't reach the dimming, which runs on the host; left running, it would
    // pull the alpha down while Resume raises it.
    QvMonoHelper::HelperObject().StopRoutine(_dim);
    StartRoutine(Resume());
    StartRoutine(BreakTimeout());
}

Routine KillCounterUi::Resume() {
    co_yield FastTween::Tween(0.5f, 1.0f, 0.5f, [this](float alpha) { SetAlpha(alpha); });
}

Routine KillCounterUi::Pop(bool isFirstKill) {
    if (isFirstKill) {
        // Started as a routine of its own so that the fade-in runs alongside the scale pop below.
        StartRoutine(FastTween::Tween(0.0f, 1.0f, _popDuration, [this](float alpha) { SetAlpha(alpha); }));
    } else {
        // A quick second kill may have cut the first one's fade-in short, so full alpha is set
        // directly.
        SetAlpha(1);
    }
    Transform& transform = GetTransform();
    co_yield FastTween::Tween(
        _popScale, 1.0f, _popDuration, [&transform](float scale) { transform.SetLocalScale(Vec3(scale)); }, _popEase);
}

Routine KillCounterUi::BreakTimeout() {
    co_yield Seconds{_comboTimeFrame};
    if (_isPaused) {
        co_return;
    }
    Break();
}

void KillCounterUi::Break() {
    // Reset before the fade, so a kill while the counter is still fading starts a new combo at 1.
    _currentCombo = 0;
    _isHot = false;
    ComboValueChanged.Raise(0);
    StartRoutine([](KillCounterUi& counter) -> Routine {
        co_yield FastTween::Tween(1.0f, 0.0f, counter._popDuration,
                                  [&counter](float alpha) { counter.SetAlpha(alpha); });
        counter.GetSceneObject().SetActive(false);
    }(*this));
}

void KillCounterUi::SetAlpha(float alpha) {
    _canvasGroup->SetAlpha(alpha);
}

}  // namespace rotfang
