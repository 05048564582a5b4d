/*
 * Bakes a grid of directions toward one destination cell and hands each registered agent the
 * direction of the cell it stands on. LateUpdate starts a bake through Rebake, gives its jobs a
 * set time, then has CompleteScan wait for them, publish the result and set the time of the next
 * bake. The chained jobs mark buildings, weigh cells, add crowding, sum costs outward from the
 * destination and point each cell at its cheapest neighbour. They work on raw buffer pointers, so
 * those buffers must not be resized or freed during a bake; readers use a separate copy.
 */
#include "base_building/flow_field/flow_field_pathfinder.hpp"

#include "base_building/buildings/base_building.hpp"
#include "base_building/buildings/player_base.hpp"
#include "base_building/flow_field/flow_field_agent.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace rotfang {

namespace {

constexpr size_t AgentBatch = 5;
// Written as the height of a flow direction. FlowFieldAgent::SetTargetDirection only tests for a
// height above 0, so the exact size does not matter there.
constexpr float ObstacleFlag = 0.5f;
/// The integration pass gives up after taking this many times the number of cells out of its queue.
constexpr int QueueGuardFactor = 10;

// Positions outside the grid count as the nearest edge cell, so the index is in range for a count
// of at least 1. With cells 2 wide and a count of 3, an offset of 5.4 gives 2, 7.4 gives 3 cut to
// 2, and -3 gives 0.
int CutToCell(float offset, float cellWidth, int count) {
    return std::clamp(static_cast<int>(offset / cellWidth), 0, count - 1);
}

}  // namespace

void FlowFieldPathfinder::Describe(Fields<FlowFieldPathfinder>& fields) {
    fields.Inherit<MonoSingleton<FlowFieldPathfinder>>();
    fields.Add("size", &FlowFieldPathfinder::_size);
    fields.Add("tileSize", &FlowFieldPathfinder::_tileSize);
    fields.Add("maxScanTime", &FlowFieldPathfinder::_maxScanTime);
    fields.Add("maxJobs", &FlowFieldPathfinder::_maxJobs);
    fields.Add("maxAgents", &FlowFieldPathfinder::_maxAgents);
    fields.Add("obstaclePenalty", &FlowFieldPathfinder::_obstaclePenalty);
    fields.Add("decayRate", &FlowFieldPathfinder::_decayRate);
    fields.Add("agentPenalty", &FlowFieldPathfinder::_agentPenalty);
    fields.Add("maxAgentPenalty", &FlowFieldPathfinder::_maxAgentPenalty);
    fields.Add("autoRefreshRate", &FlowFieldPathfinder::_autoRefreshRate);
    fields.Add("destination", &FlowFieldPathfinder::_destination);
}

// Only stores the settings. The grid's size and cell width are worked out in InternalInit, so a
// new size or tile size has no effect on the grid until that runs.
void FlowFieldPathfinder::Configure(Vec2i size, float tileSize, float maxScanTime, int maxJobs) {
    _size = size;
    _tileSize = tileSize;
    _maxScanTime = maxScanTime;
    _maxJobs = maxJobs;
}

void FlowFieldPathfinder::InternalInit() {
    // At least one cell each way, so that the clamps to count - 1 and the division by the width
    // stay valid.
    _gridWidth = std::max(1, _size.x);
    _gridHeight = std::max(1, _size.y);
    _gridSize = _gridWidth * _gridHeight;
    // The width of one cell: the grid is laid out in half tiles, so a tile size of 2 gives cells 1
    // wide.
    _halfTileSize = _tileSize * 0.5f;
    const auto cells = static_cast<size_t>(_gridSize);
    _buildingMap.assign(cells, 0);
    _weightMap.assign(cells, 0);
    _integrationMap.assign(cells, 0);
    _openQueue.clear();
    _openQueue.reserve(cells * 2);
    _flowFieldWriteBuffer.assign(cells, Vec3(0));
    _flowFieldReadBuffer.assign(cells, Vec3(0));
    _buildingSizes.assign(cells, Vec2i(0));
    _buildingBottomLeftTileCoordinates.assign(cells, Vec2i(0));
    _agentWorldSpace.assign(static_cast<size_t>(std::max(0, _maxAgents)), Vec3(0));
}

// The running jobs hold pointers into the buffers, so the bake is waited for before any of them is
// released. A failed bake is logged here and does not stop the clean-up.
void FlowFieldPathfinder::InternalOnDestroy() {
    _agents.clear();
    if (_scanJob.IsValid()) {
        try {
            _scanJob.Complete();
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
        }
        _scanJob = {};
    }
    _isScanning = false;
    for (auto* buffer : {&_buildingMap, &_weightMap}) {
        buffer->clear();
        buffer->shrink_to_fit();
    }
    _integrationMap = {};
    _openQueue = {};
    _flowFieldWriteBuffer = {};
    _flowFieldReadBuffer = {};
    _buildingSizes = {};
    _buildingBottomLeftTileCoordinates = {};
    _agentWorldSpace = {};
}

// A second registration is ignored and keeps the first arrival number. Numbers start at 1 and only
// grow, so an agent that leaves and registers again counts as the latest, which matters when two
// agents settle who gives way.
void FlowFieldPathfinder::RegisterAgent(FlowFieldAgent& agent) {
    if (std::ranges::find(_agents, &agent) == _agents.end()) {
        agent.SetArrival(++_arrivals);
        _agents.push_back(&agent);
    }
}

// The list holds plain pointers that later bakes follow, so an agent has to be taken out before it
// is gone; its OnDestroy does this.
void FlowFieldPathfinder::UnregisterAgent(FlowFieldAgent& agent) {
    std::erase(_agents, &agent);
}

// Gives the middle of the cell, hence the added half. With cells 1 wide, cell (3, 0) lies 3.5 to
// the right of the grid's origin and 0.5 forward.
Vec3 FlowFieldPathfinder::TileToWorldSpace(int x, int y) const {
    return GetTransform().Position() + axis::Right * ((static_cast<float>(x) + 0.5f) * _halfTileSize) +
           axis::Forward * ((static_cast<float>(y) + 0.5f) * _halfTileSize);
}

Vec2i FlowFieldPathfinder::WorldSpaceToTile(Vec3 position) const {
    const Vec3 local = GetTransform().InverseTransformPoint(position);
    return {CutToCell(local.x, _halfTileSize, _gridWidth), CutToCell(local.z, _halfTileSize, _gridHeight)};
}

// Reads the last published bake, never the one being written. A zero vector comes back while there
// are no buffers, and also from cells before the first bake is published.
Vec3 FlowFieldPathfinder::GetFlowFieldForWorldSpace(Vec3 position) const {
    if (_flowFieldReadBuffer.empty()) {
        return Vec3(0);
    }
    const Vec2i cell = WorldSpaceToTile(position);
    return _flowFieldReadBuffer[static_cast<size_t>(cell.x) +
                                static_cast<size_t>(cell.y) * static_cast<size_t>(_gridWidth)];
}

void FlowFieldPathfinder::LateUpdate() {
    const double now = GameTime().GameTime();
    if (_isScanning) {
        // The result is taken when the time is up, not as soon as the jobs finish. Jobs that need
        // longer make CompleteScan wait for them.
        if (now >= _scanTimeout) {
            CompleteScan();
        }
        return;
    }
    if (now >= _nextScanTime) {
        Rebake();
    }
}

// Refuses to start while a bake is running, which keeps two bakes from sharing the same buffers,
// and does nothing before InternalInit or after the buffers are released.
void FlowFieldPathfinder::Rebake() {
    if (_isScanning || _flowFieldReadBuffer.empty()) {
        return;
    }
    ScheduleBake();
    // With no time allowed, the bake is finished within this same call, and the scanning flag is
    // never raised.
    if (_maxScanTime <= 0) {
        CompleteScan();
        return;
    }
    _isScanning = true;
    _scanTimeout = GameTime().GameTime() + _maxScanTime;
}

// Splits the grid into about as many batches as there may be jobs: 400 cells and 8 jobs give 50
// cells each. Both floors of 1 matter, one against dividing by zero, the other for grids with
// fewer cells than jobs.
size_t FlowFieldPathfinder::CellBatch() const {
    return static_cast<size_t>(std::max(1, _gridSize / std::max(1, _maxJobs)));
}

// Queues the whole chain and returns without waiting. Each job after the first is given the handle
// of the one before it, because it reads what that one wrote.
void FlowFieldPathfinder::ScheduleBake() {
    const auto cells = static_cast<size_t>(_gridSize);
    const size_t batch = CellBatch();
    const int width = _gridWidth;
    const int height = _gridHeight;

    // Everything the jobs read from the scene is copied now, on the main thread: the destination, the
    // footprints and the agents' positions. The jobs never look at the live objects.
    const Vec2i destination = glm::clamp(_destination, Vec2i(0), Vec2i(width - 1, height - 1));

    // Counts only the entries whose building still exists, so the copied sizes and corners stay
    // packed and share one index.
    size_t buildingCount = 0;
    if (PlayerBase* base = PlayerBase::UnsafeInstance()) {
        const auto buildings = base->Buildings();
        if (buildings.size() > _buildingSizes.size()) {
            _buildingSizes.resize(buildings.size());
            _buildingBottomLeftTileCoordinates.resize(buildings.size());
        }
        for (const BaseBuildingData& entry : buildings) {
            const BaseBuilding* building = entry.Building.Get();
            if (building == nullptr) {
                continue;
            }
            _buildingSizes[buildingCount] = building->Size();
            _buildingBottomLeftTileCoordinates[buildingCount] = building->BottomLeftCoordinate();
            ++buildingCount;
        }
    }

    // More agents than the buffer holds: it grows now, between bakes, so that none is left out.
    if (_agents.size() > _agentWorldSpace.size()) {
        _agentWorldSpace.resize(_agents.size());
    }
    const size_t agentCount = _agents.size();
    for (size_t i = 0; i < agentCount; ++i) {
        _agentWorldSpace[i] = _agents[i]->GetTransform().Position();
    }

    // Taken after the resizing above, which can move the storage and would leave earlier pointers
    // dangling.
    std::uint8_t* buildingMap = _buildingMap.data();
    std::uint8_t* weights = _weightMap.data();
    std::uint16_t* integration = _integrationMap.data();
    Vec3* flow = _flowFieldWriteBuffer.data();
    const Vec2i* sizes = _buildingSizes.data();
    const Vec2i* corners = _buildingBottomLeftTileCoordinates.data();
    const Vec3* agentPositions = _agentWorldSpace.data();
    std::vector<Vec2i>* queue = &_openQueue;
    const Vec3 origin = GetTransform().Position();
    const float cellWidth = _halfTileSize;
    const std::uint8_t obstaclePenalty = _obstaclePenalty;
    const std::uint8_t decayRate = _decayRate;
    const std::uint8_t agentPenalty = _agentPenalty;
    const std::uint8_t maxAgentPenalty = _maxAgentPenalty;

    JobHandle handle = Jobs::ParallelFor(cells, batch, [buildingMap](size_t begin, size_t end) {
        std::fill(buildingMap + begin, buildingMap + end, std::uint8_t{0});
    });

    handle = Jobs::ParallelFor(
        buildingCount, batch,
        [buildingMap, sizes, corners, width, height](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                for (int a = 0; a < sizes[i].x; ++a) {
                    for (int b = 0; b < sizes[i].y; ++b) {
                        const int x = corners[i].x + a;
                        const int y = corners[i].y + b;
                        // A footprint that reaches over the edge is clipped. Without the test on
                        // x, such a cell would land in a neighbouring row.
                        if (x >= 0 && y >= 0 && x < width && y < height) {
                            buildingMap[x + y * width] = 1;
                        }
                    }
                }
            }
        },
        handle);

    // Weights carry over from bake to bake, so the cost of a crowd or a removed building fades
    // instead of vanishing. At a decay rate of 3, a free cell of weight 10 goes to 7, 4 and then
    // 1. Free cells end at 1 or more, so that each step costs something; this also lifts the old
    // destination from 0.
    handle = Jobs::ParallelFor(
        cells, batch,
        [buildingMap, weights, obstaclePenalty, decayRate](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                if (buildingMap[i] != 0) {
                    weights[i] = obstaclePenalty;
                } else if (decayRate < weights[i]) {
                    weights[i] = static_cast<std::uint8_t>(std::max(1, weights[i] - decayRate));
                } else {
                    weights[i] = 1;
                }
            }
        },
        handle);

    handle = Jobs::ParallelFor(
        agentCount, AgentBatch,
        [weights, agentPositions, origin, cellWidth, width, height, agentPenalty, maxAgentPenalty](size_t begin,
                                                                                                   size_t end) {
            for (size_t i = begin; i < end; ++i) {
                const Vec3 offset = agentPositions[i] - origin;
                const int x = CutToCell(offset.x, cellWidth, width);
                const int y = CutToCell(offset.z, cellWidth, height);
                // Agents on one cell may be handled at the same time: each addition must count.
                std::atomic_ref<std::uint8_t> weight(weights[x + y * width]);
                std::uint8_t current = weight.load(std::memory_order_relaxed);
                std::uint8_t raised = 0;
                do {
                    // The sum is made in int, so it cannot wrap before it is cut to the limit,
                    // which must be at least 1. From a weight of 1, with a penalty of 4 and a
                    // limit of 10, three agents give 5, 9 and 10. When another thread got in
                    // first, the exchange reloads `current` and the sum is made again.
                    raised = static_cast<std::uint8_t>(std::clamp(agentPenalty + current, 1, int{maxAgentPenalty}));
                } while (!weight.compare_exchange_weak(current, raised, std::memory_order_relaxed));
            }
        },
        handle);

    // Comes after the building and agent jobs, which could have raised this weight. At 0 the
    // destination is not treated as a building by its neighbours, even when one stands on it.
    handle = Jobs::Run([weights, destination, width] { weights[destination.x + destination.y * width] = 0; }, handle);

    // Spreads costs outward from the destination through the four side neighbours. A cell joins
    // the queue again whenever a cheaper way to it is found, since its neighbours may then improve
    // too. From a cell of cost 3, a neighbour of weight 5 gets 8, unless it already has 8 or less.
    handle = Jobs::Run(
        [weights, integration, queue, destination, width, height, cells] {
            std::fill(integration, integration + cells, Unreached);
            integration[destination.x + destination.y * width] = 0;
            queue->clear();
            queue->push_back(destination);
            const size_t guard = cells * QueueGuardFactor;
            size_t taken = 0;
            for (size_t head = 0; head < queue->size(); ++head) {
                // On 100 cells the 1001st cell taken throws. The exception is caught where the job
                // is completed, and the flow of this bake is then not published.
                if (++taken > guard) {
                    throw std::overflow_error("Infinite loop protection triggered");
                }
                const Vec2i cell = (*queue)[head];
                // Read when the cell is taken out, so an entry queued earlier already uses the
                // cheapest cost found since.
                const int cost = integration[cell.x + cell.y * width];
                const Vec2i neighbours[4] = {
                    {cell.x + 1, cell.y}, {cell.x - 1, cell.y}, {cell.x, cell.y + 1}, {cell.x, cell.y - 1}};
                for (const Vec2i next : neighbours) {
                    if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height) {
                        continue;
                    }
                    const int index = next.x + next.y * width;
                    if (weights[index] == Impassable) {
                        continue;
                    }
                    // Costs saturate: a sum past the top stays unreached instead of wrapping round to cheap.
                    const int total = std::min<int>(weights[index] + cost, Unreached);
                    if (total < integration[index]) {
                        integration[index] = static_cast<std::uint16_t>(total);
                        queue->push_back(next);
                    }
                }
            }
        },
        handle);

    // Looks at all eight neighbours, so the flow can run diagonally although costs spread only
    // sideways. The cell's own cost is left out, so the destination cell also points at a
    // neighbour. On a tie the first one seen wins, the lower x and then the lower y.
    handle = Jobs::ParallelFor(
        cells, batch,
        [weights, integration, flow, width, height, obstaclePenalty](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                const int y = static_cast<int>(i) / width;
                const int x = static_cast<int>(i) - y * width;
                int bestCost = Unreached;
                Vec2i best{0, 0};
                int bestIndex = 0;
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                        if (nx == x && ny == y) {
                            continue;
                        }
                        const int index = nx + ny * width;
                        if (integration[index] < bestCost) {
                            bestCost = integration[index];
                            best = {nx, ny};
                            bestIndex = index;
                        }
                    }
                }
                const Vec3 direction = Normalized(Vec3(best.x - x, 0, best.y - y));
                // The flag goes in after normalising, so it does not shorten the flat direction.
                // For cell (2, 2) with its best neighbour at (3, 3), x and z are both about 0.71,
                // and the height is above 0 only when that neighbour weighs as much as a building.
                flow[i] = {direction.x, weights[bestIndex] >= obstaclePenalty ? ObstacleFlag : 0.0f, direction.z};
            }
        },
        handle);

    _scanJob = handle;
}

// Blocks until the jobs are done, and returns at once when there is no bake to finish.
void FlowFieldPathfinder::CompleteScan() {
    if (!_scanJob.IsValid() && !_isScanning) {
        return;
    }
    bool baked = true;
    try {
        _scanJob.Complete();
    } catch (const std::exception& error) {
        // The agents keep the flow of the last bake that finished.
        Log::Error("{}", error.what());
        baked = false;
    }
    _scanJob = {};
    if (baked) {
        // Copied only here, after the jobs have ended, so readers never see a half-written field.
        std::ranges::copy(_flowFieldWriteBuffer, _flowFieldReadBuffer.begin());
    }
    // Runs after a failed bake too: agents may have walked onto other cells since, and get the
    // older flow for where they stand now.
    ApplyToAgents();
    _isScanning = false;
    // Counted from the end of this bake, so the full time between two starts is the scan time plus
    // the refresh rate.
    _nextScanTime = GameTime().GameTime() + _autoRefreshRate;
}

// Uses each agent's position at this moment, not the one copied when the bake began. Until the
// next call an agent keeps this target, even when it crosses into another cell.
void FlowFieldPathfinder::ApplyToAgents() {
    for (FlowFieldAgent* agent : _agents) {
        agent->SetTargetDirection(GetFlowFieldForWorldSpace(agent->GetTransform().Position()));
    }
}

}  // namespace rotfang
