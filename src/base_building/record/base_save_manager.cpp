/*
 * Turns the live base into a stored record and back. Load creates and places a building for each
 * usable entry, lets it read its own values, then writes the record again and hooks up the
 * automatic saves. Save has the record rebuild its list from the live base and writes it out. Both
 * reach the stored field through one SaveOwner, which also remembers whether the hooks are in
 * place. The base's loading flag ties the two together: while it is set, Save returns at once, so
 * a half-placed base cannot replace the record.
 */
#include "base_building/record/base_save_manager.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/base_building_metadata.hpp"
#include "base_building/buildings/player_base.hpp"
#include "engine/content/value_kind_containers.hpp"
#include "engine/content/value_kind_math.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/settings/player_pref_field.hpp"

namespace rotfang {

void SimpleVector2Int::Describe(Fields<SimpleVector2Int>& fields) {
    fields.Add("x", &SimpleVector2Int::x);
    fields.Add("y", &SimpleVector2Int::y);
}

void BuildingSaveState::Describe(Fields<BuildingSaveState>& fields) {
    fields.Add("Coordinate", &BuildingSaveState::Coordinate);
    fields.Add("BuildingTypeId", &BuildingSaveState::BuildingTypeId);
    fields.Add("ExtraDataQueue", &BuildingSaveState::ExtraDataQueue);
}

std::optional<Node> BuildingSaveState::TakeExtraData() {
    if (ExtraDataQueue.empty()) {
        return std::nullopt;
    }
    // The value is moved out before the erase, which destroys the front slot and shifts the rest
    // down. After adding a and then b, the calls give a, b and then nothing.
    Node value = std::move(ExtraDataQueue.front());
    ExtraDataQueue.erase(ExtraDataQueue.begin());
    return value;
}

void PlayerBaseSaveState::Describe(Fields<PlayerBaseSaveState>& fields) {
    fields.Add("Buildings", &PlayerBaseSaveState::Buildings);
}

// Without a base the list is left as it was, so a scene that has none does not empty the record.
void PlayerBaseSaveState::ReadCurrentState() {
    PlayerBase* base = PlayerBase::UnsafeInstance();
    if (base == nullptr) {
        return;
    }
    std::vector<BuildingSaveState> buildings;
    buildings.reserve(base->Buildings().size());
    for (const BaseBuildingData& entry : base->Buildings()) {
        // Entries whose building is gone are skipped, so the list can be shorter than the base's
        // own. WriteToData fills the new record in place.
        if (const BaseBuilding* building = entry.Building.Get()) {
            building->WriteToData(buildings.emplace_back());
        }
    }
    Buildings = std::move(buildings);
}

namespace {

struct SaveOwner {
    SaveOwner() : state(std::string(BaseSaveManager::Key), [] { return std::make_shared<PlayerBaseSaveState>(); }) {}

    // The handlers are added once and stay. Load may run again for a later base, and adding them a
    // second time would make one event save twice.
    void ListenOnce() {
        if (listening) {
            return;
        }
        listening = true;
        QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
        host.ApplicationPause.Add([](bool) { BaseSaveManager::Save(); });
        host.ApplicationQuit.Add([] { BaseSaveManager::Save(); });
        Scenes().ActiveSceneChanged.Add([](Scene&, Scene&) { BaseSaveManager::Save(); });
    }

    ClassPlayerPrefField<PlayerBaseSaveState> state;
    bool listening = false;
};

SaveOwner& Owner() {
    return RunLong<SaveOwner>();
}

}  // namespace

ClassPlayerPrefField<PlayerBaseSaveState>& BaseSaveManager::State() {
    return Owner().state;
}

PlayerBaseSaveState& BaseSaveManager::GetState() {
    return *Owner().state.Value();
}

void BaseSaveManager::Load() {
    PlayerBase* base = PlayerBase::UnsafeInstance();
    // The saved list is read from a copy, and nothing is written until every building is back: a crash
    // half-way loses nothing, and each building reads its own values before any save could replace them.
    const std::vector<BuildingSaveState> saved = GetState().Buildings.value_or(std::vector<BuildingSaveState>{});
    // Without a grid or saved entries the placing is skipped, yet the hooks at the end are still
    // added, so a new base gets saved too.
    if (base != nullptr && base->HasGrid() && !saved.empty()) {
        base->SetLoading(true);
        // Copied by value because TakeExtraData removes what it reads, while the saved list is
        // const.
        for (BuildingSaveState record : saved) {
            BaseBuildingMetadata* metadata = BaseMetadataController::GetBuildingMetadata(record.BuildingTypeId);
            if (metadata == nullptr) {
                Log::Warning("Invalid metadata id!");
                continue;
            }
            BaseBuilding* building = metadata->CreateInstance();
            if (building == nullptr) {
                continue;
            }
            const Vec2i cell = record.Coordinate.ToVector2Int();
            // A building that no longer fits, or that would stand on another, is left out rather than
            // sharing cells with it.
            if (!base->Grid().IsSpaceFree(cell, building->Size())) {
                Log::Warning("Saved building at ({}, {}) does not fit the base and was left out", cell.x, cell.y);
                // The fit test needs the instance's Size, so a rejected building already exists
                // and has to be destroyed here.
                Destroy(building->GetSceneObject());
                continue;
            }
            base->PlaceBuilding(building, cell);
            building->ReadFromData(record);
        }
        base->SetLoading(false);
        // This has to follow SetLoading(false), or Save would return early. It writes the base as
        // it now stands, so entries skipped above leave the record as well.
        Save();
    }
    Owner().ListenOnce();
}

void BaseSaveManager::Save() {
    PlayerBase* base = PlayerBase::UnsafeInstance();
    // A base whose object is already destroyed, as can happen at a scene change or on quit, is not
    // read; the last written record stays.
    if (base == nullptr || base->IsLoading() || base->GetSceneObject().IsDestroyed()) {
        return;
    }
    Log::Info("Saving state");
    GetState().ReadCurrentState();
    Owner().state.SaveChanges();
}

}  // namespace rotfang
