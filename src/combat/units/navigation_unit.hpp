#pragma once

#include "engine/content/fields.hpp"
#include "engine/navigation/grid_pathfinder.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace rotfang {

class BaseUnit;
class FlowFieldAgent;

/// Walks the unit beside it toward a point given from outside. It steps with the physics when the unit
/// has a body and with the frame when it has none, and takes no step while the unit is busy. The kinds
/// below decide the direction.
class NavigationUnit : public Component {
public:
    static void Describe(Fields<NavigationUnit>& fields);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void MoveTo(Vec3 target);
    /// Stands the unit still, also its walking animation.
    void Stop();

    bool IsMoving() const { return _isMoving; }
    void SetMoving(bool isMoving) { _isMoving = isMoving; }
    float UpdateDirectionTime() const { return _updateDirectionTime; }
    BaseUnit* Unit() const { return _unit.Get(); }

protected:
    virtual void MoveToInternal(Vec3 target) = 0;
    virtual void StopInternal() = 0;
    virtual void HandleMovementInternal() = 0;
    virtual void AwakeInternal() = 0;

    float _updateDirectionTime = 0;  ///< Seconds between re-aims at the path point; 0 re-aims only at points.

private:
    void HandleMovement();

    bool _isMoving = false;
    bool _useRegularUpdate = false;
    Ref<BaseUnit> _unit;
};

/// Follows a path over the room's walking grid, point by point. A goal just off the walkable cells (a player
/// pressed against a wall stands in the wall's skin) is walked at straight from the path's end, so that the
/// unit closes in on it instead of halting a step short.
class PathfinderNavigationUnit : public NavigationUnit {
public:
    static void Describe(Fields<PathfinderNavigationUnit>& fields);

    /// Takes a path as the grid's answer would bring it.
    void OnNewPathReady(const GridPath& path);
    const std::optional<GridPath>& Path() const { return _path; }
    int PathIndex() const { return _pathIndex; }
    Vec3 CurrentDirection() const { return _currentDirection; }

protected:
    void MoveToInternal(Vec3 target) override;
    void StopInternal() override;
    void HandleMovementInternal() override;
    void AwakeInternal() override {}

private:
    void CalculateDirectionToCurrentPathPoint();

    /// Whether the path is walked out and the goal lies a short straight walk beyond its end.
    bool IsGoalBeyondPathEnd() const;

    Vec3 _currentDirection{0};
    double _nextDirectionUpdateTime = -1;  ///< On the physics clock.
    std::optional<GridPath> _path;
    int _pathIndex = 0;
    std::optional<Vec3> _target;  ///< Where the unit was sent, which the path's end may stand off from.
};

/// Walks along the base's flow field, at the share of its speed the field gives.
class FlowFieldNavigationUnit : public NavigationUnit {
public:
    static void Describe(Fields<FlowFieldNavigationUnit>& fields);

protected:
    void MoveToInternal(Vec3 /*target*/) override {}
    void StopInternal() override {}
    void HandleMovementInternal() override;
    void AwakeInternal() override;

private:
    Ref<FlowFieldAgent> _flowFieldAgent;
};

/// For units whose behaviour moves them itself.
class WanderNavigationUnit : public NavigationUnit {
public:
    static void Describe(Fields<WanderNavigationUnit>& fields);

protected:
    void MoveToInternal(Vec3 /*target*/) override {}
    void StopInternal() override {}
    void HandleMovementInternal() override {}
    void AwakeInternal() override {}
};

}  // namespace rotfang
