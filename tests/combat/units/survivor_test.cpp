/*
 * Tests a companion that follows another unit: its bonuses by level, the distance it keeps, when
 * it fires and how it is rescued. A navigation component that only records takes the place of path
 * finding, so the tests read where the survivor wanted to go instead of watching it walk. Target
 * and permission to fire come from the unit it follows; while it follows nobody, it is disabled.
 */
#include "combat/units/survivor.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/navigation_unit.hpp"
#include "data/record/progression_state.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/combat/units/humanoid_fixture.hpp"

#include <optional>

namespace rotfang {
namespace {

using test::TestGun;
using test::TestUnit;

/// Remembers where it was sent and whether it was stopped.
class TestNavigation final : public NavigationUnit {
public:
    // Only the inherited fields are described; the two records below are for the tests to read and
    // are not authored.
    static void Describe(Fields<TestNavigation>& fields) { fields.Inherit<NavigationUnit>(); }

    std::vector<Vec3> sentTo;
    int stops = 0;

protected:
    void MoveToInternal(Vec3 target) override { sentTo.push_back(target); }
    void StopInternal() override { stops++; }
    // Takes no steps, so the survivor is not walked away from its spawn point and the distance a
    // test sets up holds.
    void HandleMovementInternal() override {}
    void AwakeInternal() override {}
};

class SurvivorTest : public test::HumanoidTest {
protected:
    /// A survivor with a gun and a navigation unit that only records.
    Survivor& SpawnSurvivor(Vec3 position = {0, 0, 0}) {
        Survivor& survivor = SpawnCarrier<Survivor>(100, position);
        // The members are replaced on each call and point to the parts of the survivor spawned
        // last.
        navigation = &survivor.GetSceneObject().AddComponent<TestNavigation>();
        gun = &Arm(survivor, {.muzzle = {0, 1, 0.5f}});
        return survivor;
    }

    TestNavigation* navigation = nullptr;
    TestGun* gun = nullptr;
};

TEST_F(SurvivorTest, ItsStoredLevelAddsAttackBonusesAndNoStateSendsItAway) {
    struct Case {
        int level;
        float attackPower, reloadSpeed, attackSpeed;
    };
    // Level 1 gives no bonus. Level 5 is four levels up and adds 0.2 to the attack power and 0.1
    // to both speeds, which spread evenly is 0.05 and 0.025 a level.
    for (const Case c : {Case{1, 1, 1, 1}, Case{5, 1.2f, 1.1f, 1.1f}}) {
        SCOPED_TRACE(c.level);
        Survivor& survivor = SpawnSurvivor();
        // The state lives on the stack and is passed by address. The survivor is destroyed within
        // the same pass, before the state goes out of scope.
        PlayerSurvivorState state(Guid(), c.level);
        survivor.Bind(nullptr, &state);
        const UnitStatController& stats = survivor.StatController();
        EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::AttackPower), c.attackPower);
        EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::ReloadSpeed), c.reloadSpeed);
        EXPECT_FLOAT_EQ(stats.GetStatModifier(StatType::AttackSpeed), c.attackSpeed);
        Destroy(survivor.GetSceneObject());
        Frames(1);
    }

    // The reference turns false once its object is destroyed, which makes it possible to ask after
    // the frame whether the survivor is gone. A plain pointer would dangle here.
    Ref<SceneObject> unbound = SpawnSurvivor().GetSceneObject();
    unbound->GetComponent<Survivor>()->Bind(nullptr, nullptr);
    Frames(1);
    EXPECT_FALSE(unbound);
}

TEST_F(SurvivorTest, ItStandsInItsRingAndElseWalksToASpotThreeFromTheUnitItFollows) {
    struct Case {
        float distance;
        bool walks;
    };
    // 3 lies in the ring and is left alone; 1.5 is too close and 6 too far, and both lead to a
    // walk.
    for (const Case c : {Case{3, false}, Case{1.5f, true}, Case{6, true}}) {
        SCOPED_TRACE(c.distance);
        TestUnit& leader = SpawnUnit({.position = {10, 0, 10}});
        Survivor& survivor = SpawnSurvivor({10 + c.distance, 0, 10});
        survivor.Follow(leader);
        // Just past one check interval, so exactly one decision has been made: a single target
        // sent or a single stop.
        Seconds(Survivor::FollowCheckInterval + 0.05f, Time::FixedDeltaTime);
        if (c.walks) {
            ASSERT_EQ(navigation->sentTo.size(), 1u);
            const Vec3 spot = navigation->sentTo.front();
            // Only the distance from the leader is fixed; the side on which the spot lies is left
            // open.
            EXPECT_NEAR(glm::length(spot - leader.GetTransform().Position()), 3, 0.05f);
            EXPECT_EQ(navigation->stops, 0);
        } else {
            EXPECT_TRUE(navigation->sentTo.empty());
            EXPECT_EQ(navigation->stops, 1);
        }
        Destroy(leader.GetSceneObject());
        Destroy(survivor.GetSceneObject());
        Frames(1);
    }
}

TEST_F(SurvivorTest, ItTakesTheTargetAndFiresOnlyWhileTheUnitItFollowsStandsStill) {
    TestUnit& leader = SpawnUnit({.position = {-3, 0, 0}});
    TestUnit& enemy = SpawnEnemy({0, 0, 8});
    Survivor& survivor = SpawnSurvivor();
    survivor.Follow(leader);
    leader.SetTarget(&enemy);
    leader.Move({0, 0, 1});
    Steps(20);
    // The leader has had its target all along; it is the leader's movement that keeps the survivor
    // from taking it over.
    EXPECT_EQ(survivor.Target(), nullptr);
    EXPECT_EQ(gun->shots, 0);

    // A zero direction ends the leader's movement, and one step later the target has been passed
    // on.
    leader.Move(Vec3{0});
    Steps(1);
    EXPECT_EQ(survivor.Target(), &enemy);
    Steps(40);
    EXPECT_GT(gun->shots, 0);
}

TEST_F(SurvivorTest, NothingHurtsIt) {
    Survivor& survivor = SpawnSurvivor();
    Steps(1);
    EXPECT_FLOAT_EQ(survivor.Damage(1000), 0);
    EXPECT_FLOAT_EQ(survivor.GetDamageable()->CurrentLife(), 100);
}

TEST_F(SurvivorTest, AWaitingSurvivorJoinsItsRescuerOnceAndAnnouncesIt) {
    TestUnit& leader = SpawnUnit({.position = {0, 0, 5}});
    Survivor& survivor = SpawnSurvivor();
    Steps(1);
    EXPECT_FALSE(survivor.Enabled()) << "following nobody, it rests";
    survivor.FlagAsRescueSurvivor();
    // True from the flagging on, before Rescue is called, so it does not tell whether the survivor
    // has already joined someone.
    EXPECT_TRUE(survivor.DidRescue());

    int rescued = 0;
    survivor.Rescued.Add([&] { rescued++; });
    survivor.Rescue(leader);
    // The second call must have no effect, or the event would be raised twice for one survivor.
    survivor.Rescue(leader);
    EXPECT_EQ(rescued, 1);
    EXPECT_EQ(survivor.Following(), &leader);
    EXPECT_TRUE(survivor.Enabled());
}

}  // namespace
}  // namespace rotfang
