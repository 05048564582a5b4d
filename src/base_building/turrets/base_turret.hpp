#pragma once

#include "base_building/buildings/base_building.hpp"

namespace rotfang {

class BaseWeapon;
class EnemyDetector;

/// A building that turns toward the nearest enemy in range and keeps its weapon's trigger pressed while
/// it has one; without a target it turns slowly on the spot. A turret being built or moved does neither.
class BaseTurret final : public BaseBuilding {
public:
    static void Describe(Fields<BaseTurret>& fields);

    void Update() override;

    EnemyDetector* Detector() const { return _enemyDetector.Get(); }
    SceneObject* Pivot() const { return _pivot.Get(); }

protected:
    void OnBuildingAwake() override;

private:
    Ref<SceneObject> _pivot;
    Ref<SceneObject> _firePosition;
    float _relaxedRotationSpeed = 60;
    float _enemyInRangeRotationSpeed = 180;
    Ref<BaseWeapon> _weapon;
    Ref<EnemyDetector> _enemyDetector;
};

}  // namespace rotfang
