/*
 * Registers a light's four authored values under the names that content is written with.
 */
#include "engine/render/light.hpp"

namespace rotfang {

void Light::Describe(Fields<Light>& fields) {
    fields.Add("kind", &Light::_kind);
    fields.Add("color", &Light::_color);
    fields.Add("intensity", &Light::_intensity);
    fields.Add("range", &Light::_range);
}

}  // namespace rotfang
