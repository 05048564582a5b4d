#pragma once

#include "enemies/core/enemy_task.hpp"
#include "enemies/core/logic_yielder.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/component.hpp"

#include <memory>

namespace rotfang {

class Template;

/// The aim line of a ranged attack: from the enemy's muzzle along its facing, bouncing off obstacles as
/// the shot will, with a dot where it ends.
class EnemyAimIndicator : public Component {
public:
    static void Describe(Fields<EnemyAimIndicator>& fields);
    /// How far the line reaches where it meets nothing.
    static constexpr float OpenLength = 100;

    void Awake() override;
    void Update() override;

    /// Shows the line for a shot that bounces that often.
    void Display(int bounceAmount);
    void TurnOff();
    bool IsShown() const { return Enabled(); }

private:
    Ref<SceneObject> _dot;
    Ref<LineRenderer> _lineRenderer;
    Ref<Enemy> _owner;
};

/// Shows the aim line for as long as the attack's first step waits before it fires; the line goes off
/// whenever the task ends.
class DisplayAimLaser : public EnemyAction {
public:
    static void Describe(Fields<DisplayAimLaser>& fields);
    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;

    AssetRef<ActionData> _attackData;
    AssetRef<Template> _aimIndicatorTemplate;
    bool _createIndicatorIfMissing = true;

private:
    Ref<EnemyAimIndicator> _indicatorInstance;
    float _displayTime = 0;
};

/// A strip on the ground that grows from the enemy toward the player up to the first obstacle, warning of
/// a charge along it.
class AnimateChargeTrajectoryAction : public EnemyAction {
public:
    static void Describe(Fields<AnimateChargeTrajectoryAction>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;

    SharedFloat _chargeUpTime = 1;
    float _chargeUpDisplayTimePercent = 0.5f;
    AssetRef<Template> _chargeLineTemplate;

private:
    Routine Animate();

    std::unique_ptr<LogicYielder> _logic;
    float _selfColliderRadius = 0.5f;
    Ref<SceneObject> _chargeLineInstance;
};

/// The body flashes faster and faster until the attack: n flashes lasting n, n - 1, ..., 1 parts of the
/// countdown, which add up to it exactly.
class TimeIndicationFlashRenderersAction : public EnemyAction {
public:
    static void Describe(Fields<TimeIndicationFlashRenderersAction>& fields);
    void OnAwake() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;

    SharedFloat _countdownTime = 2;
    int _flashAmount = 4;
    Color _flashColor{1, 0, 0, 1};

private:
    Routine Flash();
    void Tint(float amount) const;

    std::unique_ptr<LogicYielder> _logic;
    Ref<Component> _renderers;
    int _totalParts = 0;
};

}  // namespace rotfang
