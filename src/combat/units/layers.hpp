#pragma once

namespace rotfang {

/// The physics layers the game gives a meaning to. Scenes and templates put their objects on these
/// numbers, and the collision matrix between them is authored for them.
struct Layers {
    static constexpr int TransparentFx = 1;
    static constexpr int Player = 8;
    static constexpr int Enemies = 9;
    static constexpr int PlayerProjectiles = 10;
    static constexpr int EnemyProjectiles = 11;
    static constexpr int Obstacles = 12;
    static constexpr int PlayerBase = 13;
    static constexpr int Runners = 14;
    static constexpr int MovementOnlyObstacles = 15;
    static constexpr int EnemiesNoClip = 17;
    static constexpr int Floor = 20;
    static constexpr int InvisibleBulletBlocker = 22;
    static constexpr int PlayerNoClip = 23;
    static constexpr int ObstaclesOneSidedPlayer = 24;
    static constexpr int AIWaypoint = 25;
    static constexpr int CompleteObstacle = 26;
    static constexpr int PhysicalProps = 27;
};

/// The mask of one layer.
constexpr int LayerBit(int layer) {
    return 1 << layer;
}

/// The layer masks the game's queries use: bit n stands for layer n.
struct Masks {
    static constexpr int Player = LayerBit(Layers::Player);
    static constexpr int Enemies = LayerBit(Layers::Enemies);
    static constexpr int Obstacles = LayerBit(Layers::Obstacles);
    static constexpr int PlayerBase = LayerBit(Layers::PlayerBase);
    static constexpr int Runners = LayerBit(Layers::Runners);
    static constexpr int MovementOnlyObstacles = LayerBit(Layers::MovementOnlyObstacles);
    static constexpr int EnemiesNoClip = LayerBit(Layers::EnemiesNoClip);
    static constexpr int InvisibleBulletBlocker = LayerBit(Layers::InvisibleBulletBlocker);
    static constexpr int ObstaclesOneSidedPlayer = LayerBit(Layers::ObstaclesOneSidedPlayer);
    static constexpr int AIWaypoints = LayerBit(Layers::AIWaypoint);
    static constexpr int CompleteObstacle = LayerBit(Layers::CompleteObstacle);
    static constexpr int PhysicalProps = LayerBit(Layers::PhysicalProps);

    /// What enemies may hurt: the player and the base's buildings.
    static constexpr int FriendlyDamageables = Player | PlayerBase;
    static constexpr int AllEnemies = Enemies | Runners | EnemiesNoClip;
    static constexpr int AllUnits = Player | AllEnemies;
    static constexpr int AllObstacles = Obstacles | MovementOnlyObstacles | CompleteObstacle;
    /// Stops enemy shots; a player on `PlayerNoClip` is passed through.
    static constexpr int EnemyBulletBlockers = Player | Obstacles | InvisibleBulletBlocker | CompleteObstacle;
    /// Stops the player's shots; low obstacles and loose props are shot over.
    static constexpr int PlayerBulletBlockers =
        AllEnemies | Obstacles | InvisibleBulletBlocker | ObstaclesOneSidedPlayer | CompleteObstacle;
    static constexpr int ExplodingProjectileAddon = AllObstacles | PhysicalProps;
    static constexpr int BarrelExplosion = AllUnits | AllObstacles | PhysicalProps;
};

static_assert(Masks::AllUnits == 0x24300);
static_assert(Masks::EnemyBulletBlockers == 0x4401100);
static_assert(Masks::PlayerBulletBlockers == 0x5425200);
static_assert(Masks::ExplodingProjectileAddon == 0xC009000);
static_assert(Masks::BarrelExplosion == 0xC02D300);

}  // namespace rotfang
