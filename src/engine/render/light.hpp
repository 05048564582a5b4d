#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

enum class LightKind { Sun, Point };

/// A light on its object: the sun shines along the object's forward from far away; a point light, such
/// as a lamp, shines around its object and fades out at its range.
class Light : public Component {
public:
    static void Describe(Fields<Light>& fields);

    LightKind Kind() const { return _kind; }
    void SetKind(LightKind kind) { _kind = kind; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

private:
    LightKind _kind = LightKind::Sun;
    Color _color = Color::White;
    float _intensity = 1;
    float _range = 9;
};

}  // namespace rotfang
