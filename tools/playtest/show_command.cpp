#include "tools/playtest/show_command.hpp"

#include "app/game_content.hpp"
#include "data/economy/game_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/model_stage.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "missions/rooms/camera_controller.hpp"
#include "missions/rooms/preset_room_controller.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_check.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"
#include "missions/rooms/room_enemy_spawning.hpp"
#include "missions/rooms/room_instance.hpp"

namespace rotfang::playtest {

namespace {

constexpr glm::ivec2 PictureSize{540, 960};
constexpr int Samples = 4;
/// The least a phone screen can show legibly, and the least a thumb can hit, in pixels at 540x960.
constexpr float SmallestText = 14;
constexpr float SmallestTarget = 44;

/// Names every label too small to read and every button too small to tap.
void CheckScreenSizes(SceneObject& screen, const Canvas& canvas) {
    const float scale = canvas.ScaleFactor(Vec2(PictureSize));
    for (Label* label : screen.GetComponentsInChildren<Label>()) {
        const float size = label->ShownSize() * scale;
        if (!label->Text().empty() && size < SmallestText) {
            Log::Warning("{}: text of {:.1f} px is under {} px", label->GetSceneObject().Name(), size, SmallestText);
        }
    }
    for (Button* button : screen.GetComponentsInChildren<Button>()) {
        const auto* rect = button->GetSceneObject().GetComponent<RectTransform>();
        const Vec2 size = rect != nullptr ? Vec2(rect->CanvasRect().width, rect->CanvasRect().height) * scale : Vec2(0);
        if (std::min(size.x, size.y) < SmallestTarget) {
            Log::Warning("{}: a button of {:.0f}x{:.0f} px is under {} px to tap", button->GetSceneObject().Name(),
                         size.x, size.y, SmallestTarget);
        }
    }
}

/// The mission camera's pitch and distance, and the sun's turn, for a room seen as in play.
constexpr float RoomCameraPitch = 55;
constexpr float RoomCameraDistance = 90;
constexpr float RoomFovBuffer = 0.1f;
constexpr Vec3 RoomSunTurn{50, -35, 0};

/// Builds a room template as a mission does and frames it as the follow camera would.
void StageRoom(Scene& scene, Template& room, const std::string& path, float aspect) {
    const RoomAssetPack* pack = RoomAssetPack::LoadWorldAssetPack(WorldOfRoomPath(path));
    if (pack == nullptr) {
        Log::Error("{} has no world asset pack to be built with", path);
        return;
    }
    RoomInstance& built = BuildAuthoredRoom(room, *pack, scene);
    // Sewer, bonus and the gift rooms stand empty when built; their enemies come later or never.
    if (!built.GetSceneObject().GetComponentsInChildren<RoomEnemyClusterDefinition>().empty()) {
        RoomEnemySpawning::SpawnEnemies(built);
    }
    const Bounds& bounds = built.GetBounds();
    SceneObject& view = scene.CreateObject("Room camera");
    auto& camera = view.AddComponent<Camera>();
    camera.SetFieldOfView(
        CameraController::FieldOfViewForWidth(bounds.Size().x, RoomFovBuffer, aspect, RoomCameraDistance));
    view.GetTransform().SetRotation(Euler(RoomCameraPitch, 0, 0));
    view.GetTransform().SetPosition(bounds.center - view.GetTransform().Forward() * RoomCameraDistance);
    SceneObject& sun = scene.CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.GetTransform().SetRotation(Euler(RoomSunTurn));
}

}  // namespace

PlayReport Show(PlaySession& session, const std::filesystem::path& assets, const std::string& asset,
                const std::filesystem::path& out, float seconds) {
    Application& application = session.App();
    ContentSystem& content = application.AddSystem<ContentSystem>(assets);
    RegisterGameTypes(content.Types());
    // What is shown may read the player's record: a gun reads its quality and sound settings.
    UseGameCatalogues();
    // Before the renderer, so that each frame's draw list is built by the time it is drawn.
    UiSystem& interface = application.AddSystem<UiSystem>();
    interface.SetScreenPixels(Vec2(PictureSize));
    interface.Textures().SetRoot(assets);
    Renderer& renderer =
        application.AddSystem<Renderer>(RendererOptions{.resolution = PictureSize, .samples = Samples});

    renderer.Ambient().intensity = PortraitAmbient;
    Scene& scene = application.Scenes().CreateScene("Show");
    application.Scenes().SetActiveScene(scene);
    // A scene is loaded as the game loads it and drawn through its own camera.
    if (dynamic_cast<const SceneAsset*>(&content.Assets().LoadObject(asset)) != nullptr) {
        application.Scenes().SetBuildList({asset}, [&content, asset](int, Scene& loaded) {
            ObjectBuilder builder(content.Types(), &content.Assets());
            builder.BuildInto(loaded, content.Load<SceneAsset>(asset).Objects());
            builder.Finish();
        });
        application.Scenes().LoadSceneNow(0);
        session.Frames(static_cast<int>(std::max(1.0f, seconds * 60)));
        if (renderer.MainTarget().Read().SavePng(out)) {
            Log::Info("Drew {} in {} triangles to {}", asset, renderer.LastStats().triangles, out.string());
        }
        return session.Finish("done", 0);
    }
    const float aspect = static_cast<float>(PictureSize.x) / static_cast<float>(PictureSize.y);
    if (auto* room = dynamic_cast<Template*>(&content.Assets().LoadObject(asset)); room != nullptr && RoomOf(*room)) {
        if (!Physics::Exists()) {
            application.AddSystem<Physics>();
        }
        StageRoom(scene, *room, asset, aspect);
        session.Frames(1);
        if (renderer.MainTarget().Read().SavePng(out)) {
            Log::Info("Drew room {} in {} triangles to {}", asset, renderer.LastStats().triangles, out.string());
        }
        return session.Finish("done", 0);
    }
    SceneObject& model = content.Instantiate(asset, {.scene = &scene, .position = Vec3{0}});
    if (seconds > 0) {
        for (ParticleSystem* system : model.GetComponentsInChildren<ParticleSystem>()) {
            system->Simulate(seconds, false);
        }
    }
    // A screen is drawn as it stands; a model is put before the standard camera.
    if (model.GetComponent<Canvas>() == nullptr) {
        StageModel(scene, model, static_cast<float>(PictureSize.x) / static_cast<float>(PictureSize.y));
    }
    session.Frames(1);
    if (const Canvas* canvas = model.GetComponent<Canvas>()) {
        CheckScreenSizes(model, *canvas);
    }

    if (renderer.MainTarget().Read().SavePng(out)) {
        Log::Info("Drew {} in {} triangles to {}", asset, renderer.LastStats().triangles, out.string());
    }
    return session.Finish("done", 0);
}

}  // namespace rotfang::playtest
