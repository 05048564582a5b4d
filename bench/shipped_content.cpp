/*
 * Turns a failed search for the assets into a skipped benchmark before any system is added, so a
 * caller that gets null must return without running its loop.
 */
#include "bench/shipped_content.hpp"

#include "app/game_content.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"

namespace rotfang {

ContentSystem* AddShippedContent(Application& app, benchmark::State& state, std::filesystem::path* folder) {
    const AssetsFolder assets = FindAssetsFolder("rotfang-bench");
    if (!assets.problem.empty()) {
        state.SkipWithError(assets.problem.c_str());
        return nullptr;
    }
    // Written only on success.
    if (folder != nullptr) {
        *folder = assets.path;
    }
    ContentSystem& content = app.AddSystem<ContentSystem>(assets.path);
    RegisterGameTypes(content.Types());
    return &content;
}

}  // namespace rotfang
