/*
 * Turns the arguments of a program into either options to run with or a text to print and an exit
 * code. Options are registered with CLI11 together with their checks, RunParser turns the outcome
 * of the parse into a result, and ParseGame converts the window and scene texts only once the
 * parse has succeeded. The small parsers answer none for bad text and serve both as check and as
 * conversion, so the two cannot disagree about what is valid.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <random>

namespace rotfang {

namespace {

// Both limits are themselves accepted, and the error message of --window quotes them.
constexpr int MinimumWindowSide = 64;
constexpr int MaximumWindowSide = 16384;

// The whole text must be the number: from_chars skips no leading spaces and takes no plus sign,
// and the test of the end pointer turns away "540px". A number too large for an int comes back as
// an error, and "-5" is read but then fails the range.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    if (value < MinimumWindowSide || value > MaximumWindowSide) {
        return std::nullopt;
    }
    return value;
}

// Reading into an unsigned type makes from_chars refuse a minus sign, and 18446744073709551616,
// one past the largest value, is an error instead of wrapping to 0. Zero is a valid seed.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The match is exact, so "Boot" gives none, as does an empty name. A new scene must also be added
// to the type name and the error message of --scene, which spell the names out again.
std::optional<StartScene> SceneFromName(std::string_view name) {
    // The count must match the list: a larger one would leave an entry with an empty name, which
    // an empty text would then match.
    const std::array<std::pair<std::string_view, StartScene>, 5> scenes{{{"boot", StartScene::Boot},
                                                                         {"mission", StartScene::Mission},
                                                                         {"tutorial", StartScene::Tutorial},
                                                                         {"base", StartScene::Base},
                                                                         {"photoshoot", StartScene::Photoshoot}}};
    for (const auto& [text, scene] : scenes) {
        if (text == name) {
            return scene;
        }
    }
    return std::nullopt;
}

/// CLI11's messages can span lines; the person gets one.
std::string OneLine(std::string text) {
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    // Runs after the replacement so that line breaks at the end go too: "a\nb\n" becomes "a b".
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// Without a given seed each call draws a new number and does not store it, so a caller that wants
// to log or reuse the seed must keep the result.
std::uint64_t SharedOptions::SeedOrFresh() const {
    if (seed) {
        return *seed;
    }
    std::random_device device;
    // Two draws of 32 bits fill the high and low halves. The cast comes before the shift because
    // shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

std::string_view CommandLine::Version() {
    return ROTFANG_VERSION;
}

// Splits at the first lower-case x, so "540x960" gives "540" and "960". In "100x200x300" the
// height would be "200x300", which ParseSide refuses, as it does the empty side of "x960".
std::optional<glm::ivec2> CommandLine::ParseWindowSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return glm::ivec2{*width, *height};
}

// The parser keeps references to the given options, which must therefore stay alive and in place
// until the parse is over.
void CommandLine::AddSharedOptions(CLI::App& app, SharedOptions& options) {
    app.add_option("--data-dir", options.dataDir, "Folder of the settings and the player's records")->type_name("DIR");
    app.add_option("--cloud-dir", options.cloudDir, "Folder that stands for the saved-games service")->type_name("DIR");
    // CLI11 would take "-5" and numbers past 64 bits by wrapping them; a seed is a plain whole number.
    app.add_option_function<std::string>(
           "--seed", [&options](const std::string& text) { options.seed = ParseSeed(text); },
           "Seed of the random generator, for a repeatable run")
        ->type_name("N")
        ->check(
            [](const std::string& text) -> std::string {
                // CLI11 takes an empty string from a check as acceptance and any other text as the
                // reason for refusing the value.
                return ParseSeed(text) ? "" : "must be a whole number from 0 to 2^64-1";
            },
            "");
}

// Only the presence of the bool matters: it is set when the parse returns normally. Help and
// version leave it empty with exit code 0. ParseError is the base of the exceptions caught before
// it, so its handler must stay last or help would be reported as an error.
ParsedCommandLine<bool> RunParser(CLI::App& app, int argc, const char* const* argv) {
    ParsedCommandLine<bool> result;
    try {
        app.parse(argc, argv);
        result.options = true;
    } catch (const CLI::CallForHelp&) {
        result.output = app.help();
    } catch (const CLI::CallForAllHelp&) {
        result.output = app.help("", CLI::AppFormatMode::All);
    } catch (const CLI::CallForVersion&) {
        result.output = fmt::format("{} {}\n", app.get_name(), CommandLine::Version());
    } catch (const CLI::ParseError& error) {
        result.exitCode = CommandLine::UsageError;
        result.isError = true;
        result.output = fmt::format("{}: {} (see --help)\n", app.get_name(), OneLine(error.what()));
    }
    return result;
}

// The parser writes into the local options and strings, so they are declared before the parse and
// moved out only after it.
ParsedCommandLine<ProgramOptions> CommandLine::ParseGame(int argc, const char* const* argv) {
    ProgramOptions options;
    CLI::App app{"Rotfang: a portrait, top-down zombie shooter", "rotfang"};
    app.set_version_flag("--version", std::string(Version()));
    AddSharedOptions(app, options.shared);

    app.add_option("--events-url", options.eventsUrl,
                   "Where analytics events are sent (a host alone takes them at /lx/events); without it they stay here")
        ->type_name("URL")
        ->check(
            [](const std::string& url) -> std::string {
                // Looks only at the lower-case scheme and for white space; the rest of the address
                // is not taken apart.
                const bool web = url.starts_with("http://") || url.starts_with("https://");
                const bool plain = url.find_first_of(" \t\r\n") == std::string::npos;
                return web && plain ? "" : "must be an http:// or https:// address";
            },
            "");

    std::string window;
    app.add_option("--window", window, "Window size in pixels (default 540x960)")
        ->type_name("WxH")
        ->check(
            [](const std::string& text) -> std::string {
                return ParseWindowSize(text) ? ""
                                             : fmt::format("must be WIDTHxHEIGHT, each from {} to {}",
                                                           MinimumWindowSide, MaximumWindowSide);
            },
            "");

    std::string scene;
    app.add_option("--scene", scene, "Scene to start in (default boot); photoshoot lays out the weapons for pictures")
        ->type_name("boot|mission|tutorial|base|photoshoot")
        ->check(
            [](const std::string& name) -> std::string {
                return SceneFromName(name) ? "" : "must be one of boot, mission, tutorial, base, photoshoot";
            },
            "");
    app.add_flag("--debug", options.debug,
                 "Log everything, show the debug panel, and hide the cheat menu behind a gear in missions");

    ParsedCommandLine<bool> parsed = RunParser(app, argc, argv);
    ParsedCommandLine<ProgramOptions> result;
    result.exitCode = parsed.exitCode;
    result.output = std::move(parsed.output);
    result.isError = parsed.isError;
    // An option that was not given leaves its text empty, which neither parser accepts, so the
    // defaults of 540x960 and the boot scene stay.
    if (parsed.options) {
        // Both were checked as the options were parsed.
        if (const std::optional<glm::ivec2> size = ParseWindowSize(window)) {
            options.windowSize = *size;
        }
        if (const std::optional<StartScene> start = SceneFromName(scene)) {
            options.scene = *start;
        }
        result.options = std::move(options);
    }
    return result;
}

}  // namespace rotfang
