/*
 * Builds the "Scenes/Base" scene from the assets folder with the engine's systems around it, then
 * plays it through pointer events and passing frames. The fixture's SetUp registers the systems
 * and types and calls Load, which waits for the cover to lift and fetches the base that the
 * helpers read. Tap and Drag push events into the input system; At, State and Standing read the
 * outcome back from the grid, the animator and the enemies. The tests cover editing and reloading
 * the base, a raid shot down by turrets, first-time rendering work, and a raid that has to break a
 * wall.
 */
#include "app/game_content.hpp"
#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/editing/player_base_build_controller.hpp"
#include "base_building/interface/base_panels.hpp"
#include "base_building/turrets/base_turret.hpp"
#include "combat/health/damageable.hpp"
#include "data/economy/game_catalogue.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/frame_pacing.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/loading_screen.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/first_time_work.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {
namespace {

using Controller = PlayerBaseBuildController;

/// The shipped base scene, played with the pointer as a person would.
class BaseSceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Use(store);
        // As the game does: the buttons' clicks read the sound setting of the player's record.
        UseGameCatalogues();
        input = &App().AddSystem<Input>();
        App().AddSystem<Physics>();
        App().AddSystem<AnimationSystem>();
        App().AddSystem<Audio>(AudioOptions{.output = AudioOutput::Silent});
        const std::filesystem::path assets = FindAssetsFolder("").path;
        App().AddSystem<UiSystem>().Textures().SetRoot(assets);
        content = &App().AddSystem<ContentSystem>(assets);
        RegisterGameTypes(content->Types());
        // Index 0 of this list is what LoadSceneNow(0) asks for. The callback builds the objects
        // through content, so content and its registered types must be ready before the first
        // Load.
        App().Scenes().SetBuildList({"Scenes/Base"}, [this](int, Scene& scene) {
            ObjectBuilder builder(content->Types(), &content->Assets());
            builder.BuildInto(scene, content->Load<SceneAsset>("Scenes/Base").Objects());
            builder.Finish();
        });
        Load();
    }
    void TearDown() override {
        // The selection is reached through static calls and is not part of the fixture, so it is
        // cleared here instead of being carried into the next test.
        Controller::SelectBuilding(nullptr);
        EngineTest::TearDown();
    }

    void Load() {
        App().Scenes().LoadSceneNow(0);
        // The base opens under its loading cover, which takes the pointer until it has faded.
        Frames(2);
        // The wait is bounded: a cover that never lifts fails the assertion after 120 more frames
        // instead of hanging the run.
        for (int frame = 0; frame < 120 && CoverUp(); ++frame) {
            Frames(1);
        }
        ASSERT_FALSE(CoverUp());
        // Fetched again on every load, because the pointer from an earlier load belongs to the
        // scene before it.
        base = PlayerBase::Instance();
        ASSERT_NE(base, nullptr);
    }

    std::vector<Enemy*> Standing() {
        std::vector<Enemy*> alive;
        for (Enemy* zombie : App().Scenes().ActiveScene()->FindAll<Enemy>()) {
            // A zombie that is dead but still in the scene is not counted, nor is one without a
            // damageable. Callers ask again after letting time pass rather than keep the list.
            if (zombie->GetDamageable() != nullptr && zombie->GetDamageable()->IsAlive()) {
                alive.push_back(zombie);
            }
        }
        return alive;
    }

    static bool CoverUp() {
        // No cover at all and an inactive cover both count as lifted. The function is static, so a
        // lambda can use it without capturing the fixture.
        const LoadingScreen* cover = LoadingScreen::UnsafeInstance();
        return cover != nullptr && cover->GetSceneObject().ActiveInHierarchy();
    }

    Vec2 ScreenOf(Vec3 world) const {
        const Vec3 screen = screen_projection::WorldToScreenPoint(*screen_projection::MainCamera(), world);
        return {screen.x, screen.y};
    }
    Vec2 ScreenOfCell(Vec2i cell) const {
        // Aims at the middle of the cell, with the grid's y running along world z: cell (5, 9)
        // becomes the ground point (5.5, 0, 9.5).
        return ScreenOf({static_cast<float>(cell.x) + 0.5f, 0, static_cast<float>(cell.y) + 0.5f});
    }
    Vec2 ScreenOfElement(const std::string& path) { return ScreenOfObject(*App().Scenes().ActiveScene()->Find(path)); }

    void Tap(Vec2 point) {
        // Press and release are a frame apart, so the scene runs once with the pointer held down.
        input->PushPointer(PointerPhase::Down, point);
        Frames(1);
        input->PushPointer(PointerPhase::Up, point);
        Frames(2);
    }
    void Drag(Vec2 from, Vec2 to) {
        input->PushPointer(PointerPhase::Down, from);
        Frames(1);
        Seconds(0.1f);  // held long enough to lift the building
        for (int step = 1; step <= 10; ++step) {
            // Each step covers a tenth of the way on screen: step 3 is three tenths along, and
            // step 10 lands on the target, so the release adds no jump.
            input->PushPointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(step) / 10));
            Frames(1);
        }
        input->PushPointer(PointerPhase::Up, to);
        Frames(2);
    }

    Vec2 ScreenOfObject(const SceneObject& object) const {
        const Rect rect = object.GetComponent<RectTransform>()->CanvasRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    // Counts walls anywhere in the scene, placed or not, so one left over from a cancelled build
    // shows up here even if the base does not list it.
    size_t TestSceneWalls() { return App().Scenes().ActiveScene()->FindAll<BaseWall>().size(); }

    BaseBuilding* At(Vec2i cell) { return base->Grid().GetTileData(cell.x, cell.y)->Building; }
    std::string State() {
        return App().Scenes().ActiveScene()->Find("Logic")->GetComponent<Animator>()->CurrentStateInfo().name;
    }

    // Lives as long as the fixture, so it outlasts a second Load within one test, while the next
    // test starts with a new one.
    MemorySettingsStore store;
    Input* input = nullptr;
    ContentSystem* content = nullptr;
    PlayerBase* base = nullptr;
};

TEST_F(BaseSceneTest, SelectDragBuildConfirmAndCancelThenARestartBringsTheSameBaseBack) {
    ASSERT_EQ(base->Buildings().size(), 4u);
    EXPECT_EQ(FramePacing::TargetFrameRate(), 60);
    BaseBuilding* wall = At({5, 9});
    ASSERT_NE(wall, nullptr);

    // A tap selects the wall; a hold drags it two cells up; a tap on open ground lets it go there.
    Tap(ScreenOfCell({5, 9}));
    EXPECT_EQ(Controller::SelectedBuilding(), wall);
    EXPECT_EQ(State(), "Selected");
    Drag(ScreenOfCell({5, 9}), ScreenOfCell({5, 11}));
    Tap(ScreenOfCell({1, 12}));
    EXPECT_EQ(State(), "Default");
    EXPECT_EQ(wall->Coordinate(), Vec2i(5, 11));
    EXPECT_EQ(At({5, 9}), nullptr);

    // Build a wall from the menu and place it where the pointer puts it; start another and cancel it.
    for (const bool place : {true, false}) {
        // Both passes tap cell (8, 12). In the second it already holds the wall placed in the
        // first, and the pass ends with Cancel. The trace tells which pass failed.
        SCOPED_TRACE(place ? "place" : "cancel");
        Tap(ScreenOfElement("Interface/Overlay/Build"));
        ASSERT_EQ(State(), "BuildMenu");
        const BuildMenuItem* wallItem = nullptr;
        for (const Ref<BuildMenuItem>& item : BaseBuildMenuUi::Instance()->Items()) {
            // Found by name, so the order of the menu's items does not matter.
            if (item->Metadata()->Name() == "Wall") {
                wallItem = item.Get();
            }
        }
        ASSERT_NE(wallItem, nullptr);
        Tap(ScreenOfObject(wallItem->BuildButton()->GetSceneObject()));
        ASSERT_EQ(State(), "Build");
        Tap(ScreenOfCell({8, 12}));
        Tap(ScreenOfElement(place ? "Interface/Confirm/Place" : "Interface/Confirm/Cancel"));
        EXPECT_EQ(State(), "Default");
    }
    Frames(1);
    ASSERT_EQ(base->Buildings().size(), 5u);
    ASSERT_NE(At({8, 12}), nullptr);
    // The cancelled wall leaves nothing behind, and the build menu shows pictures, not copies of buildings.
    EXPECT_EQ(TestSceneWalls(), 2u);

    // The next visit finds the same base.
    Load();
    ASSERT_EQ(base->Buildings().size(), 5u);
    // The reload built new objects, so the cells are checked by the type of building in them and
    // not against the earlier wall pointer.
    EXPECT_NE(dynamic_cast<BaseWall*>(At({5, 11})), nullptr);
    EXPECT_NE(dynamic_cast<BaseWall*>(At({8, 12})), nullptr);
    EXPECT_NE(dynamic_cast<BaseTurret*>(At({3, 6})), nullptr);
    EXPECT_EQ(At({5, 9}), nullptr);
}

TEST_F(BaseSceneTest, TheRaidWalksTheFlowFieldAndTheTurretsShootItDown) {
    const auto standing = [this] { return Standing(); };
    ASSERT_EQ(standing().size(), 3u);
    // The first zombie's z serves as the starting line for all three; heading down the base means
    // a falling z.
    const float start = standing().front()->GetTransform().Position().z;
    Seconds(2);
    // Out of the turrets' reach they head down the base.
    for (Enemy* zombie : standing()) {
        EXPECT_LT(zombie->GetTransform().Position().z, start - 1.5f) << zombie->GetSceneObject().Name();
    }
    // Starts at 2 because two seconds have already passed, so the limit of 30 covers the whole
    // raid.
    float seconds = 2;
    while (!standing().empty() && seconds < 30) {
        Seconds(0.5f);
        seconds += 0.5f;
    }
    EXPECT_TRUE(standing().empty()) << standing().size() << " zombies still stand after " << seconds << " s";
    // The same count as before the raid: no building was lost to it.
    EXPECT_EQ(base->Buildings().size(), 4u);
}

TEST_F(BaseSceneTest, TheFirstFrameDrawsTheCoverAloneAndOnceItHasLiftedTheRaidMakesNothingForTheFirstTime) {
    // SetUp adds no renderer and has already loaded the scene once, so the scene is loaded again
    // below with the renderer present.
    Renderer& renderer = App().AddSystem<Renderer>(RendererOptions{.resolution = {54, 96}});
    // Called directly because Load would wait until the cover had gone. It leaves base unrenewed,
    // so this test looks things up through the active scene instead.
    App().Scenes().LoadSceneNow(0);
    Frames(1);
    ASSERT_TRUE(CoverUp());
    EXPECT_EQ(renderer.UploadedMeshes(), 0U) << "the first frame draws nothing of the base and warms nothing";
    while (CoverUp()) {
        Frames(1);
    }
    // With the zero above, this shows that meshes were uploaded while the cover was still up.
    EXPECT_GT(renderer.UploadedMeshes(), 0U);
    // The turrets' shots, the hits and the deaths, each first seen once the cover has gone.
    FirstTimeWork& work = App().AddSystem<FirstTimeWork>([] { return !CoverUp(); },
                                                         [](const FrameEvents::Tally& tally) {
                                                             return tally.Count(FrameEvents::Kind::MeshUploaded) > 0 ||
                                                                    tally.Count(FrameEvents::Kind::SkinBuilt) > 0;
                                                         });
    for (float seconds = 0; !Standing().empty() && seconds < 30; seconds += 0.5f) {
        Seconds(0.5f);
    }
    // The raid has to be over, or the deaths might not have happened yet and finding no first-time
    // work would prove less.
    ASSERT_TRUE(Standing().empty());
    EXPECT_EQ(work.read, "");
}

TEST_F(BaseSceneTest, WithoutTurretsTheRaidBitesThroughAWallAcrossItsWay) {
    Scene& scene = *App().Scenes().ActiveScene();
    for (BaseTurret* turret : scene.FindAll<BaseTurret>()) {
        Destroy(turret->GetSceneObject());
    }
    // Walls right across the base, two rows short of where the raid heads.
    for (int x = 0; x < base->Size().x; ++x) {
        SceneObject& wall = content->Instantiate("Base/Buildings/Wall", {.scene = &scene});
        base->PlaceBuilding(wall.GetComponent<BaseBuilding>(), {x, 2});
    }
    Frames(1);
    // Counts the cells of row 2 that still hold a building; a wall that is brought down leaves its
    // cell empty and lowers the count.
    const auto standing = [this] {
        int walls = 0;
        for (int x = 0; x < base->Size().x; ++x) {
            walls += At({x, 2}) != nullptr ? 1 : 0;
        }
        return walls;
    };
    // The row must be whole at the start, or the loop would end at once and the last check would
    // pass without a bite.
    ASSERT_EQ(standing(), base->Size().x);
    float seconds = 0;
    // Stops at the first wall lost: one hole is enough to show that the raid gets through.
    while (standing() == base->Size().x && seconds < 40) {
        Seconds(0.5f);
        seconds += 0.5f;
    }
    EXPECT_LT(standing(), base->Size().x) << "the wall still stands whole after " << seconds << " s";
}

}  // namespace
}  // namespace rotfang
