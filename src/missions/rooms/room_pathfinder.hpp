#pragma once

#include "engine/content/fields.hpp"
#include "engine/navigation/grid_pathfinder.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class RoomInstance;

/// Lays the navigation grid over the current room and marks what its obstacles block, for the enemies and
/// survivors that walk it. The grid answers path requests once a frame.
class RoomPathfinder : public Component {
public:
    static constexpr float DefaultNodeSize = 1;
    static constexpr float DefaultClearance = 0.4f;

    static void Describe(Fields<RoomPathfinder>& fields);

    /// The last path finder made, or null.
    static RoomPathfinder* Instance();

    void Awake() override;
    void Update() override;

    /// Fits and rescans the grid at the next physics step, once the room's colliders stand.
    void ScanRoomInstance(RoomInstance& room);
    /// Fits and rescans the grid now.
    void ScanNow(RoomInstance& room);

    GridPathfinder& Pathfinder() { return _pathfinder; }
    float NodeSize() const { return _nodeSize; }

private:
    Routine ScanAtNextStep(Ref<RoomInstance> room);

    float _nodeSize = DefaultNodeSize;
    /// A cell is blocked when an obstacle comes within this much of its edge, at waist height.
    float _clearance = DefaultClearance;
    GridPathfinder _pathfinder;
};

/// Lays a grid of cells of the size over the room and marks those that its obstacles block.
void ScanRoomGrid(GridGraph& graph, RoomInstance& room, float nodeSize, float clearance);

}  // namespace rotfang
