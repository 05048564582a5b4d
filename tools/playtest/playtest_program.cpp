/*
 * Turns a command line into one scripted run of the game and prints its result as a JSON line.
 * Each Add function registers a subcommand with the parser and returns a Command, whose functions
 * run later in a PlaySession with the option values the parser has filled in. Main builds these
 * commands, parses, opens the player's storage and plays the command that was named, a second time
 * on the same storage if it has a restart. Errors are counted by the log for the whole process,
 * and that count decides the exit code together with the outcome.
 */
#include "tools/playtest/playtest_program.hpp"

#include "app/command_line.hpp"
#include "app/game_content.hpp"
#include "app/player_storage.hpp"
#include "enemies/units/shot_height_check.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/storage_error.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "missions/rooms/room_check.hpp"
#include "tools/playtest/base_command.hpp"
#include "tools/playtest/campaign_command.hpp"
#include "tools/playtest/mission_command.hpp"
#include "tools/playtest/monkey_command.hpp"
#include "tools/playtest/play_session.hpp"
#include "tools/playtest/shots_command.hpp"
#include "tools/playtest/show_command.hpp"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace rotfang::playtest {

namespace {

/// A data folder for one run, made in the temporary folder when asked for and removed with the object.
class FreshDataFolder {
public:
    // Only picks the path; nothing is created on disk here. The process id keeps runs going on at
    // the same time apart, and the clock count separates runs that get the same id. When no folder
    // is wanted the path stays empty, which the destructor takes as nothing to remove.
    explicit FreshDataFolder(bool wanted) {
        if (wanted) {
            _path = std::filesystem::temp_directory_path() /
                    fmt::format("rotfang-playtest-{}-{}", getpid(),
                                std::chrono::steady_clock::now().time_since_epoch().count());
        }
    }
    // A copy would delete the same folder a second time, perhaps while the other object still
    // relies on it.
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;
    ~FreshDataFolder() {
        if (!_path.empty()) {
            // The overload with an error code is used because an exception leaving a destructor
            // would end the program; a folder that cannot be removed is left behind.
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Plays a command in a session and says how it ended.
using Play = std::function<PlayReport(PlaySession&)>;

// The parser belongs to the CLI::App it was added to, so a Command must not be used after that app
// is gone.
struct Command {
    CLI::App* parser;
    Play play;
    /// When set, the game is started again on the same data folder once the first run has quit cleanly,
    /// after `beforeRestart` has changed the stored settings as a person or a fault might.
    Play restart = {};
    std::function<void(SettingsStore&)> beforeRestart = {};
};

/// `frames N`: runs N frames of an empty game, to show the engine starts, steps and quits cleanly.
Command AddFrames(CLI::App& app) {
    // The parser keeps a reference to the value and writes it only when Main parses, after this
    // function has returned. A local int would be gone by then; the shared pointer captured by the
    // play function keeps it alive. The other Add functions hold their options the same way.
    auto count = std::make_shared<int>(0);
    CLI::App* parser = app.add_subcommand("frames", "Run N frames of 1/60 s and quit");
    // At 1/60 s a frame, 3600 frames are one minute of game time.
    parser->add_option("N", *count, "How many frames")->required()->check(CLI::Range(1, 100'000'000));
    return {parser, [count](PlaySession& session) {
                session.Frames(*count);
                return session.Finish("done", 0);
            }};
}

/// `check`: loads every asset, follows every reference and builds every template and scene without
/// running it. Each fault is logged as an error, so that the run fails when there is any.
Command AddCheck(CLI::App& app, const char* program) {
    CLI::App* parser = app.add_subcommand("check", "Load every asset, follow every reference, run every set-up check");
    return {parser, [program](PlaySession& session) {
                const AssetsFolder assets = FindAssetsFolder(program);
                if (!assets.problem.empty()) {
                    Log::Error("{}", assets.problem);
                    // The outcome says "done", but the error just logged makes the exit code 1 all
                    // the same.
                    return session.Finish("done", 0);
                }
                ContentSystem& content = session.App().AddSystem<ContentSystem>(assets.path);
                AddGameTypesAndChecks(content);
                const std::vector<ContentError> errors = content.Check();
                for (const ContentError& error : errors) {
                    Log::Error("{}", error.what());
                }
                // Rooms are built as a mission builds them, and walked over on their path grid.
                if (!Physics::Exists()) {
                    // Physics is added only if nothing has added it by now, so that there are not
                    // two of them.
                    session.App().AddSystem<Physics>();
                }
                Scene& rooms = session.App().Scenes().CreateScene("Rooms");
                session.App().Scenes().SetActiveScene(rooms);
                // A room that fails to build on a faulty template repeats that template's fault: it is given once.
                std::vector<std::string> roomFaults = CheckWorldRooms(content, rooms);
                // Faults are matched by their whole text. With 2 content errors and 3 room faults,
                // one of them worded exactly like a content error, 2 room faults remain and 4
                // faults are logged so far.
                std::erase_if(roomFaults, [&errors](const std::string& fault) {
                    return std::ranges::any_of(errors, [&fault](const ContentError& e) { return fault == e.what(); });
                });
                for (const std::string& fault : roomFaults) {
                    Log::Error("{}", fault);
                }
                // The shots are looked at only when the content check found nothing; room faults
                // alone do not hold this step back. With content errors the list stays empty and
                // adds nothing to the total.
                const std::vector<std::string> shotFaults =
                    errors.empty() ? ShotHeightCheck::FindShotsThatMissThePlayer(content.Assets())
                                   : std::vector<std::string>{};
                for (const std::string& fault : shotFaults) {
                    Log::Error("{}", fault);
                }
                // The total is taken after the repeated room faults were dropped, so it equals the
                // number of fault lines logged above. As an information line it is echoed only
                // with --verbose.
                Log::Info("Checked {} assets: {} faults", content.Assets().AllPaths().size(),
                          errors.size() + roomFaults.size() + shotFaults.size());
                return session.Finish("done", 0);
            }};
}

/// `show ASSET OUT.png`: draws one model or template as the cast sheet shows it.
Command AddShow(CLI::App& app, const char* program) {
    auto asset = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    // Stays 0 when --seconds is not given, which hands Show no time to run the effects for.
    auto seconds = std::make_shared<float>(0.0f);
    CLI::App* parser = app.add_subcommand("show", "Draw one model or template at 540x960 into a PNG");
    parser->add_option("ASSET", *asset, "The template's asset path, such as Models/Crate")->required();
    parser->add_option("OUT", *out, "The PNG to write")->required();
    parser->add_option("--seconds", *seconds, "Runs its particle effects this long from their start before drawing")
        ->check(CLI::Range(0.0f, 60.0f));
    return {parser, [program, asset, out, seconds](PlaySession& session) {
                const AssetsFolder assets = FindAssetsFolder(program);
                if (!assets.problem.empty()) {
                    Log::Error("{}", assets.problem);
                    return session.Finish("done", 0);
                }
                return Show(session, assets.path, *asset, *out, *seconds);
            }};
}

/// `base`: builds, moves, cancels and reloads a base with the pointer.
Command AddBase(CLI::App& app, const char* program) {
    CLI::App* parser = app.add_subcommand("base", "Build, move, cancel and reload a base with the pointer");
    return {parser, [program](PlaySession& session) {
                const AssetsFolder assets = FindAssetsFolder(program);
                if (!assets.problem.empty()) {
                    Log::Error("{}", assets.problem);
                    return session.Finish("done", 0);
                }
                return PlayBase(session, assets.path);
            }};
}

/// `mission --world W --boss B [--level L] [--weapon NAME] [--survivors N] [--idle]`: plays one mission as a person
/// would.
Command AddMission(CLI::App& app, const char* program) {
    // Options that MissionRun can hold directly are bound to it. The values below are parsed into
    // plain variables first and carried over when the command runs.
    auto run = std::make_shared<MissionRun>();
    auto level = std::make_shared<int>(0);
    // Room 0 is a valid answer, so "not given" has to be -1, which the range check keeps a user
    // from typing. For the level, where the lowest valid value is 1, 0 does the same job.
    auto abortInRoom = std::make_shared<int>(-1);
    auto frames = std::make_shared<std::string>();
    auto blowsFrom = std::make_shared<int>(-1);
    CLI::App* parser = app.add_subcommand("mission", "Play one mission with the stick and the buttons");
    parser->add_option("--world", run->world, "The world, from 1")->check(CLI::Range(1, 99));
    parser->add_option("--boss", run->boss, "The boss of that world, 1 to 3")->check(CLI::Range(1, 3));
    parser->add_option("--level", *level, "Sets every weapon the player owns (or the first-run weapons) to this level")
        ->check(CLI::Range(1, 50));
    // There is no check on the name here; it is passed on as typed.
    parser->add_option("--weapon", run->weapon, "Makes this weapon, by name, the only one owned and offered");
    parser->add_option("--survivors", run->survivors, "Brings this many survivors along, at the weapons' level")
        ->check(CLI::Range(0, 3));
    parser->add_flag("--idle", run->idle, "Picks a weapon, then stands still through every fight");
    parser
        ->add_option("--abort-in-room", *abortInRoom,
                     "Leaves through the pause screen once this room has begun (0 is the start room)")
        ->check(CLI::Range(0, 99));
    parser->add_option("--frames", *frames, "Writes what the camera sees into this folder as PNGs");
    parser->add_option("--frame-every", run->frameEvery, "Seconds of play between two written frames")
        ->check(CLI::Range(0.1f, 600.0f));
    parser->add_option("--frames-from-room", run->framesFromRoom, "Writes frames only from this room on")
        ->check(CLI::Range(0, 99));
    parser
        ->add_option("--blows-from-room", *blowsFrom,
                     "Logs each blow the player takes from this room on, the fight each second, and the "
                     "paper damage and shots of the player's gun and each survivor's")
        ->check(CLI::Range(0, 99));
    parser->add_flag("--timings", run->timings,
                     "Prints each room's change time, objects and memory, and its frame times when drawn");
    parser->add_flag("--draw", run->draw, "Draws every frame at 540x960 at high quality, as the window does");
    parser->add_option("--workers", run->workers, "Threads stepping the bullets (0: one a core but the main one's)")
        ->check(CLI::Range(0, 64));

    return {parser, [program, run, level, abortInRoom, frames, blowsFrom](PlaySession& session) {
                const AssetsFolder assets = FindAssetsFolder(program);
                if (!assets.problem.empty()) {
                    Log::Error("{}", assets.problem);
                    // Here the outcome is "stuck" where some other commands say "done"; the exit
                    // code is 1 either way because of the logged error.
                    return session.Finish("stuck", 0);
                }
                // Works on a copy, so the parsed options stay as they were, and turns the "not
                // given" marks into empty optionals.
                MissionRun chosen = *run;
                // A level of 7 becomes 7 and the default 0 becomes no level.
                chosen.level = *level > 0 ? std::optional(*level) : std::nullopt;
                // The test is >= 0 and not > 0, so that --abort-in-room 0 leaves in the start room
                // instead of counting as not given. The same holds for the blows below.
                chosen.abortInRoom = *abortInRoom >= 0 ? std::optional(*abortInRoom) : std::nullopt;
                chosen.framesFolder = *frames;
                chosen.blowsFromRoom = *blowsFrom >= 0 ? std::optional(*blowsFrom) : std::nullopt;
                return PlayMission(session, assets.path, chosen);
            }};
}

/// `shots DIR`: plays through the screens and rooms and writes a picture of each.
Command AddShots(CLI::App& app, const char* program) {
    auto dir = std::make_shared<std::string>();
    CLI::App* parser =
        app.add_subcommand("shots", "Play through every screen and kind of room, writing a 540x960 PNG of each");
    parser->add_option("DIR", *dir, "The folder to write the pictures to")->required();
    return {parser,
            [program, dir](PlaySession& session) {
                const AssetsFolder assets = FindAssetsFolder(program);
                if (!assets.problem.empty()) {
                    Log::Error("{}", assets.problem);
                    return session.Finish("done", 0);
                }
                return Shots(session, assets.path, *dir);
            },
            // Started again on a record cut short: the corrupted record's popup.
            [program, dir](PlaySession& session) {
                // The folder's problem is not looked at again: Main restarts only after a first
                // run without errors, and a missing assets folder would have logged one there.
                return ShotsAfterRestart(session, FindAssetsFolder(program).path, *dir);
            },
            &CutRecordShort};
}

/// `monkey --minutes M`: plays the whole game at random for M minutes, watching for faults.
Command AddMonkey(CLI::App& app, const char* program) {
    auto minutes = std::make_shared<double>(10.0);
    CLI::App* parser =
        app.add_subcommand("monkey", "Random taps, drags, keys, pauses and clock jumps for M minutes of game time");
    // The lowest value, 0.1, is 6 seconds of game time.
    parser->add_option("--minutes", *minutes, "Minutes of game time to play")->check(CLI::Range(0.1, 6000.0));
    return {parser, [program, minutes](PlaySession& session) {
                const AssetsFolder assets = FindAssetsFolder(program);
                if (!assets.problem.empty()) {
                    Log::Error("{}", assets.problem);
                    return session.Finish("stuck", 0);
                }
                return PlayMonkey(session, assets.path, *minutes);
            }};
}

/// `campaign [--max-attempts N]`: plays from a fresh install through every boss to the finished content.
Command AddCampaign(CLI::App& app, const char* program) {
    // The options go straight into the CampaignRun, so whatever defaults that type sets hold for
    // those left out.
    auto run = std::make_shared<CampaignRun>();
    CLI::App* parser = app.add_subcommand(
        "campaign", "Play from a fresh install through every boss, upgrading in the menus, and print the attempts");
    parser->add_option("--max-attempts", run->maxAttempts, "Tries at one boss before the run counts as stuck")
        ->check(CLI::Range(1, 1000));
    parser->add_option("--bosses", run->bosses, "Ends, done, once this many bosses have fallen (0: play to the end)")
        ->check(CLI::Range(0, 1000));
    return {parser, [program, run](PlaySession& session) {
                const AssetsFolder assets = FindAssetsFolder(program);
                if (!assets.problem.empty()) {
                    Log::Error("{}", assets.problem);
                    return session.Finish("stuck", 0);
                }
                return PlayCampaign(session, assets.path, *run);
            }};
}

}  // namespace

// Returns the parser's own code when there is nothing to run, 1 when the storage cannot be opened,
// the report's code after a run, and the usage error when no known command was given.
int PlaytestProgram::Main(int argc, const char* const* argv) {
    CLI::App app{"Rotfang's scripted player: plays the game headless and ends on one JSON line", "rotfang-playtest"};
    app.set_version_flag("--version", std::string(CommandLine::Version()));
    SharedOptions shared;
    CommandLine::AddSharedOptions(app, shared);
    // No subcommand at all is accepted by the parser, so that the end of this function can answer
    // with the list of commands.
    app.require_subcommand(0, 1);
    std::string unknown;
    // Catches a word that is no subcommand, so it can be named in the message below instead of
    // being refused by the parser as an extra argument. The empty group hides it from the help.
    app.add_option("COMMAND", unknown)->group("");
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Echoes the game's information lines as well as its warnings and errors");

    // Has to come before RunParser, since building the list is what registers the subcommands. Its
    // order is also the order of the names in the usage message.
    const std::vector<Command> commands{AddFrames(app),          AddCheck(app, argv[0]),   AddShow(app, argv[0]),
                                        AddBase(app, argv[0]),   AddMission(app, argv[0]), AddShots(app, argv[0]),
                                        AddMonkey(app, argv[0]), AddCampaign(app, argv[0])};

    const ParsedCommandLine<bool> parsed = RunParser(app, argc, argv);
    if (!parsed.options) {
        // Text that was asked for goes to the standard output, and only errors go to the error
        // stream.
        fmt::print(parsed.isError ? stderr : stdout, "{}", parsed.output);
        return parsed.exitCode;
    }

    Log::SetMinimumEchoLevel(verbose ? LogLevel::Info : LogLevel::Warning);
    // From here on the count belongs to this run. It is not reset between a first run and its
    // restart, so errors of both add up.
    Log::ResetCounts();
    for (const Command& command : commands) {
        if (!command.parser->parsed()) {
            continue;
        }
        // Without --data-dir a run starts from a fresh install of its own, gone again afterwards.
        const FreshDataFolder fresh(shared.dataDir.empty());
        // Declared after the fresh folder, so it is destroyed first and the storage is closed
        // before its folder is removed.
        std::unique_ptr<PlayerStorage> storage;
        try {
            storage = std::make_unique<PlayerStorage>(shared.dataDir.empty() ? fresh.Path() : shared.dataDir);
        } catch (const StorageError& error) {
            // No JSON line is printed in this case, as no run took place.
            fmt::print(stderr, "{}: {}\n", app.get_name(), error.what());
            return 1;
        }

        PlayReport report;
        try {
            const std::optional<std::filesystem::path> cloud =
                shared.cloudDir.empty() ? std::nullopt : std::optional(shared.cloudDir);
            {
                // The block ends the session before anything below it runs, so the first game is
                // fully torn down before the settings are changed and a second one starts on the
                // same storage.
                PlaySession session(shared.SeedOrFresh(), *storage);
                // Set before the command plays, because StartServices reads the folder when it is
                // called.
                session.UseCloudFolder(cloud);
                report = command.play(session);
            }
            // Both tests are needed. The report was filled before the session was destroyed, so it
            // tells of a stuck run and of errors up to then, while the log's count also has those
            // from the teardown.
            if (command.restart && report.ExitCode() == 0 && Log::ErrorCount() == 0) {
                if (command.beforeRestart) {
                    command.beforeRestart(storage->Store());
                }
                PlaySession session(shared.SeedOrFresh(), *storage);
                session.UseCloudFolder(cloud);
                const PlayReport again = command.restart(session);
                // The outcome and the hash are those of the second run, the rooms and times are
                // sums: 12 rooms and then 2 give 14. Errors are not added here, as the total is
                // read from the log below.
                report.outcome = again.outcome;
                report.rooms += again.rooms;
                report.gameSeconds += again.gameSeconds;
                report.wallSeconds += again.wallSeconds;
                report.stateHash = again.stateHash;
            }
        } catch (const std::exception& error) {
            // If the first run throws, the report was never assigned and its rooms and times stay
            // 0; if the restart throws, they keep the first run's figures. Logging the error makes
            // the count, and so the exit code, non-zero.
            Log::Error("{} stopped: {}", command.parser->get_name(), error.what());
            report.outcome = "stuck";
        }
        // The game is torn down with the session, and what it logs then counts as well.
        report.errors = Log::ErrorCount();
        fmt::print("{}\n", report.ToJson());
        // Uses the count just read, so a mission that was won but logged an error while being torn
        // down still exits with 1.
        return report.ExitCode();
    }
    // Reached only when no subcommand was parsed, since a parsed one returns from inside the loop.
    std::string names;
    for (const Command& command : commands) {
        // The separator goes before every name but the first, giving "frames, check, show" and so
        // on.
        names += (names.empty() ? "" : ", ") + command.parser->get_name();
    }
    // Typing "plya" gives "no command named 'plya'", and typing nothing gives "a command is
    // required"; both are followed by the list.
    fmt::print(stderr, "{}: {} (commands: {})\n", app.get_name(),
               unknown.empty() ? "a command is required" : fmt::format("no command named '{}'", unknown), names);
    return CommandLine::UsageError;
}

}  // namespace rotfang::playtest
