/*
 * Answers walking requests with an A* search over the grid, then turns the cells found into world
 * points. Request only queues; Process takes the queue and runs FindPath for each entry in turn.
 * FindPath moves blocked ends to walkable cells, has Search fill `_cells`, and reads them to build
 * the points that Smooth thins out. The search arrays are shared by successive searches and told
 * apart by a search number, so two searches must not overlap.
 */
#include "engine/navigation/grid_pathfinder.hpp"

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rotfang {

namespace {

constexpr float Diagonal = std::numbers::sqrt2_v<float>;

struct Step {
    Vec2i offset;
    float cost;
};

constexpr std::array<Step, 8> Neighbours{{
    {{1, 0}, 1},
    {{-1, 0}, 1},
    {{0, 1}, 1},
    {{0, -1}, 1},
    {{1, 1}, Diagonal},
    {{1, -1}, Diagonal},
    {{-1, 1}, Diagonal},
    {{-1, -1}, Diagonal},
}};

/// The cost of the cheapest eight-way walk between two cells with nothing in the way.
float OctileDistance(Vec2i a, Vec2i b) {
    // For offsets 5 and 2 this is 5 + 0.414 * 2, about 5.83: two diagonal steps and three straight
    // ones. It does not exceed the real cost, which A* needs to find a cheapest path.
    const float dx = static_cast<float>(std::abs(a.x - b.x));
    const float dz = static_cast<float>(std::abs(a.y - b.y));
    return std::max(dx, dz) + (Diagonal - 1) * std::min(dx, dz);
}

/// Orders the open list as a min-heap on estimated cost.
bool CostlierFirst(const std::pair<float, std::int32_t>& a, const std::pair<float, std::int32_t>& b) {
    // The standard heap functions put the greatest element in front, so the comparison is
    // reversed. Ties go to the lower cell index, which keeps the choice repeatable.
    return a.first > b.first || (a.first == b.first && a.second > b.second);
}

}  // namespace

void GridPathfinder::Request(Vec3 start, Vec3 end, Callback onDone, const Object* owner) {
    // `hasOwner` tells a request made without an owner from one whose owner has since gone, as the
    // reference tests false in both cases.
    _requests.push_back({start, end, std::move(onDone), Ref<const Object>(owner), owner != nullptr});
}

void GridPathfinder::Process() {
    // Callbacks may call Request while this loop runs; taking the queue out first keeps their
    // additions from disturbing the iteration.
    std::vector<PendingRequest> requests = std::move(_requests);
    _requests.clear();
    for (PendingRequest& request : requests) {
        // Tested at each request's turn, so an owner destroyed by an earlier callback in this pass
        // counts too.
        if (request.hasOwner && !request.owner) {
            continue;
        }
        const GridPath path = FindPath(request.start, request.end);
        if (!request.onDone) {
            continue;
        }
        try {
            request.onDone(path);
        } catch (...) {
            Log::Error("A path callback failed: {}", detail::ExceptionText(std::current_exception()));
        }
    }
}

GridPath GridPathfinder::FindPath(Vec3 start, Vec3 end) {
    GridPath path;
    const std::optional<Vec2i> from = _graph.NearestWalkable(start);
    const std::optional<Vec2i> to = _graph.NearestWalkable(end);
    if (!from || !to || !Search(*from, *to)) {
        return path;
    }

    const float height = start.y;
    const auto flat = [height](Vec3 point) { return Vec3(point.x, height, point.z); };
    // A walkable start or end is kept as given; a moved one becomes its cell's centre.
    const bool startMoved = !_graph.IsWalkableAt(start);
    const bool endMoved = !_graph.IsWalkableAt(end);

    path.points.reserve(_cells.size() + 2);
    path.points.push_back(flat(startMoved ? _graph.CellCenter(*from) : start));
    // The first and last cells are left out because the end points stand for them. When start and
    // goal share a cell, the loop does nothing and the path has two points.
    for (std::size_t i = 1; i + 1 < _cells.size(); ++i) {
        path.points.push_back(flat(_graph.CellCenter(_cells[i])));
    }
    path.points.push_back(flat(endMoved ? _graph.CellCenter(*to) : end));
    if (_smoothing) {
        Smooth(path.points);
    }
    path.found = true;
    return path;
}

bool GridPathfinder::Search(Vec2i start, Vec2i goal) {
    const int cells = _graph.CellCount();
    // The arrays grow but do not shrink; a smaller grid uses their front part, and marks left from
    // earlier searches carry other numbers.
    if (static_cast<int>(_cost.size()) < cells) {
        _cost.resize(cells);
        _parent.resize(cells);
        _visitedIn.assign(cells, 0);
        _closedIn.assign(cells, 0);
        _search = 0;
    }
    // Numbering searches spares clearing the arrays; on wrap-around they are cleared once.
    if (++_search == 0) {
        std::fill(_visitedIn.begin(), _visitedIn.end(), 0);
        std::fill(_closedIn.begin(), _closedIn.end(), 0);
        _search = 1;
    }
    _open.clear();
    _cells.clear();

    const int startIndex = _graph.Index(start);
    const int goalIndex = _graph.Index(goal);
    _cost[startIndex] = 0;
    // The parent of -1 ends the walk back from the goal.
    _parent[startIndex] = -1;
    _visitedIn[startIndex] = _search;
    _open.emplace_back(OctileDistance(start, goal), startIndex);

    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), CostlierFirst);
        const int index = _open.back().second;
        _open.pop_back();
        // A cell is pushed again whenever a cheaper way to it turns up. The cheapest entry is
        // popped first, and the leftovers are skipped here.
        if (_closedIn[index] == _search) {
            continue;
        }
        _closedIn[index] = _search;
        if (index == goalIndex) {
            // Parents lead from goal to start, hence the reversal afterwards.
            for (int at = goalIndex; at != -1; at = _parent[at]) {
                _cells.push_back(_graph.CellOf(at));
            }
            std::reverse(_cells.begin(), _cells.end());
            return true;
        }

        const Vec2i cell = _graph.CellOf(index);
        for (const Step& step : Neighbours) {
            const Vec2i next = cell + step.offset;
            if (!_graph.IsWalkable(next)) {
                continue;
            }
            const bool diagonal = step.offset.x != 0 && step.offset.y != 0;
            // A diagonal step needs both cells beside it walkable, or the walker would cut a
            // blocked corner.
            if (diagonal && (!_graph.IsWalkable(cell + Vec2i(step.offset.x, 0)) ||
                             !_graph.IsWalkable(cell + Vec2i(0, step.offset.y)))) {
                continue;
            }
            const int nextIndex = _graph.Index(next);
            const float cost = _cost[index] + step.cost;
            // `_cost` holds a value of this search only where `_visitedIn` matches, so that is
            // tested before comparing. An equal cost keeps the earlier parent.
            if (_closedIn[nextIndex] == _search || (_visitedIn[nextIndex] == _search && cost >= _cost[nextIndex])) {
                continue;
            }
            _visitedIn[nextIndex] = _search;
            _cost[nextIndex] = cost;
            _parent[nextIndex] = index;
            _open.emplace_back(cost + OctileDistance(next, goal), nextIndex);
            std::push_heap(_open.begin(), _open.end(), CostlierFirst);
        }
    }
    return false;
}

void GridPathfinder::Smooth(std::vector<Vec3>& points) const {
    if (points.size() <= 2) {
        return;
    }
    std::vector<Vec3> kept{points.front()};
    std::size_t anchor = 0;
    while (anchor + 1 < points.size()) {
        // Walk on while a straight line from the anchor stays clear; the next point always is reachable.
        std::size_t reach = anchor + 1;
        // Stops at the first point without a clear line, even if a later one would have it. If
        // point 0 sees up to 3 but not 4, points 1 and 2 are dropped and 3 becomes the next
        // anchor.
        while (reach + 1 < points.size() && _graph.IsClearLine(points[anchor], points[reach + 1])) {
            ++reach;
        }
        kept.push_back(points[reach]);
        // The anchor moves by at least one point each round, so the loop ends, and the last point
        // is always kept.
        anchor = reach;
    }
    points = std::move(kept);
}

}  // namespace rotfang
