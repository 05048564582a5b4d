#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"

#include <optional>
#include <vector>

namespace rotfang {

/// A bus that sources play into: its volume and low-pass act on every source in it and in the groups under
/// it. A group with no parent is a master. Snapshots move the current settings; the authored ones stay.
///
///     # Everything the interface says.
///     type: AudioMixerGroup
///     parent: Sounds/Mixer/Master
///     volume: 0.8
class AudioMixerGroup : public Object {
public:
    /// A low-pass at or above this many Hz leaves the sound as it is.
    static constexpr float OpenLowPass = 22000;

    static void Describe(Fields<AudioMixerGroup>& fields);

    AudioMixerGroup() = default;
    explicit AudioMixerGroup(float volume, AudioMixerGroup* parent = nullptr);

    AudioMixerGroup* Parent() const { return _parent.Get(); }
    void SetParent(AudioMixerGroup* parent);

    /// The current volume, 0 to 1.
    float Volume() const { return _live ? _live->volume : _volume; }
    void SetVolume(float volume);
    /// The current low-pass cutoff in Hz.
    float LowPass() const { return _live ? _live->lowPass : _lowPass; }
    void SetLowPass(float hertz);

    /// The volume with every parent's applied.
    float EffectiveVolume() const;
    /// The lowest cutoff of this group and its parents.
    float EffectiveLowPass() const;

private:
    struct Settings {
        float volume = 1;
        float lowPass = OpenLowPass;
    };

    AssetRef<AudioMixerGroup> _parent;
    float _volume = 1;
    float _lowPass = OpenLowPass;
    std::optional<Settings> _live;  ///< The current settings, once anything has moved them from the authored.
};

/// The settings one snapshot gives one group.
struct MixerGroupSetting {
    static void Describe(Fields<MixerGroupSetting>& fields);

    AssetRef<AudioMixerGroup> group;
    float volume = 1;
    float lowPass = AudioMixerGroup::OpenLowPass;
};

/// A mix to blend to: a volume and low-pass for each group it names. Blends run in real time, so they
/// complete while the game is paused at time scale 0.
///
///     # A cleared room: the fight music steps back behind a muffle.
///     type: AudioMixerSnapshot
///     groups:
///       - {group: Sounds/Mixer/Music, volume: 0.6, lowPass: 900}
///       - {group: Sounds/Mixer/Effects, volume: 1}
class AudioMixerSnapshot : public Object {
public:
    static void Describe(Fields<AudioMixerSnapshot>& fields);

    AudioMixerSnapshot() = default;
    explicit AudioMixerSnapshot(std::vector<MixerGroupSetting> groups) : _groups(std::move(groups)) {}

    const std::vector<MixerGroupSetting>& Groups() const { return _groups; }

    /// Blends every group it names from where it is now to this snapshot over `seconds` of real time;
    /// 0 or less switches at once. A blend in progress gives way to this one.
    void TransitionTo(float seconds) const;

private:
    std::vector<MixerGroupSetting> _groups;
};

}  // namespace rotfang
