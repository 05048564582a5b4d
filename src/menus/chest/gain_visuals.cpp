#include "menus/chest/gain_visuals.hpp"

#include "engine/core/enum_names.hpp"

#include <fmt/format.h>

namespace rotfang {

std::string RarityName(RarityType rarity) {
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

std::string ResourceSprite(ResourceType type) {
    switch (type) {
        case ResourceType::Gems:
            return "Interface/Icons/Gem.svg";
        case ResourceType::Energy:
            return "Interface/Icons/Energy.svg";
        case ResourceType::Chest:
            return "Interface/Icons/Chest.svg";
        case ResourceType::Coins:
            break;
    }
    return "Interface/Icons/Coin.svg";
}

std::string ChestSprite(RarityType rarity) {
    return fmt::format("Interface/Icons/Chest{}.svg", RarityName(rarity));
}

}  // namespace rotfang
