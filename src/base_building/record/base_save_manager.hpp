#pragma once

#include "engine/content/fields.hpp"
#include "engine/content/node.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/math.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace rotfang {

template <typename T>
class ClassPlayerPrefField;

/// A cell as the record stores it: an object with "x" and "y".
struct SimpleVector2Int {
    static void Describe(Fields<SimpleVector2Int>& fields);

    SimpleVector2Int() = default;
    SimpleVector2Int(int x, int y) : x(x), y(y) {}
    explicit SimpleVector2Int(Vec2i cell) : x(cell.x), y(cell.y) {}
    Vec2i ToVector2Int() const { return {x, y}; }

    int x = 0;
    int y = 0;
};

/// One saved building: its centre cell, its kind, and the values its kind adds, read back in the order
/// they were written.
struct BuildingSaveState {
    static void Describe(Fields<BuildingSaveState>& fields);

    /// The next extra value, or none when the queue is empty.
    std::optional<Node> TakeExtraData();
    void AddExtraData(Node value) { ExtraDataQueue.push_back(std::move(value)); }

    SimpleVector2Int Coordinate;
    Guid BuildingTypeId;
    std::vector<Node> ExtraDataQueue;
};

/// The saved base: its buildings in the base's order; none in a record that was never saved.
struct PlayerBaseSaveState {
    static void Describe(Fields<PlayerBaseSaveState>& fields);

    /// Rebuilds `Buildings` from the live base.
    void ReadCurrentState();

    std::optional<std::vector<BuildingSaveState>> Buildings;
};

/// Keeps the base in the stored setting "PlayerBase_1": places the saved buildings when a base starts and
/// rewrites the whole record after each placement, at scene changes, on pause and resume, and on quit.
class BaseSaveManager {
public:
    static constexpr std::string_view Key = "PlayerBase_1";

    static void Load();
    static void Save();
    static PlayerBaseSaveState& GetState();
    static ClassPlayerPrefField<PlayerBaseSaveState>& State();
};

}  // namespace rotfang
