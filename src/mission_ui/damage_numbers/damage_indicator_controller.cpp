/*
 * Keeps a pool of floating numbers and hands one out for each Display call, placing it under the
 * shared container before it starts.
 */
#include "mission_ui/damage_numbers/damage_indicator_controller.hpp"

#include "mission_ui/damage_numbers/damage_indicator.hpp"

namespace rotfang {

void DamageIndicatorController::Describe(Fields<DamageIndicatorController>& fields) {
    fields.Inherit<MonoSingleton<DamageIndicatorController>>();
    fields.Required("damageIndicatorTemplate", &DamageIndicatorController::_damageIndicatorTemplate);
    fields.Required("container", &DamageIndicatorController::_container);
}

void DamageIndicatorController::InternalInit() {
    if (Template* number = _damageIndicatorTemplate.Get()) {
        _pool = ObjectPool<DamageIndicator>::GetOrCreatePool(*number, StartingNumbers, 0, true, this);
    }
}

void DamageIndicatorController::Display(Transform& target, std::string text, DamageDisplayType type,
                                        float damageFalloff) {
    // The pool exists only if a template was set when InternalInit ran; without it, requests are
    // dropped quietly.
    if (!_pool) {
        return;
    }
    DamageIndicator* number = _pool->Get();
    if (number == nullptr) {
        return;
    }
    // Must come before Show, which tests whether the number is active in its hierarchy: the
    // container's state decides between popping and going straight back.
    number->GetSceneObject().SetParent(_container.Get(), false);
    number->Show(target, std::move(text), type, damageFalloff);
}

}  // namespace rotfang
