#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/core/math.hpp"

#include <string>

namespace rotfang {

/// How a rarity is shown wherever a card, frame or name carries it: its name, its backdrop and its ink.
struct RarityLook {
    std::string name;
    std::string backdrop;
    Color color;
};

RarityLook LookOf(RarityType rarity);

}  // namespace rotfang
