/*
 * Steps the game without a window and sums up how the run went. A script calls Frames, which moves
 * the manual clock, steps the application and waits for the worker jobs, while Away and
 * MoveWallClock shift the clock between frames. StartServices takes the cloud folder as it stands
 * at the call, so UseCloudFolder has to come first. Finish quits the application and fills the
 * report, with a digest for comparing runs.
 */
#include "tools/playtest/play_session.hpp"

#include "engine/core/jobs.hpp"

#include "app/command_line.hpp"
#include "app/player_storage.hpp"
#include "engine/core/log.hpp"
#include "services/platform_services.hpp"

#include <bit>
#include <string_view>

namespace rotfang::playtest {

namespace {

/// 64-bit FNV-1a.
class Digest {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            // The cast keeps a byte above 0x7F from being sign-extended into the upper bits where
            // char is signed.
            _value = (_value ^ static_cast<unsigned char>(c)) * Prime;
        }
        // The length closes each text, so that "ab" then "c" and "a" then "bc" feed different
        // bytes.
        Add(std::uint64_t{text.size()});
    }

    void Add(std::uint64_t number) {
        for (int shift = 0; shift < 64; shift += 8) {
            _value = (_value ^ ((number >> shift) & 0xFF)) * Prime;
        }
    }

    std::uint64_t Value() const { return _value; }

private:
    static constexpr std::uint64_t Prime = 0x100000001B3;
    std::uint64_t _value = 0xCBF29CE484222325;
};

}  // namespace

std::string PlayReport::ToJson() const {
    // The hash goes out as a string of 16 hex digits, since a JSON reader that keeps numbers as
    // doubles is exact only up to 2^53.
    return fmt::format(
        R"({{"outcome":"{}","errors":{},"rooms":{},"game_seconds":{:.3f},"wall_seconds":{:.3f},"state_hash":"{:016x}"}})",
        outcome, errors, rooms, gameSeconds, wallSeconds, stateHash);
}

int PlayReport::ExitCode() const {
    return errors > 0 || outcome == "stuck" ? 1 : 0;
}

// _clock is declared before _application, so it exists before its address is handed over and is
// destroyed after the application. _wallStart is set after the systems are added, so wallSeconds
// leaves out their making.
PlaySession::PlaySession(std::uint64_t seed, PlayerStorage& storage)
    : _dataFolder(storage.Folder()),
      _application({.seed = seed, .clock = &_clock}),
      _input(_application.AddSystem<Input>()),
      _interface(_application.AddSystem<UiSystem>()),
      _audio(_application.AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent})),
      _animation(_application.AddSystem<AnimationSystem>()),
      _wallStart(std::chrono::steady_clock::now()) {
    storage.UseForRun();
    // No scene has content yet: play runs in an empty one.
    _application.Scenes().CreateScene("Empty");
}

PlatformServices& PlaySession::StartServices() {
    PlatformServices& services = _application.AddSystem<PlatformServices>(PlatformServiceOptions{
        .dataFolder = _dataFolder, .cloudFolder = _cloudFolder, .version = std::string(CommandLine::Version())});
    services.Start();
    return services;
}

void PlaySession::Frames(int count) {
    // Once a quit is requested the remaining frames are dropped, so fewer than count may run.
    for (int i = 0; i < count && !_application.QuitRequested(); ++i) {
        if (_beforeFrame) {
            _beforeFrame();
        }
        _clock.Advance(FrameLength);
        _application.Step(FrameLength);
        // Whatever the frame handed to the workers is finished before the next one, so that its answer
        // (the start-up check, a bake) is seen at the same frame in every run of one seed.
        Jobs::CompleteAll();
        if (_afterFrame) {
            _afterFrame();
        }
    }
}

void PlaySession::Away(double seconds) {
    _application.SetPaused(true);
    _clock.Advance(seconds);
    _application.SetPaused(false);
}

void PlaySession::MoveWallClock(double seconds) {
    _clock.SetNow(_clock.Now().AddSeconds(seconds));
}

PlayReport PlaySession::Finish(std::string outcome, int rooms) {
    _application.Quit();
    PlayReport report;
    report.outcome = std::move(outcome);
    report.rooms = rooms;
    report.gameSeconds = _application.GetTime().GameTime();
    report.stateHash = StateHash();
    // Read after Quit, so errors logged while quitting are in the count.
    report.errors = Log::ErrorCount();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    return report;
}

std::uint64_t PlaySession::StateHash() {
    Digest digest;
    digest.Add(static_cast<std::uint64_t>(_application.GetTime().FrameCount()));
    // The exact bits go in, so a difference in the last place of the time changes the digest.
    digest.Add(std::bit_cast<std::uint64_t>(_application.GetTime().GameTime()));
    // A copy, so that reading the generator's state does not move it.
    Random random = _application.GetRandom();
    digest.Add(std::uint64_t{random.NextUInt()});
    for (const Scene* scene : _application.Scenes().LoadedScenes()) {
        digest.Add(scene->Name());
        for (const auto& root : scene->Roots()) {
            digest.Add(root->Name());
        }
    }
    return digest.Value();
}

}  // namespace rotfang::playtest
