#pragma once

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/navigation/grid_graph.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace rotfang {

/// The answer to one path request.
struct GridPath {
    /// False when no walkable cell was near the start or the end, or the end cannot be reached.
    bool found = false;
    /// World points to walk through in order, from the start to the end, all at the start's height so
    /// that a walker's own height never keeps it from reaching them. Empty when nothing was found.
    std::vector<Vec3> points;
};

/// Finds walking paths across a `GridGraph`: A* over the eight neighbours of each cell, never cutting
/// the corner of a blocked cell. A start or end that is off the grid or on a blocked cell is moved to
/// the nearest walkable cell. With smoothing on (the default), points are dropped wherever a straight
/// walk over walkable cells joins the points on either side, which also removes collinear points.
///
/// Requests are answered by `Process`, which the frame loop calls once a frame, so an answer arrives
/// during a later frame than the request, always on the main thread. Requests are answered in the order
/// they were made, over the graph as it is when they are answered. Like the graph, a path finder is used
/// from one thread.
class GridPathfinder {
public:
    using Callback = std::function<void(const GridPath& path)>;

    GridGraph& Graph() { return _graph; }
    const GridGraph& Graph() const { return _graph; }

    void SetSmoothing(bool smoothing) { _smoothing = smoothing; }

    /// Queues a request. When `owner` is given and is destroyed before the answer, the callback is
    /// dropped unanswered. An exception thrown by the callback is logged and the others go on.
    void Request(Vec3 start, Vec3 end, Callback onDone, const Object* owner = nullptr);
    /// Answers every request made before this call; those made by its callbacks wait for the next one.
    void Process();
    int PendingRequests() const { return static_cast<int>(_requests.size()); }

    /// Finds a path at once.
    GridPath FindPath(Vec3 start, Vec3 end);

private:
    struct PendingRequest {
        Vec3 start;
        Vec3 end;
        Callback onDone;
        Ref<const Object> owner;
        bool hasOwner = false;
    };

    /// A* from one cell to another; fills `_cells` from start to goal, or returns false.
    bool Search(Vec2i start, Vec2i goal);
    void Smooth(std::vector<Vec3>& points) const;

    GridGraph _graph;
    bool _smoothing = true;
    std::vector<PendingRequest> _requests;

    // Search state, kept between searches so that a search allocates only when the grid grows.
    std::vector<float> _cost;
    std::vector<std::int32_t> _parent;
    std::vector<std::uint32_t> _visitedIn;
    std::vector<std::uint32_t> _closedIn;
    std::uint32_t _search = 0;
    std::vector<std::pair<float, std::int32_t>> _open;
    std::vector<Vec2i> _cells;
};

}  // namespace rotfang
