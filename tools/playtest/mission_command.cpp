#include "tools/playtest/mission_command.hpp"

#include "app/game_content.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/jobs.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "menus/loading_screen.hpp"
#include "missions/mission_controller.hpp"
#include "tools/playtest/mission_player.hpp"
#include "tools/playtest/mission_timings.hpp"

#include <fmt/format.h>

#include <optional>

namespace rotfang::playtest {

namespace {

constexpr std::string_view MissionScene = "Scenes/Mission";
constexpr glm::ivec2 FrameSize{540, 960};
/// The window's samples per pixel at high quality.
constexpr int WindowSamples = 4;
/// Longer than any mission should take; a run that goes on past it is stuck.
constexpr double MissionTimeLimit = 3600;
/// Play goes on this long after the end, so that the mission-over screen comes up and the save is done.
constexpr double AfterEndSeconds = 3;

void GiveItemsOfLevel(int level) {
    PlayerState& state = PlayerStateController::GetState();
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        PlayerWeaponState& owned = state.GetWeaponState(weapon->Id());
        if (owned.IsUnlocked()) {
            owned.Xp().Level = level;
        }
    }
    PlayerStateController::Save(true);
}

}  // namespace

PlayReport PlayMission(PlaySession& session, const std::filesystem::path& assets, const MissionRun& run) {
    Application& application = session.App();
    // A room's few dozen bullets are stepped faster by one thread than handed out to many: waking the
    // workers each step costs more than the work.
    Jobs::SetWorkerCount(1);
    application.AddSystem<Physics>();
    UiSystem& interface = application.AddSystem<UiSystem>();
    interface.Textures().SetRoot(assets);
    Renderer* renderer = nullptr;
    if (!run.framesFolder.empty() || run.draw) {
        interface.SetScreenPixels(Vec2(FrameSize));
        // Drawn as the window draws at high quality, or with one sample when only pictures are wanted.
        const int samples = run.draw ? WindowSamples : 1;
        renderer = &application.AddSystem<Renderer>(RendererOptions{.resolution = FrameSize, .samples = samples});
    }
    if (!run.framesFolder.empty()) {
        std::filesystem::create_directories(run.framesFolder);
    }
    AddGameContent(application, assets);
    const int sceneIndex = application.Scenes().BuildIndexOf(MissionScene);
    if (sceneIndex < 0) {
        Log::Error("mission: {} is not in the build", MissionScene);
        return session.Finish("stuck", 0);
    }
    if (run.level) {
        GiveItemsOfLevel(*run.level);
    }

    const auto now = [&] { return application.GetTime().GameTime(); };
    double nextFrame = 0;
    int frameNumber = 0;
    int rooms = 0;
    bool won = false;
    MissionController::ChooseMission(run.world, run.boss);
    application.Scenes().LoadSceneNow(sceneIndex);
    session.Frames(1);
    if (MissionController::Instance() == nullptr) {
        Log::Error("mission: the mission scene has no mission controller");
        return session.Finish("stuck", 0);
    }

    MissionPlayer player(session, {.idle = run.idle, .abortInRoom = run.abortInRoom});
    std::optional<MissionTimings> timings;
    if (run.timings) {
        timings.emplace();
    }
    std::string stuck;
    while (stuck.empty()) {
        const MissionController* mission = MissionController::Instance();
        if (mission == nullptr || mission->HasMissionEnded()) {
            won = mission != nullptr && mission->IsMissionComplete();
            break;
        }
        rooms = mission->Map().CurrentRoomIndex + 1;
        if (timings) {
            timings->BeginFrame();
        }
        player.Step();
        if (timings) {
            if (renderer != nullptr) {
                renderer->Finish();
            }
            mission = MissionController::Instance();
            const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
            timings->EndFrame(mission != nullptr ? mission->CurrentRoomInstance() : nullptr,
                              mission != nullptr ? mission->Map().CurrentRoomIndex : 0,
                              cover != nullptr && cover->GetSceneObject().ActiveInHierarchy());
        }
        stuck = player.StuckReason();
        if (now() > MissionTimeLimit) {
            stuck = fmt::format("the mission went on past {:.0f} s of play", MissionTimeLimit);
        }
        if (!run.framesFolder.empty() && now() >= nextFrame) {
            nextFrame = now() + run.frameEvery;
            const std::filesystem::path file = run.framesFolder / fmt::format("frame-{:04}.png", ++frameNumber);
            renderer->MainTarget().Read().SavePng(file);
        }
    }
    if (timings) {
        timings->Finish(now());
    }
    if (!stuck.empty()) {
        Log::Error("mission: stuck in world {} boss {}: {}", run.world, run.boss, stuck);
        return session.Finish("stuck", rooms);
    }
    const double ended = now();
    while (now() < ended + AfterEndSeconds && !application.QuitRequested()) {
        session.Frames(1);
    }
    Log::Info("mission: {} world {} boss {} after {} rooms",
              player.HasAborted() ? "left"
              : won               ? "won"
                                  : "lost",
              run.world, run.boss, rooms);
    return session.Finish(won ? "won" : "lost", rooms);
}

}  // namespace rotfang::playtest
