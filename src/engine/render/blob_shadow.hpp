#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// A soft dark disc on the floor under its object, drawn at low quality in place of the sun's shadow map.
class BlobShadow : public Component {
public:
    static void Describe(Fields<BlobShadow>& fields);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Opacity() const { return _opacity; }
    /// The floor's height under the object.
    float Height() const { return _height; }

private:
    float _radius = 1.3f;
    float _opacity = 0.6f;
    float _height = 0.04f;
};

}  // namespace rotfang
