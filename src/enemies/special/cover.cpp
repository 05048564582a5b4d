/*
 * Lays cover waypoints over a room and lets enemies choose and reserve them. The baker casts rays
 * from grid points and stores the result in waypoint components, whose trigger spheres on a layer
 * of their own make them findable by physics queries. A finder, owned by a tree task, scores the
 * waypoints in reach and marks its choice in the waypoint's own data, which is how finders keep
 * off each other's spots. Baking has to come first, since until then a search meets no waypoints.
 * A reservation ends when the finder searches again, is destroyed or its owner dies.
 */
#include "enemies/special/cover.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/rooms/room_instance.hpp"

#include <fmt/format.h>
#include <cmath>

namespace rotfang {

void DirectionMap::Describe(Fields<DirectionMap>& fields) {
    fields.Add("values", &DirectionMap::Values);
    fields.Add("averagedValue", &DirectionMap::AveragedValue);
}

void AIWaypoint::Describe(Fields<AIWaypoint>& fields) {
    fields.Add("position", &AIWaypoint::Position);
    fields.Add("coverMap", &AIWaypoint::CoverMap);
}

// Sector 0 starts at -X and the numbers grow toward +Z. With 8 sectors, a position straight along
// +Z lies at 90 degrees, and 90 / 360 * 8 gives sector 2. An empty map also returns 0, which is no
// valid index then, so callers must test for emptiness before they use the result.
int AIWaypoint::GetDirectionIndexToPosition(Vec3 position) const {
    const int n = static_cast<int>(CoverMap.Values.size());
    if (n == 0) {
        return 0;
    }
    const Vec2 v{position.x - Position.x, position.z - Position.z};
    // A position right on the waypoint has no direction; it counts as -X, sector 0, and the
    // division by zero is avoided.
    const Vec2 unit = glm::length(v) > 0 ? v / glm::length(v) : left;
    float angle = std::acos(std::clamp(glm::dot(unit, left), -1.0f, 1.0f)) * Rad2Deg;
    // The arc cosine only covers 0 to 180 degrees, so the -Z half is mirrored: 90 degrees on that
    // side becomes 270.
    if (glm::dot(v, up) < 0) {
        angle = 360 - angle;
    }
    const int index = static_cast<int>(std::floor(angle / 360 * static_cast<float>(n)));
    // An angle that rounds to a full 360 would give index n; the modulo wraps it back to sector 0.
    return ((index % n) + n) % n;
}

void WaypointObjectData::Describe(Fields<WaypointObjectData>& fields) {
    fields.Add("fullDebug", &WaypointObjectData::_fullDebug);
    fields.Add("data", &WaypointObjectData::Data);
}

void WaypointObjectData::Setup(const AIWaypoint& waypoint, float playerRadius, SceneObject& parent) {
    SceneObject& object = GetSceneObject();
    SphereCollider& trigger = object.AddComponent<SphereCollider>();
    trigger.SetRadius(playerRadius);
    trigger.SetTrigger(true);
    object.SetParent(&parent, false);
    // Set after the parenting, so the waypoint ends up at its measured position wherever the
    // parent stands.
    object.GetTransform().SetPosition(waypoint.Position);
    Data = waypoint;
    object.SetName(fmt::format("Waypoint ({:.2f}, {:.2f}, {:.2f})", waypoint.Position.x, waypoint.Position.y,
                               waypoint.Position.z));
    // The searches below filter by the waypoint mask, so a waypoint on another layer would not be
    // found.
    object.SetLayer(Layers::AIWaypoint);
}

void CoverWaypointBaker::Describe(Fields<CoverWaypointBaker>& fields) {
    fields.Add("size", &CoverWaypointBaker::_size);
    fields.Bounded("spacing", &CoverWaypointBaker::_spacing, 0.5f, 100.0f);
    fields.Bounded("reach", &CoverWaypointBaker::_reach, 0.1f, 100.0f);
    fields.Bounded("playerRadius", &CoverWaypointBaker::_playerRadius, 0.05f, 10.0f);
}

// The lambda captures nothing and takes its Ref as a parameter, because a coroutine keeps its
// parameters across a yield but not the captures of a temporary lambda. The Ref is tested after
// the wait, as the baker may be gone by then.
void CoverWaypointBaker::Start() {
    // The room lays its props as it starts; measure once they stand.
    StartRoutine([](Ref<CoverWaypointBaker> self) -> Routine {
        co_yield NextFrame{};
        if (self) {
            self->Bake();
        }
    }(Ref<CoverWaypointBaker>(*this)));
}

// Casts one ray for each sector, half a unit above the point. Only the first hit counts: if it
// carries the ignore marker, the sector stays 0 even with a wall behind it. With 3 of 8 sectors
// covered the average is 0.375. The sector count must be above zero.
DirectionMap CoverWaypointBaker::Measure(Vec3 position, int sectors, float reach) {
    DirectionMap map;
    map.Values.assign(static_cast<size_t>(sectors), 0);
    int covered = 0;
    for (int i = 0; i < sectors; ++i) {
        // The sector's middle: -X turned toward +Z by (i + 0.5) sectors.
        const float radians = (static_cast<float>(i) + 0.5f) * 2 * Pi / static_cast<float>(sectors);
        const Vec3 direction{-std::cos(radians), 0, std::sin(radians)};
        RaycastHit hit;
        if (Physics::Raycast(position + axis::Up * 0.5f, direction, hit, reach,
                             Masks::Obstacles | Masks::CompleteObstacle) &&
            hit.collider != nullptr &&
            hit.collider->GetSceneObject().GetComponent<WaypointBakeIgnoreColliderObject>() == nullptr) {
            // Zero means uncovered, so a hit at no distance is raised to 0.01 and still counts as
            // cover.
            map.Values[static_cast<size_t>(i)] = std::max(hit.distance, 0.01f);
            ++covered;
        }
    }
    map.AveragedValue = static_cast<float>(covered) / static_cast<float>(sectors);
    return map;
}

void CoverWaypointBaker::Bake() {
    if (_baked) {
        return;
    }
    _baked = true;
    Vec3 centre = GetTransform().Position();
    if (RoomInstance* room = GetSceneObject().GetComponent<RoomInstance>()) {
        const Bounds& bounds = room->GetBounds();
        centre += Flat(bounds.center);
        _size = {bounds.Size().x, bounds.Size().z};
    }
    // Brings the physics world up to date with the transforms before the first query, so that the
    // props are measured where they now stand.
    Physics::SyncTransforms();
    // A size of 18 by 28 with spacing 2.5 gives 7 columns and 11 rows. The first column lies at
    // 1.25 - 9 = -7.75 from the centre and the last at 7.25, as the remainder stays on the
    // positive side. An area narrower than the spacing still gets one column.
    const int columns = std::max(1, static_cast<int>(_size.x / _spacing));
    const int rows = std::max(1, static_cast<int>(_size.y / _spacing));
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const Vec3 at = centre + Vec3{(static_cast<float>(column) + 0.5f) * _spacing - _size.x / 2, 0,
                                          (static_cast<float>(row) + 0.5f) * _spacing - _size.y / 2};
            if (Physics::CheckSphere(at + axis::Up * 0.5f, _playerRadius, Masks::AllObstacles)) {
                continue;  // inside an obstacle
            }
            AIWaypoint waypoint;
            waypoint.Position = at;
            waypoint.CoverMap = Measure(at, Sectors, _reach);
            if (waypoint.CoverMap.AveragedValue <= 0) {
                continue;  // open floor covers nothing
            }
            SceneObject& object = GetSceneObject().GetScene()->CreateObject("Waypoint");
            object.AddComponent<WaypointObjectData>().Setup(waypoint, _playerRadius, GetSceneObject());
        }
    }
}

// Returns reserved waypoints too. The pointers lead into the components, so they hold only as long
// as those live, and the query reports at most 50 colliders.
std::vector<AIWaypoint*> WaypointManager::GetNearbyWaypoints(Vec3 position, float radius) {
    static std::array<Collider*, MaxWaypointsInQuery> buffer{};
    const int found =
        Physics::OverlapSphereNonAlloc(position, radius, buffer, Masks::AIWaypoints, QueryTriggers::Collide);
    std::vector<AIWaypoint*> waypoints;
    for (int i = 0; i < found; ++i) {
        if (auto* data = buffer[static_cast<size_t>(i)]->GetSceneObject().GetComponent<WaypointObjectData>()) {
            waypoints.push_back(&data->Data);
        }
    }
    return waypoints;
}

CoverFinder::CoverFinder(Enemy& owner, float distanceFromEnemyWeight, float distanceFromPlayerWeight,
                         float averageCoverWeight, bool neverSameWaypointTwice)
    : _distanceFromEnemyWeight(distanceFromEnemyWeight),
      _distanceFromPlayerWeight(distanceFromPlayerWeight),
      _averageCoverWeight(averageCoverWeight),
      _neverSameWaypointTwice(neverSameWaypointTwice),
      _owner(owner) {
    if (Damageable* health = owner.GetDamageable()) {
        // The handler holds a weak pointer to the selection and not the finder itself, so a death
        // after the finder is gone finds nothing to lock and does nothing.
        std::weak_ptr<Selection> selection = _selected;
        health->Died.Add([selection](Damageable&) {
            if (auto live = selection.lock()) {
                if (WaypointObjectData* waypoint = live->waypoint.Get()) {
                    waypoint->Data.IsReserved = false;
                }
                live->waypoint.Reset();
            }
        });
    }
    Log::Info("created");
}

CoverFinder::~CoverFinder() {
    Release();
}

void CoverFinder::OnOwnerDied() {
    Release();
    // Comes after Release, which needs the reference to reach the waypoint it frees.
    _selected->waypoint.Reset();
}

// Gives up the reservation but keeps the reference, which FindCover then uses to recognise the
// previous choice.
void CoverFinder::Release() {
    if (WaypointObjectData* waypoint = _selected->waypoint.Get()) {
        waypoint->Data.IsReserved = false;
    }
}

AIWaypoint* CoverFinder::SelectedCover() const {
    WaypointObjectData* waypoint = _selected->waypoint.Get();
    return waypoint != nullptr ? &waypoint->Data : nullptr;
}

AIWaypoint* CoverFinder::FindCover(float scanRadius) {
    Enemy* owner = _owner.Get();
    if (owner == nullptr || scanRadius <= 0) {
        return nullptr;
    }
    const Vec3 from = owner->GetTransform().Position();
    static std::array<Collider*, WaypointManager::MaxWaypointsInQuery> buffer{};
    const int found =
        Physics::OverlapSphereNonAlloc(from, scanRadius, buffer, Masks::AIWaypoints, QueryTriggers::Collide);
    if (found == 0) {
        return nullptr;
    }
    // Freed before the loop, otherwise the enemy's own reservation would rule out its current
    // spot. The early returns above leave the old reservation in place.
    Release();
    const AIWaypoint* previous = SelectedCover();
    const Vec3 player = PlayerLink::Position();
    const float weights = _distanceFromEnemyWeight + _distanceFromPlayerWeight + _averageCoverWeight;
    WaypointObjectData* best = nullptr;
    float bestScore = 0;
    for (int i = 0; i < found; ++i) {
        auto* object = buffer[static_cast<size_t>(i)]->GetSceneObject().GetComponent<WaypointObjectData>();
        if (object == nullptr) {
            continue;
        }
        const AIWaypoint& candidate = object->Data;
        if (candidate.IsReserved || (_neverSameWaypointTwice && &candidate == previous)) {
            continue;
        }
        if (candidate.CoverMap.Values.empty()) {
            continue;
        }
        const float cover =
            candidate.CoverMap.Values[static_cast<size_t>(candidate.GetDirectionIndexToPosition(player))];
        if (cover <= 0) {
            continue;
        }
        const float toPlayer = glm::distance(player, candidate.Position);
        // Cover 3 units away does not help against a player 2 units away on the same side.
        if (cover >= toPlayer) {
            continue;  // the player stands in front of the cover
        }
        const float toEnemy = glm::distance(candidate.Position, from);
        // With radius 10, the default weights, the player 8 away, the enemy 4 away and average
        // cover 0.375, the score is 0.56 + 0.09 + 0.056, about 0.71. If the weights sum to zero,
        // all scores are 0 and the first usable waypoint wins.
        const float score = weights > 0 ? (toPlayer / scanRadius * _distanceFromPlayerWeight +
                                           (1 - toEnemy / scanRadius) * _distanceFromEnemyWeight +
                                           candidate.CoverMap.AveragedValue * _averageCoverWeight) /
                                              weights
                                        : 0;
        if (best == nullptr || score > bestScore) {
            best = object;
            bestScore = score;
        }
    }
    if (best != nullptr) {
        best->Data.IsReserved = true;
    }
    // With no usable candidate the selection is cleared, so the next search has no previous
    // waypoint to exclude.
    _selected->waypoint = best != nullptr ? Ref<WaypointObjectData>(*best) : Ref<WaypointObjectData>();
    return SelectedCover();
}

void FindOptimalCoverPoint::Describe(Fields<FindOptimalCoverPoint>& fields) {
    fields.Inherit<EnemyAction>();
    fields.Add("scanRadius", &FindOptimalCoverPoint::_scanRadius);
    fields.Add("distanceFromEnemyWeight", &FindOptimalCoverPoint::_distanceFromEnemyWeight);
    fields.Add("distanceFromPlayerWeight", &FindOptimalCoverPoint::_distanceFromPlayerWeight);
    fields.Add("averageCoverWeight", &FindOptimalCoverPoint::_averageCoverWeight);
    fields.Add("neverSamePositionTwice", &FindOptimalCoverPoint::_neverSamePositionTwice);
    fields.Add("selectedPosition", &FindOptimalCoverPoint::_selectedPosition);
}

FindOptimalCoverPoint::FindOptimalCoverPoint() = default;
FindOptimalCoverPoint::~FindOptimalCoverPoint() = default;

void FindOptimalCoverPoint::OnAwake() {
    EnemyAction::OnAwake();
    if (Enemy* owner = OwnerEnemy()) {
        // The weights are copied into the finder here, while the scan radius is read anew on each
        // update.
        _coverFinder = std::make_unique<CoverFinder>(*owner, _distanceFromEnemyWeight, _distanceFromPlayerWeight,
                                                     _averageCoverWeight, _neverSamePositionTwice);
    }
}

// Succeeds even without cover and then stores the enemy's own position. It fails only if no finder
// was made because the owner was missing on awake.
TaskStatus FindOptimalCoverPoint::OnUpdate() {
    if (_coverFinder == nullptr) {
        return TaskStatus::Failure;
    }
    const AIWaypoint* cover = _coverFinder->FindCover(_scanRadius.Value());
    _selectedPosition.SetValue(cover != nullptr ? cover->Position : GetTransform().Position());
    return TaskStatus::Success;
}

}  // namespace rotfang
