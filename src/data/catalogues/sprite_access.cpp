/*
 * Binds the authored picture names to their fields and answers which picture belongs to a
 * resource, a card border or a chest. The load check goes through both maps and refuses a missing
 * or empty entry, so the lookups need only find the key. A lookup that still misses throws instead
 * of returning an empty name.
 */
#include "data/catalogues/sprite_access.hpp"

#include "data/catalogues/registry_entry.hpp"
#include "engine/content/content_error.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/scene/content_system.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

namespace {

// The load check walks this list, so a new border kind must be added here too, or its missing
// picture goes unnoticed until a lookup throws.
constexpr ProfileType AllBorderKinds[] = {ProfileType::Survivor, ProfileType::Common, ProfileType::Rare,
                                          ProfileType::Epic, ProfileType::Legendary};

// Builds the error and leaves the throw to the caller; for a missing Epic chest the text reads
// "chestSprites needs a picture for rarity Epic".
ContentError MissingEntry(const Node& document, const char* field, std::string_view what) {
    return FieldError(document, field, fmt::format("{} needs a picture for {}", field, what));
}

}  // namespace

void SpriteAccess::Describe(Fields<SpriteAccess>& fields) {
    fields.Required("coinSprite", &SpriteAccess::_coinSprite);
    fields.Required("gemsSprite", &SpriteAccess::_gemsSprite);
    fields.Required("starsSprite", &SpriteAccess::_starsSprite);
    fields.Required("energySprite", &SpriteAccess::_energySprite);
    fields.Required("rarityBorderSprites", &SpriteAccess::_rarityBorderSprites);
    fields.Required("chestSprites", &SpriteAccess::_chestSprites);
}

SpriteAccess& SpriteAccess::Instance() {
    return ContentSystem::Current().Load<SpriteAccess>(AssetPath);
}

std::optional<std::string> SpriteAccess::GetResourceSprite(ResourceType type) const {
    switch (type) {
        case ResourceType::Coins:
            return _coinSprite;
        case ResourceType::Gems:
            return _gemsSprite;
        case ResourceType::Energy:
            return std::nullopt;
        // Leaves the switch for the throw below, which also catches a number outside the
        // enumeration.
        case ResourceType::Chest:
            break;
    }
    throw std::out_of_range(fmt::format("type: no resource picture for type {}", static_cast<int>(type)));
}

const std::string& SpriteAccess::BorderSprite(ProfileType kind) const {
    return RegistryEntry(_rarityBorderSprites, kind, "border of kind");
}

const std::string& SpriteAccess::ChestSprite(RarityType rarity) const {
    return RegistryEntry(_chestSprites, rarity, "chest picture of rarity");
}

void SpriteAccess::CheckLoaded(const Node& document) const {
    for (const ProfileType kind : AllBorderKinds) {
        const auto found = _rarityBorderSprites.find(kind);
        // An entry with an empty name counts as missing, because the lookup tests only the key and
        // would return the empty text.
        if (found == _rarityBorderSprites.end() || found->second.empty()) {
            throw MissingEntry(document, "rarityBorderSprites", fmt::format("border kind {}", EnumName(kind)));
        }
    }
    for (const RarityType rarity : AllRarities) {
        const auto found = _chestSprites.find(rarity);
        if (found == _chestSprites.end() || found->second.empty()) {
            throw MissingEntry(document, "chestSprites", fmt::format("rarity {}", EnumName(rarity)));
        }
    }
}

}  // namespace rotfang
