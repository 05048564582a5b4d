/*
 * Answers the player record's questions about the game's content from the loaded catalogues, and a
 * picker's questions about the player from the record. The catalogue class looks things up by id
 * and has an answer ready for an id it does not know, while the pick record wraps one player's
 * state and passes requests on to it. The function at the end puts the catalogue in place for the
 * record to use.
 */
#include "data/economy/game_catalogue.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/formulas/progression_formula.hpp"
#include "data/formulas/progression_requirement_metadata.hpp"
#include "data/record/player_state.hpp"

namespace rotfang {

int GameRecordCatalogue::WorldCount() const {
    return WorldController::GetWorldAmount();
}

std::vector<StartingWeapon> GameRecordCatalogue::Weapons() const {
    std::vector<StartingWeapon> weapons;
    for (const WeaponMetadata* weapon : MetadataController::Weapons()) {
        weapons.push_back({weapon->Id(), weapon->IsUnlockedAtStart()});
    }
    return weapons;
}

std::vector<Guid> GameRecordCatalogue::Survivors() const {
    std::vector<Guid> survivors;
    for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
        survivors.push_back(survivor->Id());
    }
    return survivors;
}

std::vector<Guid> GameRecordCatalogue::Quests() const {
    std::vector<Guid> quests;
    for (const QuestMetadata* quest : MetadataController::Quests()) {
        quests.push_back(quest->Id());
    }
    return quests;
}

std::unique_ptr<BaseQuest> GameRecordCatalogue::CreateQuestInstance(const Guid& id, int timesCompleted) const {
    const QuestMetadata* quest = MetadataController::GetQuestMetadata(id);
    return quest != nullptr ? quest->CreateQuestInstance(timesCompleted) : nullptr;
}

std::string GameRecordCatalogue::QuestName(const Guid& id) const {
    const QuestMetadata* quest = MetadataController::GetQuestMetadata(id);
    // The id stands in as text, so there is something to show even for an unknown quest.
    return quest != nullptr ? quest->Name() : id.ToString();
}

int GameRecordCatalogue::PlayerXpRequirement(int level) const {
    return ProgressionRequirementMetadata::Instance().PlayerXpRequirements().GetXpRequirementForLevel(level);
}

std::optional<int> GameRecordCatalogue::CardsForNextLevel(ItemKind kind, const Guid& id, int level) const {
    // The two lookups give different pointer types; casting one to the shared base lets the
    // conditional convert the other.
    const BasePlayerProgressionMetadata* item =
        kind == ItemKind::Weapon
            ? static_cast<const BasePlayerProgressionMetadata*>(MetadataController::GetWeaponMetadata(id))
            : MetadataController::GetSurvivorMetadata(id);
    // None marks an unknown item, which a plain number could not tell apart from a real
    // requirement.
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->XpProgressionFormulaMetadata().GetXpRequirementForLevel(level);
}

std::optional<float> GameRecordCatalogue::MetaPerkStep(const Guid& id) const {
    const MetaPerkMetadata* perk = MetadataController::GetMetaPerkMetadata(id);
    if (perk == nullptr) {
        return std::nullopt;
    }
    return perk->UpgradeAmount();
}

// Hands out the state's entry by reference, so what a pick changes in it stays with the player.
RaritySelectorData& PlayerPickRecord::GetRaritySelectorDataBySelectorId(const Guid& selectorId) {
    return _state->GetRaritySelectorDataBySelectorId(selectorId);
}

// The id alone does not say its kind, so weapons are tried first, then survivors; anything else
// counts as level 0.
int PlayerPickRecord::GetItemLevel(const Guid& itemId) const {
    if (MetadataController::GetWeaponMetadata(itemId) != nullptr) {
        return _state->GetWeaponState(itemId).Xp().Level;
    }
    if (MetadataController::GetSurvivorMetadata(itemId) != nullptr) {
        return _state->GetSurvivorState(itemId).Xp().Level;
    }
    return 0;
}

float PlayerPickRecord::GetPerkEffects(const Guid& perkId) const {
    return _state->MetaPerks().GetPerkEffects(perkId);
}

void UseGameCatalogues() {
    // Static, so the catalogue outlives this call and stays usable afterwards; a second call
    // passes the same object.
    static const GameRecordCatalogue catalogue;
    RecordCatalogue::Use(catalogue);
}

}  // namespace rotfang
