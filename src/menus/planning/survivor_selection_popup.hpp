#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class Guid;
class PlanningSurvivorCard;

/// The survivor picker beside the mission planning: every survivor in a grid, found ones first, then by the
/// world that brings them, rested before resting. A tap offers the survivor to the planning.
///
///     SurvivorSelectionPopup: {survivorItem: Interface/Menus/Planning/SurvivorCard, contents: Panel/Grid}
class SurvivorSelectionPopup : public MonoSingleton<SurvivorSelectionPopup> {
public:
    static void Describe(Fields<SurvivorSelectionPopup>& fields);

    void Open();
    void Close();
    void SortSurvivors();
    void SetSurvivorSelected(const PlanningSurvivorCard* card, bool isSelected);
    PlanningSurvivorCard* GetProfile(const Guid& survivorId) const;
    std::span<const Ref<PlanningSurvivorCard>> Cards() const { return _survivorItems; }

    Event<> Closed;
    Event<PlanningSurvivorCard*> SurvivorSelected;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    void TryBuildGrid();
    void OnCardClicked(PlanningSurvivorCard& card);

    AssetRef<Template> _survivorItem;
    Ref<SceneObject> _contents;
    std::vector<Ref<PlanningSurvivorCard>> _survivorItems;
    bool _isInit = false;
    ListenerId _modifiedListener = 0;
};

}  // namespace rotfang
