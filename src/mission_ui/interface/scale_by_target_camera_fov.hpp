#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// Keeps a piece of world-space interface at the apparent size it was made for: sized for a camera of one
/// field of view, it grows or shrinks by how much wider or narrower the scene's main camera sees, each time
/// it is shown.
///
///     ScaleByTargetCameraFov: {targetFov: 24}
class ScaleByTargetCameraFov : public Component {
public:
    static void Describe(Fields<ScaleByTargetCameraFov>& fields);

    void Awake() override;
    void OnEnable() override;

private:
    float _targetFov = 60;
    Vec3 _originalScale{1};
};

}  // namespace rotfang
