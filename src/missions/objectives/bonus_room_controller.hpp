#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "missions/objectives/room_objective_controller.hpp"

namespace rotfang {

/// The bonus room's objective, a timed gem hunt: after the banner a loot zombie rises in the middle of
/// the room, and the player has a fixed number of seconds to catch it and the copies it splits into.
/// The room is met when the time is up (what is left vanishes without gems) or when nothing is left.
///
///     BonusRoomController: {bonusDurationInSeconds: 30, lootZombieTemplate: Enemies/LootZombie}
class BonusRoomController : public BaseRoomObjectiveController {
public:
    static void Describe(Fields<BonusRoomController>& fields);

    void Awake() override;

protected:
    void OnDestroyed() override;

public:
    /// The gems dropped in this room.
    int CollectedGems() const { return _collectedGems; }

private:
    void OnNewRoomFullyGenerated(RoomInstance& room);
    void OnGemsSpawned(int amount);
    void StopListening();
    Routine Intro();
    Routine Finish();
    /// The middle of the room, or the nearest spot around it where the loot zombie fits.
    Vec3 SpawnPoint(RoomInstance& room);

    int _bonusDurationInSeconds = 30;
    AssetRef<Template> _lootZombieTemplate;
    int _collectedGems = 0;
    ListenerId _gemsListener = 0;
    bool _isFinishing = false;
};

}  // namespace rotfang
