#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the mission's head-up displays, popups and banners under their authored names.
void RegisterMissionDisplayTypes(TypeRegistry& types);

}  // namespace rotfang
