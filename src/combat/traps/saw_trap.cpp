/*
 * Stretches the rail to its length, then moves the saw along the local x axis in an endless
 * routine: one shortened pass from the start offset, then full passes back and forth, with the
 * effects pivot turned before each full one.
 */
#include "combat/traps/saw_trap.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

namespace {

/// The sparks' turn at each end of the rail.
constexpr Vec3 FxTurn{0, 180, 180};

}  // namespace

void SawTrap::Describe(Fields<SawTrap>& fields) {
    fields.Required("rail", &SawTrap::_rail);
    fields.Required("saw", &SawTrap::_saw);
    fields.Required("sawCollider", &SawTrap::_sawCollider);
    fields.Add("speed", &SawTrap::_speed);
    fields.Required("length", &SawTrap::_length);
    fields.Add("ease", &SawTrap::_ease);
    fields.Add("fxPivot", &SawTrap::_fxPivot);
    fields.Bounded("offset", &SawTrap::_offset, 0.0f, 1.0f);
}

void SawTrap::Start() {
    Transform& rail = _rail->GetTransform();
    const Vec3 scale = rail.LocalScale();
    rail.SetLocalScale({_length, scale.y, scale.z});
    StartRoutine(Run());
}

Routine SawTrap::Run() {
    // Stops the blade short of the rail's ends by twice the collider's width: a length of 6 and a
    // width of 0.5 give 3 - 1 = 2, so it runs between -2 and 2.
    const float reach = _length * 0.5f - 2 * _sawCollider->Size().x;
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    const float speedModifier = difficulty != nullptr ? difficulty->GetMovementSpeedModifier() : 0.0f;
    // With the defaults a pass takes 6 / 2 = 3 seconds; a difficulty modifier of 0.5 makes it 6 /
    // 3 = 2.
    const float passTime = _length / (_speed * (1 + speedModifier));

    // The time shrinks with the distance. At an offset of 0.25 and a reach of 2 the blade starts
    // at -1 and gets three quarters of the pass time.
    co_yield Pass(Lerp(-reach, reach, _offset), reach, passTime * (1 - _offset));
    while (true) {
        if (_fxPivot) {
            _fxPivot->GetTransform().Rotate(FxTurn);
        }
        co_yield Pass(reach, -reach, passTime);
        if (_fxPivot) {
            _fxPivot->GetTransform().Rotate(FxTurn);
        }
        co_yield Pass(-reach, reach, passTime);
    }
}

Routine SawTrap::Pass(float fromX, float toX, float time) {
    co_yield FastTween::Tween(
        fromX, toX, time, [this](float x) { _saw->GetTransform().SetLocalPosition({x, 0, 0}); }, _ease);
}

}  // namespace rotfang
