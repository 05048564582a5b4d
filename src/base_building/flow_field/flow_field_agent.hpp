#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace rotfang {

class BaseUnit;

/// Lets a unit follow the base's flow field. The path finder hands it a target direction and an attack
/// flag each time a bake is applied; every frame the agent eases its current direction toward the target,
/// unless its unit is busy.
class FlowFieldAgent final : public Component {
public:
    static void Describe(Fields<FlowFieldAgent>& fields);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Keeps the direction flat; a flow whose height is above 0 leads into a building.
    void SetTargetDirection(Vec3 direction);

    Vec3 CurrentDirection() const { return _currentDirection; }
    /// The way the unit walks: the current direction, giving way to a touching agent in front of it. Of
    /// two that stand in each other's way, the one that came first goes on, so that a crowd at a narrow
    /// gap files through it instead of pressing in side by side.
    Vec3 SteeringDirection() const;
    /// Order of arrival on the field, which settles who gives way.
    void SetArrival(std::uint64_t arrival) { _arrival = arrival; }
    Vec3 TargetDirection() const { return _targetDirection; }
    /// Whether the way on leads through a building, which is to be attacked.
    bool ShouldAttack() const { return _shouldAttack; }

private:
    float _reactionForce = 0.1f;  ///< Direction units per second.
    Vec3 _targetDirection{0};
    Ref<BaseUnit> _ownerUnit;
    Vec3 _currentDirection{0};
    bool _shouldAttack = false;
    float _bodyRadius = 0;  ///< Of the unit's capsule; 0 without one, which gives way to nobody.
    float _bodyCentreHeight = 0;
    std::uint64_t _arrival = 0;
};

}  // namespace rotfang
