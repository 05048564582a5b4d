#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

class BaseBuilding;
class BaseBuildingMetadata;

/// Edits the base: knows whether a building is being built or moved and which one is selected, and
/// carries out building, moving, confirming and cancelling for the interaction states.
class PlayerBaseBuildController {
public:
    enum class InputState { None = 0, Build = 1, Move = 2 };

    static InputState CurrentState();
    static BaseBuilding* SelectedBuilding();

    /// Finishes a move in progress and selects the building (or none), with the frame round it.
    static void SelectBuilding(BaseBuilding* building);
    /// Puts a moved building down: on the preview's cell when it fits there, else back on its own.
    static void TryFinalizeMoving();
    /// Lifts the selected building for a move; the preview starts on its own cell.
    static void StartMovingSelectedBuilding();
    static void CancelMovingExistingBuilding(BaseBuilding* building);
    /// Makes a new building of the kind under the centre of the screen, after finishing a move in
    /// progress. Whether a build began.
    static bool StartBuildBuilding(BaseBuildingMetadata* buildingMetadata);
    static void MoveSelectedBuildingTo(Vec3 worldPosition);
    /// Places the new building where the preview stands, or throws it away. Only while building.
    static void CompleteConstruction(bool confirmBuild);
};

}  // namespace rotfang
