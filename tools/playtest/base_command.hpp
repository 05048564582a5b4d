#pragma once

#include "tools/playtest/play_session.hpp"

#include <filesystem>

namespace rotfang::playtest {

/// `base`: opens the base scene and, with the pointer alone, selects a building, drags it to another
/// cell, builds a wall from the menu and places it, starts another and cancels it, then loads the scene
/// again and checks that the same base came back. Ends "stuck" when a step does not take.
PlayReport PlayBase(PlaySession& session, const std::filesystem::path& assets);

}  // namespace rotfang::playtest
