#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class Damageable;
class Enemy;
class LootContainer;
class RoomInstance;
class Template;

/// Drops medkits in a mission. Once the difficulty's number of rooms has been cleared, every enemy death
/// rolls its chance until one medkit flies out, and the count starts again; a room whose way on leads to a
/// challenge room keeps one waiting by its far edge.
///
///     MedkitSpawnLogic: {lootContainer: Mission/Loot/Container, medkit: Pickups/Medkit}
class MedkitSpawnLogic final : public MonoSingleton<MedkitSpawnLogic> {
public:
    static void Describe(Fields<MedkitSpawnLogic>& fields);

    void Start() override;

    int RemainingRoomsDelta() const { return _remainingRoomsDelta; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void RecalculateRoomDelta();
    void OnRoomCleared();
    void OnEnemyRegistered(Enemy& enemy);
    void OnEnemyDied(Damageable& enemy);
    void OnNewRoomGenerated(RoomInstance& room);
    /// A container with a medkit in it, under the room.
    LootContainer* DropMedkit(RoomInstance& room);

    AssetRef<Template> _lootContainer;
    AssetRef<Template> _medkit;
    int _remainingRoomsDelta = 0;
};

}  // namespace rotfang
