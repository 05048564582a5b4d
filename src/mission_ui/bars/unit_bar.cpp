/*
 * Binding sets both fills to the present life ratio and subscribes to the health's events; after
 * that, damage and healing go through Refresh, which moves the health fill at once and tweens the
 * white one. Leave takes back the subscriptions BindInternal made, and both the death path and the
 * reset path use it. A listener id of 0 stands for no subscription.
 */
#include "mission_ui/bars/unit_bar.hpp"

#include "combat/units/base_unit.hpp"
#include "engine/ui/graphic.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void UnitBar::Describe(Fields<UnitBar>& fields) {
    fields.Required("healthFillImage", &UnitBar::_healthFillImage);
    fields.Required("whiteAnimationFillImage", &UnitBar::_whiteAnimationFillImage);
    fields.Add("animationTime", &UnitBar::_animationTime);
}

Transform& UnitBar::GetTransform(Damageable& toBind) {
    if (BaseUnit* unit = toBind.GetSceneObject().GetComponentInParent<BaseUnit>()) {
        return unit->UnitAnimator().GetTransform();
    }
    return toBind.GetTransform();
}

// Climbs from the health's own object through its parents, so a tag on an ancestor counts too.
bool UnitBar::IsPlayerHealth(const Damageable& damageable) {
    for (const SceneObject* object = &damageable.GetSceneObject(); object != nullptr; object = object->Parent()) {
        if (object->CompareTag("Player")) {
            return true;
        }
    }
    return false;
}

void UnitBar::SetLifeRatio(const Damageable& damageable) {
    if (Image* fill = _healthFillImage.Get()) {
        fill->SetFillAmount(damageable.LifeRatio());
    }
}

void UnitBar::BindInternal(Damageable& toBind) {
    SetLifeRatio(toBind);
    if (Image* white = _whiteAnimationFillImage.Get()) {
        white->SetFillAmount(toBind.LifeRatio());
    }
    SafeInvoke(BoundToOwner, toBind);
    // The one-argument GetTransform declared in this class hides the inherited one, hence the
    // qualified call.
    Component::GetTransform().SetLocalScale(Vec3{1});

    // The event's address is kept beside the id so that Leave can remove the listener from the
    // right event; it is usable only while the health exists.
    _amountListeners.emplace_back(&toBind.Damaged,
                                  toBind.Damaged.Add(this, [this](Damageable& health, float) { Refresh(health); }));
    _amountListeners.emplace_back(&toBind.Healed,
                                  toBind.Healed.Add(this, [this](Damageable& health, float) { Refresh(health); }));
    if (!IsPlayerHealth(toBind)) {
        _diedListener = toBind.Died.Add(this, [this](Damageable& health) { OnDied(health); });
        _destroyedListener = toBind.Destroyed.Add(this, [this](Damageable&) { Recycle(); });
    }
    GetSceneObject().SetActive(toBind.GetSceneObject().ActiveInHierarchy());
}

void UnitBar::Refresh(Damageable& damageable) {
    // A trail still running would write the white fill against the new one.
    if (_trail) {
        StopRoutine(*_trail);
        _trail.reset();
    }
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    Image& health = *_healthFillImage;
    // Read before the fill is overwritten, as it is where the trail starts. A hit from 0.8 to 0.5
    // puts the health fill at 0.5 and lets the white one run from 0.8 to 0.5; a heal makes it grow
    // instead.
    const float oldRatio = health.FillAmount();
    const float newRatio = damageable.LifeRatio();
    health.SetFillAmount(newRatio);
    Image* white = _whiteAnimationFillImage.Get();
    if (white == nullptr) {
        return;
    }
    white->SetFillAmount(oldRatio);
    _trail = StartRoutine(
        FastTween::Tween(oldRatio, newRatio, _animationTime, [white](float ratio) { white->SetFillAmount(ratio); }));
}

void UnitBar::OnDied(Damageable& damageable) {
    if (IsDestroyed()) {
        return;
    }
    Leave(damageable);
    Recycle();
}

// Clears the list and both ids, so a second call for the same health, as a reset after OnDied may
// make, removes nothing twice.
void UnitBar::Leave(Damageable& damageable) {
    for (const auto& [event, id] : _amountListeners) {
        event->Remove(id);
    }
    _amountListeners.clear();
    if (_diedListener != 0) {
        damageable.Died.Remove(_diedListener);
    }
    if (_destroyedListener != 0) {
        damageable.Destroyed.Remove(_destroyedListener);
    }
    _diedListener = 0;
    _destroyedListener = 0;
}

void UnitBar::ResetObjectInternal() {
    if (_trail) {
        StopRoutine(*_trail);
        _trail.reset();
    }
    // A bar handed out again must not hear the last unit any more, whether it died or was removed.
    if (Damageable* bound = BoundObject()) {
        Leave(*bound);
    }
    // With no bound object left, the stored event pointers are dropped without being followed.
    _amountListeners.clear();
    _diedListener = 0;
    _destroyedListener = 0;
}

void UnitBar::OnDestroy() {
    BoundToOwner.Clear();
}

}  // namespace rotfang
