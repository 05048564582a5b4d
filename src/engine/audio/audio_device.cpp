#include "engine/audio/audio_device.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace rotfang {

namespace {

/// OpenAL's low-pass is a shelf given by its gain at this frequency.
constexpr float LowPassReferenceHertz = 5000;

/// OpenAL looks forward along -Z; the game along +Z.
std::array<ALfloat, 3> ToAl(Vec3 v) {
    return {v.x, v.y, -v.z};
}

/// Many sounds at once may add up past full scale; the device's limiter holds the mix under it.
constexpr ALCint LimitedOutput[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};

/// ALSA prints each step of its search for a sound card on the terminal; with none, that is eight lines
/// for what the game says in one. Its messages are turned off before OpenAL opens it.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    static const bool done = [] {
        // Kept open: the handler must stay in place for as long as OpenAL uses the library.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa == nullptr) {
            return false;
        }
        const auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler != nullptr) {
            setHandler(IgnoreAlsaMessage);
        }
        return true;
    }();
    static_cast<void>(done);
}

struct EfxFunctions {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
};

}  // namespace

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::optional<EfxFunctions> efx;
    /// One buffer per clip, kept with a ref so that a clip freed and another made at its address is not
    /// taken for it.
    struct Buffer {
        Ref<AudioClip> clip;
        ALuint name = 0;
    };
    std::unordered_map<AudioClip*, Buffer> buffers;
    std::unordered_map<std::uint32_t, ALuint> filters;
    std::vector<ALshort> renderBuffer;

    ~Handles() {
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            for (const auto& [voice, filter] : filters) {
                if (efx) {
                    efx->deleteFilters(1, &filter);
                }
            }
            for (const auto& [clip, buffer] : buffers) {
                alDeleteBuffers(1, &buffer.name);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    /// Makes the context current and loads the filter functions; false when it can't be made.
    bool Start(const ALCint* attributes, std::string& failure) {
        context = alcCreateContext(device, attributes);
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
            failure = "its context could not be made";
            return false;
        }
        if (alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE) {
            EfxFunctions functions;
            functions.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
            functions.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
            functions.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
            functions.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
            if (functions.genFilters && functions.deleteFilters && functions.filteri && functions.filterf) {
                efx = functions;
            }
        }
        if (!efx) {
            Log::Warning("The sound device has no filters: low-passes are not heard");
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }

    void MakeCurrent() const { alcMakeContextCurrent(context); }
};

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles) : _al(std::move(handles)) {}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::OpenOutput(const std::string& name, std::string& failure) {
    // OpenAL would otherwise report each back end it tried on the terminal; the game says it in one line.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    QuietenAlsa();
    auto handles = std::make_unique<Handles>();
    handles->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (handles->device == nullptr) {
        failure = name.empty() ? "no sound device" : fmt::format("no sound device '{}'", name);
        return nullptr;
    }
    if (!handles->Start(LimitedOutput, failure)) {
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(handles)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, std::string& failure) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        failure = "OpenAL has no loopback device";
        return nullptr;
    }
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto handles = std::make_unique<Handles>();
    handles->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    handles->device = open == nullptr ? nullptr : open(nullptr);
    if (handles->device == nullptr || handles->renderSamples == nullptr) {
        failure = "the loopback device did not open";
        return nullptr;
    }
    // One channel, so that a flat source reaches the output at exactly its gain; 16-bit samples, as a sound
    // card takes them, so that the device's limiter holds the mix under full scale as it does on one.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,           ALC_FREQUENCY, sampleRate,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,      0};
    if (!handles->Start(attributes, failure)) {
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(handles)));
}

bool AudioDevice::IsLoopback() const {
    return _al->renderSamples != nullptr;
}

std::uint32_t AudioDevice::CreateVoice() {
    _al->MakeCurrent();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    return source;
}

void AudioDevice::DestroyVoice(std::uint32_t voice) {
    _al->MakeCurrent();
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
    if (const auto filter = _al->filters.find(voice); filter != _al->filters.end() && _al->efx) {
        _al->efx->deleteFilters(1, &filter->second);  // NOLINT(bugprone-unchecked-optional-access): checked above
        _al->filters.erase(filter);
    }
}

void AudioDevice::SetClip(std::uint32_t voice, AudioClip* clip) {
    _al->MakeCurrent();
    alSourceStop(voice);
    if (clip == nullptr) {
        alSourcei(voice, AL_BUFFER, 0);
        return;
    }
    Handles::Buffer& buffer = _al->buffers[clip];
    if (buffer.name == 0 || !buffer.clip) {
        if (buffer.name != 0) {
            alDeleteBuffers(1, &buffer.name);
        }
        const std::span<const float> samples = clip->Samples();
        alGenBuffers(1, &buffer.name);
        const std::vector<ALshort> pcm = [&] {
            // 16-bit samples are in every OpenAL; the recipes are held under full scale already.
            std::vector<ALshort> converted(samples.size());
            std::ranges::transform(samples, converted.begin(), [](float sample) {
                return static_cast<ALshort>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
            });
            return converted;
        }();
        alBufferData(buffer.name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                     AudioClip::SampleRate);
        buffer.clip = Ref<AudioClip>(clip);
    }
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer.name));
}

void AudioDevice::SetGain(std::uint32_t voice, float gain) {
    _al->MakeCurrent();
    alSourcef(voice, AL_GAIN, std::max(gain, 0.0f));
}

void AudioDevice::SetPitch(std::uint32_t voice, float pitch) {
    _al->MakeCurrent();
    alSourcef(voice, AL_PITCH, pitch);
}

void AudioDevice::SetLooping(std::uint32_t voice, bool loop) {
    _al->MakeCurrent();
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::SetPositional(std::uint32_t voice, bool positional, float minDistance, float maxDistance) {
    _al->MakeCurrent();
    alSourcei(voice, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSourcef(voice, AL_ROLLOFF_FACTOR, positional ? 1.0f : 0.0f);
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(minDistance, 0.01f));
    alSourcef(voice, AL_MAX_DISTANCE, std::max(maxDistance, minDistance));
    if (!positional) {
        alSource3f(voice, AL_POSITION, 0, 0, 0);
    }
}

void AudioDevice::SetPosition(std::uint32_t voice, Vec3 position) {
    _al->MakeCurrent();
    const std::array<ALfloat, 3> at = ToAl(position);
    alSource3f(voice, AL_POSITION, at[0], at[1], at[2]);
}

void AudioDevice::SetLowPass(std::uint32_t voice, float hertz) {
    if (!_al->efx) {
        return;
    }
    const EfxFunctions& efx = *_al->efx;  // NOLINT(bugprone-unchecked-optional-access): checked above
    _al->MakeCurrent();
    if (hertz >= AudioMixerGroup::OpenLowPass) {
        alSourcei(voice, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    ALuint& filter = _al->filters[voice];
    if (filter == 0) {
        efx.genFilters(1, &filter);
        efx.filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    // A one-pole low-pass at `hertz` passes this much at the shelf's reference frequency.
    const float ratio = LowPassReferenceHertz / std::max(hertz, 1.0f);
    const float gainHf = 1.0f / std::sqrt(1.0f + ratio * ratio);
    efx.filterf(filter, AL_LOWPASS_GAIN, 1.0f);
    efx.filterf(filter, AL_LOWPASS_GAINHF, std::clamp(gainHf, AL_LOWPASS_MIN_GAINHF, AL_LOWPASS_MAX_GAINHF));
    alSourcei(voice, AL_DIRECT_FILTER, static_cast<ALint>(filter));
}

void AudioDevice::SetOffset(std::uint32_t voice, double seconds) {
    _al->MakeCurrent();
    alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

void AudioDevice::Play(std::uint32_t voice) {
    _al->MakeCurrent();
    alSourcePlay(voice);
}

void AudioDevice::Pause(std::uint32_t voice) {
    _al->MakeCurrent();
    alSourcePause(voice);
}

void AudioDevice::Stop(std::uint32_t voice) {
    _al->MakeCurrent();
    alSourceStop(voice);
}

void AudioDevice::SetListener(Vec3 position, Vec3 forward, Vec3 up) {
    _al->MakeCurrent();
    const std::array<ALfloat, 3> at = ToAl(position);
    const std::array<ALfloat, 3> f = ToAl(forward);
    const std::array<ALfloat, 3> u = ToAl(up);
    const ALfloat orientation[] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListener3f(AL_POSITION, at[0], at[1], at[2]);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::Render(std::span<float> samples) {
    if (_al->renderSamples == nullptr || samples.empty()) {
        return;
    }
    _al->MakeCurrent();
    std::vector<ALshort>& pcm = _al->renderBuffer;
    pcm.resize(samples.size());
    _al->renderSamples(_al->device, pcm.data(), static_cast<ALCsizei>(pcm.size()));
    std::ranges::transform(pcm, samples.begin(), [](ALshort sample) { return static_cast<float>(sample) / 32768.0f; });
}

}  // namespace rotfang
