#include "base_building/base_building_types.hpp"
#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/flow_field/flow_field_agent.hpp"
#include "base_building/flow_field/flow_field_pathfinder.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/unit_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/enemies/support/enemy_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {
namespace {

/// Zombies on a small base that walk its flow field and bite (a journal step) when it leads into a
/// building. The field bakes and hands out its flow every frame.
class BaseRaidTest : public test::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        PlayerPrefs::Use(store);
        // As in the base scene: one unit down, so that the buildings stand on the ground.
        SceneObject& baseObject = TestScene().CreateObject("Base");
        baseObject.GetTransform().SetPosition({0, -1, 0});
        base = &AddAuthored<PlayerBase>(baseObject, "{size: [10, 10]}");
        field = &AddAuthored<FlowFieldPathfinder>(TestScene().CreateObject("Field"),
                                                  "{size: [10, 10], tileSize: 2, maxScanTime: 0, autoRefreshRate: 0}");
        // A bite in the journal, and a real one at what stands just ahead.
        Write("Attacks/Bite", R"(type: FireData
logic:
  - JournalStep: {name: bite, duration: 1, endDelay: 0}
  - PhysicalAttackData: {physicsCastData: {type: Box, boxSize: [0.6, 0.6], castDistanceFromOrigin: 0.3}, baseDamage: 10}
)");
        WriteRaider("Raider", "{drag: 35", 0.3f, "{movementSpeed: 3}", 8);
        // As wide and as slow as the base's own zombie: nine tenths of a cell across.
        WriteRaider("Shambler", "{mass: 60, drag: 35", 0.45f, "{movementSpeed: 1.6}", 4);
    }

    void WriteRaider(const std::string& name, const std::string& body, float radius, const std::string& enemy,
                     float reaction) {
        Write("Enemies/" + name, fmt::format(R"(
layer: 9
components:
  Rigidbody: {}, useGravity: false, constraints: [FreezePositionY, FreezeRotationX, FreezeRotationZ]}}
  CapsuleCollider: {{center: [0, 1, 0], radius: {}, height: 2}}
  Damageable: {{startingLife: 20}}
  Enemy: {}
  FlowFieldAgent: {{reactionForce: {}}}
  FlowFieldNavigationUnit: {{}}
  BehaviourTree:
    Selector:
      - Sequence:
          - ShouldFlowFieldAgentAttack
          - AttackAction: {{attackData: Attacks/Bite, lookAtPlayer: false, stopNavigationUnit: false}}
      - NavigateOnFlowField
)",
                                             body, radius, enemy, reaction));
    }

    void RegisterTypes(TypeRegistry& types) override {
        EnemyTest::RegisterTypes(types);
        RegisterUnitTypes(types);
        RegisterBaseBuildingTypes(types);
    }

    /// A row of one-cell walls across the base at height `row`, leaving out the cells in `gaps`.
    void WallRow(int row, std::initializer_list<int> gaps) {
        for (int x = 0; x < 10; ++x) {
            if (std::find(gaps.begin(), gaps.end(), x) == gaps.end()) {
                SceneObject& object = TestScene().CreateObject("Wall");
                object.SetLayer(Layers::PlayerBase);
                AddAuthored<BoxCollider>(object, "{center: [0, 0.5, 0], size: [1, 1, 1]}");
                AddAuthored<Damageable>(object, "{startingLife: 30}");
                BaseWall& wall = AddAuthored<BaseWall>(object, "{size: [1, 1]}");
                base->PlaceBuilding(&wall, {x, row});
            }
        }
    }

    /// A zombie sent from the far side of a wall row to the cell (2, 0), given 12 seconds.
    Enemy& RaidAcross(std::initializer_list<int> gaps) {
        WallRow(5, gaps);
        field->SetDestination({2, 0});
        Enemy& zombie = Spawn("Raider", {2.5f, 0, 8.5f});
        Seconds(12);
        return zombie;
    }

    size_t Bites() const {
        return static_cast<size_t>(std::count_if(test::JournalStep::Journal().begin(),
                                                 test::JournalStep::Journal().end(),
                                                 [](const std::string& line) { return line.starts_with("bite"); }));
    }

    MemorySettingsStore store;
    PlayerBase* base = nullptr;
    FlowFieldPathfinder* field = nullptr;
};

TEST_F(BaseRaidTest, AZombieGoesRoundAWallThroughAGapThatIsCheaper) {
    // Four cells out of the way and back beat the wall's ten.
    Enemy& zombie = RaidAcross({4});
    EXPECT_LT(glm::distance(Flat(zombie.GetTransform().Position()), Vec3{2.5f, 0, 0.5f}), 1.0f);
    EXPECT_EQ(Bites(), 0u);
}

TEST_F(BaseRaidTest, AZombieBreaksThroughAWallThatIsCheaperThanTheWayRound) {
    // Six cells out of the way and back cost more than the wall: it stands against it and bites.
    WallRow(5, {8});
    field->SetDestination({2, 0});
    Enemy& zombie = Spawn("Raider", {2.5f, 0, 8.5f});
    Seconds(2.5f);
    const Vec3 at = zombie.GetTransform().Position();
    EXPECT_GT(at.z, 5.9f);
    EXPECT_LT(at.z, 7.0f);
    EXPECT_NEAR(at.x, 2.5f, 0.6f);
    EXPECT_TRUE(zombie.GetComponent<FlowFieldAgent>()->ShouldAttack());
    EXPECT_GE(Bites(), 1u);
    EXPECT_NE(base->Grid().GetTileData(2, 5)->Building, nullptr);

    // Three bites bring the wall in front down, and the zombie walks on through the hole.
    Seconds(10);
    EXPECT_EQ(base->Grid().GetTileData(2, 5)->Building, nullptr);
    EXPECT_EQ(base->Buildings().size(), 8u);
    EXPECT_FALSE(zombie.GetComponent<FlowFieldAgent>()->ShouldAttack());
    EXPECT_LT(glm::distance(Flat(zombie.GetTransform().Position()), Vec3{2.5f, 0, 0.5f}), 1.0f);
}

TEST_F(BaseRaidTest, ACrowdFilesThroughAOneCellBreachInsteadOfJammingAtIt) {
    // A cell's width of gap, a tenth wider than a zombie. The way through it is cheaper than the wall for
    // every one of them, so they go one behind another, or bite their own way through when the queue
    // makes that cheaper; none is left pressed against the wall.
    WallRow(5, {4});
    field->SetDestination({4, 0});
    std::vector<Enemy*> crowd;
    for (const float x : {1.5f, 2.7f, 4.5f, 6.3f, 7.5f}) {
        crowd.push_back(&Spawn("Shambler", {x, 0, 8.5f}));
    }
    Seconds(12);
    for (const Enemy* zombie : crowd) {
        const Vec3 at = zombie->GetTransform().Position();
        EXPECT_LT(at.z, 4.5f) << "a zombie stayed at (" << at.x << ", " << at.z << ")";
    }
}

TEST_F(BaseRaidTest, WithoutAnAgentTheAttackTestIsReportedAndPassedOver) {
    WriteEnemy("Lost", R"(    Selector:
      - ShouldFlowFieldAgentAttack
      - AttackAction: {attackData: Attacks/Bite, lookAtPlayer: false})");
    Spawn("Lost", {0.5f, 0, 0.5f}).SetBusy(0);
    Seconds(0.1f);
    log.ExpectError("No flow field agent found on unit! (Lost)");
    // Skipped, the selector went on to the bite.
    EXPECT_GE(Bites(), 1u);
}

}  // namespace
}  // namespace rotfang
