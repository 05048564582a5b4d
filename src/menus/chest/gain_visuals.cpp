/*
 * Turns rarities and resource types into the words the menus show, with a fallback instead of a
 * failure for unknown values.
 */
#include "menus/chest/gain_visuals.hpp"

#include "engine/core/enum_names.hpp"

namespace rotfang {

std::string RarityName(RarityType rarity) {
    // A value without an enum name is shown as "Common".
    const std::string_view name = EnumName(rarity);
    return std::string(name.empty() ? EnumName(RarityType::Common) : name);
}

std::string ResourceTypeName(ResourceType type) {
    switch (type) {
        case ResourceType::Coins:
            return "Coins";
        case ResourceType::Gems:
            return "Gems";
        case ResourceType::Energy:
            return "Energy";
        case ResourceType::Chest:
            return "Chest";
    }
    return "Coins";
}

}  // namespace rotfang
