/*
 * Turns the command line into a running game, or prints the parser's output and returns its exit
 * code.
 */
#include "app/command_line.hpp"
#include "app/game_program.hpp"

#include <fmt/format.h>

int main(int argc, char** argv) {
    auto parsed = rotfang::CommandLine::ParseGame(argc, argv);
    if (!parsed.options) {
        fmt::print(parsed.isError ? stderr : stdout, "{}", parsed.output);
        return parsed.exitCode;
    }
    return rotfang::GameProgram(std::move(*parsed.options), argv[0]).Run();
}
