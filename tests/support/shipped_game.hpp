#pragma once

#include <string>

namespace rotfang {
class Application;
class ContentSystem;
}  // namespace rotfang

namespace rotfang::test {

/// Gives an application what a shipped scene plays on, without a window or a sound device: input, silent
/// audio, physics when asked, animation and the interface, and the shipped assets with the game's types and
/// catalogues.
ContentSystem& AddShippedGame(Application& app, bool physics = true);

/// Makes the shipped scene at `path` the one scene of the build list, built afresh at each load.
void UseShippedScene(Application& app, ContentSystem& content, const std::string& path);

}  // namespace rotfang::test
