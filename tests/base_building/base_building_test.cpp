/*
 * Tests base building from grid arithmetic up to the interface, each fixture adding a layer to the
 * one before. The first writes building templates and metadata as content and keeps the record in
 * memory, the next adds a running base and a placement preview, and the last adds panels and a
 * state machine. Cells are one unit wide and a building's coordinate is its centre cell, so a drag
 * to 5.5 means the middle of cell 5. The controller's state is static and has to be reset after
 * each test.
 */
#include "base_building/buildings/base_building.hpp"
#include "base_building/base_building_types.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/editing/building_mover.hpp"
#include "base_building/editing/player_base_build_controller.hpp"
#include "base_building/grid/grid.hpp"
#include "base_building/interface/base_logic_states.hpp"
#include "base_building/interface/base_panels.hpp"
#include "base_building/record/base_save_manager.hpp"
#include "combat/combat_types.hpp"
#include "combat/health/damageable.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/content_fixture.hpp"
#include "toolkit/settings/player_pref_field.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {
namespace {

using Controller = PlayerBaseBuildController;

// These ids have to parse, since the lookup helper dereferences the result. The same text is also
// compared with the stored record, so its spelling matters.
constexpr std::string_view WallId = "0b6f2e4a-1c2d-4e5f-8a9b-0c1d2e3f4a5b";
constexpr std::string_view BlockId = "1c7a3f5b-2d3e-4f60-9bac-1d2e3f4a5b6c";
constexpr std::string_view GeneratorId = "2d8b4a6c-3e4f-4071-acbd-2e3f4a5b6c7d";

TEST(GridTest, FootprintsCentreOnTheirCellAndEvenOnesReachLeft) {
    // The grid starts at (10, 0, 20) and has 8 columns and 6 rows. The uneven origin and sides
    // would show up a mix of the axes.
    BuildingGrid grid({10, 0, 20}, {8, 6}, 2);
    struct Case {
        Vec2i center, size, bottomLeft;
        bool valid;
    };
    // The corner is the centre less half the size, with the half cut to a whole number: widths 3
    // and 2 both reach one cell left of column 5, to 4, but only width 3 reaches column 6. Width 3
    // at column 7 would need columns 6 to 8, and the grid ends at 7.
    for (const Case& c : {Case{{5, 3}, {3, 3}, {4, 2}, true}, Case{{5, 3}, {2, 2}, {4, 2}, true},
                          Case{{6, 3}, {3, 1}, {5, 3}, true}, Case{{7, 3}, {3, 1}, {6, 3}, false},
                          Case{{0, 0}, {2, 2}, {-1, -1}, false}, Case{{7, 5}, {1, 1}, {7, 5}, true}}) {
        SCOPED_TRACE(fmt::format("{} {} at {} {}", c.size.x, c.size.y, c.center.x, c.center.y));
        EXPECT_EQ(BuildingGrid::GetBottomLeftCoord(c.center, c.size), c.bottomLeft);
        EXPECT_EQ(grid.IsBottomLeftCoordValid(c.size, c.bottomLeft), c.valid);
        EXPECT_EQ(grid.IsSpaceFree(c.center, c.size), c.valid);
    }
    // One cell is one unit: half the tile size. Points just left of the corner still count as column 0.
    EXPECT_EQ(grid.WorldSpaceToTile({10 - 0.4f, 7, 20}), Vec2i(0, 0));
    // Offsets are cut towards zero: 1.2 left of the origin gives column -1, where rounding down
    // would give -2, and 2.5 gives row 2.
    EXPECT_EQ(grid.WorldSpaceToTile({10 - 1.2f, 0, 22.5f}), Vec2i(-1, 2));
    // The way back gives the middle of the cell: 10 + 3 + 0.5 and 20 + 1 + 0.5.
    EXPECT_EQ(grid.TileToWorldSpace(3, 1), Vec3(13.5f, 1, 21.5f));
    // Columns run from 0 to 7, so 8 is the first one outside, and it gives null.
    EXPECT_EQ(grid.GetTileData(8, 0), nullptr);
    EXPECT_EQ(grid.GetTileData(3, 4)->Coordinate, Vec2i(3, 4));

    // With (5, 3) taken, 3 x 3 around (4, 2) covers columns 3 to 5 and rows 1 to 3 and hits it.
    // The 2 x 2 footprint ends at column 4 and row 2 and misses it.
    grid.GetTileData(5, 3)->IsFree = false;
    EXPECT_FALSE(grid.IsSpaceFree({4, 2}, {3, 3}));
    EXPECT_TRUE(grid.IsSpaceFree({4, 2}, {2, 2}));
}

/// A base with content: a wall, a 2 x 2 block and a generator, each a building kind with a template.
class BaseTest : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The record goes to this memory store, from which the tests read it back or into which
        // they write one of their own before a base starts.
        PlayerPrefs::Use(store);
        App().AddSystem<Physics>();
        // The life of 10 matters to the death test, which deals 50 in one hit.
        Write("Base/Wall",
              "components: {BaseWall: {}, Damageable: {startingLife: 10}, BoxCollider: {size: [1, 2, 1]}}");
        // The collider is authored one cell wide although the footprint is 2 x 2. The placing test
        // expects it widened to the footprint, with its height of 3 kept.
        Write("Base/Block", "components: {BaseWall: {size: [2, 2]}, BoxCollider: {size: [1, 3, 1]}}");
        Write("Base/Generator", "components: {BaseResourceGeneratingBuilding: {}, BoxCollider: {}}");
        Write("Base/Metadata/Buildings/Wall",
              fmt::format("type: BaseBuildingMetadata\nid: {}\nname: Wall\nbuildingTemplate: Base/Wall", WallId));
        Write("Base/Metadata/Buildings/Block",
              fmt::format("type: BaseBuildingMetadata\nid: {}\nname: Block\nbuildingTemplate: Base/Block", BlockId));
        Write("Base/Metadata/Buildings/Generator",
              fmt::format("type: BaseBuildingMetadata\nid: {}\nname: Generator\nbuildingTemplate: Base/Generator",
                          GeneratorId));
        // Has to stay ahead of the Content call below, or files of derived fixtures would come too
        // late.
        WriteMore();
        Content();
    }

    /// Files a derived test needs, written before the library lists the folder.
    virtual void WriteMore() {}

    // The combat types are needed too, because the wall's template carries a Damageable.
    void RegisterTypes(TypeRegistry& registry) override {
        RegisterCombatTypes(registry);
        RegisterBaseBuildingTypes(registry);
    }

    PlayerBase& StartBase(Vec2i size = {10, 10}) {
        // The size goes in as authored text, and the doubled braces come out as single ones. A
        // record already in the store is loaded as the base starts, so tests of loading fill the
        // store first.
        base = &AddAuthored<PlayerBase>(TestScene().CreateObject("Base"),
                                        fmt::format("{{size: [{}, {}]}}", size.x, size.y));
        return *base;
    }

    /// The base goes, as at a scene change, and the cached record with it.
    void EndBase() {
        DestroyImmediate(base->GetSceneObject());
        Frames(1);
        base = nullptr;
        // With the cache left in place, the next base could be filled from memory, and a restart
        // would prove nothing about reading the stored text.
        BaseSaveManager::State().InvalidateCache();
    }

    // Neither the parsed id nor the kind found is checked, so only ids of kinds written in SetUp
    // may be passed.
    static BaseBuildingMetadata& Kind(std::string_view id) {
        return *BaseMetadataController::GetBuildingMetadata(*Guid::Parse(id));
    }

    // The instance is returned whether or not the cell accepted it, so callers pick cells that
    // fit. A base must have been started before.
    BaseBuilding& Place(std::string_view id, Vec2i cell) {
        BaseBuilding* building = Kind(id).CreateInstance();
        base->PlaceBuilding(building, cell);
        return *building;
    }

    std::string Stored() const { return store.GetString(std::string(BaseSaveManager::Key)); }
    // Saves are counted by their log line. Tests compare the count before and after a step instead
    // of expecting a fixed total.
    int Saves() {
        int count = 0;
        for (const LogEntry& entry : log.Entries()) {
            count += entry.text == "Saving state" ? 1 : 0;
        }
        return count;
    }

    MemorySettingsStore store;
    PlayerBase* base = nullptr;
};

TEST_F(BaseTest, APlacedBuildingTakesItsCellsSitsOnThemAndIsSolid) {
    StartBase();
    BaseBuilding& block = Place(BlockId, {3, 3});

    // Size 2 reaches one cell back from the centre, so the block covers 2 to 3 on both axes.
    EXPECT_EQ(block.BottomLeftCoordinate(), Vec2i(2, 2));
    // The loops go one cell beyond the footprint on every side, so a building that took too many
    // cells would fail as well.
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 4; ++y) {
            const bool covered = x >= 2 && x <= 3 && y >= 2 && y <= 3;
            EXPECT_EQ(base->Grid().GetTileData(x, y)->IsFree, !covered) << x << ", " << y;
            EXPECT_EQ(base->Grid().GetTileData(x, y)->Building, covered ? &block : nullptr);
        }
    }
    // The middle of an even footprint lies on a cell corner: the centre of cell 3 is 3.5, less
    // half a cell is 3, halfway between 2 and 4.
    EXPECT_EQ(block.GetTransform().Position(), Vec3(3.5f - 0.5f, 1, 3.5f - 0.5f));
    EXPECT_EQ(block.GetBoxCollider()->Size(), Vec3(2, 3, 2));
    EXPECT_TRUE(block.GetBoxCollider()->Enabled());
    EXPECT_EQ(base->Buildings().size(), 1u);

    // Lifted for a move: the cells are free, the colliders off, the entry kept, nothing saved.
    const int saves = Saves();
    base->RemoveBuilding(&block);
    EXPECT_TRUE(base->Grid().IsSpaceFree({3, 3}, {2, 2}));
    EXPECT_FALSE(block.GetBoxCollider()->Enabled());
    EXPECT_FALSE(block.IsSolid());
    EXPECT_EQ(base->Buildings().size(), 1u);
    EXPECT_EQ(Saves(), saves);

    // Put down again elsewhere, it is listed once.
    base->PlaceBuilding(&block, {6, 6});
    EXPECT_EQ(base->Buildings().size(), 1u);
    EXPECT_TRUE(block.GetBoxCollider()->Enabled());
}

TEST_F(BaseTest, ABuildingThatWouldLeaveTheGridIsNotPlaced) {
    StartBase();
    BaseBuilding* block = Kind(BlockId).CreateInstance();
    // A spot off the grid that no placement would choose, so that any move by the refused call
    // would show.
    block->GetTransform().SetPosition({-5, 0, -5});
    const int saves = Saves();
    // At column 0 the block's corner would be (-1, 3), outside the grid.
    base->PlaceBuilding(block, {0, 4});
    EXPECT_EQ(block->GetTransform().Position(), Vec3(-5, 0, -5));
    EXPECT_TRUE(base->Buildings().empty());
    EXPECT_EQ(Saves(), saves);

    // The block was never listed, so removing it only warns. As this is the sole warning, the
    // refused placement gave none.
    base->RemoveBuilding(block);
    EXPECT_EQ(log.TakeWarnings(), std::vector<std::string>{"Tried to remove building that isn't in build list"});
}

TEST_F(BaseTest, ADeadBuildingLeavesTheGridTheListAndTheRecord) {
    StartBase();
    BaseBuilding& wall = Place(WallId, {2, 3});
    Place(WallId, {5, 5});
    // More than the starting life, so one hit kills. The frame that follows lets the removal run
    // its course before the checks.
    wall.GetDamageable()->Damage(50);
    Frames(1);

    ASSERT_EQ(base->Buildings().size(), 1u);
    EXPECT_EQ(base->Buildings()[0].Building->Coordinate(), Vec2i(5, 5));
    EXPECT_TRUE(base->Grid().GetTileData(2, 3)->IsFree);
    // The two walls differ in x, so searching the text for it tells which one the record still
    // holds.
    EXPECT_EQ(Stored().find("\"x\":2"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find("\"x\":5"), std::string::npos) << Stored();
}

TEST_F(BaseTest, TheRecordHoldsEachBuildingsCellKindAndValues) {
    StartBase();
    // Starting an empty base already writes a record, with null for the list rather than an empty
    // one.
    EXPECT_EQ(Stored(), "{\"Buildings\":null}");

    Place(WallId, {2, 3});
    // A wall has no values of its own to keep, so its queue is empty. Doubled braces in the format
    // come out as single ones.
    EXPECT_EQ(Stored(), fmt::format("{{\"Buildings\":[{{\"Coordinate\":{{\"x\":2,\"y\":3}},\"BuildingTypeId\":\"{}\","
                                    "\"ExtraDataQueue\":[]}}]}}",
                                    WallId));
}

TEST_F(BaseTest, ARestartBringsTheSameBaseBackAndSavesOnlyOnceLoaded) {
    StartBase();
    // The time has 89 milliseconds, which checks that the record keeps them, padded as .089.
    clock.SetNow(DateTime::FromFields(2026, 3, 4, 5, 6, 7, 89));
    // The cast holds because the generator's template has this very component. It is placed first,
    // so it is entry 0 after the restart.
    auto& generator = static_cast<BaseResourceGeneratingBuilding&>(Place(GeneratorId, {7, 1}));
    Place(BlockId, {3, 3});
    Place(WallId, {0, 9});
    const std::string before = Stored();
    EXPECT_NE(before.find("\"2026-03-04T05:06:07.089Z\""), std::string::npos) << before;
    EXPECT_EQ(generator.LastEmptyTime(), DateTime::FromFields(2026, 3, 4, 5, 6, 7, 89));
    EndBase();

    // The clock is moved on, so a generator that took the present time instead of its stored one
    // would be noticed.
    clock.SetNow(DateTime::FromFields(2026, 5, 1));
    const int saves = Saves();
    StartBase();
    EXPECT_EQ(Saves(), saves + 1);  // one save, after the last building is back
    ASSERT_EQ(base->Buildings().size(), 3u);
    auto* loaded = dynamic_cast<BaseResourceGeneratingBuilding*>(base->Buildings()[0].Building.Get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->LastEmptyTime(), DateTime::FromFields(2026, 3, 4, 5, 6, 7, 89));
    EXPECT_EQ(base->Buildings()[1].Building->Coordinate(), Vec2i(3, 3));
    // The block centred on (3, 3) has (2, 2) as its corner, so its whole footprint is claimed
    // again and not just its centre.
    EXPECT_FALSE(base->Grid().GetTileData(2, 2)->IsFree);
    // Loading and saving again has to give the same text, with order and times unchanged.
    EXPECT_EQ(Stored(), before);
}

TEST_F(BaseTest, LoadingSkipsWhatItCannotUse) {
    // Of the four entries only this one is usable, in spite of its time. The others have an
    // unknown kind, a cell that this one holds, and column 40 of a 10-wide base. It has to come
    // before the overlapping wall, since the first to claim a cell keeps it.
    const std::string generator = fmt::format(
        R"({{"Coordinate":{{"x":1,"y":1}},"BuildingTypeId":"{}","ExtraDataQueue":["not a time"]}})", GeneratorId);
    const std::string unknown =
        R"({"Coordinate":{"x":4,"y":4},"BuildingTypeId":"99999999-1c2d-4e5f-8a9b-0c1d2e3f4a5b","ExtraDataQueue":[]})";
    const std::string overlapping =
        fmt::format(R"({{"Coordinate":{{"x":1,"y":1}},"BuildingTypeId":"{}","ExtraDataQueue":[]}})", WallId);
    const std::string outside =
        fmt::format(R"({{"Coordinate":{{"x":40,"y":1}},"BuildingTypeId":"{}","ExtraDataQueue":[]}})", WallId);
    store.SetString(std::string(BaseSaveManager::Key),
                    fmt::format(R"({{"Buildings":[{},{},{},{}]}})", generator, unknown, overlapping, outside));
    clock.SetNow(DateTime::FromFields(2026, 5, 1, 12));
    StartBase();
    // The frame lets instances made for refused entries go before the scene is searched for
    // leftovers.
    Frames(1);

    ASSERT_EQ(base->Buildings().size(), 1u);
    auto* loaded = dynamic_cast<BaseResourceGeneratingBuilding*>(base->Buildings()[0].Building.Get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->LastEmptyTime(), DateTime::FromFields(2026, 5, 1, 12));  // unreadable: as made
    const std::vector<std::string> warnings = log.TakeWarnings();
    ASSERT_EQ(warnings.size(), 3u);
    // The unknown kind warns first, because the entry ahead of it is kept and its bad time goes to
    // the errors.
    EXPECT_EQ(warnings[0], "Invalid metadata id!");
    EXPECT_EQ(TestScene().FindAll<BaseBuilding>().size(), 1u);
    // The record is written anew after loading, without the entries that were skipped.
    EXPECT_EQ(Stored().find("\"x\":4"), std::string::npos);
    log.TakeErrors();  // the unreadable time is reported by the reader
}

/// The base with its placement preview, for the build controller.
class BuildControllerTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        StartBase();
        // The footprint lies a little above the ground, as in the base scene.
        SceneObject& moverObject = TestScene().CreateObject("Mover");
        SceneObject& indicatorObject = TestScene().CreateObject("Indicator");
        // As a child the indicator moves with the mover, and its local position is the offset from
        // the previewed cell.
        indicatorObject.SetParent(&moverObject);
        indicatorObject.GetTransform().SetLocalPosition({0, IndicatorLift, 0});
        indicator = &indicatorObject.AddComponent<MeshRenderer>();
        mover = &moverObject.AddComponent<BuildingMover>();
        mover->SetIndicatorRenderer(*indicator);
    }
    void TearDown() override {
        // The controller's state outlives scenes; leave it as a new run finds it.
        if (Controller::CurrentState() == Controller::InputState::Build) {
            // An unfinished build is thrown away while its base still exists.
            Controller::CompleteConstruction(false);
        }
        // Also drops the controller's hold on a building that is about to go with the scene, and
        // so has to come before the base teardown.
        Controller::SelectBuilding(nullptr);
        BaseTest::TearDown();
    }

    static constexpr float IndicatorLift = 0.04f;
    BuildingMover* mover = nullptr;
    MeshRenderer* indicator = nullptr;
};

TEST_F(BuildControllerTest, AMoveLandsWhereItFitsAndGoesBackWhereItDoesNot) {
    BaseBuilding& block = Place(BlockId, {3, 3});
    BaseBuilding& wall = Place(WallId, {7, 7});

    struct Case {
        Vec3 dragTo;
        Vec2i landsOn;
    };
    // Onto the wall it does not fit and goes home; onto open ground it lands there.
    for (const Case& c : {Case{{7.5f, 0, 7.5f}, {3, 3}}, Case{{6.5f, 0, 2.5f}, {6, 2}}}) {
        // Both rounds start from (3, 3), since the first sends the block back there.
        Controller::SelectBuilding(&block);
        Controller::StartMovingSelectedBuilding();
        ASSERT_EQ(Controller::CurrentState(), Controller::InputState::Move);
        // (7.5, 7.5) is the wall's own cell. (6.5, 2.5) is cell (6, 2), where the block covers
        // columns 5 to 6 and rows 1 to 2, all free.
        Controller::MoveSelectedBuildingTo(c.dragTo);
        // Selecting another building is what ends the move here; no call finishes it explicitly.
        Controller::SelectBuilding(&wall);

        EXPECT_EQ(Controller::CurrentState(), Controller::InputState::None);
        EXPECT_EQ(block.Coordinate(), c.landsOn);
        EXPECT_TRUE(block.IsSolid());
        EXPECT_FALSE(base->Grid().GetTileData(c.landsOn.x, c.landsOn.y)->IsFree);
        EXPECT_EQ(Controller::SelectedBuilding(), &wall);
    }
    // The wall keeps its cell after the block was dragged onto it and sent home.
    EXPECT_EQ(wall.Coordinate(), Vec2i(7, 7));
    EXPECT_FALSE(base->Grid().GetTileData(7, 7)->IsFree);
}

TEST_F(BuildControllerTest, AMoveWithoutADragStaysPutEvenAfterAnotherPreview) {
    BaseBuilding& first = Place(WallId, {1, 1});
    BaseBuilding& second = Place(WallId, {8, 8});
    // The first is dragged to (5, 5), held again there before it is put down, and let go: it stays there.
    Controller::SelectBuilding(&first);
    Controller::StartMovingSelectedBuilding();
    Controller::MoveSelectedBuildingTo({5.5f, 0, 5.5f});
    Controller::StartMovingSelectedBuilding();
    // The second start keeps the dragged cell; going by the building's own coordinate would bring
    // it back to (1, 1).
    EXPECT_EQ(mover->TilePosition(), Vec2i(5, 5));
    Controller::TryFinalizeMoving();
    ASSERT_EQ(first.Coordinate(), Vec2i(5, 5));

    // The second is lifted and let go without a drag: it stays, rather than joining the first.
    Controller::SelectBuilding(&second);
    Controller::StartMovingSelectedBuilding();
    // The preview has to start from the second building's own cell, not from (5, 5), where the
    // first one left it.
    EXPECT_EQ(mover->TilePosition(), Vec2i(8, 8));
    EXPECT_FALSE(mover->IsIndicatorShown());
    Controller::TryFinalizeMoving();
    EXPECT_EQ(second.Coordinate(), Vec2i(8, 8));
    EXPECT_EQ(base->Grid().GetTileData(5, 5)->Building, &first);
    EXPECT_EQ(base->Grid().GetTileData(8, 8)->Building, &second);
}

TEST_F(BuildControllerTest, PreviewsShowTheFootprintByTheirKind) {
    Place(WallId, {5, 5});
    BaseBuilding& block = Place(BlockId, {2, 2});
    std::vector<bool> reported;
    // Records only whether the spot fits, in order; the whole list is compared at the end.
    mover->BuildPreviewUpdated.Add([&reported](Vec2i, bool canBuild) { reported.push_back(canBuild); });

    // A move shows the footprint only where it does not fit.
    Controller::SelectBuilding(&block);
    Controller::StartMovingSelectedBuilding();
    // Centred on (5, 5), the block covers 4 to 5 on both axes and so overlaps the wall.
    Controller::MoveSelectedBuildingTo({5.5f, 0, 5.5f});
    EXPECT_TRUE(mover->IsIndicatorShown());
    EXPECT_FALSE(mover->IndicatorShowsFit());
    // Under the even footprint's middle, a little wider than it, and still above the ground.
    EXPECT_EQ(indicator->GetTransform().LocalPosition(), Vec3(-0.5f, IndicatorLift, -0.5f));
    // Two cells plus a margin of 0.05.
    EXPECT_FLOAT_EQ(indicator->GetTransform().LocalScale().x, 2.05f);
    Controller::MoveSelectedBuildingTo({8.5f, 0, 2.5f});
    EXPECT_FALSE(mover->IsIndicatorShown());
    // Cancelling returns the block to (2, 2) even though the last spot previewed would have
    // fitted.
    Controller::CancelMovingExistingBuilding(&block);
    EXPECT_EQ(block.Coordinate(), Vec2i(2, 2));
    Controller::SelectBuilding(nullptr);

    // A build shows it always, in the colour of the spot.
    ASSERT_TRUE(Controller::StartBuildBuilding(&Kind(WallId)));
    // This is the placed wall's cell. The next drag goes one column to the right, which is free,
    // and only the fit changes.
    Controller::MoveSelectedBuildingTo({5.5f, 0, 5.5f});
    EXPECT_TRUE(mover->IsIndicatorShown());
    EXPECT_FALSE(mover->IndicatorShowsFit());
    Controller::MoveSelectedBuildingTo({6.5f, 0, 5.5f});
    EXPECT_TRUE(mover->IsIndicatorShown());
    EXPECT_TRUE(mover->IndicatorShowsFit());
    // The four drags report false, true, false and true. The first and fourth entries come from
    // the steps before each pair of drags, where the preview begins on a spot that fits.
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true, true, false, true}));
}

TEST_F(BuildControllerTest, ConfirmingPlacesTheNewBuildingAndCancellingThrowsItAway) {
    ASSERT_TRUE(Controller::StartBuildBuilding(&Kind(WallId)));
    EXPECT_EQ(Controller::CurrentState(), Controller::InputState::Build);
    // The new instance becomes the selection at once, but is not solid until it is confirmed.
    BaseBuilding* built = Controller::SelectedBuilding();
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->IsSolid());
    EXPECT_FALSE(Controller::StartBuildBuilding(&Kind(BlockId)));  // one build at a time

    Controller::MoveSelectedBuildingTo({4.5f, 0, 6.5f});
    Controller::CompleteConstruction(true);
    EXPECT_EQ(built->Coordinate(), Vec2i(4, 6));
    EXPECT_TRUE(built->IsSolid());
    EXPECT_EQ(base->Buildings().size(), 1u);

    const int saves = Saves();
    ASSERT_TRUE(Controller::StartBuildBuilding(&Kind(WallId)));
    // A Ref turns false once its object is destroyed, whereas a plain pointer could not be tested
    // after the frame below.
    Ref<BaseBuilding> thrown = Controller::SelectedBuilding();
    Controller::CompleteConstruction(false);
    Frames(1);
    EXPECT_FALSE(thrown);
    // A build that is thrown away must not reach the record.
    EXPECT_EQ(Saves(), saves);
    EXPECT_EQ(base->Buildings().size(), 1u);
    EXPECT_EQ(Controller::CurrentState(), Controller::InputState::None);
}

TEST_F(BuildControllerTest, BuildingDuringAMoveFinishesTheMoveAndCancelSparesIt) {
    BaseBuilding& wall = Place(WallId, {3, 3});
    Controller::SelectBuilding(&wall);
    Controller::StartMovingSelectedBuilding();
    Controller::MoveSelectedBuildingTo({6.5f, 0, 6.5f});

    // Starting a build first puts the moving wall down at its dragged cell, (6, 6), and then
    // selects the new block.
    ASSERT_TRUE(Controller::StartBuildBuilding(&Kind(BlockId)));
    EXPECT_EQ(wall.Coordinate(), Vec2i(6, 6));
    EXPECT_TRUE(wall.IsSolid());
    EXPECT_NE(Controller::SelectedBuilding(), &wall);
    // Cancelling has to throw away the new block and not the wall that was being moved a moment
    // ago. The frame gives a wrong destruction time to show.
    Controller::CompleteConstruction(false);
    Frames(1);

    EXPECT_FALSE(wall.GetSceneObject().IsDestroyed());
    ASSERT_EQ(base->Buildings().size(), 1u);
    EXPECT_EQ(base->Buildings()[0].Building.Get(), &wall);
    // A late answer from the panel with nothing being built changes nothing.
    Controller::SelectBuilding(&wall);
    // A building is selected but none is being built, so going by the selection alone would
    // destroy the wall.
    Controller::CompleteConstruction(false);
    Frames(1);
    EXPECT_FALSE(wall.GetSceneObject().IsDestroyed());
}

}  // namespace
}  // namespace rotfang

namespace rotfang {
namespace {

/// The base's logic machine with its panels, driven through their events.
class LogicStatesTest : public BuildControllerTest {
protected:
    void SetUp() override {
        BuildControllerTest::SetUp();
        App().AddSystem<Input>();
        App().AddSystem<AnimationSystem>();
        menu = &TestScene().CreateObject("Menu").AddComponent<BaseBuildMenuUi>();
        confirm = &TestScene().CreateObject("Confirm").AddComponent<PlayerBaseBuildConfirmUi>();
        logic = &TestScene().CreateObject("Logic").AddComponent<Animator>();
        // The controller is found because WriteMore wrote it during the base fixture's SetUp.
        logic->SetController(&Content().Load<AnimatorController>("Base/Logic"));
        // One frame lets the machine enter its default state before a test looks at it.
        Frames(1);
    }

    void WriteMore() override {
        // Both parameters start at -1, which no condition matches, so the machine rests in Default
        // until a panel event or OpenMenu sets one. From the menu, Response 0 leads to Build and 1
        // back to Default; Build leaves on 2. Durations of 0 leave no blending to wait for.
        Write("Base/Logic", R"(type: AnimatorController
parameters:
  - {name: Response, type: Int, initial: -1}
  - {name: OpenMenu, type: Int, initial: -1}
defaultState: Default
anyState: [{to: BuildMenu, when: ["OpenMenu == 1"], duration: 0}]
states:
  - name: Default
    behaviours: [DefaultState]
    transitions: [{to: Selected, when: ["Response == 3"], duration: 0}]
  - name: Selected
    behaviours: [BuildingSelectedState]
    transitions: [{to: Default, when: ["Response == 1"], duration: 0}]
  - name: BuildMenu
    behaviours: [BuildMenuState]
    transitions:
      - {to: Default, when: ["Response == 1"], duration: 0}
      - {to: Build, when: ["Response == 0"], duration: 0}
  - name: Build
    behaviours: [BuildBuildingState]
    transitions: [{to: Default, when: ["Response == 2"], duration: 0}]
)");
    }

    std::string State() const { return logic->CurrentStateInfo().name; }
    void OpenMenu() {
        logic->SetInteger(OpenMenuParameter, static_cast<int>(BaseMenuType::Build));
        // Tests read the state only after two frames, here and after each panel event.
        Frames(2);
    }

    BaseBuildMenuUi* menu = nullptr;
    PlayerBaseBuildConfirmUi* confirm = nullptr;
    Animator* logic = nullptr;
};

TEST_F(LogicStatesTest, AKindPickedFromTheMenuIsBuiltOnceAndConfirmedOnThePanel) {
    ASSERT_EQ(State(), "Default");
    // Repeated visits matter: a menu state that left its listener behind on leaving would answer
    // the later pick several times and build more than one wall.
    for (int visit = 0; visit < 3; ++visit) {
        OpenMenu();
        ASSERT_EQ(State(), "BuildMenu");
        EXPECT_TRUE(menu->GetSceneObject().ActiveSelf());
        menu->BuildMenuClosed.Raise();
        Frames(2);
        ASSERT_EQ(State(), "Default");
        EXPECT_FALSE(menu->GetSceneObject().ActiveSelf());
    }
    // Nobody listens while the menu state is not playing.
    menu->BuildingSelected.Raise(&Kind(WallId));
    EXPECT_EQ(Controller::CurrentState(), Controller::InputState::None);

    OpenMenu();
    menu->BuildingSelected.Raise(&Kind(WallId));
    Frames(2);
    EXPECT_EQ(State(), "Build");
    // Exactly one wall, although the menu was opened four times.
    EXPECT_EQ(TestScene().FindAll<BaseWall>().size(), 1u);
    EXPECT_TRUE(confirm->GetSceneObject().ActiveSelf());

    Controller::MoveSelectedBuildingTo({4.5f, 0, 4.5f});
    confirm->Confirm();
    Frames(2);
    EXPECT_EQ(State(), "Default");
    ASSERT_EQ(base->Buildings().size(), 1u);
    EXPECT_EQ(base->Buildings()[0].Building->Coordinate(), Vec2i(4, 4));
    EXPECT_FALSE(confirm->GetSceneObject().ActiveSelf());
}

TEST_F(LogicStatesTest, AChoiceThatBuildsNothingIsNotConfirmed) {
    OpenMenu();
    menu->BuildingSelected.Raise(nullptr);
    Frames(2);
    // The machine has to skip Build, where the panel would wait for an answer about a building
    // that does not exist.
    EXPECT_EQ(State(), "Default");
    EXPECT_EQ(Controller::CurrentState(), Controller::InputState::None);
}

TEST_F(LogicStatesTest, ANewBuildingReportsWhereItFitsAndCancellingSparesTheOthers) {
    Place(WallId, {5, 5});
    OpenMenu();
    menu->BuildingSelected.Raise(&Kind(WallId));
    Frames(2);
    std::vector<bool> seen;
    // Added after the build has begun, so the list holds only the reports of the two drags: the
    // occupied cell, then the free one beside it.
    mover->BuildPreviewUpdated.Add([&seen](Vec2i, bool canBuild) { seen.push_back(canBuild); });
    Controller::MoveSelectedBuildingTo({5.5f, 0, 5.5f});
    Controller::MoveSelectedBuildingTo({6.5f, 0, 5.5f});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // Cancelling throws the new one away and leaves the old one be.
    confirm->Cancel();
    Frames(2);
    EXPECT_EQ(State(), "Default");
    // Both walls are of the same kind, so the count shows that one of them went and one stayed.
    EXPECT_EQ(TestScene().FindAll<BaseWall>().size(), 1u);
}

}  // namespace
}  // namespace rotfang
