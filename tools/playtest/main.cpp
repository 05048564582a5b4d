/*
 * Hands the whole command line to `PlaytestProgram`, whose result becomes the exit code.
 */
#include "tools/playtest/playtest_program.hpp"

int main(int argc, char** argv) {
    return rotfang::playtest::PlaytestProgram::Main(argc, argv);
}
