/*
 * Turns a list of survivor ids into live survivors beside the player and keeps weak track of them.
 * `SpawnSurvivors` looks up each id's metadata and saved state, charges the energy, and binds both
 * to a fresh copy of the template; `SurvivorRescued` adds one that already exists, with no charge.
 */
#include "missions/survivors/survivors_mission_controller.hpp"

#include "combat/units/player.hpp"
#include "combat/units/survivor.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace rotfang {

void SurvivorsMissionController::SpawnSurvivors(std::span<const Guid> survivorIds) {
    std::vector<Guid> seen;
    for (const Guid& id : survivorIds) {
        // For ids A, B, A the second A is skipped, so its energy is spent once. `seen` lasts for
        // one call only.
        if (std::ranges::find(seen, id) != seen.end()) {
            continue;
        }
        seen.push_back(id);
        const SurvivorMetadata* metadata = MetadataController::GetSurvivorMetadata(id);
        if (metadata == nullptr || !metadata->SurvivorTemplate()) {
            Log::Error("{}", UnknownSurvivorError);
            continue;
        }
        // Has to be a reference: `Bind` is given its address below, and a local copy would be gone
        // after this pass.
        PlayerSurvivorState& state = PlayerStateController::GetState().GetSurvivorState(id);
        state.RemoveEnergyForMissionUse();

        Player* player = Player::Instance();
        // With no player the survivor keeps the default placement and follows nobody.
        Placement placement;
        if (player != nullptr) {
            placement.position = player->GetTransform().Position();
        }
        SceneObject& copy = metadata->SurvivorTemplate()->Instantiate(ContentSystem::Current().Assets(), placement);
        auto* survivor = copy.GetComponent<Survivor>();
        if (survivor == nullptr) {
            Log::Error("The survivor template of {} carries no Survivor", id.ToString());
            continue;
        }
        survivor->Bind(metadata, &state);
        if (player != nullptr) {
            survivor->Follow(*player);
        }
        _survivors.emplace_back(*survivor);
    }
}

void SurvivorsMissionController::SurvivorRescued(Survivor& survivor) {
    _survivors.emplace_back(survivor);
}

std::vector<Survivor*> SurvivorsMissionController::Survivors() const {
    std::vector<Survivor*> present;
    // Survivors that are gone leave an empty `Ref` in the list; it is passed over here, not
    // erased.
    for (const Ref<Survivor>& survivor : _survivors) {
        if (Survivor* live = survivor.Get()) {
            present.push_back(live);
        }
    }
    return present;
}

}  // namespace rotfang
