#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/tweens/tween_eases.hpp"

namespace rotfang {

class BoxCollider;

/// A blade that runs back and forth along a rail for as long as it is there. Its damage comes from the
/// `DamageTrigger` on the blade; this only moves it, faster in harder rooms.
class SawTrap : public Component {
public:
    static void Describe(Fields<SawTrap>& fields);

    void Start() override;

private:
    Routine Run();
    Routine Pass(float fromX, float toX, float time);

    Ref<SceneObject> _rail;  ///< The rail, stretched to the length.
    Ref<SceneObject> _saw;
    Ref<BoxCollider> _sawCollider;
    float _speed = 2;
    float _length = 6;
    EaseType _ease = EaseType::linear;
    Ref<SceneObject> _fxPivot;  ///< Turned at each end, so the sparks fly behind the blade.
    float _offset = 0;          ///< Where on the rail the blade starts, 0 to 1.
};

}  // namespace rotfang
