#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

#include <map>
#include <string>
#include <vector>

namespace rotfang {

/// What one character of a room's map stands for: a prop, or a cluster of enemies centred on the cell.
struct RoomMapEntry {
    static void Describe(Fields<RoomMapEntry>& fields);

    AssetRef<Template> prop;
    AssetRef<Template> cluster;
    int amount = 1;
    int min = 1;
    int max = 20;
    float radius = 3;
    float yaw = 0;  ///< Degrees about the vertical.
};

/// A room's content drawn as a character map: each character of the legend puts its prop or enemy
/// cluster on its cell when the room is made. The first line is the far (Up) end, the last the near one;
/// '.' and ' ' are open floor.
class RoomMap : public Component {
public:
    static void Describe(Fields<RoomMap>& fields);

    void Awake() override;

    /// Where the middle of a cell lies in the room's own frame.
    Vec3 CellCenter(int column, int row) const;
    /// Every fault of the map: a character missing from the legend, an entry that is neither a prop nor a
    /// cluster, a row outside the room.
    std::vector<std::string> Problems() const;

    const std::map<std::string, RoomMapEntry>& Legend() const { return _legend; }
    std::vector<std::string> Rows() const;

private:
    void Build();

    std::map<std::string, RoomMapEntry> _legend;
    std::string _map;
    float _cellSize = 2.5f;
    /// The lower-left corner of the map (X and Z): the room's own corner by default.
    Vec2 _corner{-5, 0};
    bool _built = false;
};

/// The enemy templates that the clusters of a room template spawn, as authored.
std::vector<Template*> RoomClusterEnemies(const SceneObject& room);

}  // namespace rotfang
