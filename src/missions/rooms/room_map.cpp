/*
 * Turns a text drawing into props and enemy clusters under the map's object. Awake builds once:
 * Build logs what Problems finds, then walks the rows, looks each character up in the legend and
 * places its entry at CellCenter. Clusters become RoomEnemyClusterDefinition components, so
 * enemies can be spawned from them only after Awake has run. RoomClusterEnemies reads the enemy
 * types without building anything.
 */
#include "missions/rooms/room_map.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene.hpp"
#include "missions/rooms/room_enemy_cluster_definition.hpp"

#include <fmt/format.h>

#include <sstream>

namespace rotfang {

namespace {

// Only Problems asks this. Build goes by the legend alone, so a legend key of '.' or ' ' would
// still be placed.
bool IsOpenFloor(char cell) {
    return cell == '.' || cell == ' ';
}

}  // namespace

void RoomMapEntry::Describe(Fields<RoomMapEntry>& fields) {
    fields.Shorthand("prop", &RoomMapEntry::prop);
    fields.Add("cluster", &RoomMapEntry::cluster);
    fields.Add("amount", &RoomMapEntry::amount);
    fields.Add("min", &RoomMapEntry::min);
    fields.Add("max", &RoomMapEntry::max);
    fields.Add("radius", &RoomMapEntry::radius);
    fields.Add("yaw", &RoomMapEntry::yaw);
}

void RoomMap::Describe(Fields<RoomMap>& fields) {
    fields.Required("legend", &RoomMap::_legend);
    fields.Required("map", &RoomMap::_map);
    fields.Add("cellSize", &RoomMap::_cellSize);
    fields.Add("corner", &RoomMap::_corner);
}

// Empty lines are dropped and do not count as rows, so a line break at either end of the text
// shifts nothing. An open row inside the map must be drawn with '.' or spaces to keep its depth.
std::vector<std::string> RoomMap::Rows() const {
    std::vector<std::string> rows;
    std::istringstream lines(_map);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            rows.push_back(line);
        }
    }
    return rows;
}

// Text runs from far to near while Z grows away from the near end, so the row is counted from the
// bottom. With four rows, cells of 2.5 and the corner at {-5, 0}, column 0 of row 0 lies at x =
// -3.75, z = 8.75, and row 3 at z = 1.25.
Vec3 RoomMap::CellCenter(int column, int row) const {
    const auto rows = static_cast<int>(Rows().size());
    return {_corner.x + (static_cast<float>(column) + 0.5f) * _cellSize, 0,
            _corner.y + (static_cast<float>(rows - 1 - row) + 0.5f) * _cellSize};
}

std::vector<std::string> RoomMap::Problems() const {
    std::vector<std::string> problems;
    for (const auto& [key, entry] : _legend) {
        // Build looks up one character at a time, so a longer or empty key could never match.
        if (key.size() != 1) {
            problems.push_back(fmt::format("legend key '{}' is not one character", key));
        }
        // Equal means both are set or neither is. Build would take the prop of an entry with both
        // and place nothing for one with neither.
        if (static_cast<bool>(entry.prop) == static_cast<bool>(entry.cluster)) {
            problems.push_back(fmt::format("legend entry '{}' needs a prop or a cluster, not both", key));
        }
    }
    const std::vector<std::string> rows = Rows();
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            const char cell = rows[row][column];
            if (!IsOpenFloor(cell) && !_legend.contains(std::string(1, cell))) {
                // Rows and columns are reported counting from 1, with empty lines left out of the
                // count.
                problems.push_back(
                    fmt::format("'{}' at row {}, column {} is not in the legend", cell, row + 1, column + 1));
            }
        }
    }
    return problems;
}

// The flag is set before building, so a repeated Awake cannot place the content twice.
void RoomMap::Awake() {
    if (!_built) {
        _built = true;
        Build();
    }
}

void RoomMap::Build() {
    // Problems are reported but do not stop the build; every character that has a legend entry is
    // still handled.
    for (const std::string& problem : Problems()) {
        Log::Error("Room map of {}: {}", GetSceneObject().Name(), problem);
    }
    AssetLibrary& assets = ContentSystem::Current().Assets();
    SceneObject& self = GetSceneObject();
    const Transform& frame = self.GetTransform();
    const std::vector<std::string> rows = Rows();
    int clusters = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            const auto found = _legend.find(std::string(1, rows[row][column]));
            if (found == _legend.end()) {
                continue;
            }
            const RoomMapEntry& entry = found->second;
            // Cells are worked out in the map's own frame and then carried into the world, so a
            // moved or turned room takes its content along.
            const Vec3 position = frame.TransformPoint(CellCenter(static_cast<int>(column), static_cast<int>(row)));
            const Quat rotation = frame.Rotation() * Euler(0, entry.yaw, 0);
            if (entry.prop) {
                entry.prop->Instantiate(assets, {.parent = &self, .position = position, .rotation = rotation});
            } else if (entry.cluster) {
                SceneObject& cluster = self.GetScene()->CreateObject(fmt::format("Cluster {}", ++clusters));
                cluster.SetParent(&self, false);
                cluster.GetTransform().SetPosition(position);
                cluster.AddComponent<RoomEnemyClusterDefinition>().Setup(entry.cluster, entry.min, entry.amount,
                                                                         entry.max, entry.radius);
            }
        }
    }
}

// Reads cluster components and map legends alike, since a map that has not been built holds its
// clusters only in the legend. Duplicates are kept, and a legend entry counts even if its
// character is never drawn.
std::vector<Template*> RoomClusterEnemies(const SceneObject& room) {
    std::vector<Template*> enemies;
    for (const auto* cluster : room.GetComponentsInChildren<RoomEnemyClusterDefinition>(true)) {
        if (cluster->EnemyType()) {
            enemies.push_back(cluster->EnemyType().Get());
        }
    }
    for (const auto* map : room.GetComponentsInChildren<RoomMap>(true)) {
        for (const auto& [key, entry] : map->Legend()) {
            if (entry.cluster) {
                enemies.push_back(entry.cluster.Get());
            }
        }
    }
    return enemies;
}

}  // namespace rotfang
