/*
 * Maps each rarity to the label, panel picture and colour that represent it.
 */
#include "data/catalogues/rarity_look.hpp"

namespace rotfang {

namespace {

Color Hex(std::string_view hex) {
    // Text that cannot be parsed as a colour gives white.
    return Color::FromHex(hex).value_or(Color::White);
}

}  // namespace

RarityLook LookOf(RarityType rarity) {
    switch (rarity) {
        case RarityType::Rare:
            return {"Rare", "Interface/Panels/RarityRare.svg", Hex("#2F9BFF")};
        case RarityType::Epic:
            return {"Epic", "Interface/Panels/RarityEpic.svg", Hex("#B552FF")};
        case RarityType::Legendary:
            return {"Legendary", "Interface/Panels/RarityLegendary.svg", Hex("#FF9A1F")};
        case RarityType::Common:
            // Leaves the switch for the final return, which also catches values outside the
            // enumeration.
            break;
    }
    return {"Common", "Interface/Panels/RarityCommon.svg", Hex("#9DB2CC")};
}

}  // namespace rotfang
