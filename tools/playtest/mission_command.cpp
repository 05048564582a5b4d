#include "tools/playtest/mission_command.hpp"

#include "app/game_content.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/slot_probabilities.hpp"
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
#include "tools/playtest/blow_log.hpp"
#include "tools/playtest/mission_player.hpp"
#include "tools/playtest/mission_timings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang::playtest {

namespace {

constexpr std::string_view MissionScene = "Scenes/Mission";
constexpr glm::ivec2 FrameSize{540, 960};
/// The window's samples per pixel at high quality.
constexpr int WindowSamples = 4;
/// Far longer than any mission takes. Play that keeps moving but never ends (an enemy healed as fast as it
/// is hurt) is stuck too, and this catches it.
constexpr double MissionTimeLimit = 3600;
/// Play goes on this long after the end, so that the mission-over screen comes up and the save is done.
constexpr double AfterEndSeconds = 3;
/// The same stretch in frames of 1/60 s, with room to spare for slowed time.
constexpr int AfterEndFrames = 60 * 3 * 4;

/// A fresh record stands at the first boss. A later mission is played as the boss the record has come
/// to, as the campaign meets it: the mission's difficulty and its boss chest read the record's place.
/// A record that far on has ended its first mission, so it is no longer a new player's: its pickers
/// offer rerolls and draw from the guns it owns, and it owns the first-run guns that mission offered,
/// so that the guns played with are those of a new player's record.
void StandAtBoss(int world, int boss) {
    PlayerState& state = PlayerStateController::GetState();
    const auto behind = [&] {
        return state.CurrentWorld < world || (state.CurrentWorld == world && state.CurrentBoss() < boss);
    };
    const bool moved = behind();
    while (behind()) {
        state.ProgressBossCounter();
    }
    if (moved) {
        // The bosses beaten and the worlds passed on the way were seen in the menus, which clear the
        // hand-offs once shown: left set, a game later started on this record would replay them.
        state.LastKilledBoss = 0;
        state.DidPassWorld = false;
        state.IsNewPlayer = false;
        for (const AssetRef<WeaponMetadata>& weapon : SlotProbabilities::Instance().FirstWeaponSelection()) {
            int& level = state.GetWeaponState(weapon.Get()->Id()).Xp().Level;
            level = std::max(level, 1);
        }
        PlayerStateController::Save(true);
    }
}

/// Names alike but for case and blanks: "Rusty Nine" is RustyNine.
bool SameName(std::string_view a, std::string_view b) {
    const auto squeezed = [](std::string_view text) {
        std::string kept;
        for (const char c : text) {
            if (c != ' ') {
                kept.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            }
        }
        return kept;
    };
    return squeezed(a) == squeezed(b);
}

/// Gives the weapons the player fights with the level asked for: every weapon owned and, for a new
/// player, the first-run weapons that the first mission offers. With a weapon named, that weapon is the
/// only one owned, so that every offer of the mission is that weapon.
bool GiveWeapons(int level, const std::string& only) {
    PlayerState& state = PlayerStateController::GetState();
    std::vector<const WeaponMetadata*> armed;
    if (!only.empty()) {
        for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
            if (SameName(weapon->Name(), only) || SameName(weapon->DisplayName(), only)) {
                armed.push_back(weapon);
            }
        }
        if (armed.empty()) {
            Log::Error("mission: no weapon is called {}", only);
            return false;
        }
        for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
            state.GetWeaponState(weapon->Id()).Xp().Level = 0;
        }
        state.IsNewPlayer = false;
        // The draw of one owned gun can come up empty when its rarity is not rolled: the gun just unlocked
        // is always put among the offers.
        state.UnlockedWeaponId = armed.front()->Id().ToString();
    } else {
        for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
            if (state.GetWeaponState(weapon->Id()).IsUnlocked()) {
                armed.push_back(weapon);
            }
        }
        // A new player's first mission offers the first-run guns, owned or not.
        if (state.IsNewPlayer) {
            for (const AssetRef<WeaponMetadata>& weapon : SlotProbabilities::Instance().FirstWeaponSelection()) {
                if (std::ranges::find(armed, weapon.Get()) == armed.end()) {
                    armed.push_back(weapon.Get());
                }
            }
        }
    }
    for (const WeaponMetadata* weapon : armed) {
        state.GetWeaponState(weapon->Id()).Xp().Level = level;
    }
    PlayerStateController::Save(true);
    return true;
}

/// The first `count` survivors that chests hold by that world, brought along at `level` as the planning
/// screen would bring them.
std::vector<Guid> BringSurvivors(int count, int level, int world) {
    PlayerState& state = PlayerStateController::GetState();
    std::vector<Guid> brought;
    for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
        if (static_cast<int>(brought.size()) >= count) {
            break;
        }
        if (survivor->CanFindInChests(world)) {
            state.GetSurvivorState(survivor->Id()).Xp().Level = level;
            brought.push_back(survivor->Id());
        }
    }
    if (static_cast<int>(brought.size()) < count) {
        Log::Warning("mission: only {} survivors can be found by world {}", brought.size(), world);
    }
    PlayerStateController::Save(true);
    return brought;
}

/// Waits for the renderer to finish the frame, as a window's present does, and tells what that cost ("gather
/// 2.1, frame end 9.0, finish 30.2"), with the renderer's gathering when `withGather`; nothing when no renderer
/// draws. With overlapping frames the next frame's drawing waits for this one's scene and ends it (the frame
/// end, as in the window), and this waits for nothing.
std::string FinishDrawing(Renderer* renderer, bool withGather) {
    if (renderer == nullptr) {
        return {};
    }
    const auto start = std::chrono::steady_clock::now();
    if (!renderer->OverlapsFrames()) {
        renderer->Finish();
    }
    const double finishMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const RenderStats& stats = renderer->LastStats();
    return withGather ? fmt::format("gather {:.1f}, frame end {:.1f}, finish {:.1f}", stats.gatherMs, stats.frameEndMs,
                                    finishMs)
                      : fmt::format("frame end {:.1f}, finish {:.1f}", stats.frameEndMs, finishMs);
}

}  // namespace

PlayReport PlayMission(PlaySession& session, const std::filesystem::path& assets, const MissionRun& run) {
    Application& application = session.App();
    // A room's few dozen bullets are stepped faster by one thread than handed out to many: waking the
    // workers each step costs more than the work.
    Jobs::SetWorkerCount(run.workers);
    application.AddSystem<Physics>();
    UiSystem& interface = application.AddSystem<UiSystem>();
    interface.Textures().SetRoot(assets);
    Renderer* renderer = nullptr;
    if (!run.framesFolder.empty() || run.draw) {
        interface.SetScreenPixels(Vec2(FrameSize));
        // Drawn as the window draws at high quality, or with one sample when only pictures are wanted.
        const int samples = run.draw ? WindowSamples : 1;
        renderer = &application.AddSystem<Renderer>(
            RendererOptions{.resolution = FrameSize, .samples = samples, .overlapFrames = run.draw});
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
    StandAtBoss(run.world, run.boss);
    if ((run.level || !run.weapon.empty()) && !GiveWeapons(run.level.value_or(1), run.weapon)) {
        return session.Finish("stuck", 0);
    }

    const auto now = [&] { return application.GetTime().GameTime(); };
    double nextFrame = 0;
    int frameNumber = 0;
    int rooms = 0;
    bool won = false;
    MissionController::ChooseMission(run.world, run.boss,
                                     BringSurvivors(run.survivors, run.level.value_or(1), run.world));
    application.Scenes().LoadSceneNow(sceneIndex);
    session.Frames(1);
    if (MissionController::Instance() == nullptr) {
        Log::Error("mission: the mission scene has no mission controller");
        return session.Finish("stuck", 0);
    }

    // The mission's own word on how it ended: a tap on the home button that did not take leaves the
    // mission to end some other way.
    bool left = false;
    const ListenerId endHeard =
        MissionController::StaticMissionEnded().Add([&left](int, bool, bool didAbort) { left = didAbort; });
    MissionPlayer player(session, {.idle = run.idle, .abortInRoom = run.abortInRoom});
    std::optional<MissionTimings> timings;
    if (run.timings) {
        timings.emplace();
        // Each frame is timed on its own: the player's step may run several (a tap is two).
        session.SetFrameHooks(
            [&timings] { timings->BeginFrame(); },
            [&timings, &application, renderer] {
                const std::string drawing = FinishDrawing(renderer, true);
                const MissionController* mission = MissionController::UnsafeInstance();
                const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
                timings->EndFrame(mission != nullptr ? mission->CurrentRoomInstance() : nullptr,
                                  mission != nullptr ? mission->Map().CurrentRoomIndex : 0,
                                  cover != nullptr && cover->GetSceneObject().ActiveInHierarchy(),
                                  mission != nullptr && (mission->IsMissionComplete() || mission->HasMissionEnded()),
                                  application.LastSplit(), drawing,
                                  renderer != nullptr ? &renderer->LastStats() : nullptr);
            });
    }
    std::optional<BlowLog> blows;
    if (run.blowsFromRoom) {
        blows.emplace(*run.blowsFromRoom);
    }
    std::string stuck;
    while (stuck.empty()) {
        const MissionController* mission = MissionController::Instance();
        if (mission == nullptr || mission->HasMissionEnded()) {
            won = mission != nullptr && mission->IsMissionComplete();
            break;
        }
        rooms = mission->Map().CurrentRoomIndex + 1;
        // Only the frames kept are drawn, unless every frame is asked for.
        const bool framing = !run.framesFolder.empty() && mission->Map().CurrentRoomIndex >= run.framesFromRoom;
        if (renderer != nullptr && !run.draw) {
            renderer->SetDrawing(framing && now() + PlaySession::FrameLength >= nextFrame);
        }
        player.Step();
        if (blows) {
            blows->Watch(now());
        }
        stuck = player.StuckReason();
        if (now() > MissionTimeLimit) {
            stuck = fmt::format("the mission went on past {:.0f} s of play", MissionTimeLimit);
        }
        if (framing && now() >= nextFrame) {
            nextFrame = now() + run.frameEvery;
            const std::filesystem::path file = run.framesFolder / fmt::format("frame-{:04}.png", ++frameNumber);
            renderer->MainTarget().Read().SavePng(file);
        }
    }
    MissionController::StaticMissionEnded().Remove(endHeard);
    player.WatchBossRoom();
    if (timings) {
        timings->Finish(now());
        // The closing screens are timed on, outside the rooms' figures.
        session.SetFrameHooks([&timings] { timings->BeginFrame(); },
                              [&timings, &application, renderer] {
                                  const std::string drawing = FinishDrawing(renderer, false);
                                  const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
                                  timings->EndFrameAfterMission(
                                      cover != nullptr && cover->GetSceneObject().ActiveInHierarchy(),
                                      application.LastSplit(), drawing);
                              });
    }
    if (!stuck.empty()) {
        session.SetFrameHooks({}, {});
        Log::Error("mission: stuck in world {} boss {}: {}", run.world, run.boss, stuck);
        return session.Finish("stuck", rooms);
    }
    // Counted in frames as well as in play: a screen that stops the clock at the end must not hold the run.
    const double ended = now();
    for (int frame = 0; frame < AfterEndFrames && now() < ended + AfterEndSeconds && !application.QuitRequested();
         ++frame) {
        session.Frames(1);
    }
    if (now() < ended + AfterEndSeconds) {
        Log::Warning("mission: the clock stood still after the end of world {} boss {}", run.world, run.boss);
    }
    if (!run.framesFolder.empty()) {
        // The last picture is the mission-over screen once its bar has filled and its loot is out.
        const double shown = now();
        for (int frame = 0; frame < AfterEndFrames && now() < shown + AfterEndSeconds && !application.QuitRequested();
             ++frame) {
            session.Frames(1);
        }
        renderer->MainTarget().Read().SavePng(run.framesFolder / fmt::format("frame-{:04}.png", ++frameNumber));
    }
    session.SetFrameHooks({}, {});
    const char* outcome = won ? "won" : left ? "left" : "lost";
    Log::Info("mission: {} world {} boss {} after {} rooms", outcome, run.world, run.boss, rooms);
    return session.Finish(outcome, rooms);
}

}  // namespace rotfang::playtest
