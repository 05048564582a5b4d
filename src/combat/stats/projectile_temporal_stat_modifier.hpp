#pragma once

#include "combat/stats/temporal_stat_modifier.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class BaseUnit;
class SimulatedPhysicsProjectile;

/// Rides on a bullet and gives every unit it hits a timed set of stat changes: a slowing spit, a
/// weakening sting. All bullets made from one template share the set's id, so a unit hit again has its
/// time refreshed instead of the changes piling up.
class ProjectileTemporalStatModifier : public Component {
public:
    static void Describe(Fields<ProjectileTemporalStatModifier>& fields);

    void Awake() override;

    const TemporalStatModifier& Modifier() const { return _modifier; }

private:
    void OnHitUnit(BaseUnit* unit);

    TemporalStatModifier _modifier;
};

}  // namespace rotfang
