#pragma once

#include "tools/playtest/play_session.hpp"

#include <filesystem>

namespace rotfang::playtest {

/// `monkey --minutes M`: boots the game from the data folder as the real program does and plays it for M
/// minutes on the game's clock with random taps, drags, keys, focus losses and wall-clock jumps, all drawn
/// from the run's seed. It stops at the first logged error, at a dead end (nothing on screen takes a press
/// for a minute) and at a negative balance of coins, gems or energy, and says at which step.
PlayReport PlayMonkey(PlaySession& session, const std::filesystem::path& assets, double minutes);

}  // namespace rotfang::playtest
