#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the loose props, the exploding barrel and the floor piano under their authored names.
void RegisterPropTypes(TypeRegistry& types);

}  // namespace rotfang
