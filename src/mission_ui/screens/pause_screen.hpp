#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class Button;
class IPickable;
class Image;
class Label;
class SettingsPopup;

/// One row of the pause screen: an ability picked in this mission and how often.
class AbilityDisplay final : public Component {
public:
    static void Describe(Fields<AbilityDisplay>& fields);

    void Set(const IPickable& meta, int amount);

private:
    Ref<Image> _imageAbility;
    Ref<SceneObject> _amount;
    Ref<Label> _amountText;
};

/// Stops the mission: lists the abilities picked so far (a short note stands in the empty list before the
/// first pick), leads to the settings and lets the player give up. It will not open over another modal screen (time
/// already stands still), nor once the mission's end has begun or the revive offer is up. Closing gives time back at 1.
class PauseScreen final : public MonoSingleton<PauseScreen> {
public:
    static void Describe(Fields<PauseScreen>& fields);

    void Start() override;
    void OnDisabled() override;

    void Open();
    void Close();
    bool IsOpen() const { return GetSceneObject().ActiveSelf(); }
    void SetAbilities(const std::vector<IPickable*>& abilities);
    void Clear();
    std::size_t RowCount() const { return _abilityDisplays.size(); }
    AbilityDisplay* Row(std::size_t index) const { return _abilityDisplays.at(index).Get(); }

    /// True when the screen opens, false when it closes.
    Event<bool> PauseStateChanged;
    /// Home was tapped: the mission controller abandons the mission.
    Event<> HomeRequested;
    /// The settings button was tapped.
    Event<> SettingsRequested;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    AssetRef<Template> _abilityDisplayTemplate;
    Ref<SceneObject> _container;
    /// Shown while no ability has been picked.
    Ref<SceneObject> _emptyNote;
    Ref<Button> _closeButton;
    Ref<Button> _homeButton;
    Ref<Button> _settingsButton;
    Ref<SettingsPopup> _settingsPopup;
    std::vector<Ref<AbilityDisplay>> _abilityDisplays;
    bool _wired = false;

    void ShowEmptyNote();
};

}  // namespace rotfang
