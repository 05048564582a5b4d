#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/rewards/a_to_b_item.hpp"
#include "toolkit/rewards/bezier_segment.hpp"
#include "toolkit/rewards/motion_data.hpp"

#include <string>

namespace rotfang {

class Animator;
class AtoBFxController;
class Camera;

/// A flight of rewards set up on a scene object, started by a button or an animation event through
/// `StartFx`; when every item has landed it sets a trigger on an animator.
class Example : public Component {
public:
    static void Describe(Fields<Example>& fields);

    void Start() override;

    void StartFx();

    const BezierSegment& Segment() const { return _segment; }

private:
    BodyType _type = BodyType::Coins;
    int Count = 1;  // NOLINT(readability-identifier-naming): the authored name
    AssetRef<MotionPresetAsset> _motionPreset;
    BesierPointInput _inputPointA;
    BesierPointInput _inputPointB;
    bool _reverse = false;
    Ref<Animator> _anim;
    std::string _trigger;
    Ref<AtoBFxController> _controller;
    Ref<Camera> overrideCamera;  // NOLINT(readability-identifier-naming): the authored name
    BezierSegment _segment;
};

}  // namespace rotfang
