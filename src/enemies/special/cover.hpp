#pragma once

#include "enemies/core/enemy_task.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <array>
#include <memory>
#include <vector>

namespace rotfang {

class Collider;
class Enemy;

/// For each of n equal sectors round a waypoint, how far off the obstacle that covers that side is.
struct DirectionMap {
    static void Describe(Fields<DirectionMap>& fields);

    /// 0 or less: nothing covers that side.
    std::vector<float> Values;
    /// The waypoint's overall cover, 0 to 1.
    float AveragedValue = 0;
};

/// A point of the room an enemy can take cover at. Sector i is centred on -X turned by i × 360 / n
/// degrees toward +Z.
struct AIWaypoint {
    static void Describe(Fields<AIWaypoint>& fields);
    static constexpr Vec2 up{0, 1};
    static constexpr Vec2 left{-1, 0};

    /// The sector that holds the direction toward the position.
    int GetDirectionIndexToPosition(Vec3 position) const;

    Vec3 Position{0};
    DirectionMap CoverMap;
    bool IsReserved = false;
};

/// One cover waypoint of a room, found by its sphere trigger on the waypoint layer.
class WaypointObjectData : public Component {
public:
    static void Describe(Fields<WaypointObjectData>& fields);

    /// Makes this object the waypoint: its trigger, position, parent, name and layer.
    void Setup(const AIWaypoint& waypoint, float playerRadius, SceneObject& parent);

    AIWaypoint Data;

private:
    bool _fullDebug = false;
};

/// Left out of the cover measuring.
class WaypointBakeIgnoreColliderObject : public Component {
public:
    static void Describe(Fields<WaypointBakeIgnoreColliderObject>& /*fields*/) {}
};

/// Lays a grid of cover waypoints over its room when the room is built (a frame after it starts, once
/// its props stand): each sector's cover is the distance to the first obstacle along the sector's middle
/// direction, within reach. On a room the room's bounds give the area, otherwise `size` round the object.
///
///     CoverWaypointBaker: {size: [18, 28], spacing: 2.5, reach: 4}
class CoverWaypointBaker : public Component {
public:
    static void Describe(Fields<CoverWaypointBaker>& fields);
    static constexpr int Sectors = 8;

    void Start() override;
    /// Lays the waypoints now; a second call does nothing.
    void Bake();
    /// The cover map of a point: what the rays of each sector meet.
    static DirectionMap Measure(Vec3 position, int sectors, float reach);

private:
    Vec2 _size{18, 28};
    float _spacing = 2.5f;
    float _reach = 4;
    float _playerRadius = 0.5f;
    bool _baked = false;
};

/// The room's cover waypoints near a point.
class WaypointManager {
public:
    static constexpr int MaxWaypointsInQuery = 50;
    static std::vector<AIWaypoint*> GetNearbyWaypoints(Vec3 position, float radius);
};

/// Finds and reserves the best cover for one enemy: covered toward the player, far from the player and
/// near the enemy.
class CoverFinder {
public:
    CoverFinder(Enemy& owner, float distanceFromEnemyWeight, float distanceFromPlayerWeight, float averageCoverWeight,
                bool neverSameWaypointTwice);
    ~CoverFinder();
    CoverFinder(const CoverFinder&) = delete;
    CoverFinder& operator=(const CoverFinder&) = delete;

    /// The best cover within the radius, now reserved; none keeps the previous choice when no waypoint
    /// is in reach at all.
    AIWaypoint* FindCover(float scanRadius);
    void OnOwnerDied();
    AIWaypoint* SelectedCover() const;

private:
    void Release();

    float _distanceFromEnemyWeight;
    float _distanceFromPlayerWeight;
    float _averageCoverWeight;
    bool _neverSameWaypointTwice;
    Ref<Enemy> _owner;
    /// The waypoint lives on its component; a gone component means a gone room. Shared with the
    /// owner's death handler, which may outlive the finder.
    struct Selection {
        Ref<WaypointObjectData> waypoint;
    };
    std::shared_ptr<Selection> _selected = std::make_shared<Selection>();
};

/// Picks the enemy's cover; the enemy's own spot when there is none.
class FindOptimalCoverPoint : public EnemyAction {
public:
    static void Describe(Fields<FindOptimalCoverPoint>& fields);
    FindOptimalCoverPoint();
    ~FindOptimalCoverPoint() override;

    void OnAwake() override;
    TaskStatus OnUpdate() override;

    SharedFloat _scanRadius = 10;
    float _distanceFromEnemyWeight = 0.15f;
    float _distanceFromPlayerWeight = 0.7f;
    float _averageCoverWeight = 0.15f;
    bool _neverSamePositionTwice = false;
    SharedVector3 _selectedPosition;

private:
    std::unique_ptr<CoverFinder> _coverFinder;
};

}  // namespace rotfang
