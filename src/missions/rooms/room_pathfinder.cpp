/*
 * Fits a navigation grid to a room's bounds and marks its blocked cells. ScanRoomInstance puts the
 * work off to the next physics step, while ScanNow does it at once on the units' shared grid.
 * ScanRoomGrid does the same for a graph passed in, with its own obstacle test.
 */
#include "missions/rooms/room_pathfinder.hpp"

#include "combat/units/layers.hpp"
#include "combat/units/navigation_grid.hpp"
#include "engine/core/run_long.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/rooms/room_instance.hpp"

#include <cmath>

namespace rotfang {

namespace {

constexpr float ProbeHeight = 1;

struct LastPathfinder {
    Ref<RoomPathfinder> instance;
};

}  // namespace

void RoomPathfinder::Describe(Fields<RoomPathfinder>& fields) {
    fields.Required("grid", &RoomPathfinder::_grid);
}

RoomPathfinder* RoomPathfinder::Instance() {
    return RunLong<LastPathfinder>().instance.Get();
}

// The newest path finder to wake replaces the one before it as Instance.
void RoomPathfinder::Awake() {
    RunLong<LastPathfinder>().instance = *this;
}

void RoomPathfinder::ScanRoomInstance(RoomInstance& room) {
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(ScanAtNextStep(room));
}

// The room may be destroyed during the wait, so it is held by Ref and tested again before the
// scan.
Routine RoomPathfinder::ScanAtNextStep(Ref<RoomInstance> room) {
    co_yield NextFixedStep{};
    if (room) {
        ScanNow(*room);
    }
}

void RoomPathfinder::ScanNow(RoomInstance& room) {
    const Bounds& bounds = room.GetBounds();
    GridGraph& graph = _grid->Pathfinder().Graph();
    const float cell = graph.CellSize();
    // Rounding up keeps the far edge covered: a width of 15 with cells of 0.4 gives 37.5, so 38
    // cells.
    graph.SetDimensions(static_cast<int>(std::ceil(bounds.Size().x / cell)),
                        static_cast<int>(std::ceil(bounds.Size().z / cell)), cell);
    // The grid lies centred on its object.
    _grid->GetTransform().SetPosition(bounds.center + room.GetTransform().Position());
    // Physics must know the current transforms before cells are tested, or the scan could see
    // colliders where they stood earlier.
    Physics::SyncTransforms();
    _grid->Rescan();
}

void ScanRoomGrid(GridGraph& graph, RoomInstance& room, float nodeSize, float clearance) {
    const Bounds& bounds = room.GetBounds();
    graph.SetCenter(bounds.center + room.GetSceneObject().GetTransform().Position());
    graph.SetDimensions(static_cast<int>(std::ceil(bounds.Size().x / nodeSize)),
                        static_cast<int>(std::ceil(bounds.Size().z / nodeSize)), nodeSize);
    Physics::SyncTransforms();
    // Half a cell plus the clearance: the defaults 1 and 0.4 give 0.9. With the probe's centre
    // raised by 1, the sphere ends 0.1 above the cell's centre and so does not touch a floor at
    // that height.
    const float reach = nodeSize * 0.5f + clearance;
    graph.Scan([reach](Vec3 cellCentre, float) {
        return Physics::CheckSphere(cellCentre + Vec3{0, ProbeHeight, 0}, reach, Masks::AllObstacles,
                                    QueryTriggers::Ignore);
    });
}

}  // namespace rotfang
