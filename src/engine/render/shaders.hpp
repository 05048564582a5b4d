#pragma once

#include <string>
#include <string_view>

namespace rotfang::shaders {

/// A vertex shader with the world bend added after its version line: `vec4 Bend(vec4 world)` moves a
/// world place down past the bend's reference point, read from the uniforms `uBendOrigin` and
/// `uBendStrength` (which `WorldBend::Apply` sets).
std::string Bent(std::string_view source);

/// A shader with `#define NAME` after its version line.
std::string Defined(std::string_view source, std::string_view name);

/// The most joints one skinned draw moves.
constexpr int MaxJoints = 32;
/// A vertex shader of the surface, outline or shadow with `SKINNED` defined and the skin's inputs declared
/// after its version line: each corner is placed by the joint matrix `uJoints[aJoint.x]` and carries its
/// part's albedo (`aAlbedo`), emission and ink width (`aEmission`), so that a whole model draws in one call.
std::string Skinned(std::string_view source);

/// The lit surface: a soft toon finish of sun, sky and ground light, point lamps, a cool rim on the side
/// away from the sun, and a dusky shade low on walls that face sideways.
extern const std::string_view SurfaceVertex;
extern const std::string_view SurfaceFragment;

/// The ways a surface is shaded, each a program of its own. The software renderer runs both sides of a
/// branch in a shader, even one that a uniform decides, so what differs from draw to draw (unlit or lit,
/// in the sun's shadow map or beside it, reached by lamps or not) is chosen by program.
enum class SurfaceKind { Lit, LitShadowed, LitLamps, LitShadowedLamps, Unlit, ShadowCatcher };
inline constexpr int SurfaceKinds = 6;
/// The surface's fragment shader for one kind.
std::string SurfaceFragmentFor(SurfaceKind kind);
std::string_view SurfaceKindName(SurfaceKind kind);
/// The ink hull: the mesh pushed out along its outline normals, drawn from behind in one colour.
extern const std::string_view OutlineVertex;
extern const std::string_view FlatFragment;
/// Depth alone, from the sun.
extern const std::string_view ShadowVertex;
extern const std::string_view ShadowFragment;

/// A soft disc on the floor, dark in the middle and fading to nothing at its rim.
extern const std::string_view BlobVertex;
extern const std::string_view BlobFragment;

/// The effects laid over the whole picture: chromatic aberration and the vignette.
extern const std::string_view PostVertex;
extern const std::string_view PostFragment;
/// The vignette alone, blended over the picture where it lies: no copy of the picture is needed.
extern const std::string_view VignetteFragment;

}  // namespace rotfang::shaders
