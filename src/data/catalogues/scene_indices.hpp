#pragma once

namespace rotfang {

/// The build indices of the game's scenes, in the order of the build list.
struct SceneIndices {
    static constexpr int Preloader = 0;
    static constexpr int Main = 1;
    static constexpr int Game = 2;
    static constexpr int Tutorial = 3;
    /// Loaded over the main menus and unloaded after.
    static constexpr int OpenChest = 4;
};

}  // namespace rotfang
