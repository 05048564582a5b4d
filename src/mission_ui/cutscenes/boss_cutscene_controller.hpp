#pragma once

#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <optional>
#include <vector>

namespace rotfang {

class AudioMixerSnapshot;
class Image;
class Label;
class RoomInstance;
class TimelinePlayer;

/// A boss room's entrance: a sequence on a timeline player inside the room's template. Its last moment
/// calls `OnFinishedAnimation`.
class BossCutsceneInstance final : public Component {
public:
    static void Describe(Fields<BossCutsceneInstance>& fields);
    /// Lets the sequence's signals reach `OnFinishedAnimation` and `Roar`.
    static void ExposeSequenceSignals();

    /// Resolves when the sequence reaches its end; none when this instance has played already.
    std::optional<Promise<>> Play();
    void OnFinishedAnimation();
    /// The boss's cry, at the moment the sequence calls for it.
    void Roar();
    /// Stops the sequence and removes the cutscene.
    void Stop();
    bool HasPlayed() const { return _promise.has_value(); }

private:
    Ref<TimelinePlayer> _director;
    AudioClipFxPack _roar;
    std::optional<Promise<>> _promise;
};

/// Plays the boss room's entrance in place of the fight: hides every unit, the player's marker, camera
/// and interface, lets a few taps skip it, and once it has played asks for one more tap to start the
/// fight. The fight's promise resolves whether the entrance was watched or skipped.
class BossCutsceneController final : public MonoSingleton<BossCutsceneController> {
public:
    static constexpr const char* FightText = "Tap to fight boss!";
    static constexpr const char* SkipTextFormat = "Tap {0} more time{1} to skip.";

    static void Describe(Fields<BossCutsceneController>& fields);

    void Update() override;

    /// The promise of the fight when the room holds an entrance and no boss has entered yet in this
    /// mission; none, and nothing changed, otherwise.
    std::optional<Promise<>> TryStartCutscene(RoomInstance& room);
    /// A tap, as the pointer gives one.
    void Tap();
    /// Ends a playing entrance at once, as enough taps would: the fight comes back and its promise
    /// resolves. Does nothing when no entrance plays.
    void Skip();

    bool IsPlaying() const { return _cutscene.Get() != nullptr; }
    bool IsReady() const { return _ready; }
    int TapCount() const { return _tapCount; }
    const Label* SkipText() const { return _skipText.Get(); }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void OnReady();
    void EndCutscene();
    void ShowSkipText(float alpha);
    /// Whether this frame's press lands on the entrance: on no part of the interface, or on the entrance's
    /// own. A press on the rest of the interface, such as the developers' gear and cheats, is that part's.
    bool IsPressOnEntrance() const;
    static Routine ResetTapsRoutine(Ref<BossCutsceneController> self);

    Ref<Label> _skipText;
    int _tapsToSkip = 3;
    float _tapInputLock = 0.1f;
    float _tapCountResetTime = 1.5f;
    float _audioFadeTime = 1;
    AssetRef<AudioMixerSnapshot> _regularSnapshot;
    AssetRef<AudioMixerSnapshot> _cutsceneSnapshot;

    int _tapCount = 0;
    float _lockTime = 0;
    bool _ready = false;
    bool _listening = false;
    std::vector<Ref<SceneObject>> _units;
    Ref<BossCutsceneInstance> _cutscene;
    std::optional<Promise<>> _promise;
    RoutineId _resetRoutine = 0;
    RoutineId _textFade = 0;
};

/// A banner that pulses between two colours for as long as it exists.
class BossBannerUi final : public Component {
public:
    static void Describe(Fields<BossBannerUi>& fields);

    void Start() override;

private:
    static Routine PulseRoutine(Ref<BossBannerUi> self);

    Ref<Image> _bannerImage;
    Color _fromColor = Color::White;
    Color _toColor = Color::White;
    float _duration = 1;
};

}  // namespace rotfang
