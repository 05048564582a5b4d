/*
 * Makes RaritySelector known to the type registry under the name "RaritySelector".
 */
#include "data/rarity/rarity_types.hpp"

#include "data/rarity/rarity_selector.hpp"

namespace rotfang {

void RegisterRarityTypes(TypeRegistry& types) {
    types.Register<RaritySelector>("RaritySelector");
}

}  // namespace rotfang
