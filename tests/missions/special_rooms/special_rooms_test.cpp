/*
 * Plays the special rooms of the shipped mission in a running scene and checks when each one
 * starts, what it gives and when it counts as cleared. The fixture has the mission controller
 * build a room in place, moves the player's body to the spot that sets it off, then lets time pass
 * while the test reads the room's controller and the mission's state. That state sits in
 * singletons and loaded scenes, so `Start` must come before the other helpers, and `Build` before
 * a room's controller is looked up. One test walks whole maps through their doors instead, and the
 * door and fighting helpers serve that walk.
 */
#include "app/game_content.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/economy/loot_data.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/special/loot_zombie.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission_ui/cutscenes/boss_cutscene_controller.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/room_banners.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/angel_ability_picker.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/loot/loot_generation_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/objectives/bonus_room_controller.hpp"
#include "missions/objectives/loot_room_controller.hpp"
#include "missions/rooms/door.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/special_rooms/angel_room_controller.hpp"
#include "missions/special_rooms/gun_store_controller.hpp"
#include "missions/special_rooms/survivor_room_controller.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/shipped_mission_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace rotfang {
namespace {

/// The shipped mission scene over world 1, with one of its special rooms built in place of the next
/// room of the map, as the map itself never places them. The test's hands are the player's: it moves the
/// player's body and taps, and takes the first card of every picker.
class SpecialRoomTest : public test::ShippedMissionTest {
protected:
    // Must run before the helpers that read `mission` or a singleton of the scene. It may be
    // called again, as the search for a map by seed does, and then points `mission` at the new
    // controller.
    void Start(int boss) {
        StartMission(boss);
        mission = MissionController::Instance();
    }
    /// Taps through what stands between rooms and over them, as a player would: the ability picker's first
    /// card, a room's banner, a found chest and a boss's entrance.
    void TapAwayWaitingScreens() {
        // A golden weapon taken from the abilities opens the weapon picker again.
        for (BasePickerScreen* picker :
             {static_cast<BasePickerScreen*>(GameUiController::Instance()->AbilityPicker()),
              static_cast<BasePickerScreen*>(GameUiController::Instance()->WeaponPicker())}) {
            // A picker whose reels still spin is left alone rather than waited for. Callers run
            // this repeatedly, so a later call takes the card once the reels have stopped.
            if (picker->IsShowing() && !picker->AnyReelSpinning()) {
                TapElement(picker->Buttons()[0]->GetSceneObject());
            }
        }
        // Any of these three may be absent from the loaded scenes, so each is tested for null
        // before its state is read.
        const auto* chest = Find<ChestFoundDisplay>();
        const auto* banner = Find<StarRoomUi>();
        const auto* cutscene = Find<BossCutsceneController>();
        // One tap serves whichever of the three is up. The ten frames let it react before the
        // caller looks again.
        if ((chest != nullptr && chest->IsOpen()) || (banner != nullptr && banner->CanContinue()) ||
            (cutscene != nullptr && cutscene->IsPlaying())) {
            Tap();
            Frames(10);
        }
    }
    /// Builds a room of the type as the next room of the mission.
    void Build(RoomType type) {
        // The frames that follow give the new room's objects a few updates before a test looks
        // them up or walks in.
        mission->GenerateRoom({type, RoomData::DoorType::Regular});
        Frames(5);
    }

    // Fetched anew on each call, since building a room or taking a door changes the current one.
    // It is dereferenced unchecked, so a room must be standing.
    RoomInstance& Room() const { return *mission->CurrentRoomInstance(); }
    Player& ThePlayer() const { return *Player::Instance(); }
    // This is a reference, not a snapshot: deaths and arrivals change the list under the caller,
    // so don't keep an iterator over it across a kill.
    const std::vector<Ref<Enemy>>& Live() const { return RoomEnemyController::Instance()->LiveEnemies(); }

    /// Puts the player's body at a point of the room, as walking there would.
    void MovePlayer(Vec3 local) {
        // Points are relative to the room's origin, so the same numbers fit a room wherever it was
        // built on the map.
        const Vec3 at = Room().GetTransform().Position() + local;
        // Body and transform are both set, so physics and scene agree on the place at once. The
        // frames afterwards let whatever watches that spot notice the player before the test
        // checks.
        ThePlayer().GetSceneObject().GetComponent<Rigidbody>()->SetPosition(at);
        ThePlayer().GetTransform().SetPosition(at);
        Frames(3);
    }
    /// Walks into the open way on and plays until the next room stands.
    void TakeDoor() {
        // Read before the move, because a change of this index is the sign that the door has led
        // on.
        const int index = mission->Map().CurrentRoomIndex;
        Door* door = Room().Doors()[0]->GetComponentInChildren<Door>(true);
        ASSERT_NE(door, nullptr);
        // The middle of the door's collider is the target, with the height set to zero to keep the
        // player on the floor.
        const Vec3 at = door->GetSceneObject().GetComponent<Collider>()->GetBounds().center;
        ThePlayer().GetSceneObject().GetComponent<Rigidbody>()->SetPosition({at.x, 0, at.z});
        ThePlayer().GetTransform().SetPosition({at.x, 0, at.z});
        // Screens are tapped away between frames because one of them may stand between the door
        // and the next room. The loop ends as soon as the index moves, or after 900 frames.
        for (int frame = 0; frame < 900 && mission->Map().CurrentRoomIndex == index; ++frame) {
            Frames(1);
            TapAwayWaitingScreens();
        }
        ASSERT_EQ(mission->Map().CurrentRoomIndex, index + 1) << "the door led on";
        // The next room may open with a screen that slows or stops game time, or with a boss's
        // entrance. Both count as waiting, and the loop below taps until neither holds.
        const auto waiting = [] {
            const auto* cutscene = Find<BossCutsceneController>();
            return GameTime().TimeScale() < 1 || (cutscene != nullptr && cutscene->IsPlaying());
        };
        for (int frame = 0; frame < 600 && waiting(); ++frame) {
            Frames(1);
            TapAwayWaitingScreens();
        }
        Frames(5);
    }
    /// Fights the room out: steps onto a sewer's alarm, and kills what stands until the room is cleared,
    /// three minutes of game time at most.
    bool FightRoom() {
        // A sewer stays empty until the player walks in, so without this step the loop below would
        // use up its tries with nothing to kill.
        if (Room().Data().type == RoomType::Sewer) {
            MovePlayer({7.5f, 0, 6});
        }
        // 360 steps of half a second make the three minutes. Steps spent on a boss's entrance
        // count towards them too.
        for (int step = 0; step < 360 && !mission->IsRoomCleared(); ++step) {
            // A boss's entrance hides every unit until it is over: nothing is there to kill yet.
            if (const auto* cutscene = Find<BossCutsceneController>(); cutscene != nullptr && cutscene->IsPlaying()) {
                TapAwayWaitingScreens();
                Seconds(0.5f);
                continue;
            }
            // Enemies that arrive during the half second below are taken on the next step. The
            // heal keeps the player alive through what those can do meanwhile.
            KillEverything();
            ThePlayer().GetDamageable()->Heal(1000);
            Seconds(0.5f);
            TapAwayWaitingScreens();
        }
        return mission->IsRoomCleared();
    }
    // Press and release go into separate frames, so the game sees the pointer held for a frame
    // instead of both at once.
    void Tap() {
        Input::Current().PushPointer(PointerPhase::Down, {270, 480});
        Frames(1);
        Input::Current().PushPointer(PointerPhase::Up, {270, 480});
        Frames(1);
    }
    void KillEverything() {
        // The front is read afresh on each turn because a kill changes the list. The loop ends
        // only if `Kill` takes the enemy off the list before returning, and it also takes enemies
        // that join while it runs.
        while (!Live().empty()) {
            Live().front()->GetDamageable()->Kill();
        }
    }
    // Gives the first match from the first loaded scene that has one, or null if none has.
    template <typename T>
    static T* Find() {
        for (Scene* scene : Scenes().LoadedScenes()) {
            if (std::vector<T*> found = scene->FindAll<T>(); !found.empty()) {
                return found.front();
            }
        }
        return nullptr;
    }
    bool StickEnabled() const { return PlayerJoystick::Instance()->GetJoystick()->Enabled(); }
    int GemsInLedger() const {
        // Sums amounts rather than counting entries. Loot from elsewhere may already be in the
        // ledger, so compare a reading from before with one from after.
        int gems = 0;
        for (const LootData* entry : LootGenerationController::Instance()->GetLootEnumerable()) {
            // The order of the checks matters: `get_if` first makes sure that the subtype holds a
            // resource, as `std::get` throws on any other alternative.
            const bool isGems = entry->Type() == LootType::Resource &&
                                std::get_if<ResourceType>(&entry->SubType()) != nullptr &&
                                std::get<ResourceType>(entry->SubType()) == ResourceType::Gems;
            gems += isGems ? entry->Amount : 0;
        }
        return gems;
    }

    // Null until `Start` has run. The scene's controller is borrowed here, not owned.
    MissionController* mission = nullptr;
};

TEST_F(SpecialRoomTest, TheSewerWaitsForThePlayerThenItsWavesComeUpHeldToTheCapAndTheLastDeathClearsIt) {
    Start(2);
    Build(RoomType::Sewer);
    const auto* sewer = Find<LootRoomController>();
    ASSERT_NE(sewer, nullptr);
    Seconds(5);
    EXPECT_TRUE(Live().empty()) << "nothing comes up before the player walks in";
    EXPECT_EQ(sewer->RemainingEnemies(), 0);

    int cameUp = 0;
    // Added after the room was seen empty and before the player walks in, so the count covers the
    // wave enemies from the first one on.
    RoomEnemyController::Instance()->EnemyRegistered.Add([&](Enemy&) { ++cameUp; });
    MovePlayer({7.5f, 0, 6});
    ASSERT_GT(sewer->RemainingEnemies(), 0);
    // Taken at once, before anything dies, because the number remaining falls to zero by the end
    // while the arrivals must add up to this starting figure.
    const int total = sewer->RemainingEnemies();
    const auto* siren = sewer->GetSceneObject().GetComponent<AudioSource>();
    EXPECT_TRUE(siren->IsPlaying());

    std::size_t mostAlive = 0;
    // 400 steps of a quarter second allow the waves 100 seconds.
    for (int step = 0; step < 400 && !mission->IsRoomCleared(); ++step) {
        Seconds(0.25f);
        // Sampled before the test's own kill, so the peak isn't lowered by it. Killing at most one
        // enemy every half second lets the room fill up enough to press against the cap.
        mostAlive = std::max(mostAlive, Live().size());
        // The player's gun takes some; every other look the test takes one more.
        if (step % 2 == 0 && !Live().empty()) {
            Live().back()->GetDamageable()->Kill();
        }
        ThePlayer().GetDamageable()->Heal(1000);
    }
    EXPECT_TRUE(mission->IsRoomCleared());
    EXPECT_EQ(cameUp, total) << "every wave enemy came up, and all had died";
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(sewer->RemainingEnemies(), 0);
    EXPECT_LE(mostAlive, 8u) << "the cap holds the manholes back";
    EXPECT_FALSE(siren->IsPlaying()) << "the siren stops with the last death";
}

TEST_F(SpecialRoomTest, WorldOnesSecondAndThirdBossMapsPlayThroughTheirSewerRoomsToTheBoss) {
    for (int boss : {2, 3}) {
        SCOPED_TRACE(fmt::format("boss {}", boss));
        // A map of a seed whose challenge rooms include the sewer.
        bool hasSewer = false;
        // The seed is set before `Start` so that it decides the map. The loop stops straight after
        // the first match, which leaves the mission with the sewer as the one played below.
        for (std::uint64_t seed = 1; seed < 30 && !hasSewer; ++seed) {
            SharedRandom().SetSeed(seed);
            Start(boss);
            hasSewer = std::ranges::any_of(mission->Map().Rooms(),
                                           [](const RoomData& room) { return room.type == RoomType::Sewer; });
        }
        ASSERT_TRUE(hasSewer);
        int sewers = 0;
        // The room the mission starts in is left at once. Each later room is counted on entry and
        // then fought out, so the loop ends inside the last one.
        while (mission->Map().RemainingRooms() > 0) {
            TakeDoor();
            sewers += Room().Data().type == RoomType::Sewer ? 1 : 0;
            ASSERT_TRUE(FightRoom()) << "room " << mission->Map().CurrentRoomIndex << " of type "
                                     << static_cast<int>(Room().Data().type);
        }
        EXPECT_GE(sewers, 1);
        EXPECT_EQ(Room().Data().type, RoomType::Boss);
        EXPECT_FALSE(mission->HasMissionEnded());
    }
}

TEST_F(SpecialRoomTest, TheBonusRoomTimesOutTheLootZombiesLeftAndPaysTheGemsDropped) {
    Start(1);
    const int gemsBefore = GemsInLedger();
    Build(RoomType::Bonus);
    const auto* bonus = Find<BonusRoomController>();
    ASSERT_NE(bonus, nullptr);
    for (int step = 0; step < 40 && Live().empty(); ++step) {
        Seconds(0.25f);
    }
    ASSERT_EQ(Live().size(), 1u) << "one loot zombie rises after the banner";
    // Out of the player's gun's reach: only the test's kills count here.
    auto shield = [this] {
        for (const Ref<Enemy>& enemy : Live()) {
            enemy->SetInvincible(1000.0f);
        }
    };
    shield();
    EXPECT_NE(Live().front()->GetSceneObject().GetComponent<LootZombie>(), nullptr);

    Live().front()->GetDamageable()->Kill();  // splits into two copies and drops a gem
    Frames(2);
    EXPECT_EQ(bonus->CollectedGems(), 1);
    ASSERT_EQ(Live().size(), 2u);
    shield();
    Live().front()->GetDamageable()->Kill();  // a copy one level down: two gems
    Frames(2);
    EXPECT_EQ(bonus->CollectedGems(), 3);
    shield();
    // Three remain here: the other first copy and the two that the last kill split off.
    EXPECT_FALSE(mission->IsRoomCleared()) << "copies are still running about";

    // Longer than the room's thirty seconds, so the time runs out while those three are alive.
    Seconds(35);
    EXPECT_TRUE(Live().empty()) << "what was left escaped when the time ran out";
    EXPECT_EQ(bonus->CollectedGems(), 3) << "the escaped drop nothing";
    for (int step = 0; step < 40 && !mission->IsRoomCleared(); ++step) {
        Seconds(0.25f);
    }
    EXPECT_TRUE(mission->IsRoomCleared());
    EXPECT_EQ(GemsInLedger() - gemsBefore, 3) << "the gems dropped are collected into the mission's loot";
    BonusLevelUiController* ui = BonusLevelUiController::Instance();
    EXPECT_TRUE(ui->GetSceneObject().ActiveSelf()) << "the total stays up while the player is in the room";
    Build(RoomType::Start);
    EXPECT_FALSE(ui->GetSceneObject().ActiveSelf()) << "and goes with the next room";
}

TEST_F(SpecialRoomTest, CatchingEveryCopyEndsTheBonusRoomBeforeTheTime) {
    Start(1);
    Build(RoomType::Bonus);
    for (int step = 0; step < 40 && Live().empty(); ++step) {
        Seconds(0.25f);
    }
    ASSERT_FALSE(Live().empty());
    // Each round takes the bodies standing, and the two frames let their copies appear. The limit
    // of twenty only stops an endless loop.
    for (int guard = 0; guard < 20 && !Live().empty(); ++guard) {
        KillEverything();
        Frames(2);
    }
    const auto* bonus = Find<BonusRoomController>();
    // One body drops 1 gem, its two copies drop 2 each and their four copies 3 each: 1 + 4 + 12 =
    // 17.
    EXPECT_EQ(bonus->CollectedGems(), 1 + 2 * 2 + 4 * 3) << "one drop per body, more the deeper the copy";
    for (int step = 0; step < 20 && !mission->IsRoomCleared(); ++step) {
        Seconds(0.25f);
    }
    EXPECT_TRUE(mission->IsRoomCleared()) << "well inside the thirty seconds";
}

TEST_F(SpecialRoomTest, TheAngelOffersItsGiftsTheRoomOpensAtOnceAndTheHealIsTaken) {
    Start(1);
    Build(RoomType::Angel);
    ASSERT_NE(AngelRoomController::Instance(), nullptr);
    EXPECT_FALSE(mission->IsRoomCleared());
    Damageable& health = *ThePlayer().GetDamageable();
    // The player is hurt first, because a heal at full life would leave nothing to measure.
    health.Damage(health.StartingLife() * 0.5f);
    const float hurt = health.CurrentLife();

    MovePlayer({7.5f, 0, 24});
    AngelAbilityPicker* picker = AngelAbilityPicker::Instance();
    ASSERT_TRUE(picker->IsOpen());
    EXPECT_TRUE(AngelRoomController::Instance()->IsFinished());
    EXPECT_TRUE(mission->IsRoomCleared()) << "the room opens while the gifts are on offer";
    EXPECT_EQ(GameTime().TimeScale(), 0);
    EXPECT_FALSE(StickEnabled());
    ASSERT_NE(picker->RandomButton()->Ability(), nullptr) << "the second gift is one of the authored list";

    // The click goes straight to the button, so the results are checked with no frame run in
    // between.
    picker->HealButton()->OnPointerClick({});
    EXPECT_FALSE(picker->IsOpen());
    EXPECT_GT(health.CurrentLife(), hurt);
    EXPECT_EQ(GameTime().TimeScale(), 1);
    EXPECT_TRUE(StickEnabled());
}

TEST_F(SpecialRoomTest, TheGunStoreTalksWaitsForTapsHandsOverItsWeaponAndGivesTheControlsBack) {
    Start(1);
    Build(RoomType::Weapon);
    GunStoreController* store = GunStoreController::Instance();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(store->GiveContentActualContent(), nullptr);
    MovePlayer({7.5f, 0, 21});
    ASSERT_TRUE(store->IsPlaying());
    EXPECT_FALSE(StickEnabled()) << "the scene takes the stick";

    // The entrance fades, the confetti flies, the bubble comes up, and taps count from half a second on.
    Seconds(1 + 1 + 0.5f + 0.5f + 0.1f);
    Tap();  // the greeting gives way to the line
    // Just over the half second after which a tap counts again.
    Seconds(0.6f);
    Tap();  // the bubble goes
    Seconds(0.5f);
    WeaponUnlockedDisplay* card = WeaponUnlockedDisplay::Instance();
    ASSERT_TRUE(card->GetSceneObject().ActiveSelf()) << "the weapon's card is up";
    const BaseWeapon* held = ThePlayer().EquippedWeapon();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Metadata(), store->GiveContentActualContent()) << "the store's weapon is in the player's hands";
    EXPECT_FALSE(mission->IsRoomCleared());

    // Holding the weapon isn't enough to clear the room: closing the card finishes the store, and
    // the mission takes that up within the next two frames.
    card->Close();
    EXPECT_TRUE(store->IsFinished());
    EXPECT_TRUE(StickEnabled()) << "the stick is given back";
    Frames(2);
    EXPECT_TRUE(mission->IsRoomCleared());
}

TEST_F(SpecialRoomTest, AGunStoreTapTooSoonIsIgnored) {
    Start(1);
    Build(RoomType::Weapon);
    MovePlayer({7.5f, 0, 21});
    // The same 3.1 seconds as the sum in the test before, so the first tap counts.
    Seconds(3.1f);
    Tap();  // the text moves on
    // This comes two frames after the last tap, far short of half a second.
    Tap();  // too soon after: the bubble stays
    Seconds(0.1f);
    EXPECT_FALSE(WeaponUnlockedDisplay::Instance()->GetSceneObject().ActiveSelf());
    // With the wait extended past the half second, the same tap now works, which shows that the
    // earlier one failed for its timing alone.
    Seconds(0.6f);
    Tap();
    Seconds(0.5f);
    EXPECT_TRUE(WeaponUnlockedDisplay::Instance()->GetSceneObject().ActiveSelf());
}

TEST_F(SpecialRoomTest, TheSurvivorRoomIsWalkedThroughAndNeverFinishes) {
    Start(1);
    Build(RoomType::Survivor);
    ASSERT_NE(SurvivorRoomController::Instance(), nullptr);
    const auto* mat = Find<SurvivorRoomCollider>();
    ASSERT_NE(mat, nullptr);
    EXPECT_FALSE(mat->DidFireEvent());
    MovePlayer({7.5f, 0, 18});
    EXPECT_TRUE(mat->DidFireEvent());
    // Walking on past the mat and waiting there must not finish the room either.
    MovePlayer({7.5f, 0, 26});
    Seconds(3);
    EXPECT_FALSE(SurvivorRoomController::Instance()->IsFinished());
    EXPECT_FALSE(mission->IsRoomCleared()) << "the room has no way out yet";
}

}  // namespace
}  // namespace rotfang
