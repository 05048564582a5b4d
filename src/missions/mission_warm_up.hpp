#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace rotfang {

class RoomInstance;

/// Does under the mission's loading cover the first-time work that would otherwise hold up a frame of
/// play: it keeps read the assets it lists (data that code reads by name when first needed), builds the
/// prototype of every template read so far and hands their meshes to the graphics card, reads every
/// picture the interface names and those that code sets (the pickers' cards, a found chest, the boss on
/// the last screen), and draws the card of each weapon that the opening offer may show (unless
/// `weaponCards` is off, where no offer shows a weapon). It runs as the scene starts and again as each room
/// is built, while the cover is down. Loaded beneath a scene still on show, it waits to warm until its own
/// scene comes on show (under that scene's cover).
///
///     MissionWarmUp: {assets: [Slot probabilities, Chests/Common]}
class MissionWarmUp : public Component {
public:
    static void Describe(Fields<MissionWarmUp>& fields);

    void Start() override;
    void OnDestroy() override;
    void WarmUp();

private:
    void OnRoomBuilt(RoomInstance& room);

    std::vector<AssetRef<Object>> _assets;
    bool _weaponCards = true;
    ListenerId _sceneListener = 0;
};

}  // namespace rotfang
