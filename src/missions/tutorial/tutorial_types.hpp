#pragma once

namespace rotfang {

class TypeRegistry;

/// The tutorial's components, clips, tracks and markers.
void RegisterTutorialTypes(TypeRegistry& types);

}  // namespace rotfang
