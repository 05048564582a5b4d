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

Color RarityColor(RarityType rarity) {
    switch (rarity) {
        case RarityType::Common:
            return Color::FromHex("#9DB2CC").value_or(Color::White);
        case RarityType::Rare:
            return Color::FromHex("#2F9BFF").value_or(Color::White);
        case RarityType::Epic:
            return Color::FromHex("#B552FF").value_or(Color::White);
        case RarityType::Legendary:
            return Color::FromHex("#FF9A1F").value_or(Color::White);
    }
    return Color::White;
}

std::string RarityFrameSprite(RarityType rarity) {
    switch (rarity) {
        case RarityType::Common:
            return "Interface/Panels/RarityCommon.svg";
        case RarityType::Rare:
            return "Interface/Panels/RarityRare.svg";
        case RarityType::Epic:
            return "Interface/Panels/RarityEpic.svg";
        case RarityType::Legendary:
            return "Interface/Panels/RarityLegendary.svg";
    }
    return "Interface/Panels/RarityCommon.svg";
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
