/*
 * Runs one edit at a time, a build or a move, over a single shared record of the input state and
 * the selected building. A move goes from StartMovingSelectedBuilding through
 * MoveSelectedBuildingTo to TryFinalizeMoving or CancelMovingExistingBuilding; a build goes from
 * StartBuildBuilding to CompleteConstruction. PlayerBase supplies the grid and does the placing,
 * while BuildingMover holds the preview between calls. TryFinalizeMoving and CompleteConstruction
 * reset the state before they clear the selection, because SelectBuilding itself finishes a
 * pending move.
 */
#include "base_building/editing/player_base_build_controller.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/editing/building_mover.hpp"
#include "engine/core/run_long.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/viewport.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/interface/screen_projection.hpp"
#include "toolkit/physics/raycast_util.hpp"

namespace rotfang {

namespace {

struct EditState {
    PlayerBaseBuildController::InputState state = PlayerBaseBuildController::InputState::None;
    Ref<BaseBuilding> selected;
};

EditState& Edit() {
    return RunLong<EditState>();
}

void PlaceOn(BaseBuilding& building, Vec2i cell) {
    if (PlayerBase* base = PlayerBase::Instance()) {
        base->PlaceBuilding(&building, cell);
    }
}

/// The world point under the centre of the screen, or the origin when the ray meets nothing.
Vec3 ScreenCentrePoint() {
    // With no main camera there is no ray to cast, so the origin is the answer here too.
    const Camera* camera = screen_projection::MainCamera();
    if (camera == nullptr) {
        return Vec3(0);
    }
    const RaycastUtil::Ray ray = RaycastUtil::ScreenPointToRay(*camera, ScreenPoints * 0.5f);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::Infinity, -1)) {
        return Vec3(0);
    }
    return hit.point;
}

}  // namespace

PlayerBaseBuildController::InputState PlayerBaseBuildController::CurrentState() {
    return Edit().state;
}

BaseBuilding* PlayerBaseBuildController::SelectedBuilding() {
    return Edit().selected.Get();
}

// Picking the building that is already selected changes nothing: it neither replays the animation
// nor ends a move of that building.
void PlayerBaseBuildController::SelectBuilding(BaseBuilding* building) {
    if (building == SelectedBuilding()) {
        return;
    }
    // Has to run before the new selection is stored, since it puts down the building selected
    // until now and then clears the selection.
    TryFinalizeMoving();
    Edit().selected = building;
    if (building != nullptr) {
        building->PlayPlopAnimation();
    }
    if (SelectedBuildingWorldUi* frame = SelectedBuildingWorldUi::Instance()) {
        frame->AttachToBuilding(building);
    }
}

// A building from cell (3, 4) with its preview on (6, 4) goes to (6, 4) when that spot is valid,
// and back to (3, 4) when it is not or when there is no mover.
void PlayerBaseBuildController::TryFinalizeMoving() {
    BaseBuilding* building = SelectedBuilding();
    if (building == nullptr || Edit().state != InputState::Move) {
        return;
    }
    Vec2i cell = building->Coordinate();
    if (BuildingMover* mover = BuildingMover::Instance()) {
        if (mover->IsValidLocation()) {
            cell = mover->TilePosition();
        }
        mover->Close();
    }
    PlaceOn(*building, cell);
    // Reset before SelectBuilding, which calls back into this method: with the state still Move
    // and the building still selected, the two would call each other without end.
    Edit().state = InputState::None;
    SelectBuilding(nullptr);
}

void PlayerBaseBuildController::StartMovingSelectedBuilding() {
    BaseBuilding* building = SelectedBuilding();
    PlayerBase* base = PlayerBase::Instance();
    if (building == nullptr || base == nullptr || !base->HasGrid()) {
        return;
    }
    // Lifted off the base first, so that the free-space test for the first preview comes after the
    // removal.
    base->RemoveBuilding(building);
    Edit().state = InputState::Move;
    // The preview starts where the building stands, so that letting go without a drag leaves it there: on
    // its own cell, or where the last drag left it when that move is not yet put down.
    MoveSelectedBuildingTo(building->GetTransform().Position() - building->CenterOffset());
}

// Puts the building back on its own coordinate wherever the preview has got to. The selection
// stays, unlike after TryFinalizeMoving.
void PlayerBaseBuildController::CancelMovingExistingBuilding(BaseBuilding* building) {
    if (Edit().state != InputState::Move) {
        return;
    }
    Edit().state = InputState::None;
    if (BuildingMover* mover = BuildingMover::Instance()) {
        mover->Close();
    }
    if (building != nullptr) {
        PlaceOn(*building, building->Coordinate());
    }
}

bool PlayerBaseBuildController::StartBuildBuilding(BaseBuildingMetadata* buildingMetadata) {
    // A move left unfinished is put down first: the new building must not take its place as the selection.
    TryFinalizeMoving();
    if (Edit().state != InputState::None || buildingMetadata == nullptr ||
        buildingMetadata->BuildingTemplate().Get() == nullptr) {
        return false;
    }
    BaseBuilding* building = buildingMetadata->CreateInstance();
    if (building == nullptr) {
        return false;
    }
    // Set before SelectBuilding, so that no move is found to finish, and before the first preview,
    // which reads the state. The selection in turn must be in place before MoveSelectedBuildingTo,
    // which acts on the selected building.
    Edit().state = InputState::Build;
    SelectBuilding(building);
    building->SetSolid(false);
    MoveSelectedBuildingTo(ScreenCentrePoint());
    return true;
}

// Changes only the preview: the point becomes a cell, and the building's whole size is tested
// there. Without a selection, a grid or a mover the call is dropped.
void PlayerBaseBuildController::MoveSelectedBuildingTo(Vec3 worldPosition) {
    BaseBuilding* building = SelectedBuilding();
    PlayerBase* base = PlayerBase::Instance();
    BuildingMover* mover = BuildingMover::Instance();
    if (building == nullptr || base == nullptr || !base->HasGrid() || mover == nullptr) {
        return;
    }
    const Vec2i cell = base->Grid().WorldSpaceToTile(worldPosition);
    const bool canBuild = base->Grid().IsSpaceFree(cell, building->Size());
    mover->Bind(building);
    // During a move the footprint is hidden where the building fits; during a build it is not.
    mover->SetTilePosition(cell, canBuild, Edit().state == InputState::Move);
}

void PlayerBaseBuildController::CompleteConstruction(bool confirmBuild) {
    if (Edit().state != InputState::Build) {
        return;
    }
    BaseBuilding* building = SelectedBuilding();
    BuildingMover* mover = BuildingMover::Instance();
    Vec3 previewPosition{0};
    if (mover != nullptr) {
        // Read before Close, so that the cell to build on comes from where the preview stood.
        previewPosition = mover->GetTransform().Position();
        mover->Close();
    }
    Edit().state = InputState::None;
    if (building != nullptr) {
        if (confirmBuild) {
            if (PlayerBase* base = PlayerBase::Instance(); base != nullptr && base->HasGrid()) {
                base->PlaceBuilding(building, base->Grid().WorldSpaceToTile(previewPosition));
            }
        } else {
            Destroy(building->GetSceneObject());
        }
    }
    SelectBuilding(nullptr);
}

}  // namespace rotfang
