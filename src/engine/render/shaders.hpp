#pragma once

#include <string_view>

namespace rotfang::shaders {

/// The lit surface: a soft toon finish of sun, sky and ground light, point lamps, a cool rim on the side
/// away from the sun, and a dusky shade low on walls that face sideways.
extern const std::string_view SurfaceVertex;
extern const std::string_view SurfaceFragment;
/// The ink hull: the mesh pushed out along its outline normals, drawn from behind in one colour.
extern const std::string_view OutlineVertex;
extern const std::string_view FlatFragment;
/// Depth alone, from the sun.
extern const std::string_view ShadowVertex;
extern const std::string_view ShadowFragment;

/// A soft disc on the floor, dark in the middle and fading to nothing at its rim.
extern const std::string_view BlobVertex;
extern const std::string_view BlobFragment;

}  // namespace rotfang::shaders
