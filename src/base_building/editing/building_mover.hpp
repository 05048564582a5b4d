#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class BaseBuilding;
class CanvasGroup;
class Material;
class MeshRenderer;
class RectTransform;

/// The placement preview: drags a building over the grid cell by cell and shows a coloured footprint
/// telling whether it fits there.
class BuildingMover final : public MonoSingleton<BuildingMover> {
public:
    static void Describe(Fields<BuildingMover>& fields);

    /// Whenever the preview moves: the cell, and whether the building fits there.
    Event<Vec2i, bool> BuildPreviewUpdated;

    void Bind(BaseBuilding* building);
    void UpdatePreviewPosition();
    /// Shows the preview on a cell; `showOnlyIfCantBuild` hides the footprint where the building fits.
    void SetTilePosition(Vec2i pos, bool canBuild, bool showOnlyIfCantBuild);
    /// Hides the preview and lets go of the building, which stays where it is.
    void Close();

    BaseBuilding* Building() const;
    Vec2i TilePosition() const { return _tilePosition; }
    bool IsValidLocation() const { return _isValidLocation; }
    /// Whether the footprint is shown, and in the colour of a spot that fits.
    bool IsIndicatorShown() const;
    bool IndicatorShowsFit() const { return _indicatorShowsFit; }
    /// The footprint's renderer, for code that makes a preview without authored text.
    void SetIndicatorRenderer(MeshRenderer& renderer);

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void ShowIndicator(bool shown);

    Ref<MeshRenderer> _buildIndicatorRenderer;
    AssetRef<Material> _buildOkMaterial;
    AssetRef<Material> _buildBlockedMaterial;
    Ref<BaseBuilding> _building;
    Vec2i _tilePosition{0, 0};
    bool _isValidLocation = false;
    bool _indicatorShowsFit = false;
    bool _indicatorShown = false;
};

/// A frame in the world that fades in round the selected building and follows it.
class SelectedBuildingWorldUi final : public MonoSingleton<SelectedBuildingWorldUi> {
public:
    static void Describe(Fields<SelectedBuildingWorldUi>& fields);

    void LateUpdate() override;

    void AttachToBuilding(BaseBuilding* building);
    void Detach();

    bool IsFollowing() const { return _following; }
    SceneObject* AttachedTo() const { return _attachedTo.Get(); }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void Fade(float to, bool hideAtEnd);

    Ref<RectTransform> _rectTransform;
    Ref<CanvasGroup> _fadeCasCanvasGroup;
    float _fadeDuration = 0.3f;
    float _pixelsPerTile = 50;
    float _bufferPixels = 50;
    Ref<SceneObject> _attachedTo;
    bool _following = false;
    RoutineId _fade = 0;
};

}  // namespace rotfang
