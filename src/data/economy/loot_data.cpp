/*
 * Turns one line of mission loot into a credit on the player's record, and supplies what a screen
 * needs to draw and sort it. The constructor ties the type to the matching variant alternative,
 * and the other methods rely on that when they switch on the type and unwrap the value with
 * std::get. Card entries hold just an item's id, so their kind, rarity and picture are looked up
 * in the catalogue on each call. Paying out goes through the shared PlayerState and sets a flag
 * that blocks a second credit.
 */
#include "data/economy/loot_data.hpp"

#include "data/catalogues/item_picture.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/log.hpp"

#include <functional>
#include <stdexcept>
#include <string>

namespace rotfang {

namespace {

// The text becomes the first part of the string that Hash digests, so changing a name here changes
// the hash of every entry of that type.
const char* TypeName(LootType type) {
    switch (type) {
        case LootType::Resource:
            return "Resource";
        case LootType::Card:
            return "Card";
        case LootType::Chest:
            return "Chest";
    }
    throw std::out_of_range("Type");
}

// An id outside the catalogue throws here, so GetRarityType and CompareTo can throw for a card,
// whereas GetSprite answers such a card with no picture.
RarityType ItemRarity(const Guid& id) {
    const BasePlayerProgressionMetadata* item = MetadataController::GetProgressionItemMetadata(id);
    if (item == nullptr) {
        throw std::out_of_range("No item of the catalogue has the card's id");
    }
    return item->Rarity();
}

}  // namespace

LootData::LootData(LootType type, SubTypeValue subType, int amount) : Amount(amount), _type(type), _subType(subType) {
    // Tests the stored _subType. Letting a mismatch through would make the std::get calls below
    // throw std::bad_variant_access much later, far from the place that built the entry.
    const bool matches = (type == LootType::Resource && std::holds_alternative<ResourceType>(_subType)) ||
                         (type == LootType::Card && std::holds_alternative<Guid>(_subType)) ||
                         (type == LootType::Chest && std::holds_alternative<RarityType>(_subType));
    if (!matches) {
        throw std::invalid_argument("The sub-type of a loot entry does not fit its type");
    }
}

// Amount takes no part: 5 and 50 of the same resource hash alike, so the hash identifies what is
// given and not how much.
size_t LootData::Hash() const {
    std::string text = TypeName(_type);
    if (const auto* id = std::get_if<Guid>(&_subType)) {
        text += id->ToString();
    } else if (const auto* resource = std::get_if<ResourceType>(&_subType)) {
        text += EnumName(*resource);
    } else {
        // The variant has three alternatives and two are ruled out above, so this std::get finds a
        // rarity.
        text += EnumName(std::get<RarityType>(_subType));
    }
    return std::hash<std::string>{}(text);
}

void LootData::GiveToPlayer() {
    if (WasGivenToPlayer) {
        Log::Error("Loot was already given to player.");
        return;
    }
    // Leaves WasGivenToPlayer unset, so an entry whose Amount is raised above zero afterwards can
    // still be paid.
    if (Amount <= 0) {
        return;
    }
    PlayerState& state = PlayerStateController::GetState();
    switch (_type) {
        case LootType::Chest: {
            const RarityType rarity = std::get<RarityType>(_subType);
            state.AddChest(rarity, Amount);
            state.LogMissionGainedChest(rarity);
            break;
        }
        case LootType::Card: {
            const Guid& id = std::get<Guid>(_subType);
            const BasePlayerProgressionMetadata* item = MetadataController::GetProgressionItemMetadata(id);
            // An unknown card is logged and not marked as given, so a later call tries again
            // instead of reporting a double payment.
            if (item == nullptr) {
                Log::Error("Attempted to give card of type {}, but such a type was not found!", id.ToString());
                return;
            }
            // Every item type other than Weapon is credited as a survivor.
            const ItemKind kind =
                item->Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
            state.GetProgressableItemState(kind, id).AddXp(Amount);
            break;
        }
        case LootType::Resource:
            switch (std::get<ResourceType>(_subType)) {
                case ResourceType::Coins:
                    state.SetCoins(SaturatingAdd(state.Coins(), Amount));
                    break;
                case ResourceType::Gems:
                    state.AddGems(Amount, "Mission");
                    break;
                // Energy credits nothing, yet the entry still counts as given below.
                case ResourceType::Energy:
                    break;
                default:
                    throw std::out_of_range("resourceType");
            }
            break;
    }
    // Reached only when no branch returned or threw, so the flag is never set for an entry that
    // failed.
    WasGivenToPlayer = true;
}

std::optional<std::string> LootData::GetSprite() const {
    switch (_type) {
        case LootType::Chest:
            return SpriteAccess::Instance().ChestSprite(std::get<RarityType>(_subType));
        case LootType::Card:
            if (const BasePlayerProgressionMetadata* item =
                    MetadataController::GetProgressionItemMetadata(std::get<Guid>(_subType))) {
                return ItemPicture(*item);
            }
            return std::nullopt;
        case LootType::Resource:
            switch (const ResourceType resource = std::get<ResourceType>(_subType)) {
                case ResourceType::Coins:
                case ResourceType::Gems:
                    return SpriteAccess::Instance().GetResourceSprite(resource);
                default:
                    throw std::out_of_range("resourceType");
            }
    }
    throw std::out_of_range("Type");
}

RarityType LootData::GetRarityType() const {
    switch (_type) {
        case LootType::Chest:
            return std::get<RarityType>(_subType);
        case LootType::Card:
            return ItemRarity(std::get<Guid>(_subType));
        case LootType::Resource:
            switch (std::get<ResourceType>(_subType)) {
                case ResourceType::Coins:
                    return RarityType::Common;
                case ResourceType::Gems:
                // Energy has a rarity here although GetSprite throws for it.
                case ResourceType::Energy:
                    return RarityType::Rare;
                default:
                    throw std::out_of_range("resourceType");
            }
    }
    throw std::out_of_range("Type");
}

// A result of 0 means equal rank, not the same entry: amounts are ignored, and two different items
// of one rarity compare as 0. A null entry ranks below any real one.
int LootData::CompareTo(const LootData* other) const {
    if (other == this) {
        return 0;
    }
    if (other == nullptr) {
        return 1;
    }
    const auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    if (_type != other->_type) {
        // Uses the numeric values of LootType, so a resource (0) against a chest (2) gives -1.
        // Renumbering the enum would change the sort.
        return order(static_cast<int>(_type), static_cast<int>(other->_type));
    }
    switch (_type) {
        case LootType::Resource:
            return order(static_cast<int>(std::get<ResourceType>(_subType)),
                         static_cast<int>(std::get<ResourceType>(other->_subType)));
        case LootType::Card:
            return order(static_cast<int>(ItemRarity(std::get<Guid>(_subType))),
                         static_cast<int>(ItemRarity(std::get<Guid>(other->_subType))));
        case LootType::Chest:
            return order(static_cast<int>(std::get<RarityType>(_subType)),
                         static_cast<int>(std::get<RarityType>(other->_subType)));
    }
    return 0;
}

}  // namespace rotfang
