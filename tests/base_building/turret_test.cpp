/*
 * Follows a turret from finding an enemy to turning and firing, with real colliders and a weapon
 * that only counts. The fixture writes a small turret prefab whose pivot carries that weapon, and
 * the tests place turrets on a shared base, add enemies as bare sphere colliders and let time run.
 * They then read the detector's target, the pivot's direction and the number of presses. The last
 * test leaves turrets out and checks which detector agents the job manager would send to search
 * again.
 */
#include "base_building/base_building_types.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/turrets/base_turret.hpp"
#include "base_building/turrets/enemy_detector.hpp"
#include "combat/combat_types.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/units/layers.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/content_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

namespace rotfang {
namespace {

/// A weapon that counts the presses of its trigger.
class CountingWeapon final : public BaseWeapon {
public:
    static void Describe(Fields<CountingWeapon>& fields) { fields.Inherit<BaseWeapon>(); }
    float CalculateDps(bool) const override { return 0; }
    Transform& FirePosition() const override { return GetTransform(); }
    int presses = 0;

protected:
    bool CheckPressTriggerInternalConstraints() override {
        // The count goes up in the check the weapon makes for a press. Returning true means that
        // this check never holds a press back.
        ++presses;
        return true;
    }
};

class TurretTest : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        PlayerPrefs::Use(store);
        App().AddSystem<Physics>();
        Write("Base/Turret", R"(components:
  BaseTurret: {pivot: Pivot, firePosition: Pivot, weapon: Pivot}
  EnemyDetector: {range: 5, checkTime: 0.15}
  BoxCollider: {}
children:
  Pivot:
    components: {CountingWeapon: {}}
)");
        Content();
        base = &AddAuthored<PlayerBase>(TestScene().CreateObject("Base"), "{size: [20, 20]}");
    }

    void RegisterTypes(TypeRegistry& registry) override {
        RegisterCombatTypes(registry);
        RegisterBaseBuildingTypes(registry);
        // The prefab names CountingWeapon on its pivot, so the type must be registered under
        // exactly that name before the prefab can be read.
        RegisterComponent<CountingWeapon>(registry, "CountingWeapon");
    }

    BaseTurret& Turret(Vec2i cell) {
        SceneObject& object = Content().Instantiate("Base/Turret", {.scene = &TestScene()});
        auto& turret = *object.GetComponent<BaseTurret>();
        base->PlaceBuilding(&turret, cell);
        return turret;
    }

    // The radius matters as well as the position: a target already held is kept until it is
    // farther away than the range plus this radius.
    SceneObject& Enemy(Vec3 position, float radius = 0.5f) {
        SceneObject& object = TestScene().CreateObject("Enemy");
        object.SetLayer(Layers::Enemies);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        return object;
    }

    static CountingWeapon& Weapon(BaseTurret& turret) { return *turret.Pivot()->GetComponent<CountingWeapon>(); }

    MemorySettingsStore store;
    PlayerBase* base = nullptr;
};

TEST_F(TurretTest, ATurretAimsAtTheNearestEnemyAndKeepsFiring) {
    BaseTurret& turret = Turret({10, 10});  // stands at (10.5, 1, 10.5)
    Enemy({14, 1, 10.5f});
    SceneObject& nearest = Enemy({10.5f, 1, 8});
    Enemy({10.5f, 1, 30});  // out of range
    // A search comes every 0.15 s, shifted by at most 5 percent, so 0.2 s is long enough for the
    // first one to have happened.
    Seconds(0.2f);

    // The distances are 3.5, 2.5 and 19.5 with a range of 5. The enemy added second wins, so the
    // order of creation does not decide.
    ASSERT_EQ(turret.Detector()->Target(), nearest.GetComponent<Collider>());
    const int presses = Weapon(turret).presses;
    EXPECT_GT(presses, 0);
    Seconds(1);
    // The trigger is pressed 60 times in one second, so firing goes on without waiting for the
    // next search.
    EXPECT_EQ(Weapon(turret).presses, presses + 60);
    // Turned to face -z, the way to the target.
    EXPECT_NEAR(turret.Pivot()->GetTransform().Forward().z, -1, 1e-3f);
}

TEST_F(TurretTest, ATargetThatLeavesIsDroppedAndReplacedInTheSameFrame) {
    BaseTurret& turret = Turret({10, 10});
    SceneObject& first = Enemy({12, 1, 10.5f});
    SceneObject& second = Enemy({10.5f, 1, 6.5f});
    Seconds(0.2f);
    ASSERT_EQ(turret.Detector()->Target(), first.GetComponent<Collider>());

    // Just past the range, but within the range plus its own half-width: still held.
    first.GetTransform().SetPosition({10.5f + 5.3f, 1, 10.5f});
    Frames(1);
    EXPECT_EQ(turret.Detector()->Target(), first.GetComponent<Collider>());
    // At 5.6 the first enemy is beyond 5 + 0.5. The second, 4 away, takes its place within one
    // frame, much sooner than the 0.15 s between searches.
    first.GetTransform().SetPosition({10.5f + 5.6f, 1, 10.5f});
    Frames(1);
    EXPECT_EQ(turret.Detector()->Target(), second.GetComponent<Collider>());

    // Switched off, the target is dropped at once.
    second.GetComponent<Collider>()->SetEnabled(false);
    Frames(1);
    // The first enemy is still 5.6 away, so nothing is left to take over.
    EXPECT_EQ(turret.Detector()->Target(), nullptr);
}

TEST_F(TurretTest, ATurretBeingMovedNeitherTurnsNorFiresAndAnIdleOneSpins) {
    BaseTurret& turret = Turret({10, 10});
    Frames(1);
    const Vec3 start = turret.Pivot()->GetTransform().Forward();
    Seconds(1.5f);  // 90 degrees at 60 a second
    // After a quarter turn the two directions are at right angles, so their dot product is close
    // to 0.
    EXPECT_NEAR(glm::dot(turret.Pivot()->GetTransform().Forward(), start), 0, 0.05f);

    Enemy({12, 1, 10.5f});
    base->RemoveBuilding(&turret);
    // Taken after the removal and before another frame. The enemy stands 1.5 away, so a turret
    // still at work would turn to it and fire within the half second.
    const Quat held = turret.Pivot()->GetTransform().Rotation();
    Seconds(0.5f);
    EXPECT_EQ(Weapon(turret).presses, 0);
    EXPECT_EQ(turret.Pivot()->GetTransform().Rotation(), held);
}

TEST_F(TurretTest, TurretsBuiltTogetherSearchAtDifferentMoments) {
    BaseTurret& a = Turret({4, 4});
    BaseTurret& b = Turret({8, 8});
    EXPECT_NE(a.Detector()->RandomOffset(), b.Detector()->RandomOffset());
    for (const BaseTurret* turret : {&a, &b}) {
        // The offset may go either way by up to 5 percent of checkTime, which is 0.0075 s here.
        EXPECT_LE(std::abs(turret->Detector()->RandomOffset()), 0.05f * 0.15f);
    }
}

TEST_F(TurretTest, TheJobManagerListsAgentsWhoseTargetsLeftOrWentOff) {
    auto& manager = TestScene().CreateObject("Detectors").AddComponent<EnemyDetectorJobManager>();
    std::vector<EnemyDetectorAgent*> agents;
    for (int i = 0; i < 7; ++i) {
        SceneObject& object = TestScene().CreateObject("Agent");
        // The agents stand 10 apart with a range of 5, so a target placed near one is out of reach
        // of the others.
        object.GetTransform().SetPosition({static_cast<float>(i) * 10, 0, 0});
        agents.push_back(&AddAuthored<EnemyDetectorAgent>(object, "{range: 5}"));
    }
    ASSERT_EQ(manager.Agents().size(), 7u);
    // Agents 0 and 3 hold targets in range, 1 one out of range, 4 one switched off; the rest none.
    auto target = [this](Vec3 at) { return Enemy(at).GetComponent<Collider>(); };
    agents[0]->SetTarget(target({2, 0, 0}));
    // Agent 1 stands at x = 10, so its target is 7 away, more than the range of 5 plus the radius
    // of 0.5.
    agents[1]->SetTarget(target({17, 0, 0}));
    agents[3]->SetTarget(target({30, 0, 4}));
    Collider* off = target({40, 0, 1});
    off->SetEnabled(false);
    agents[4]->SetTarget(off);
    Frames(1);

    // Agents with no target are listed too. The vectors are compared as a whole, so the order in
    // which the agents were added counts as well.
    EXPECT_EQ(manager.AgentsToScan(),
              (std::vector<EnemyDetectorAgent*>{agents[1], agents[2], agents[4], agents[5], agents[6]}));
}

}  // namespace
}  // namespace rotfang
