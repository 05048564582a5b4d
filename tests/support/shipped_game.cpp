/*
 * Assembles the systems that a shipped scene needs and loads such a scene from the real assets.
 * AddShippedGame() comes first, as UseShippedScene() builds objects with the types it registers.
 */
#include "tests/support/shipped_game.hpp"

#include "app/game_content.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_system.hpp"

namespace rotfang::test {

ContentSystem& AddShippedGame(Application& app, bool physics) {
    app.AddSystem<Input>();
    app.AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
    if (physics) {
        app.AddSystem<Physics>();
    }
    app.AddSystem<AnimationSystem>();
    const std::filesystem::path assets = FindAssetsFolder("").path;
    // Pictures and content are read from the same assets folder.
    app.AddSystem<UiSystem>().Textures().SetRoot(assets);
    ContentSystem& content = app.AddSystem<ContentSystem>(assets);
    RegisterGameTypes(content.Types());
    UseGameLayerMatrix(content);
    UseGameCatalogues();
    return content;
}

void UseShippedScene(Application& app, ContentSystem& content, const std::string& path) {
    // Runs at each load of the scene. The content system is held by reference and must outlive the
    // build list, while the path is copied.
    app.Scenes().SetBuildList({path}, [&content, path](int /*index*/, Scene& scene) {
        ObjectBuilder builder(content.Types(), &content.Assets());
        builder.BuildInto(scene, content.Load<SceneAsset>(path).Objects());
        // Objects are built into the scene first, and the builder is finished once they are all
        // there.
        builder.Finish();
    });
}

}  // namespace rotfang::test
