/*
 * Runs the sound of the one Audio system that may exist at a time, with or without a device.
 * Sources and listeners register by raw pointer and must be removed before they die. At the start
 * of a frame, clips are synthesised on background jobs and finished samples are handed to them. At
 * its end the mixer blend moves first, then the listener, then each source is advanced and
 * applied, and last a loopback device renders the frame, so that it hears the values just set.
 */
#include "engine/audio/audio.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_library.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rotfang {

namespace {

Audio* instance = nullptr;

/// What a loopback device keeps for a test to take, at most: ten minutes at the usual rate.
constexpr size_t MaximumRendered = size_t{44100} * 600;

// From 100 to 10000, halfway gives 1000, where a plain blend would give 5050. Both cutoffs must be
// above 0 for the logarithm. At the end the target is returned as it is, free of rounding.
float LerpLowPass(float from, float to, float progress) {
    if (progress >= 1) {
        return to;
    }
    // Pitch is heard on a log scale, so a cutoff blends evenly through the octaves.
    return std::exp(std::lerp(std::log(from), std::log(to), progress));
}

}  // namespace

Audio::Audio(AudioOptions options) : _options(std::move(options)) {
    if (instance != nullptr) {
        throw std::logic_error("An Audio system runs already");
    }
    std::string failure;
    // A missing output device is tolerated and leaves _device null, the same state as Silent, so
    // the rest of the class checks for null. Loopback has no such fallback, as its caller wants
    // the samples.
    switch (_options.output) {
        case AudioOutput::Device:
            _device = AudioDevice::OpenOutput(_options.deviceName, failure);
            if (_device == nullptr) {
                Log::Warning("Sound is off: {}; the game plays on in silence", failure);
            }
            break;
        case AudioOutput::Loopback:
            _device = AudioDevice::OpenLoopback(_options.sampleRate, failure);
            if (_device == nullptr) {
                throw std::runtime_error(fmt::format("Sound can't be rendered: {}", failure));
            }
            break;
        case AudioOutput::Silent:
            break;
    }
    // Set last, so a constructor that throws leaves no pointer to a half-made system.
    instance = this;
}

// Sources can outlive the system. Their voices are released while _device, a member, is still
// open, and clearing the flag lets a later Audio register them again.
Audio::~Audio() {
    for (AudioSource* source : _sources) {
        source->ReleaseVoice();
        source->_registered = false;
    }
    instance = nullptr;
}

Audio& Audio::Instance() {
    if (instance == nullptr) {
        throw std::logic_error("No Audio system runs: add one with AddSystem<Audio>()");
    }
    return *instance;
}

Audio* Audio::Find() {
    return instance;
}

bool Audio::IsLoopback() const {
    return _device != nullptr && _device->IsLoopback();
}

void Audio::BeginFrame() {
    SynthesiseAhead();
    TakeAhead();
}

// Does nothing without a device. The count of built assets serves as a cheap test, so the clips
// are walked only after it has changed.
void Audio::SynthesiseAhead() {
    ContentSystem* content = _device != nullptr ? Application::Current().FindSystem<ContentSystem>() : nullptr;
    if (content == nullptr || content->Assets().BuiltCount() == _assetsSeen) {
        return;
    }
    _assetsSeen = content->Assets().BuiltCount();
    // One after another, so that a room's worth of clips never takes every worker from the game's jobs.
    JobHandle previous = _ahead.empty() ? JobHandle() : _ahead.back().job;
    for (AudioClip* clip : content->Assets().Loaded<AudioClip>()) {
        // A clip whose job is still under way isn't synthesised yet either, so without this check
        // it would be queued twice.
        const bool pending =
            std::ranges::any_of(_ahead, [clip](const Ahead& ahead) { return ahead.clip.Get() == clip; });
        if (clip->IsSynthesised() || pending) {
            continue;
        }
        // The job and the _ahead entry share this buffer, so it lives until both have let go. The
        // clip receives the samples only in TakeAhead.
        auto samples = std::make_shared<std::vector<float>>();
        previous = Jobs::Run([samples, work = clip->SynthesisOfCopy()] { *samples = work(); }, previous);
        _ahead.push_back({Ref<AudioClip>(clip), previous, samples});
    }
}

// Given no clip, it collects the jobs that have finished and leaves the others. Given one, it
// takes that clip's entry even if the job is still running and waits for it, which includes the
// jobs chained before it.
void Audio::TakeAhead(const AudioClip* clip) {
    std::erase_if(_ahead, [clip](Ahead& ahead) {
        AudioClip* made = ahead.clip.Get();
        if (clip != nullptr ? made != clip : !ahead.job.IsCompleted()) {
            return false;
        }
        try {
            ahead.job.Complete();
        } catch (const std::exception& error) {
            Log::Error("The sound {} could not be synthesised ahead: {}", made != nullptr ? made->Name() : "",
                       error.what());
            // The entry is dropped after a failure; the clip is queued again only when the count
            // of built assets next changes.
            return true;
        }
        // A job skipped for an earlier one's failure made nothing; the clip is then synthesised when played.
        if (made != nullptr && (!ahead.samples->empty() || made->SampleCount() == 0)) {
            made->KeepSamples(std::move(*ahead.samples));
        }
        return true;
    });
}

// Uses unscaled time, so sound and mixer blends keep their pace when the game's time scale
// changes.
void Audio::EndFrame() {
    const float delta = Application::Current().GetTime().UnscaledDeltaTime();
    StepBlend(delta);

    // The listener added last is the one that hears.
    if (_device != nullptr && !_listeners.empty()) {
        const Transform& listener = _listeners.back()->GetTransform();
        _device->SetListener(listener.Position(), listener.Forward(), listener.Up());
    }
    for (AudioSource* source : _sources) {
        // While paused, sources don't advance but are still applied. The mixer blend and the
        // loopback rendering go on as well.
        if (!_paused) {
            source->Advance(delta);
        }
        source->Apply();
    }
    RenderLoopback(delta);
}

void Audio::SetPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    // Kept even without a device, because EndFrame reads it to decide whether sources advance.
    _paused = paused;
    if (_device == nullptr) {
        return;
    }
    for (AudioSource* source : _sources) {
        // Voice 0 means the source has none. Sources that aren't playing are skipped, so resuming
        // doesn't start them.
        if (source->_voice != 0 && source->IsPlaying()) {
            if (paused) {
                _device->Pause(source->_voice);
            } else {
                _device->Play(source->_voice);
            }
        }
    }
}

// Starts from each group's present values, so a transition can replace one under way without a
// jump. Groups that only the old blend moved stay where it had brought them.
void Audio::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
    _blend.clear();
    for (const MixerGroupSetting& setting : snapshot.Groups()) {
        AudioMixerGroup* group = setting.group.Get();
        if (group == nullptr) {
            continue;
        }
        _blend.push_back({group, group->Volume(), std::clamp(setting.volume, 0.0f, 1.0f), group->LowPass(),
                          std::clamp(setting.lowPass, 10.0f, AudioMixerGroup::OpenLowPass)});
    }
    _blendTime = std::max(seconds, 0.0f);
    _blendElapsed = 0;
    // Applied and cleared at once, which also keeps StepBlend from dividing by a time of 0.
    if (_blendTime <= 0) {
        ApplyBlend(1);
        _blend.clear();
    }
}

// With a blend of 2 s, 0.5 s gives a progress of 0.25, so a volume going from 1 to 0 stands at
// 0.75.
void Audio::StepBlend(float delta) {
    if (_blend.empty()) {
        return;
    }
    _blendElapsed += delta;
    const float progress = std::min(_blendElapsed / _blendTime, 1.0f);
    ApplyBlend(progress);
    if (progress >= 1) {
        _blend.clear();
    }
}

void Audio::ApplyBlend(float progress) {
    for (const GroupBlend& blend : _blend) {
        // Looked up at each step, since a group may be destroyed while the blend runs.
        if (AudioMixerGroup* group = blend.group.Get()) {
            group->SetVolume(std::lerp(blend.fromVolume, blend.toVolume, progress));
            group->SetLowPass(LerpLowPass(blend.fromLowPass, blend.toLowPass, progress));
        }
    }
}

void Audio::RenderLoopback(float delta) {
    if (!IsLoopback()) {
        return;
    }
    // The fraction of a sample is carried over, so rounding doesn't make the sound drift from game
    // time. At 44100 Hz, frames of 0.0167 s ask for 736.47 samples each: the first two render 736
    // and the third 737.
    _renderCarry += static_cast<double>(delta) * _options.sampleRate;
    const auto count = static_cast<size_t>(_renderCarry);
    _renderCarry -= static_cast<double>(count);
    const size_t start = _rendered.size();
    _rendered.resize(start + count);
    _device->Render(std::span<float>(_rendered).subspan(start));
    // Drops the oldest samples beyond the limit. The limit is a count, so at 48000 Hz it holds
    // about 551 s instead of 600.
    if (_rendered.size() > MaximumRendered) {
        _rendered.erase(_rendered.begin(), _rendered.end() - static_cast<std::ptrdiff_t>(MaximumRendered));
    }
}

// Leaves the buffer empty, so each sample is handed out once.
std::vector<float> Audio::TakeRendered() {
    return std::exchange(_rendered, {});
}

// The flag makes a second call harmless, so a source is never advanced twice in a frame.
void Audio::Add(AudioSource& source) {
    if (!source._registered) {
        _sources.push_back(&source);
        source._registered = true;
    }
}

void Audio::Remove(AudioSource& source) {
    std::erase(_sources, &source);
    source.ReleaseVoice();
    source._registered = false;
}

// Removing it first avoids duplicates and moves a listener that is added again to the end, where
// it becomes the one in use.
void Audio::Add(AudioListener& listener) {
    std::erase(_listeners, &listener);
    _listeners.push_back(&listener);
}

// If this was the one in use, the listener added before it takes over. With none left, EndFrame
// stops updating the device's listener.
void Audio::Remove(AudioListener& listener) {
    std::erase(_listeners, &listener);
}

}  // namespace rotfang
