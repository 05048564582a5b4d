#pragma once

namespace rotfang {

class TypeRegistry;

/// The start-up and menu components.
void RegisterMenuTypes(TypeRegistry& types);
/// The start-up hooks of the menus: the sound switch.
void AddMenuLoadHooks();

}  // namespace rotfang
