#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace rotfang {

/// The scene the game starts in.
enum class StartScene { Boot, Mission, Tutorial, Base, Photoshoot };

/// What both programs take: where the player's data lives and how the run is seeded.
struct SharedOptions {
    std::filesystem::path dataDir;
    std::filesystem::path cloudDir;
    /// Empty when the person gave none: the run then takes a fresh seed.
    std::optional<std::uint64_t> seed;

    /// The given seed, or one drawn from the system.
    std::uint64_t SeedOrFresh() const;
};

/// The game's options, as given on its command line.
struct ProgramOptions {
    SharedOptions shared;
    /// Where analytics events go; empty keeps them on the machine.
    std::string eventsUrl;
    glm::ivec2 windowSize{540, 960};
    StartScene scene = StartScene::Boot;
    bool debug = false;
};

/// The end of reading a command line: either options to run with, or an exit with what to print.
template <typename Options>
struct ParsedCommandLine {
    std::optional<Options> options;
    int exitCode = 0;
    /// Printed before exiting: help and version to standard output, an error (one line) to standard error.
    std::string output;
    bool isError = false;
};

/// Reads the game's command line.
class CommandLine {
public:
    static ParsedCommandLine<ProgramOptions> ParseGame(int argc, const char* const* argv);

    /// Adds `--data-dir`, `--cloud-dir` and `--seed` to a program's command line.
    static void AddSharedOptions(CLI::App& app, SharedOptions& options);
    /// "540x960" as a size; none when it is not two whole numbers in a sensible range.
    static std::optional<glm::ivec2> ParseWindowSize(std::string_view text);
    /// The exit code for a command line that could not be read.
    static constexpr int UsageError = 2;
    static std::string_view Version();
};

/// Runs a prepared CLI11 parser: help, version and errors become output and an exit code.
ParsedCommandLine<bool> RunParser(CLI::App& app, int argc, const char* const* argv);

}  // namespace rotfang
