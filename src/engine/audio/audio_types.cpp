/*
 * Ties each sound type to its name in the registry: the two components go through
 * RegisterComponent, while the clip, mixer group and mixer snapshot are registered directly.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterAudioTypes(TypeRegistry& types) {
    RegisterComponent<AudioSource>(types, "AudioSource");
    RegisterComponent<AudioListener>(types, "AudioListener");
    types.Register<AudioClip>("AudioClip");
    types.Register<AudioMixerGroup>("AudioMixerGroup");
    types.Register<AudioMixerSnapshot>("AudioMixerSnapshot");
}

}  // namespace rotfang
