/*
 * Files the catalogue classes in the type registry, each under a string equal to its class name.
 * The strings are written out by hand, so a renamed class keeps its filed name until the string is
 * changed too.
 */
#include "data/catalogues/catalogue_types.hpp"

#include "data/catalogues/chest_metadata.hpp"
#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/quest_metadata.hpp"
#include "data/catalogues/slot_probabilities.hpp"
#include "data/catalogues/sprite_access.hpp"

namespace rotfang {

void RegisterCatalogueTypes(TypeRegistry& types) {
    // `BossMetadata` has no entry of its own, because a world holds its bosses by value in its own
    // list.
    types.Register<WeaponMetadata>("WeaponMetadata");
    types.Register<SurvivorMetadata>("SurvivorMetadata");
    types.Register<MetaPerkMetadata>("MetaPerkMetadata");
    types.Register<QuestMetadata>("QuestMetadata");
    types.Register<ChestMetadata>("ChestMetadata");
    types.Register<SlotProbabilities>("SlotProbabilities");
    types.Register<CreativeAccess>("CreativeAccess");
    types.Register<SpriteAccess>("SpriteAccess");
    types.Register<WorldMetadata>("WorldMetadata");
    types.Register<GameWorldsMetadata>("GameWorldsMetadata");
}

}  // namespace rotfang
