#pragma once

#include "combat/damage/hittable.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class BaseBuildingMetadata;
class BoxCollider;
class Damageable;
struct BuildingSaveState;

/// A building of the base: a footprint of cells, health, a box collider, and a short "plop" when it lands.
/// It can be hit, but bullets pass it by and the hittable registry leaves it out (it has no capsule).
class BaseBuilding : public Component, public IHittable {
public:
    static void Describe(Fields<BaseBuilding>& fields);

    void Awake() override;
    void OnDestroy() override;

    // Being hit.
    Damageable* GetDamageable() override { return _damageable.Get(); }
    Transform& CenterOfMass() override;
    Rigidbody* GetRigidbody() override { return nullptr; }
    void GotHitBy(const ProjectileHit&) override {}
    BaseUnit* HitUnit() override { return nullptr; }
    bool BulletBlocker() const override { return false; }
    Transform& HitTransform() override;
    CapsuleCollider* GetCollider() override { return nullptr; }
    void Created() override;
    void Destroyed() override;

    void Bind(BaseBuildingMetadata* metadata) { _metadata = metadata; }
    BaseBuildingMetadata* Metadata() const { return _metadata; }

    Vec2i Size() const { return _size; }
    Vec2i Coordinate() const { return _coordinate; }
    Vec2i BottomLeftCoordinate() const { return _bottomLeftCoordinate; }
    bool IsSolid() const { return _isSolid; }
    BoxCollider* GetBoxCollider() const { return _boxCollider.Get(); }
    /// Centres the model on an even footprint: half a cell toward -x or -z.
    Vec3 CenterOffset() const;

    void SetCoordinate(Vec2i newCoordinate);
    /// Switches every collider of the building's object and its children on or off.
    virtual void SetSolid(bool isSolid);
    virtual void PlayPlopAnimation();
    virtual void ReadFromData(BuildingSaveState& state);
    virtual void WriteToData(BuildingSaveState& state) const;

protected:
    Routine Plop();
    virtual void OnBuildingAwake() {}

private:
    void OnDied(Damageable& damageable);

    Vec2i _size{1, 1};
    float _plopAnimationElastisity = 1;
    float _plopAnimationStrength = 0.1f;
    int _plopAnimationVibrato = 10;
    float _plopAnimationTime = 0.15f;

    Vec2i _coordinate{0, 0};
    Vec2i _bottomLeftCoordinate{0, 0};
    bool _isSolid = false;
    BaseBuildingMetadata* _metadata = nullptr;
    Ref<Damageable> _damageable;
    Ref<BoxCollider> _boxCollider;
    RoutineId _plop = 0;
};

/// A building that only stands in the way.
class BaseWall final : public BaseBuilding {
public:
    static void Describe(Fields<BaseWall>& fields) { fields.Inherit<BaseBuilding>(); }
};

/// A building that fills up with resources over time; it remembers when it was last emptied.
class BaseResourceGeneratingBuilding final : public BaseBuilding {
public:
    static void Describe(Fields<BaseResourceGeneratingBuilding>& fields);

    void ReadFromData(BuildingSaveState& state) override;
    void WriteToData(BuildingSaveState& state) const override;

    const DateTime& LastEmptyTime() const { return _lastEmptyTime; }
    void SetLastEmptyTime(const DateTime& time) { _lastEmptyTime = time; }

protected:
    void OnBuildingAwake() override;

private:
    int _productionCap = 1000;
    int _fullProductionTimeMinutes = 240;
    DateTime _lastEmptyTime;
};

}  // namespace rotfang
