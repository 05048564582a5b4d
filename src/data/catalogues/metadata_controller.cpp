/*
 * Fills one set of catalogues from the asset folders on first use and answers every later question
 * from it. Each public method goes through Loaded(), so whichever is called first does the loading
 * and needs a current ContentSystem by then. The lists then stay as they are, and the returned
 * spans look straight into them.
 */
#include "data/catalogues/metadata_controller.hpp"

#include "engine/core/run_long.hpp"
#include "engine/scene/content_system.hpp"

#include <algorithm>
#include <vector>

namespace rotfang {

namespace {

struct Catalogues {
    bool loaded = false;
    std::vector<WeaponMetadata*> weapons;
    std::vector<IPickable*> abilities;
    std::vector<SurvivorMetadata*> survivors;
    std::vector<QuestMetadata*> quests;
    std::vector<MetaPerkMetadata*> metaPerks;
    std::vector<BasePlayerProgressionMetadata*> allContent;
};

template <typename T>
std::vector<T*> ActiveIn(AssetLibrary& assets, std::string_view folder) {
    // Erasing keeps the order of the remaining items, so the folder's order survives the filter.
    std::vector<T*> items = assets.LoadFolder<T>(folder);
    std::erase_if(items, [](const T* item) { return !item->ActiveInGame(); });
    return items;
}

// The shared instance comes from RunLong, and its `loaded` flag decides whether the folders are
// read.
Catalogues& Loaded() {
    Catalogues& catalogues = RunLong<Catalogues>();
    if (catalogues.loaded) {
        return catalogues;
    }
    AssetLibrary& assets = ContentSystem::Current().Assets();
    catalogues.weapons = ActiveIn<WeaponMetadata>(assets, MetadataController::WeaponsFolder);
    catalogues.survivors = ActiveIn<SurvivorMetadata>(assets, MetadataController::SurvivorsFolder);
    // Abilities have no common asset type here, so the folder is loaded as plain objects and the
    // cast keeps those that can be offered; anything else in the folder is left out.
    for (Object* ability : assets.LoadFolder<Object>(MetadataController::AbilitiesFolder)) {
        if (auto* pickable = dynamic_cast<IPickable*>(ability)) {
            catalogues.abilities.push_back(pickable);
        }
    }
    catalogues.quests = assets.LoadFolder<QuestMetadata>(MetadataController::QuestsFolder);
    catalogues.metaPerks = assets.LoadFolder<MetaPerkMetadata>(MetadataController::MetaPerksFolder);
    // Built from the lists already filtered above, so inactive items stay out of this one too.
    catalogues.allContent.assign(catalogues.weapons.begin(), catalogues.weapons.end());
    catalogues.allContent.insert(catalogues.allContent.end(), catalogues.survivors.begin(), catalogues.survivors.end());
    // Set last, so the early return above hands out only filled catalogues.
    catalogues.loaded = true;
    return catalogues;
}

// Scans from the front, so when two definitions share an id the earlier one wins.
template <typename T>
T* FindById(const std::vector<T*>& catalogue, const Guid& id) {
    const auto found = std::ranges::find_if(catalogue, [&id](const T* item) { return item->Id() == id; });
    return found == catalogue.end() ? nullptr : *found;
}

}  // namespace

std::span<WeaponMetadata* const> MetadataController::Weapons() {
    return Loaded().weapons;
}

std::span<IPickable* const> MetadataController::BaseAbilities() {
    return Loaded().abilities;
}

std::span<SurvivorMetadata* const> MetadataController::Survivors() {
    return Loaded().survivors;
}

std::span<QuestMetadata* const> MetadataController::Quests() {
    return Loaded().quests;
}

std::span<MetaPerkMetadata* const> MetadataController::MetaPerks() {
    return Loaded().metaPerks;
}

std::span<BasePlayerProgressionMetadata* const> MetadataController::AllContent() {
    return Loaded().allContent;
}

WeaponMetadata* MetadataController::GetWeaponMetadata(const Guid& id) {
    return FindById(Loaded().weapons, id);
}

SurvivorMetadata* MetadataController::GetSurvivorMetadata(const Guid& id) {
    return FindById(Loaded().survivors, id);
}

MetaPerkMetadata* MetadataController::GetMetaPerkMetadata(const Guid& id) {
    return FindById(Loaded().metaPerks, id);
}

QuestMetadata* MetadataController::GetQuestMetadata(const Guid& id) {
    return FindById(Loaded().quests, id);
}

// An id held by both a weapon and a survivor gives the weapon. Perks and quests are not searched,
// and an inactive item gives null because its catalogue has dropped it.
BasePlayerProgressionMetadata* MetadataController::GetProgressionItemMetadata(const Guid& id) {
    if (WeaponMetadata* weapon = GetWeaponMetadata(id)) {
        return weapon;
    }
    return GetSurvivorMetadata(id);
}

}  // namespace rotfang
