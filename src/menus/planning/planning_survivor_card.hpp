#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"

#include <string>

namespace rotfang {

class Image;
class Label;
class PlayerSurvivorState;
class SurvivorMetadata;

/// A survivor as the mission planning shows it, in the grid and in a slot: portrait, name, level, and
/// whether it is still to be found or resting. A tap raises `ProfileClicked`; an empty card shows none.
///
///     PlanningSurvivorCard: {portrait: Portrait, nameText: Name, levelText: Level, lockedContainer: Locked,
///                            restingContainer: Resting, selectedContainer: Selected, emptyContainer: Empty}
class PlanningSurvivorCard : public Component, public PointerHandler {
public:
    static void Describe(Fields<PlanningSurvivorCard>& fields);

    void OnDestroy() override;
    void OnPointerClick(const PointerEvent& event) override;

    /// Shows a survivor, or empties the card for null.
    void SetProfile(const SurvivorMetadata* metadata);
    void ClearProfile() { SetProfile(nullptr); }
    /// Reads the survivor's level and charge from the record again.
    void Refresh();
    void ShowAsSelected(bool isSelected);

    const SurvivorMetadata* Metadata() const { return _metadata; }
    PlayerSurvivorState* State() const;
    bool IsSelected() const { return _isSelected; }

    Event<PlanningSurvivorCard&> ProfileClicked;

private:
    Ref<Image> _portrait;
    Ref<Label> _nameText;
    Ref<Label> _levelText;
    Ref<SceneObject> _lockedContainer;
    Ref<SceneObject> _restingContainer;
    Ref<SceneObject> _selectedContainer;
    Ref<SceneObject> _emptyContainer;
    std::string _portraitSprite = "Interface/Icons/Heart.svg";
    const SurvivorMetadata* _metadata = nullptr;
    bool _isSelected = false;
};

}  // namespace rotfang
