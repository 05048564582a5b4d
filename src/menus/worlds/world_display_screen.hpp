#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Animator;
class Button;
class Image;
class Label;

/// The worlds tab: one world at a time, with its diorama, number and name, arrows to page through the
/// worlds and the boss bar below. On entering the menus it replays what the last mission changed: the boss
/// just beaten, the world just passed, and the chests won flying to the tab bar.
///
///     WorldDisplayScreen: {levelImage: Diorama, worldNameText: Name, leftButton: Left, rightButton: Right,
///                          levelClearedContainer: Cleared, dioramas: [Interface/Menus/Worlds/Suburbs]}
class WorldDisplayScreen : public MonoSingleton<WorldDisplayScreen> {
public:
    static void Describe(Fields<WorldDisplayScreen>& fields);
    static constexpr float PassWorldDelay = 0.5f;
    static constexpr float ChestFlightInterval = 0.3f;

    void Start() override;
    void OnDisabled() override;

    /// Shows the world shown last, or on the first call the world to start from.
    void DisplayWorld();
    void DisplayWorld(int level);
    void ClickedLeft();
    void ClickedRight();
    void Close();
    void SetButtonsActive(bool isActive);

    int DisplayedWorld() const { return _displayedWorld; }
    /// The diorama on show, or null.
    SceneObject* Diorama() const { return _diorama.Get(); }
    bool IsReplaying() const { return _isReplaying; }

    Routine TryAnimateProgress();
    Routine AnimatePassWorld();
    Routine TryAnimatedMissionChestGain();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Routine EnterScene();
    void ShowDiorama(int level);
    void SetDioramaActive(bool isActive);

    Ref<SceneObject> _levelImage;
    Ref<SceneObject> _lockedWorldContainer;
    Ref<SceneObject> _levelClearedContainer;
    float _lockedWorldDisplayAmount = 0.2f;
    Ref<Label> _worldNameText;
    Ref<Button> _leftButton;
    Ref<Button> _rightButton;
    float _displayLevelClearedAnimationTime = 3;
    Ref<Animator> _animator;
    /// A model of each world, by world number from 1; the last stands in for worlds past the list.
    std::vector<AssetRef<Template>> _dioramas;
    Ref<SceneObject> _diorama;
    int _dioramaLevel = 0;
    int _displayedWorld = 0;
    bool _isReplaying = false;
};

}  // namespace rotfang
