#pragma once

#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/ui/ui_system.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rotfang {
class PlatformServices;
class PlayerStorage;
}  // namespace rotfang

namespace rotfang::playtest {

/// How a scripted run ended, as its closing JSON line reports it.
struct PlayReport {
    /// "won" or "lost" for a mission, or "left" when the player gave it up from the pause screen; "done"
    /// otherwise, "stuck" when play could not go on.
    std::string outcome = "done";
    int errors = 0;
    int rooms = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::uint64_t stateHash = 0;

    std::string ToJson() const;
    /// Non-zero when an error was logged or play got stuck.
    int ExitCode() const;
};

/// The game without a window: a hand-moved clock, the input a script pushes, and frames as fast as they
/// can be stepped.
class PlaySession {
public:
    static constexpr float FrameLength = 1.0f / 60.0f;

    /// Plays on the settings store of `storage`, which outlives the session.
    PlaySession(std::uint64_t seed, PlayerStorage& storage);

    Application& App() { return _application; }
    Input& GetInput() { return _input; }

    /// Runs frames of `FrameLength`, moving the clock on with them.
    void Frames(int count);
    /// Called around each frame that `Frames` runs, for timing; empty functions call nothing.
    void SetFrameHooks(std::function<void()> before, std::function<void()> after) {
        _beforeFrame = std::move(before);
        _afterFrame = std::move(after);
    }
    /// The game loses focus for this long: it is told of the pause, both clocks move on with no frame
    /// run, and it is told of the resume.
    void Away(double seconds);
    /// Moves only the wall clock, as a person setting the device's time forward (or back, when negative).
    void MoveWallClock(double seconds);
    /// The wall clock as the game reads it.
    DateTime Now() const { return _clock.Now(); }
    /// The folder the run's record, settings and files live in.
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    /// The saved-games folder the desktop's services use; none leaves cloud sign-in refused.
    void UseCloudFolder(std::optional<std::filesystem::path> folder) { _cloudFolder = std::move(folder); }
    /// Starts the desktop's services as the game does, once a scene is up, with no event endpoint: the
    /// analytics files go to the data folder. Without a cloud folder they answer at the same frames in
    /// every run; with one, the boot waits on the folder's thread.
    PlatformServices& StartServices();
    /// Quits as the game does, and reports what the run came to.
    PlayReport Finish(std::string outcome, int rooms);

private:
    /// A digest of the state a run leaves behind, so that two runs with one seed and one script can be
    /// compared.
    std::uint64_t StateHash();

    ManualClock _clock;
    std::filesystem::path _dataFolder;
    std::optional<std::filesystem::path> _cloudFolder;
    Application _application;
    Input& _input;
    UiSystem& _interface;
    Audio& _audio;
    AnimationSystem& _animation;
    std::chrono::steady_clock::time_point _wallStart;
    std::function<void()> _beforeFrame;
    std::function<void()> _afterFrame;
};

}  // namespace rotfang::playtest
