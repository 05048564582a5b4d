#include "combat/units/navigation_unit.hpp"

#include "base_building/flow_field/flow_field_agent.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/units/navigation_grid.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"

namespace rotfang {

namespace {

/// A path point this near counts as reached.
constexpr float PointReachedDistance = 0.5f;
/// A goal at most this far past the path's end lies in the skin of an obstacle, the strip along its face
/// where the grid has no walkable cells: it is walked at straight. One farther off stands inside the
/// obstacle, and the path's end is as near as it gets.
constexpr float GoalSkinReach = 1.0f;

}  // namespace

void NavigationUnit::Describe(Fields<NavigationUnit>& fields) {
    fields.Add("updateDirectionTime", &NavigationUnit::_updateDirectionTime);
}

void NavigationUnit::Awake() {
    _unit = GetComponent<BaseUnit>();
    _useRegularUpdate = GetComponent<Rigidbody>() == nullptr;
    AwakeInternal();
}

void NavigationUnit::Update() {
    if (_useRegularUpdate) {
        HandleMovement();
    }
}

void NavigationUnit::FixedUpdate() {
    if (!_useRegularUpdate) {
        HandleMovement();
    }
}

void NavigationUnit::MoveTo(Vec3 target) {
    _isMoving = true;
    MoveToInternal(target);
}

void NavigationUnit::Stop() {
    if (_unit) {
        _unit->Move(Vec3{0});
    }
    _isMoving = false;
    StopInternal();
}

void NavigationUnit::HandleMovement() {
    if (_isMoving && _unit && _unit->BusyTime() <= 0) {
        HandleMovementInternal();
    }
}

void PathfinderNavigationUnit::Describe(Fields<PathfinderNavigationUnit>& fields) {
    fields.Inherit<NavigationUnit>();
}

void PathfinderNavigationUnit::MoveToInternal(Vec3 target) {
    _target = target;
    NavigationGrid* grid = NavigationGrid::Instance();
    if (grid == nullptr) {
        Log::Error("{} was sent walking with no NavigationGrid in the scene", GetSceneObject().ToString());
        return;
    }
    // The old path is walked on until the new one comes.
    grid->RequestPath(GetTransform().Position(), target, [this](const GridPath& path) { OnNewPathReady(path); }, this);
}

void PathfinderNavigationUnit::StopInternal() {
    _path.reset();
    _pathIndex = 0;
    _target.reset();
}

void PathfinderNavigationUnit::OnNewPathReady(const GridPath& path) {
    _path = path;
    _pathIndex = 0;
    CalculateDirectionToCurrentPathPoint();
}

void PathfinderNavigationUnit::CalculateDirectionToCurrentPathPoint() {
    if (!_path || _pathIndex >= static_cast<int>(_path->points.size())) {
        return;
    }
    _currentDirection = Normalized(_path->points[_pathIndex] - GetTransform().Position());
    if (_updateDirectionTime > 0) {
        _nextDirectionUpdateTime = GameTime().FixedTime() + _updateDirectionTime;
    }
}

bool PathfinderNavigationUnit::IsGoalBeyondPathEnd() const {
    if (!_path || !_target || _path->points.empty()) {
        return false;
    }
    const Vec3 here = GetTransform().Position();
    return glm::length(Flat(*_target - here)) > PointReachedDistance &&
           glm::length(Flat(*_target - _path->points.back())) <= GoalSkinReach;
}

void PathfinderNavigationUnit::HandleMovementInternal() {
    if (!_path || _pathIndex > static_cast<int>(_path->points.size())) {
        return;
    }
    if (_pathIndex == static_cast<int>(_path->points.size())) {
        // Past the path's end: straight at the goal, pressing on while something stands in the way.
        if (!_target || !IsGoalBeyondPathEnd()) {
            Stop();
            return;
        }
        _currentDirection = Normalized(Flat(*_target - GetTransform().Position()));
        Unit()->Move(_currentDirection);
        return;
    }
    const float distance = glm::length(_path->points[_pathIndex] - GetTransform().Position());
    if (distance <= PointReachedDistance) {
        ++_pathIndex;
        if (_pathIndex >= static_cast<int>(_path->points.size())) {
            if (IsGoalBeyondPathEnd()) {
                HandleMovementInternal();
            } else {
                Stop();
            }
            return;
        }
        CalculateDirectionToCurrentPathPoint();
    } else if (_updateDirectionTime > 0 && GameTime().FixedTime() >= _nextDirectionUpdateTime) {
        CalculateDirectionToCurrentPathPoint();
    }
    Unit()->Move(_currentDirection);
}

void FlowFieldNavigationUnit::Describe(Fields<FlowFieldNavigationUnit>& fields) {
    fields.Inherit<NavigationUnit>();
}

void FlowFieldNavigationUnit::AwakeInternal() {
    _flowFieldAgent = GetComponent<FlowFieldAgent>();
}

void FlowFieldNavigationUnit::HandleMovementInternal() {
    // The field's length is the share of full speed; the agent gives way to the agents in front of it.
    if (_flowFieldAgent) {
        Unit()->Move(_flowFieldAgent->SteeringDirection());
    }
}

void WanderNavigationUnit::Describe(Fields<WanderNavigationUnit>& fields) {
    fields.Inherit<NavigationUnit>();
}

}  // namespace rotfang
