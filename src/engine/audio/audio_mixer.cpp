/*
 * Works out what a mixer group does to the sound by walking from it up through its parents,
 * multiplying volumes and taking the lowest cutoff. Setters write live settings that hide the
 * authored ones, and snapshots hand their blend to the running Audio.
 */
#include "engine/audio/audio_mixer.hpp"

#include "engine/audio/audio.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// Groups nest only a few deep; a longer chain is a loop of parents.
constexpr int MaximumDepth = 32;

}  // namespace

void AudioMixerGroup::Describe(Fields<AudioMixerGroup>& fields) {
    fields.Add("parent", &AudioMixerGroup::_parent);
    fields.Add("volume", &AudioMixerGroup::_volume);
    fields.Add("lowPass", &AudioMixerGroup::_lowPass);
}

AudioMixerGroup::AudioMixerGroup(float volume, AudioMixerGroup* parent) : _volume(volume) {
    SetParent(parent);
}

void AudioMixerGroup::SetParent(AudioMixerGroup* parent) {
    _parent = parent == nullptr ? AssetRef<AudioMixerGroup>() : AssetRef<AudioMixerGroup>(parent->Name(), parent);
}

// Live settings hold both values, so the current cutoff is carried over; from then on neither
// authored value is read.
void AudioMixerGroup::SetVolume(float volume) {
    _live = Settings{std::clamp(volume, 0.0f, 1.0f), LowPass()};
}

void AudioMixerGroup::SetLowPass(float hertz) {
    _live = Settings{Volume(), std::clamp(hertz, 10.0f, OpenLowPass)};
}

// A group at 0.8 under a parent at 0.5 gives 0.4. The depth limit makes a loop of parents end
// after 32 steps instead of hanging.
float AudioMixerGroup::EffectiveVolume() const {
    float volume = 1;
    int depth = 0;
    for (const AudioMixerGroup* group = this; group != nullptr && depth < MaximumDepth;
         group = group->Parent(), ++depth) {
        volume *= group->Volume();
    }
    return volume;
}

// Cutoffs don't add up along the chain: 900 Hz under a parent at 5000 Hz stays 900.
float AudioMixerGroup::EffectiveLowPass() const {
    float cutoff = OpenLowPass;
    int depth = 0;
    for (const AudioMixerGroup* group = this; group != nullptr && depth < MaximumDepth;
         group = group->Parent(), ++depth) {
        cutoff = std::min(cutoff, group->LowPass());
    }
    return cutoff;
}

void MixerGroupSetting::Describe(Fields<MixerGroupSetting>& fields) {
    fields.Required("group", &MixerGroupSetting::group);
    fields.Add("volume", &MixerGroupSetting::volume);
    fields.Add("lowPass", &MixerGroupSetting::lowPass);
}

void AudioMixerSnapshot::Describe(Fields<AudioMixerSnapshot>& fields) {
    fields.Required("groups", &AudioMixerSnapshot::_groups);
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    // Instance() throws when no Audio was added, so a snapshot can't be used without one.
    Audio::Instance().TransitionToSnapshot(*this, seconds);
}

}  // namespace rotfang
