#include "mission_ui/displays/mission_progress_bar.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "missions/map/mission_map_provider.hpp"
#include "missions/mission_controller.hpp"
#include "toolkit/interface/nine_sliced_fill.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// The share of the road behind the player once in the room at `index`: the boss room fills it.
float FillFor(const MissionMapProvider& map) {
    const int count = std::max(map.RoomCount(), 1);
    return static_cast<float>(std::clamp(map.CurrentRoomIndex + 1, 0, count)) / static_cast<float>(count);
}

}  // namespace

void NewMissionProgressBar::Describe(Fields<NewMissionProgressBar>& fields) {
    fields.Inherit<MonoSingleton<NewMissionProgressBar>>();
    fields.Required("progressFill", &NewMissionProgressBar::_progressFill);
    fields.Required("canvasGroup", &NewMissionProgressBar::_canvasGroup);
    fields.Add("bossIcons", &NewMissionProgressBar::_bossIcons);
    fields.Add("fadeTime", &NewMissionProgressBar::_fadeTime);
    fields.Add("fadeOutDelay", &NewMissionProgressBar::_fadeOutDelay);
    fields.Add("animationDelay", &NewMissionProgressBar::_animationDelay);
    fields.Add("animationTime", &NewMissionProgressBar::_animationTime);
}

void NewMissionProgressBar::Start() {
    _canvasGroup->SetAlpha(0);
    MissionController* mission = MissionController::Instance();
    if (mission == nullptr) {
        return;
    }
    OnMissionStarted(mission->Map());
    mission->NewRoomFullyGenerated().Add(this,
                                         [this, mission](RoomInstance&) { OnNewRoomFullyGenerated(mission->Map()); });
    mission->RoomCleared().Add(this, &NewMissionProgressBar::OnRoomCleared);
}

void NewMissionProgressBar::OnMissionStarted(const MissionMapProvider& map) {
    _targetFill = 0;
    _progressFill->SetFillAmount(0);
    for (const Ref<RectTransform>& icon : _bossIcons) {
        if (icon) {
            icon->GetSceneObject().SetActive(false);
        }
    }
    const std::span<const int> indexes = map.ChallengeRoomIndexes();
    const float last = static_cast<float>(std::max(map.RoomCount() - 1, 1));
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        const std::size_t marker = k + 1 == indexes.size() ? 2 : k;
        if (marker >= _bossIcons.size() || !_bossIcons[marker]) {
            continue;
        }
        // Placed by its anchors along the bar rather than by the bar's width: the mission starts before the
        // interface has been laid out, when that width still reads 0 and every marker would pile up at the
        // start of the road.
        RectTransform& icon = *_bossIcons[marker];
        const float along = std::clamp(static_cast<float>(indexes[k]) / last, 0.0f, 1.0f);
        icon.SetAnchors({along, icon.AnchorMin().y}, {along, icon.AnchorMax().y});
        icon.SetAnchoredPosition({0, 0});
        icon.GetSceneObject().SetActive(true);
    }
}

void NewMissionProgressBar::OnNewRoomFullyGenerated(const MissionMapProvider& map) {
    _isRoomClear = false;
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    // The target comes from the map, not from a count of our own, so that an advance cut short by an
    // early clear is never lost: the next room, or the clear itself, catches up with it.
    _targetFill = FillFor(map);
    StartRoutine(Advance(_targetFill));
}

void NewMissionProgressBar::OnRoomCleared() {
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    _isRoomClear = true;
    const float from = _progressFill->FillAmount();
    const float to = _targetFill;
    StartRoutine(
        FastTween::Tween(from, to, _animationTime, [this](float fill) { _progressFill->SetFillAmount(fill); }));
    StartRoutine(FadeTo(_canvasGroup->Alpha(), 1));
}

Routine NewMissionProgressBar::Fade(bool isFadeIn) {
    return FadeTo(isFadeIn ? 0.0f : 1.0f, isFadeIn ? 1.0f : 0.0f);
}

float NewMissionProgressBar::Fill() const {
    return _progressFill->FillAmount();
}

bool NewMissionProgressBar::IsShown() const {
    return GetSceneObject().ActiveSelf() && _canvasGroup->Alpha() > 0;
}

Routine NewMissionProgressBar::Advance(float target) {
    co_yield Seconds{_animationDelay};
    const float from = _progressFill->FillAmount();
    co_yield FastTween::Tween(from, target, _animationTime, [this](float fill) { _progressFill->SetFillAmount(fill); });
    co_yield Seconds{_fadeOutDelay};
    if (_isRoomClear) {
        co_return;
    }
    co_yield FadeTo(1, 0);
}

Routine NewMissionProgressBar::FadeTo(float from, float to) {
    if (from == to) {
        _canvasGroup->SetAlpha(to);
    } else {
        co_yield FastTween::Tween(from, to, _fadeTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); });
    }
    if (to <= 0) {
        GetSceneObject().SetActive(false);
    }
}

}  // namespace rotfang
