/*
 * Fires a slowing projectile twice at a player and follows the movement speed stat from the slow
 * through its refresh to the recovery, then checks that a plain shot leaves the stat alone.
 */
#include "combat/stats/projectile_temporal_stat_modifier.hpp"

#include "combat/units/layers.hpp"
#include "tests/combat/support/bullet_fixture.hpp"

namespace rotfang {
namespace {

class ProjectileStatModifierTest : public test::BulletTest {};

TEST_F(ProjectileStatModifierTest, TheSpittersGlobSlowsWhomItHitsAndASecondGlobOnlyRefreshesTheSlow) {
    test::TestUnit& player = SpawnTarget({4, 0, 0}, false);
    const auto speed = [&player] { return player.StatController().GetStatModifier(StatType::MovementSpeed); };
    FireProjectileData shot = Shot({0, 1, 0}, {1, 0, 0}, 20);
    // The shot collides with what enemy bullets hit, as its target is a player.
    shot.CollisionLayers = Masks::EnemyBulletBlockers;

    Fire(shot, "Enemies/Shots/StickySpit");
    Seconds(0.5f, Time::FixedDeltaTime);
    EXPECT_NEAR(speed(), 0.65f, 1e-5f);

    Fire(shot, "Enemies/Shots/StickySpit");
    Seconds(0.5f, Time::FixedDeltaTime);
    EXPECT_NEAR(speed(), 0.65f, 1e-5f);  // refreshed, not doubled
    Seconds(1, Time::FixedDeltaTime);
    EXPECT_NEAR(speed(), 0.65f, 1e-5f);  // past the first glob's time: the second's runs on
    // Counted from the first shot, the checks fall at 1 s, 2 s and 2.5 s. By the last one the slow
    // of the second glob, fired at 0.5 s, has run out as well.
    Seconds(0.5f, Time::FixedDeltaTime);
    EXPECT_NEAR(speed(), 1, 1e-5f);

    // A plain bullet changes nothing.
    Fire(shot);
    Seconds(0.5f, Time::FixedDeltaTime);
    EXPECT_NEAR(speed(), 1, 1e-5f);
}

}  // namespace
}  // namespace rotfang
