/*
 * Shows where a building would go and frames the one that is selected. BuildingMover is bound to a
 * building, then moved from tile to tile, carrying the building and an indicator whose material
 * tells whether it fits; it does not touch the grid, so placing is left to others.
 * SelectedBuildingWorldUi follows its building each frame and fades in and out, with one routine
 * at a time driving the fade.
 */
#include "base_building/editing/building_mover.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/player_base.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void BuildingMover::Describe(Fields<BuildingMover>& fields) {
    fields.Inherit<MonoSingleton<BuildingMover>>();
    fields.Add("buildIndicatorRenderer", &BuildingMover::_buildIndicatorRenderer);
    fields.Add("buildOkMaterial", &BuildingMover::_buildOkMaterial);
    fields.Add("buildBlockedMaterial", &BuildingMover::_buildBlockedMaterial);
}

// Starts hidden; SetTilePosition is what brings the mover up.
void BuildingMover::InternalInit() {
    GetSceneObject().SetActive(false);
}

void BuildingMover::SetIndicatorRenderer(MeshRenderer& renderer) {
    _buildIndicatorRenderer = renderer;
}

BaseBuilding* BuildingMover::Building() const {
    return _building.Get();
}

// Close hides the mover without clearing the flag, so the object's own active state has to be
// tested too.
bool BuildingMover::IsIndicatorShown() const {
    return GetSceneObject().ActiveSelf() && _indicatorShown;
}

void BuildingMover::ShowIndicator(bool shown) {
    _indicatorShown = shown;
    if (MeshRenderer* indicator = _buildIndicatorRenderer.Get()) {
        indicator->GetSceneObject().SetActive(shown);
    }
}

// Null, or the building already bound, changes nothing. A building bound before is let go as it
// stands, neither made solid nor moved back.
void BuildingMover::Bind(BaseBuilding* building) {
    if (building == nullptr || building == _building.Get()) {
        return;
    }
    // The preview has its colliders off until PlayerBase::PlaceBuilding switches them on again.
    building->SetSolid(false);
    ShowIndicator(true);
    if (MeshRenderer* indicator = _buildIndicatorRenderer.Get()) {
        Transform& transform = indicator->GetTransform();
        const Vec2i size = building->Size();
        // The small margin lets the indicator reach past the footprint: a 2 by 1 building gives
        // 2.05 by 1.05. The height keeps its authored scale.
        transform.SetLocalScale(
            {static_cast<float>(size.x) + 0.05f, transform.LocalScale().y, static_cast<float>(size.y) + 0.05f});
        // Centred under the building, at its own authored lift above the ground so that it shows.
        const Vec3 offset = building->CenterOffset();
        transform.SetLocalPosition({offset.x, transform.LocalPosition().y, offset.z});
    }
    // Set before the position update, which reads it.
    _building = building;
    UpdatePreviewPosition();
}

void BuildingMover::UpdatePreviewPosition() {
    if (BaseBuilding* building = _building.Get()) {
        building->GetTransform().SetPosition(GetTransform().Position() + building->CenterOffset());
    }
}

// Moves the preview and records the caller's verdict; whether the footprint is free is not tested
// here. Without a base or grid the mover stays where it is, but the verdict, the indicator and the
// event still follow.
void BuildingMover::SetTilePosition(Vec2i pos, bool canBuild, bool showOnlyIfCantBuild) {
    GetSceneObject().SetActive(true);
    _isValidLocation = canBuild;
    _tilePosition = pos;
    if (PlayerBase* base = PlayerBase::Instance(); base != nullptr && base->HasGrid()) {
        GetTransform().SetPosition(base->Grid().TileToWorldSpace(pos));
    }
    UpdatePreviewPosition();
    // Hidden in just one case: the building fits and the caller wants to see blocked spots only. A
    // blocked spot shows the indicator either way.
    ShowIndicator(!(canBuild && showOnlyIfCantBuild));
    if (MeshRenderer* indicator = _buildIndicatorRenderer.Get()) {
        indicator->SetSharedMaterial(canBuild ? _buildOkMaterial : _buildBlockedMaterial);
    }
    _indicatorShowsFit = canBuild;
    // Raised last, so that listeners find the position, indicator and verdict already updated.
    BuildPreviewUpdated.Raise(pos, canBuild);
}

// Dropping the building lets the same one be bound again later, which Bind would otherwise ignore.
void BuildingMover::Close() {
    GetSceneObject().SetActive(false);
    _building = nullptr;
}

void SelectedBuildingWorldUi::Describe(Fields<SelectedBuildingWorldUi>& fields) {
    fields.Inherit<MonoSingleton<SelectedBuildingWorldUi>>();
    fields.Add("rectTransform", &SelectedBuildingWorldUi::_rectTransform);
    fields.Add("fadeCasCanvasGroup", &SelectedBuildingWorldUi::_fadeCasCanvasGroup);
    fields.Add("fadeDuration", &SelectedBuildingWorldUi::_fadeDuration);
    fields.Add("pixelsPerTile", &SelectedBuildingWorldUi::_pixelsPerTile);
    fields.Add("bufferPixels", &SelectedBuildingWorldUi::_bufferPixels);
}

// Also serves to switch from one building to another: the frame jumps to the new one and fades in
// afresh.
void SelectedBuildingWorldUi::AttachToBuilding(BaseBuilding* building) {
    if (building == nullptr) {
        Detach();
        return;
    }
    _attachedTo = building->GetSceneObject();
    // The frame follows the building rather than hanging under it, so that it outlives the building.
    SceneObject& frame = GetSceneObject();
    frame.GetTransform().SetPosition(building->GetTransform().Position());
    const Vec2i size = building->Size();
    // With 100 pixels per tile and a buffer of 20, a 2 by 1 building gets 220 by 120 pixels, or a
    // scale of 2.2 by 1.2 for a frame on the ground.
    const Vec2 pixels{_bufferPixels + _pixelsPerTile * static_cast<float>(size.x),
                      _bufferPixels + _pixelsPerTile * static_cast<float>(size.y)};
    if (RectTransform* rect = _rectTransform.Get()) {
        rect->SetSizeDelta(pixels);
    } else if (_pixelsPerTile > 0) {
        // A frame drawn on the ground rather than as interface: a tile's pixels are one unit of it.
        frame.GetTransform().SetLocalScale({pixels.x / _pixelsPerTile, 1, pixels.y / _pixelsPerTile});
    }
    _following = true;
    // The frame must be active before Fade, which skips the animation on an inactive object.
    frame.SetActive(true);
    if (CanvasGroup* group = _fadeCasCanvasGroup.Get()) {
        group->SetAlpha(0);
    }
    Fade(1, false);
}

// Following stops at once, so the frame fades out where it last stood. An inactive frame has
// nothing to fade and just loses its parent.
void SelectedBuildingWorldUi::Detach() {
    SceneObject& frame = GetSceneObject();
    if (!frame.ActiveSelf()) {
        frame.SetParent(nullptr);
        return;
    }
    _following = false;
    _attachedTo = nullptr;
    Fade(0, true);
}

void SelectedBuildingWorldUi::Fade(float to, bool hideAtEnd) {
    // Stopping the running fade also keeps the end of a fade-out from hiding a frame that has just
    // been attached again.
    if (_fade != 0) {
        StopRoutine(_fade);
        _fade = 0;
    }
    CanvasGroup* group = _fadeCasCanvasGroup.Get();
    // Starting from the current alpha lets a fade-out that interrupts a fade-in go on without a
    // jump. With no group there is nothing to draw, yet the tween still runs its time before
    // hiding the frame.
    const float from = group != nullptr ? group->Alpha() : to;
    // The callbacks hold Refs and test them, because the group or the frame may be gone by the
    // time they run.
    Ref<CanvasGroup> target = group;
    Ref<SelectedBuildingWorldUi> self = *this;
    auto finish = [self, hideAtEnd] {
        if (SelectedBuildingWorldUi* frame = self.Get(); frame != nullptr && hideAtEnd) {
            frame->_fade = 0;
            frame->GetSceneObject().SetActive(false);
            frame->GetSceneObject().SetParent(nullptr);
        }
    };
    // The end state is applied directly here, and finish is called by hand so that a fade-out
    // still hides the frame.
    if (_fadeDuration <= 0 || !GetSceneObject().ActiveInHierarchy()) {
        if (group != nullptr) {
            group->SetAlpha(to);
        }
        finish();
        return;
    }
    _fade = StartRoutine(FastTween::Tween(
        from, to, _fadeDuration,
        [target](float alpha) {
            if (CanvasGroup* fading = target.Get()) {
                fading->SetAlpha(alpha);
            }
        },
        EaseType::linear, finish));
}

// Runs after the frame's updates, so it picks up moves made in them. When the building's object is
// gone, Detach clears the following flag and the fade-out starts just once.
void SelectedBuildingWorldUi::LateUpdate() {
    if (!_following) {
        return;
    }
    SceneObject* attached = _attachedTo.Get();
    if (attached == nullptr) {
        Detach();
        return;
    }
    GetTransform().SetPosition(attached->GetTransform().Position());
}

}  // namespace rotfang
