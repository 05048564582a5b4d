#pragma once

#include "engine/physics/physics.hpp"
#include "missions/mission_types.hpp"
#include "missions/rooms/room_asset_pack.hpp"
#include "missions/rooms/room_instance.hpp"
#include "tests/support/content_fixture.hpp"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace rotfang::test {

/// Writes bare room pieces and the asset packs of worlds 1 and 2 (world 2's with lower walls) through
/// `write` (path, text); `extra` is added to world 1's pack.
void WriteRoomPieces(const std::function<void(const std::string&, const std::string&)>& write,
                     const std::string& extra = {});

/// A world 1 of bare pieces to build rooms from, with the physics running: walls are empty, doorways a
/// trigger with a `Door`, crates a box on the obstacle layer, and walkers a capsule.
class RoomTest : public ContentTest {
protected:
    void SetUp() override;
    void RegisterTypes(TypeRegistry& types) override { RegisterMissionTypes(types); }

    /// Writes the pieces and world 1's asset pack; `extra` is added to the pack's fields. World 2's pack is
    /// world 1's with lower walls.
    void WritePack(const std::string& extra = {});
    RoomAssetPack& Pack(int world = 1) {
        return Content().Load<RoomAssetPack>(fmt::format("WorldAssetPacks/{}", world));
    }
    /// A collider on the player's layer, to walk through doors.
    Collider& PlayerBody();
};

}  // namespace rotfang::test
