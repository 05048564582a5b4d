#pragma once

#include "tools/playtest/play_session.hpp"

#include <filesystem>

namespace rotfang {
class SettingsStore;
}

namespace rotfang::playtest {

/// `shots DIR`: plays from the mission's start through its screens and rooms and back to the menus with
/// the pointer and keys alone, and writes a 540x960 picture of each stop on the way as DIR/NAME.png.
/// Ends "stuck" when a stop is not reached in time; the pictures before it are written.
PlayReport Shots(PlaySession& session, const std::filesystem::path& assets, const std::filesystem::path& dir);

/// Cuts the stored record off half way, as a write that stopped short would leave it.
void CutRecordShort(SettingsStore& store);

/// The second start of `shots`, on the record `CutRecordShort` left: the boot leads to the corrupted
/// record's popup, which is pictured and claimed once.
PlayReport ShotsAfterRestart(PlaySession& session, const std::filesystem::path& assets,
                             const std::filesystem::path& dir);

}  // namespace rotfang::playtest
