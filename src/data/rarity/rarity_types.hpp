#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the rarity selectors under their name.
void RegisterRarityTypes(TypeRegistry& types);

}  // namespace rotfang
