#pragma once

#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class CanvasGroup;
class MissionMapProvider;
class NineSlicedFill;
class RectTransform;

/// How far the player is along the mission's rooms, with a skull over each challenge room and the boss.
/// Shows around room changes and fades away while a room is fought.
///
///     NewMissionProgressBar: {progressFill: Bar/Fill, canvasGroup: ., bossIcons: [Skulls/A, Skulls/B, Skulls/Boss]}
class NewMissionProgressBar final : public MonoSingleton<NewMissionProgressBar> {
public:
    static void Describe(Fields<NewMissionProgressBar>& fields);

    void Start() override;

    /// Empties the bar and places the markers for the map's challenge rooms; the last one takes the boss
    /// marker. The mission controller has no start event yet, so the bar calls this itself at its start.
    void OnMissionStarted(const MissionMapProvider& map);
    /// The room at the map's present index is built: the bar shows and advances to it.
    void OnNewRoomFullyGenerated(const MissionMapProvider& map);
    void OnRoomCleared();

    /// A fade from 0 to 1 or back; the bar hides when it ends at 0.
    Routine Fade(bool isFadeIn);

    float Fill() const;
    bool IsShown() const;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Routine Advance(float target);
    Routine FadeTo(float from, float to);

    Ref<NineSlicedFill> _progressFill;
    Ref<CanvasGroup> _canvasGroup;
    std::vector<Ref<RectTransform>> _bossIcons;
    float _fadeTime = 0.5f;
    float _fadeOutDelay = 1.5f;
    float _animationDelay = 1;
    float _animationTime = 0.25f;
    float _targetFill = 0;
    bool _isRoomClear = false;
};

}  // namespace rotfang
