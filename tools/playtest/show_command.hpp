#pragma once

#include "tools/playtest/play_session.hpp"

#include <filesystem>
#include <string>

namespace rotfang::playtest {

/// `show ASSET OUT.png`: draws one model template at 540x960 with the standard camera and light, or one screen
/// template (a root with a `Canvas`) as the game shows it, offscreen, and writes the picture. Particle effects
/// are first run `seconds` from their start.
PlayReport Show(PlaySession& session, const std::filesystem::path& assets, const std::string& asset,
                const std::filesystem::path& out, float seconds = 0);

}  // namespace rotfang::playtest
