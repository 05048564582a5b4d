/*
 * Carries a building through its life: Awake hooks up health and collider and registers it as
 * hittable, PlayerBase gives it a coordinate and makes it solid, and death or destruction takes it
 * out of the base again. The coordinate is the centre cell; the bottom-left cell is derived from
 * it and the size. Saving goes through ReadFromData and WriteToData, which the resource building
 * extends with the time it was last emptied.
 */
#include "base_building/buildings/base_building.hpp"

#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/record/base_save_manager.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "engine/content/value_kind_math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <cmath>

namespace rotfang {

void BaseBuilding::Describe(Fields<BaseBuilding>& fields) {
    fields.Add("size", &BaseBuilding::_size);
    fields.Add("plopAnimationElastisity", &BaseBuilding::_plopAnimationElastisity);
    fields.Add("plopAnimationStrength", &BaseBuilding::_plopAnimationStrength);
    fields.Add("plopAnimationVibrato", &BaseBuilding::_plopAnimationVibrato);
    fields.Add("plopAnimationTime", &BaseBuilding::_plopAnimationTime);
}

// Health and box collider are both optional. OnBuildingAwake runs last, so a derived building
// finds the shared set-up done.
void BaseBuilding::Awake() {
    if (Damageable* damageable = GetComponent<Damageable>()) {
        _damageable = *damageable;
        damageable->Died.Add(this, &BaseBuilding::OnDied);
    }
    if (BoxCollider* box = GetComponent<BoxCollider>()) {
        _boxCollider = *box;
        // The box takes its width and depth from the footprint and keeps its authored height: a 2
        // by 3 building gets x = 2 and z = 3.
        box->SetSize({static_cast<float>(_size.x), box->Size().y, static_cast<float>(_size.y)});
    }
    Created();
    OnBuildingAwake();
}

// After a death OnDied has already taken the building out, and the second ForgetBuilding then
// finds no entry for it.
void BaseBuilding::OnDestroy() {
    Destroyed();
    // However a building goes, the base never keeps a building that no longer exists.
    if (PlayerBase* base = PlayerBase::UnsafeInstance()) {
        base->ForgetBuilding(*this);
    }
}

Transform& BaseBuilding::CenterOfMass() {
    return GetTransform();
}

Transform& BaseBuilding::HitTransform() {
    return GetTransform();
}

void BaseBuilding::Created() {
    if (HittableController* registry = HittableController::UnsafeInstance()) {
        registry->RegisterHittable(*this);
    }
}

void BaseBuilding::Destroyed() {
    if (HittableController* registry = HittableController::UnsafeInstance()) {
        registry->UnregisterHittable(*this);
    }
}

// Each axis is judged alone: a 2 by 3 footprint gives {-0.5, 0, 0}, and a 1 by 1 gives no offset.
Vec3 BaseBuilding::CenterOffset() const {
    return {_size.x % 2 == 0 ? -0.5f : 0.0f, 0, _size.y % 2 == 0 ? -0.5f : 0.0f};
}

// Both coordinates change together because PlayerBase frees cells by the bottom-left one. This
// neither moves the object nor touches the grid.
void BaseBuilding::SetCoordinate(Vec2i newCoordinate) {
    _coordinate = newCoordinate;
    _bottomLeftCoordinate = BuildingGrid::GetBottomLeftCoord(newCoordinate, _size);
}

void BaseBuilding::SetSolid(bool isSolid) {
    _isSolid = isSolid;
    for (Collider* collider : GetSceneObject().GetComponentsInChildren<Collider>(true)) {
        collider->SetEnabled(isSolid);
    }
}

// A plop cut short would leave the scale mid-swing, so it is stopped and the scale set back to 1
// before a new one starts. An inactive object or a time of zero or less gets just the reset.
void BaseBuilding::PlayPlopAnimation() {
    if (_plop != 0) {
        StopRoutine(_plop);
        _plop = 0;
    }
    GetTransform().SetLocalScale(Vec3(1));
    if (GetSceneObject().ActiveInHierarchy() && _plopAnimationTime > 0) {
        _plop = StartRoutine(Plop());
    }
}

Routine BaseBuilding::Plop() {
    // A punch of the scale: it swings out and back `_plopAnimationVibrato` times, dying away, with the
    // inward swings scaled by the elasticity.
    float elapsed = 0;
    while (elapsed < _plopAnimationTime) {
        const float t = elapsed / _plopAnimationTime;
        const float swing = std::sin(t * Pi * static_cast<float>(std::max(1, _plopAnimationVibrato)));
        // With the default values, t = 0.05 gives a swing of sin(π/2) = 1 and an amount of 0.95,
        // so the scale is 1.095; t = 0.15 swings inward to 0.915.
        const float amount = swing * (1 - t) * (swing < 0 ? _plopAnimationElastisity : 1.0f);
        GetTransform().SetLocalScale(Vec3(1 + _plopAnimationStrength * amount));
        co_yield NextFrame{};
        elapsed += GameTime().DeltaTime();
    }
    // The last frame seldom lands exactly on the end, so the scale is set to 1 outright; clearing
    // the id marks that no plop is running.
    GetTransform().SetLocalScale(Vec3(1));
    _plop = 0;
}

// Restores the coordinate alone; taking cells and moving the object is the work of
// PlayerBase::PlaceBuilding.
void BaseBuilding::ReadFromData(BuildingSaveState& state) {
    SetCoordinate(state.Coordinate.ToVector2Int());
}

void BaseBuilding::WriteToData(BuildingSaveState& state) const {
    state.Coordinate = SimpleVector2Int(_coordinate);
    state.BuildingTypeId = _metadata != nullptr ? _metadata->Id() : Guid{};
}

// The building is forgotten while its object still exists, because ForgetBuilding saves only then.
void BaseBuilding::OnDied(Damageable&) {
    // Off the grid, out of the list and out of the record, then gone.
    if (PlayerBase* base = PlayerBase::UnsafeInstance()) {
        base->ForgetBuilding(*this);
    }
    Destroy(GetSceneObject());
}

void BaseResourceGeneratingBuilding::Describe(Fields<BaseResourceGeneratingBuilding>& fields) {
    fields.Inherit<BaseBuilding>();
    fields.Add("productionCap", &BaseResourceGeneratingBuilding::_productionCap);
    fields.Add("fullProductionTimeMinutes", &BaseResourceGeneratingBuilding::_fullProductionTimeMinutes);
}

// Runs within Awake, so a stored time has to be read after it, or the current time would replace
// it.
void BaseResourceGeneratingBuilding::OnBuildingAwake() {
    _lastEmptyTime = GameTime().GetClock().Now();
}

void BaseResourceGeneratingBuilding::ReadFromData(BuildingSaveState& state) {
    BaseBuilding::ReadFromData(state);
    // A value that is missing or unreadable leaves the time as it was made: now.
    if (std::optional<Node> value = state.TakeExtraData(); value && value->IsScalar()) {
        DateTime stored;
        if (DateTime::TryParseStoredText(value->Text(), stored)) {
            _lastEmptyTime = stored;
        }
    }
}

// Adds one extra value, the text that ReadFromData takes back and parses.
void BaseResourceGeneratingBuilding::WriteToData(BuildingSaveState& state) const {
    BaseBuilding::WriteToData(state);
    state.AddExtraData(Node::String(_lastEmptyTime.ToStoredText()));
}

}  // namespace rotfang
