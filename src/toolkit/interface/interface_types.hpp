#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the toolkit's interface components, text effects and the flying-reward effect under their authored
/// names.
void RegisterInterfaceTypes(TypeRegistry& types);

}  // namespace rotfang
