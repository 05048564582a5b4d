#pragma once

#include "engine/core/jobs.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace rotfang {

class FlowFieldAgent;

/// Steers any number of agents toward one cell of the base. A few times a second it bakes, on worker
/// threads, the cost of entering each cell (buildings and crowds cost more), the cheapest total cost from
/// each cell to the destination, and for each cell the direction to its cheapest neighbour with a flag
/// telling whether that neighbour is a building; when the bake is applied every agent gets the flow at its
/// cell. Buildings are not walls: agents go round them when that is cheaper and otherwise walk into them
/// and are told to attack.
///
/// Its grid must lie on the base's building grid: same corner, same cell width, same number of cells.
class FlowFieldPathfinder final : public MonoSingleton<FlowFieldPathfinder> {
public:
    static constexpr std::uint16_t Unreached = 65535;
    static constexpr std::uint8_t Impassable = 255;

    static void Describe(Fields<FlowFieldPathfinder>& fields);

    void LateUpdate() override;

    void RegisterAgent(FlowFieldAgent& agent);
    void UnregisterAgent(FlowFieldAgent& agent);

    /// The centre of a cell at the grid's height.
    Vec3 TileToWorldSpace(int x, int y) const;
    /// The cell under a world point, clamped onto the grid.
    Vec2i WorldSpaceToTile(Vec3 position) const;
    /// The applied flow at a world point: x and z the direction, y 0.5 when it leads into a building.
    Vec3 GetFlowFieldForWorldSpace(Vec3 position) const;

    Vec2i Destination() const { return _destination; }
    /// Takes effect with the next bake; a running one keeps the destination it was scheduled with.
    void SetDestination(Vec2i cell) { _destination = cell; }
    void SetNewDestination(Vec3 position) { _destination = WorldSpaceToTile(position); }

    /// Schedules a bake, and applies it at once when there is no time to wait.
    void Rebake();
    /// Waits for the running bake and hands its flow to the agents.
    void CompleteScan();

    bool IsScanning() const { return _isScanning; }
    /// Whether the running bake's jobs have all run, so that applying it will not wait.
    bool IsBakeFinished() const { return !_scanJob.IsValid() || _scanJob.IsCompleted(); }
    Vec2i Size() const { return _size; }
    std::span<FlowFieldAgent* const> Agents() const { return _agents; }

    // What the last applied bake left, for the interface and for checks. Read them only while no bake
    // runs (after `CompleteScan`).
    std::span<const std::uint8_t> WeightMap() const { return _weightMap; }
    std::span<const std::uint16_t> IntegrationMap() const { return _integrationMap; }
    std::span<const Vec3> FlowField() const { return _flowFieldReadBuffer; }

    /// Settings for code that builds a path finder without authored text (tests, benchmarks); call before
    /// the object becomes active.
    void Configure(Vec2i size, float tileSize, float maxScanTime, int maxJobs = 100);

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    size_t CellBatch() const;
    void ScheduleBake();
    void ApplyToAgents();

    Vec2i _size{10, 10};
    float _tileSize = 1;
    float _maxScanTime = 0.1f;
    int _maxJobs = 100;
    int _maxAgents = 100;
    std::uint8_t _obstaclePenalty = 10;
    std::uint8_t _decayRate = 1;
    std::uint8_t _agentPenalty = 1;
    std::uint8_t _maxAgentPenalty = 5;
    float _autoRefreshRate = 0.25f;

    Vec2i _destination{0, 0};
    int _gridWidth = 0;
    int _gridHeight = 0;
    int _gridSize = 0;
    float _halfTileSize = 0.5f;

    bool _isScanning = false;
    double _scanTimeout = 0;
    double _nextScanTime = 0;
    JobHandle _scanJob;
    std::vector<FlowFieldAgent*> _agents;
    std::uint64_t _arrivals = 0;

    std::vector<std::uint8_t> _buildingMap;
    std::vector<std::uint8_t> _weightMap;
    std::vector<std::uint16_t> _integrationMap;
    std::vector<Vec2i> _openQueue;
    std::vector<Vec3> _flowFieldWriteBuffer;
    std::vector<Vec3> _flowFieldReadBuffer;
    std::vector<Vec2i> _buildingSizes;
    std::vector<Vec2i> _buildingBottomLeftTileCoordinates;
    std::vector<Vec3> _agentWorldSpace;
};

}  // namespace rotfang
