#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <vector>

namespace rotfang {

class BaseAbilityMetadata;
class CanvasGroup;
class Image;
class Label;

/// One of the angel's two gifts: its picture and name, tapped to take it.
///
///     AngelAbilityButton: {title: Name, abilityImage: Picture}
class AngelAbilityButton : public Component, public PointerHandler {
public:
    static void Describe(Fields<AngelAbilityButton>& fields);

    void OnPointerClick(const PointerEvent& event) override;

    void Bind(const BaseAbilityMetadata& ability);
    const BaseAbilityMetadata* Ability() const { return _ability; }

    Event<const BaseAbilityMetadata&> Clicked;

private:
    Ref<Label> _title;
    Ref<Image> _abilityImage;
    const BaseAbilityMetadata* _ability = nullptr;
};

/// The angel room's gift: a panel of two choices, a heal and one ability drawn from a list, with no reels
/// and no reroll. Game time stands still until one is taken.
///
///     AngelAbilityPicker: {canvasGroup: ., healAbilityButton: Heal, randomAbilityButton: Random,
///                          healAbility: Abilities/FirstAid, randomAbilities: [Abilities/Boom]}
class AngelAbilityPicker : public MonoSingleton<AngelAbilityPicker> {
public:
    static constexpr float FadeTime = 0.5f;

    static void Describe(Fields<AngelAbilityPicker>& fields);

    void Show();
    bool IsOpen() const;

    AngelAbilityButton* HealButton() const { return _healAbilityButton.Get(); }
    AngelAbilityButton* RandomButton() const { return _randomAbilityButton.Get(); }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void OnPicked(const BaseAbilityMetadata& ability);

    Ref<CanvasGroup> _canvasGroup;
    Ref<AngelAbilityButton> _randomAbilityButton;
    Ref<AngelAbilityButton> _healAbilityButton;
    AssetRef<BaseAbilityMetadata> _healAbility;
    std::vector<AssetRef<BaseAbilityMetadata>> _randomAbilities;
};

}  // namespace rotfang
