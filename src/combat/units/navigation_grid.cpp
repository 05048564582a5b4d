/*
 * Owns the pathfinder's timetable: the grid gets its size at initialisation, its cells are tested
 * against the scene's colliders at start and on each rescan, and queued path requests are worked
 * off in the update.
 */
#include "combat/units/navigation_grid.hpp"

#include "combat/units/layers.hpp"
#include "engine/physics/physics.hpp"

namespace rotfang {

namespace {

/// How far above and below the floor an obstacle may reach into a cell and still block it.
constexpr float ScanHalfHeight = 1;

}  // namespace

void NavigationGrid::Describe(Fields<NavigationGrid>& fields) {
    fields.Inherit<MonoSingleton<NavigationGrid>>();
    fields.Add("width", &NavigationGrid::_width);
    fields.Add("depth", &NavigationGrid::_depth);
    fields.Add("cellSize", &NavigationGrid::_cellSize);
    fields.Add("obstacleMask", &NavigationGrid::_obstacleMask);
}

void NavigationGrid::InternalInit() {
    _pathfinder.Graph().SetDimensions(_width, _depth, _cellSize);
}

void NavigationGrid::Start() {
    Rescan();
}

void NavigationGrid::Update() {
    _pathfinder.Process();
}

void NavigationGrid::Rescan() {
    // A mask of 0 selects no layer at all, so the unset field has to be replaced before the query.
    const int mask = _obstacleMask != 0 ? _obstacleMask : Masks::AllObstacles;
    GridGraph& graph = _pathfinder.Graph();
    // Read anew for each scan, so a grid object that was moved takes its cells along.
    graph.SetCenter(GetTransform().Position());
    graph.Scan([mask](Vec3 centre, float size) {
        const Vec3 halfExtents{size * 0.5f, ScanHalfHeight, size * 0.5f};
        // The box is raised by its own half height, so it reaches from the cell centre's height to
        // 2 above it.
        return !Physics::OverlapBox(centre + Vec3{0, ScanHalfHeight, 0}, halfExtents, Identity, mask).empty();
    });
}

void NavigationGrid::RequestPath(Vec3 start, Vec3 end, GridPathfinder::Callback onDone, const Object* owner) {
    _pathfinder.Request(start, end, std::move(onDone), owner);
}

}  // namespace rotfang
