/*
 * Offers a heal and one randomly drawn ability, and applies the one that is tapped. Show blocks
 * the joystick, holds modal time, binds the buttons and fades the panel in. A tap goes from the
 * button through its Clicked event to OnPicked, which activates the ability and undoes those
 * steps, so the two methods must be changed together.
 */
#include "mission_ui/pickers/angel_ability_picker.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/units/player.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/hit_stop/modal_time.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void AngelAbilityButton::Describe(Fields<AngelAbilityButton>& fields) {
    fields.Required("title", &AngelAbilityButton::_title);
    fields.Required("abilityImage", &AngelAbilityButton::_abilityImage);
}

void AngelAbilityButton::OnPointerClick(const PointerEvent& /*event*/) {
    // A button that was never bound ignores the tap.
    if (_ability != nullptr) {
        Clicked.Raise(*_ability);
    }
}

void AngelAbilityButton::Bind(const BaseAbilityMetadata& ability) {
    // Only the address is kept, so the ability must outlive its use by this button.
    _ability = &ability;
    _title->SetText(ability.DisplayName());
    _abilityImage->SetSprite(ability.Sprite());
}

void AngelAbilityPicker::Describe(Fields<AngelAbilityPicker>& fields) {
    fields.Inherit<MonoSingleton<AngelAbilityPicker>>();
    fields.Required("canvasGroup", &AngelAbilityPicker::_canvasGroup);
    fields.Required("randomAbilityButton", &AngelAbilityPicker::_randomAbilityButton);
    fields.Required("healAbilityButton", &AngelAbilityPicker::_healAbilityButton);
    fields.Required("healAbility", &AngelAbilityPicker::_healAbility);
    fields.Required("randomAbilities", &AngelAbilityPicker::_randomAbilities);
}

void AngelAbilityPicker::InternalInit() {
    // Both buttons share one handler; the ability carried by the event tells it which gift was
    // taken.
    for (AngelAbilityButton* button : {_healAbilityButton.Get(), _randomAbilityButton.Get()}) {
        button->Clicked.Add(this, &AngelAbilityPicker::OnPicked);
    }
}

bool AngelAbilityPicker::IsOpen() const {
    // The canvas object's active state is the only record of being open; there is no separate flag
    // to keep in step.
    return _canvasGroup->GetSceneObject().ActiveInHierarchy();
}

void AngelAbilityPicker::Show() {
    PlayerJoystick::SetStickEnabled(false);
    // Held as the other modal screens hold it (a running hit-stop is cancelled): time runs again only when
    // the last of them has closed.
    ModalTime::Hold(*this);

    _healAbilityButton->Bind(*_healAbility);
    // An empty list has no element to index, so the draw is skipped; the panel still opens with
    // the heal.
    if (_randomAbilities.empty()) {
        Log::Error("The angel has no ability to offer beside the heal");
    } else {
        const int drawn = SharedRandom().Range(0, static_cast<int>(_randomAbilities.size()));
        _randomAbilityButton->Bind(*_randomAbilities[static_cast<std::size_t>(drawn)]);
    }
    _canvasGroup->GetSceneObject().SetActive(true);
    // The fade holds its own reference and tests it at each step, so a canvas destroyed midway is
    // left alone.
    Ref<CanvasGroup> group = _canvasGroup;
    StartRoutine(FastTween::Tween(
        0.0f, 1.0f, FadeTime,
        [group](float alpha) {
            if (group) {
                group->SetAlpha(alpha);
            }
        },
        EaseType::linear, {}, true));
}

void AngelAbilityPicker::OnPicked(const BaseAbilityMetadata& ability) {
    // A second tap after the panel has closed must not grant another gift or release the time hold
    // again.
    if (!IsOpen()) {
        return;
    }
    if (Player* player = Player::Instance()) {
        ability.Activate(*player);
    } else {
        Log::Error("The angel's {} was taken with no player to take it", ability.DisplayName());
    }
    // Ends the fade if the choice was made before it finished.
    StopAllRoutines();
    _canvasGroup->GetSceneObject().SetActive(false);
    ModalTime::Release(*this);
    PlayerJoystick::SetStickEnabled(true);
}

}  // namespace rotfang
