#pragma once

#include "engine/core/math.hpp"

#include <string_view>

namespace rotfang {

class GlProgram;

/// The curve of the world: past a reference point along the world's z axis the ground falls away, by
/// the strength times the square of the distance beyond it, so that the far end of a room bends down
/// out of sight. Both are global material properties, "_CurveOrigin" and "_CurveStrength", so that
/// every material bends alike; a strength of 0 leaves the world flat.
class WorldBend {
public:
    static constexpr std::string_view OriginName = "_CurveOrigin";
    static constexpr std::string_view StrengthName = "_CurveStrength";

    static void SetOrigin(Vec3 origin);
    static void SetStrength(float strength);
    static Vec3 Origin();
    static float Strength();

    /// Gives a program built with `shaders::Bent` the bend of this frame.
    static void Apply(GlProgram& program);
};

}  // namespace rotfang
