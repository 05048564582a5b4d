#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the drawing layer's authored types: palettes, materials, cameras, lights and mesh renderers.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace rotfang
