#pragma once

#include "engine/animation/timeline.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/scene/component.hpp"

#include <string>
#include <vector>

namespace rotfang {

class RoomEnemyClusterDefinition;

/// The base of the clips that can hold a tutorial script in a loop: a loop jumps back to the start of the
/// clip's own stretch (`Owner`).
class LoopingClipBehaviour : public ClipBehaviour {
public:
    static void Describe(Fields<LoopingClipBehaviour>&) {}
};

/// A line of dialogue: shows it when the clip is reached, and holds the script in the clip until the
/// player has read it and tapped on.
class DialogueBehaviour : public LoopingClipBehaviour {
public:
    static constexpr float TutorialAudioVolume = 0.5f;

    static void Describe(Fields<DialogueBehaviour>& fields);
    std::unique_ptr<ClipBehaviour> Clone() const override { return std::make_unique<DialogueBehaviour>(*this); }

    void OnClipStart(const ClipFrame& frame) override;
    void OnClipFrame(const ClipFrame& frame) override;
    void OnClipStop(const ClipFrame& frame) override;

private:
    std::string _characterName;
    std::string _dialogueLine;
    AssetRef<AudioClip> _audio;
    bool _clipPlayed = false;
};

/// A fight: hands the player the controls and wakes the room, and at the clip's end holds the script in
/// the clip again until the last zombie is down.
class KillAllZombiesBehaviour : public LoopingClipBehaviour {
public:
    static void Describe(Fields<KillAllZombiesBehaviour>&) {}
    std::unique_ptr<ClipBehaviour> Clone() const override { return std::make_unique<KillAllZombiesBehaviour>(*this); }

    void OnClipFrame(const ClipFrame& frame) override;
    void OnClipStop(const ClipFrame& frame) override;

private:
    bool _clipPlayed = false;
};

/// Raises a group of zombies out of the ground, slowed and asleep until the script wakes them.
class SpawnZombiePlayable : public ClipBehaviourOf<SpawnZombiePlayable> {
public:
    static constexpr float MovementSpeedChange = -0.6f;
    static constexpr float AttackSpeedChange = -0.4f;
    /// Asleep until something wakes them.
    static constexpr float SleepTime = 100000;

    static void Describe(Fields<SpawnZombiePlayable>& fields);

    void OnClipFrame(const ClipFrame& frame) override;

private:
    /// The `TutorialZombieCluster`, as a path from the timeline player's object; the track's target when
    /// empty.
    std::string _enemiesToSpawn;
    bool _didSpawn = false;
};

/// A behaviour track whose looping clips know their own stretch; dialogue and spawns sit on their own
/// kinds of it so that a script reads plainly.
class LoopableClipTrack : public BehaviourTrack {
public:
    static void Describe(Fields<LoopableClipTrack>& fields) { fields.Inherit<BehaviourTrack>(); }
};
class DialogueTrack : public LoopableClipTrack {
public:
    static void Describe(Fields<DialogueTrack>& fields) { fields.Inherit<LoopableClipTrack>(); }
};
class SpawnZombieTrack : public LoopableClipTrack {
public:
    static void Describe(Fields<SpawnZombieTrack>& fields) { fields.Inherit<LoopableClipTrack>(); }
};

/// Marks a group of enemy clusters in the tutorial scene that a spawn clip raises together.
class TutorialZombieCluster : public Component {
public:
    static void Describe(Fields<TutorialZombieCluster>&) {}

    /// Every cluster on its object and below it.
    std::vector<RoomEnemyClusterDefinition*> Clusters() const;
};

}  // namespace rotfang
