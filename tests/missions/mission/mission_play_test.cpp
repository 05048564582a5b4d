/*
 * Plays the mission scene as a player would and checks what can be seen or felt on the way: rooms,
 * cameras, the start text, keys, bullets, perks and the boss's entrance. Start builds the mission,
 * TakeDoor and KillEverything move it on, and Live and Room give the present enemies and room. The
 * tests that need a second, untouched application call TearDown and SetUp themselves between
 * rounds. Waits are bounded by frame counts, so a step that never comes fails its test instead of
 * hanging it.
 */
#include "tests/missions/mission/mission_scene_fixture.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/health/damageable.hpp"
#include "combat/pickups/medkit_spawn_logic.hpp"
#include "combat/stats/unit_stat_controller.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/screens/pause_screen.hpp"
#include "missions/death/player_death_controller.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "missions/mission_controller.hpp"
#include "services/platform_services.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/sound/sound_manager.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace rotfang {
namespace {

using test::MissionSceneTest;

TEST_F(MissionSceneTest, AMissionIsPlayedRoomAfterRoomToItsBoss) {
    Start(1);
    EXPECT_EQ(Room().Data().type, RoomType::Start);
    EXPECT_TRUE(mission->IsRoomCleared()) << "a start room stands open at once";
    // The offset has the player on the room's centre line and about 3 units in from its lower
    // edge.
    EXPECT_NEAR(EntryOffset().x, 0, 0.01f);
    EXPECT_NEAR(EntryOffset().z, 3, 0.3f);

    std::vector<RoomType> played;
    // Each pass leaves the room just cleared, so the start room is never listed in played.
    while (mission->Map().RemainingRooms() > 0) {
        TakeDoor();
        played.push_back(Room().Data().type);
        EXPECT_FALSE(mission->IsRoomCleared());
        EXPECT_FALSE(Live().empty()) << "room " << played.size() << " has its enemies";
        EXPECT_NEAR(EntryOffset().z, 3, 0.5f) << "the player comes in at the lower edge";
        EXPECT_NEAR(PlayerCameraController::Instance()->GetTransform().Position().x,
                    Room().GetTransform().Position().x + Room().GetBounds().center.x, 0.01f)
            << "the camera holds the room's centre line";
        // Time has to pass before the second check, since a room that cleared itself after a short
        // delay would still pass the first.
        Seconds(1);
        EXPECT_FALSE(mission->IsRoomCleared()) << "not while enemies live";
        KillEverything();
        ASSERT_TRUE(WaitForClear()) << "room " << played.size();
        EXPECT_TRUE(ended.empty());
    }
    // Ten regular rooms and the boss room, the same road that the map provider lays out for boss
    // 1.
    EXPECT_EQ(played.size(), 11u);
    EXPECT_THAT(std::span(played).first(10), ::testing::Each(RoomType::Regular));
    EXPECT_EQ(played.back(), RoomType::Boss);
    WalkThroughUpDoor();
    Seconds(5);
    EXPECT_THAT(ended, ::testing::ElementsAre(std::pair{true, false}));
}

TEST_F(MissionSceneTest, TheCamerasClearToTheBackgroundOfTheMissionsWorld) {
    const auto background = [](int world) {
        return GameWorldsMetadata::Instance().GetMetadataByLevel(world)->CameraBackgroundColor();
    };
    // If the two worlds shared a colour, a camera that ignored the world would pass as well.
    ASSERT_NE(background(1), background(2));
    for (const int world : {1, 2}) {
        SCOPED_TRACE(fmt::format("world {}", world));
        Start(1, {}, world);
        const Camera& camera = *App().Scenes().ActiveScene()->Find("Camera")->GetComponent<Camera>();
        EXPECT_EQ(camera.ClearColor(), background(world));

        // The boss's entrance films with a camera of its own, which shows the same background.
        mission->ForceClearAndMoveRoom(true);
        const BossCutsceneController* cutscene = nullptr;
        // The cutscene controller may not exist for some frames after the room change, so it is
        // asked for again each frame and null counts as not yet playing.
        for (int frame = 0; frame < 600 && (cutscene == nullptr || !cutscene->IsPlaying()); ++frame) {
            Frames(1);
            cutscene = BossCutsceneController::UnsafeInstance();
        }
        ASSERT_TRUE(cutscene != nullptr && cutscene->IsPlaying());
        // The entrance's cameras are found below the room's own object, apart from the mission's
        // main camera checked above.
        const std::vector<Camera*> shots = Room().GetSceneObject().GetComponentsInChildren<Camera>();
        ASSERT_FALSE(shots.empty());
        for (const Camera* shot : shots) {
            EXPECT_EQ(shot->ClearColor(), background(world));
        }
        // Each world gets a fresh application. The SetUp after the last round is needed as well,
        // because the test framework calls TearDown once more when the test returns.
        TearDown();
        SetUp();
    }
}

TEST_F(MissionSceneTest, TheStartTextOnlyFadesInOverTheFirstRoomAndGoesAtItsDoor) {
    Start(1);
    Scene& scene = *App().Scenes().ActiveScene();
    const SceneObject* text = scene.Find("Interface/StartText/Text");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->ActiveInHierarchy());
    const CanvasGroup* group = text->GetComponent<CanvasGroup>();
    // From the mission's start, in game time: a second and a half of nothing, then a second's fade.
    float shown = group->Alpha();
    // The 240 frames must cover the 2.5 seconds of waiting and fading, which needs at least about
    // 0.0105 seconds of game time per frame. Shorter frames would leave the alpha below 1 at the
    // check after the loop.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        EXPECT_GE(group->Alpha(), shown) << "it only ever fades in, frame " << frame;
        shown = group->Alpha();
    }
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    TakeDoor();
    Frames(2);
    // Looked up by path again, because the object behind the earlier pointer is expected to be
    // gone.
    EXPECT_EQ(scene.Find("Interface/StartText"), nullptr);
}

TEST_F(MissionSceneTest, HoldingUpWalksThePlayerOutOfTheStartRoomIntoTheNext) {
    Start(1);
    ASSERT_TRUE(WaitForClear());
    const int index = mission->Map().CurrentRoomIndex;
    // The key goes through the real input, so movement, the room's colliders and the door's
    // trigger all have to work together, unlike in tests that use TakeDoor.
    Input::Current().PushKey(Key::W, true);
    // Gives the walk up to 40 x 0.25 = 10 seconds and stops at the first room change, so the
    // player cannot walk on through a second door.
    for (int step = 0; step < 40 && mission->Map().CurrentRoomIndex == index; ++step) {
        Seconds(0.25f);
    }
    // Released before the check so that the key is not left held down, whatever the outcome.
    Input::Current().PushKey(Key::W, false);
    EXPECT_EQ(mission->Map().CurrentRoomIndex, index + 1)
        << "the player stopped at " << ThePlayer().GetTransform().Position().z << " in a room up to "
        << Room().GetBounds().Max().z;
}

TEST_F(MissionSceneTest, ABulletStillOutWhenThePlayerTakesADoorGoesBackToItsPool) {
    Start(1);
    ASSERT_TRUE(WaitForClear());
    auto pool = ObjectPool<SimulatedPhysicsProjectile>::GetOrCreatePool(
        content->Load<rotfang::Template>("Weapons/Bullets/Bullet"));
    SimulatedPhysicsProjectile& bullet = *pool->Get();
    FireProjectileData shot;
    // Fired from one unit above the player's position and to the side, away from the door the
    // player is about to take.
    shot.Origin = ThePlayer().GetTransform().Position() + Vec3(0, 1, 0);
    shot.Velocity = {-1, 0, 0};
    shot.Speed = 0.5f;  // still on its way when the next room stands
    shot.Damage = 1;
    shot.CollisionLayers = Masks::PlayerBulletBlockers;
    bullet.Fire(shot);
    TakeDoor();
    // A pooled bullet is switched off and kept, which is why the reference can still be read after
    // the room has changed.
    EXPECT_FALSE(bullet.BulletData.IsLive);
    EXPECT_FALSE(bullet.GetSceneObject().ActiveSelf());
}

TEST_F(MissionSceneTest, TheTownHallsPerksTakeHoldOnceTheMissionsWeaponIsPicked) {
    // The first mission gives each stat's modifier without perks, the second gives it with every
    // perk raised once. The perks are raised between the two, so the second Start is what has to
    // apply them.
    std::vector<std::pair<StatType, float>> without;
    Start(1);
    for (const MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        without.emplace_back(perk->Stat(), ThePlayer().StatController().GetStatModifier(perk->Stat()));
    }
    for (const MetaPerkMetadata* perk : MetadataController::MetaPerks()) {
        PlayerStateController::GetState().MetaPerks().IncrementPerk(perk->Id());
    }
    Start(1);
    for (const auto& [stat, before] : without) {
        // Asks only that the modifier moved, not which way, so perks that lower a stat pass too.
        EXPECT_NE(ThePlayer().StatController().GetStatModifier(stat), before) << EnumName(stat);
    }
}

TEST_F(MissionSceneTest, TheCameraFramesTheRoomAgainWhenACutsceneHandsTheViewBack) {
    Start(1);
    TakeDoor();
    PlayerCameraController& follow = *PlayerCameraController::Instance();
    Camera& camera = *follow.GetSceneObject().GetComponent<Camera>();
    const float framed = camera.FieldOfView();
    // Does what a cutscene does to the view: the follower is switched off, the field of view
    // halved and the camera moved 4 units off in x and z.
    follow.SetEnabled(false);
    camera.SetFieldOfView(framed * 0.5f);
    follow.GetTransform().SetPosition(follow.GetTransform().Position() + Vec3{4, 0, 4});
    follow.SetEnabled(true);
    // No frame runs between the enabling and these checks, so enabling alone has to restore the
    // framing. Leaving it to the next update would fail here.
    EXPECT_FLOAT_EQ(camera.FieldOfView(), framed);
    EXPECT_NEAR(follow.GetTransform().Position().x, Room().GetTransform().Position().x + Room().GetBounds().center.x,
                0.01f);
}

TEST_F(MissionSceneTest, ABossEntranceHidesTheFightAndEndsOnTapsWatchedOrSkipped) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        // SetUp is not relied on to empty this list between the rounds.
        ended.clear();
        Start(1);
        mission->ForceClearAndMoveRoom(true);
        BossCutsceneController* cutscene = nullptr;
        for (int frame = 0; frame < 600 && (cutscene == nullptr || !cutscene->IsPlaying()); ++frame) {
            Frames(1);
            cutscene = BossCutsceneController::UnsafeInstance();
        }
        ASSERT_TRUE(cutscene != nullptr && cutscene->IsPlaying()) << "the boss room opens on its entrance";
        ASSERT_EQ(Room().Data().type, RoomType::Boss);
        SceneObject* pause = App().Scenes().ActiveScene()->Find("Interface/Hud/PauseButton");
        EXPECT_FALSE(pause->ActiveSelf()) << "the fight's interface is hidden";
        EXPECT_FALSE(ThePlayer().GetSceneObject().ActiveSelf());
        EXPECT_FALSE(IsPlayOn());
        Seconds(0.5f);
        if (skip) {
            // Before the entrance is ready it takes three taps to skip: the first leaves 2, the
            // second leaves 1 and the third ends it. The text also has to switch from times to
            // time.
            TapAt({270, 700});
            EXPECT_EQ(cutscene->SkipText()->Text(), "Tap 2 more times to skip.");
            Seconds(0.2f);
            TapAt({270, 700});
            EXPECT_EQ(cutscene->SkipText()->Text(), "Tap 1 more time to skip.");
            Seconds(0.2f);
            TapAt({270, 700});
        } else {
            // With the half second before it, 5.5 seconds have passed. The entrance is then ready
            // and a single tap ends it.
            Seconds(5);
            EXPECT_TRUE(cutscene->IsReady());
            EXPECT_EQ(cutscene->SkipText()->Text(), "Tap to fight boss!");
            TapAt({270, 700});
        }
        // The tap does not bring play back in the same frame, so the loop allows up to 300 frames
        // for the handover.
        for (int frame = 0; frame < 300 && !IsPlayOn(); ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(IsPlayOn()) << "the fight begins";
        EXPECT_TRUE(pause->ActiveSelf());
        EXPECT_TRUE(ThePlayer().GetSceneObject().ActiveSelf());
        ASSERT_FALSE(Live().empty());
        EXPECT_TRUE(Live().front()->GetSceneObject().ActiveSelf()) << "the boss is back";
        EXPECT_EQ(Room().GetSceneObject().GetComponentInChildren<BossCutsceneInstance>(true), nullptr)
            << "the entrance is gone";
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace rotfang
