#pragma once

#include "engine/content/fields.hpp"
#include "engine/navigation/grid_pathfinder.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class RoomInstance;

class NavigationGrid;

/// Fits the units' navigation grid on the same object to the current room and has it marked again, for
/// the enemies and survivors that walk it.
class RoomPathfinder : public Component {
public:
    /// The grid of a room checked on its own.
    static constexpr float DefaultNodeSize = 1;
    static constexpr float DefaultClearance = 0.4f;

    static void Describe(Fields<RoomPathfinder>& fields);

    /// The last path finder made, or null.
    static RoomPathfinder* Instance();

    void Awake() override;

    /// Fits and rescans the grid at the next physics step, once the room's colliders stand.
    void ScanRoomInstance(RoomInstance& room);
    /// Fits and rescans the grid now.
    void ScanNow(RoomInstance& room);

private:
    Routine ScanAtNextStep(Ref<RoomInstance> room);

    Ref<NavigationGrid> _grid;
};

/// Lays a grid of cells of the size over the room and marks those that its obstacles block.
void ScanRoomGrid(GridGraph& graph, RoomInstance& room, float nodeSize, float clearance);

}  // namespace rotfang
