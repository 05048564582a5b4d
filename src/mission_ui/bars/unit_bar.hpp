#pragma once

#include "combat/health/damageable.hpp"
#include "mission_ui/bars/bindable_follow_world_object_ui_factory.hpp"
#include "toolkit/interface/bindable_follow_world_object_ui_item.hpp"

#include <optional>

namespace rotfang {

class Image;

/// A unit's health over its head: a fill that jumps to the life left and a white one behind it that
/// trails after it. An enemy's bar goes back to its pool when the enemy dies or is removed.
///
///     UnitBar: {healthFillImage: Fill, whiteAnimationFillImage: White, animationTime: 0.3}
class UnitBar : public BindableFollowWorldObjectUiItem<UnitBar, Damageable> {
public:
    static void Describe(Fields<UnitBar>& fields);

    /// Follows the model of a unit that has one, else the health's own object.
    Transform& GetTransform(Damageable& toBind) override;
    void SetLifeRatio(const Damageable& damageable);
    /// Health that belongs to the player keeps its bar through death and removal.
    static bool IsPlayerHealth(const Damageable& damageable);

    Image* HealthFill() const { return _healthFillImage.Get(); }
    Image* WhiteFill() const { return _whiteAnimationFillImage.Get(); }

    /// Raised with the health each time the bar is bound.
    Event<Damageable&> BoundToOwner;

    void OnDestroy() override;

protected:
    void BindInternal(Damageable& toBind) override;
    void ResetObjectInternal() override;

private:
    void Refresh(Damageable& damageable);
    void OnDied(Damageable& damageable);
    void Leave(Damageable& damageable);

    Ref<Image> _healthFillImage;
    Ref<Image> _whiteAnimationFillImage;
    float _animationTime = 0.3f;
    std::optional<RoutineId> _trail;
    std::vector<std::pair<Event<Damageable&, float>*, ListenerId>> _amountListeners;
    ListenerId _diedListener = 0;
    ListenerId _destroyedListener = 0;
};

/// The mission's maker of enemy bars.
///
///     UnitBarFactory: {uiItemTemplate: Interface/UnitBar, container: Canvas/Bars}
class UnitBarFactory final : public BindableFollowWorldObjectUiFactory<UnitBarFactory, UnitBar, Damageable> {
public:
    static void Describe(Fields<UnitBarFactory>& fields) { DescribeFactory(fields); }

private:
    friend class BindableFollowWorldObjectUiFactory<UnitBarFactory, UnitBar, Damageable>;
};

}  // namespace rotfang
