/*
 * Keeps the bend's origin and strength in the global material properties, with no copy of its own,
 * and hands both to a shader program as uniforms.
 */
#include "engine/render/world_bend.hpp"

#include "engine/render/gl_program.hpp"
#include "engine/render/material.hpp"

namespace rotfang {

void WorldBend::SetOrigin(Vec3 origin) {
    GlobalProperties::Values().SetVector(OriginName, Vec4(origin, 1));
}

void WorldBend::SetStrength(float strength) {
    GlobalProperties::Values().SetFloat(StrengthName, strength);
}

Vec3 WorldBend::Origin() {
    return Vec3(GlobalProperties::Values().Vector(OriginName).value_or(Vec4{0}));
}

float WorldBend::Strength() {
    // Until a strength is set this gives 0, so the world starts out flat.
    return GlobalProperties::Values().Float(StrengthName).value_or(0.0f);
}

void WorldBend::Apply(GlProgram& program) {
    program.Set("uBendOrigin", Origin());
    program.Set("uBendStrength", Strength());
}

}  // namespace rotfang
