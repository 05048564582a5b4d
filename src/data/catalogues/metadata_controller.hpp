#pragma once

#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/catalogues/quest_metadata.hpp"

#include <span>

namespace rotfang {

/// The catalogues of everything the player can own or be offered, loaded once on first use from their
/// folders, in the order of their paths. Weapons and survivors that are not active in the game are in none of
/// them.
class MetadataController {
public:
    static constexpr const char* WeaponsFolder = "WeaponMetadata";
    static constexpr const char* AbilitiesFolder = "Abilities";
    static constexpr const char* SurvivorsFolder = "SurvivorMetadata";
    static constexpr const char* QuestsFolder = "Quests";
    static constexpr const char* MetaPerksFolder = "MetaPerks";

    static std::span<WeaponMetadata* const> Weapons();
    /// The abilities a mission can offer; the fighting knows their own type.
    static std::span<IPickable* const> BaseAbilities();
    static std::span<SurvivorMetadata* const> Survivors();
    static std::span<QuestMetadata* const> Quests();
    static std::span<MetaPerkMetadata* const> MetaPerks();
    /// The weapons followed by the survivors.
    static std::span<BasePlayerProgressionMetadata* const> AllContent();

    /// Each lookup gives the first definition with the id, or null.
    static WeaponMetadata* GetWeaponMetadata(const Guid& id);
    static SurvivorMetadata* GetSurvivorMetadata(const Guid& id);
    static MetaPerkMetadata* GetMetaPerkMetadata(const Guid& id);
    static QuestMetadata* GetQuestMetadata(const Guid& id);
    /// A weapon first, then a survivor.
    static BasePlayerProgressionMetadata* GetProgressionItemMetadata(const Guid& id);
};

}  // namespace rotfang
