/*
 * Answers sphere casts against a snapshot of colliders, so that many casts share one physics
 * query. Gather turns the colliders in a box into world-space shapes, and BuildGrid files them in
 * a flat grid over x and z. SphereCast visits the cells under the swept path, tests the shapes
 * there and keeps the nearest hits in order. A collider that moves after Gather is still tested at
 * its old place, while SphereCastWorld asks the physics world itself. SphereCast marks visited
 * shapes in shared stamps although it is const, so two casts on one object must not run at once.
 */
#include "combat/bullets/bullet_sweep.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

/// The grid holds at most about this many cells.
constexpr float TargetCells = 1024;
// Keeps small scenes from being cut into tiny cells, and keeps the cell size, which is a divisor,
// above zero.
constexpr float MinCellSize = 1;
constexpr float Epsilon = 1e-8f;

float MaxAbs(Vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

/// The first entry of a ray into a ball, or a negative number for none.
float RayBall(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    // Solves the ray equation for a direction of unit length; any other length gives wrong
    // distances. From 5 units before the centre with radius 2, b is -5, c is 21 and the
    // discriminant is 4, so the entry is at 5 - 2 = 3.
    const Vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    // Outside the ball and heading away from its centre.
    if (c > 0 && b > 0) {
        return -1;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0) {
        return -1;
    }
    // A start inside the ball gives a negative root, which becomes 0, a hit at once.
    return std::max(-b - std::sqrt(discriminant), 0.0f);
}

Vec3 ClosestOnSegment(Vec3 point, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // A segment with almost no length counts as its point a, which avoids dividing by zero.
    const float t = length2 > Epsilon ? std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

/// The first entry of a ray, starting outside, into the capsule around segment ab; negative for none.
float RayCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius) {
    float best = -1;
    const auto keep = [&best](float t) {
        if (t >= 0 && (best < 0 || t < best)) {
            best = t;
        }
    };
    const Vec3 ab = b - a;
    const float length = glm::length(ab);
    if (length > Epsilon) {
        const Vec3 axis = ab / length;
        const Vec3 ao = origin - a;
        // Taking out the parts along the axis leaves a flat problem, a ray against a circle. For a
        // segment from (0, 0, 0) to (0, 4, 0), radius 1 and a ray from (-5, 2, 0) along x, qb is
        // -5 and qc is 24, so t is 4 and the hit lies 2 along the axis.
        const Vec3 offset = ao - axis * glm::dot(ao, axis);
        const Vec3 across = direction - axis * glm::dot(direction, axis);
        const float qa = glm::dot(across, across);
        // A ray parallel to the axis cannot enter through the side, only through an end ball.
        if (qa > Epsilon) {
            const float qb = glm::dot(offset, across);
            const float qc = glm::dot(offset, offset) - radius * radius;
            const float discriminant = qb * qb - qa * qc;
            if (discriminant >= 0) {
                const float t = (-qb - std::sqrt(discriminant)) / qa;
                const float along = glm::dot(ao + direction * t, axis);
                // The equation describes an endless cylinder, so a root beyond either end of the
                // segment is dropped and left to the end balls.
                if (t >= 0 && along >= 0 && along <= length) {
                    keep(t);
                }
            }
        }
        keep(RayBall(origin, direction, b, radius));
    }
    keep(RayBall(origin, direction, a, radius));
    return best;
}

}  // namespace

void BulletSweep::Clear() {
    // With no columns, SphereCast returns before it reads the grid. The query buffer keeps its
    // size for the next Gather.
    _shapes.clear();
    _columns = 0;
    _rows = 0;
}

void BulletSweep::Gather(Vec3 low, Vec3 high) {
    Clear();
    if (!Physics::Exists()) {
        return;
    }
    if (_found.empty()) {
        _found.resize(256);
    }
    int count = 0;
    while (true) {
        count = Physics::OverlapBoundsNonAlloc(low, high, _found, Physics::AllLayers, QueryTriggers::Ignore);
        // A full buffer cannot be told from a result cut short, so the query runs again with twice
        // the room until a slot stays free: 256 found of 256 leads to a query with 512.
        if (count < static_cast<int>(_found.size())) {
            break;
        }
        _found.resize(_found.size() * 2);
    }
    for (int i = 0; i < count; ++i) {
        Collider& collider = *_found[i];
        const Transform& transform = collider.GetTransform();
        const ColliderShape described = collider.Shape();
        const Vec3 scale = glm::abs(transform.LossyScale());
        const Quat rotation = transform.Rotation();
        Shape shape;
        shape.collider = &collider;
        shape.body = collider.AttachedRigidbody();
        shape.layerBit = 1 << collider.GetSceneObject().Layer();
        // The centre uses the signed scale, so that a mirrored object keeps its offset on the
        // right side, while sizes use the absolute scale.
        shape.center = transform.Position() + rotation * (described.center * transform.LossyScale());
        Vec3 extent{0};
        switch (described.kind) {
            case ColliderShape::Kind::Box:
                shape.kind = Kind::Box;
                shape.halfExtents = described.size * scale * 0.5f;
                shape.toWorld = rotation;
                shape.toLocal = glm::inverse(rotation);
                {
                    const glm::mat3 axes = glm::mat3_cast(rotation);
                    for (int column = 0; column < 3; ++column) {
                        // Half size of the upright box around the turned one. A box with half
                        // extents of 1, turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414
                        // along x.
                        extent += glm::abs(axes[column]) * shape.halfExtents[column];
                    }
                }
                break;
            case ColliderShape::Kind::Sphere:
                shape.kind = Kind::Sphere;
                shape.radius = described.radius * MaxAbs(scale);
                extent = Vec3(shape.radius);
                break;
            case ColliderShape::Kind::Capsule: {
                shape.kind = Kind::Capsule;
                // The clamped value indexes the vectors below, so it must stay between 0 and 2.
                const int axis = std::clamp(described.direction, 0, 2);
                const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
                shape.radius = described.radius * across;
                // The height includes both round ends, so the inner segment is shorter: height 2
                // and radius 0.5 at scale 1 give a half length of 0.5. A capsule lower than its
                // own width becomes a ball.
                const float half = std::max(described.height * scale[axis] * 0.5f - shape.radius, 0.0f);
                Vec3 local{0};
                local[axis] = half;
                const Vec3 offset = rotation * local;
                shape.a = shape.center - offset;
                shape.b = shape.center + offset;
                extent = glm::abs(offset) + Vec3(shape.radius);
                break;
            }
        }
        // The y of these flat bounds holds the world's z, here and in the grid code below.
        shape.boundsMin = {shape.center.x - extent.x, shape.center.z - extent.z};
        shape.boundsMax = {shape.center.x + extent.x, shape.center.z + extent.z};
        _shapes.push_back(shape);
    }
    BuildGrid();
}

void BulletSweep::BuildGrid() {
    if (_shapes.empty()) {
        return;
    }
    Vec2 low = _shapes[0].boundsMin;
    Vec2 high = _shapes[0].boundsMax;
    for (const Shape& shape : _shapes) {
        low = glm::min(low, shape.boundsMin);
        high = glm::max(high, shape.boundsMax);
    }
    const Vec2 size = glm::max(high - low, Vec2(MinCellSize));
    // Shapes spread over 64 by 64 units give sqrt(4096 / 1024) = 2, so 32 by 32 cells. Over 10 by
    // 10 units the minimum of 1 applies and makes 100 cells.
    _cellSize = std::max(MinCellSize, std::sqrt(size.x * size.y / TargetCells));
    _gridMin = low;
    _columns = std::max(1, static_cast<int>(std::ceil(size.x / _cellSize)));
    _rows = std::max(1, static_cast<int>(std::ceil(size.y / _cellSize)));
    const int cells = _columns * _rows;
    _cellStart.assign(cells + 1, 0);
    const auto cellRange = [this](const Shape& shape, int& x0, int& x1, int& y0, int& y1) {
        // A shape on the far border would fall one cell past the end, so the indices are clamped.
        // The counting and filling passes share this function because their cells must match
        // exactly.
        x0 = std::clamp(static_cast<int>((shape.boundsMin.x - _gridMin.x) / _cellSize), 0, _columns - 1);
        x1 = std::clamp(static_cast<int>((shape.boundsMax.x - _gridMin.x) / _cellSize), 0, _columns - 1);
        y0 = std::clamp(static_cast<int>((shape.boundsMin.y - _gridMin.y) / _cellSize), 0, _rows - 1);
        y1 = std::clamp(static_cast<int>((shape.boundsMax.y - _gridMin.y) / _cellSize), 0, _rows - 1);
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const Shape& shape : _shapes) {
        cellRange(shape, x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Counts are stored one entry up, so that the sums below turn them into the end of
                // each cell. Counts of 2, 0 and 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5.
                _cellStart[y * _columns + x + 1]++;
            }
        }
    }
    for (int c = 0; c < cells; ++c) {
        _cellStart[c + 1] += _cellStart[c];
    }
    _cellItems.resize(_cellStart[cells]);
    // Fill from the back of each cell, so the starts need no copy.
    for (int i = static_cast<int>(_shapes.size()) - 1; i >= 0; --i) {
        cellRange(_shapes[i], x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                _cellItems[--_cellStart[y * _columns + x + 1]] = i;
            }
        }
    }
    // Entry c + 1 now holds where cell c starts; move each one down into place.
    for (int c = 0; c < cells; ++c) {
        // In the example the entries are now 0, 0, 2, 2; shifting them and setting the last one
        // gives 0, 2, 2, 5 again. The loop must run upwards, as it reads each entry before
        // overwriting it.
        _cellStart[c] = _cellStart[c + 1];
    }
    _cellStart[cells] = static_cast<int>(_cellItems.size());
    _stamps.assign(_shapes.size(), 0);
    _stamp = 0;
}

// Inserts a hit into results, whose first count entries are sorted by distance, and returns the
// new count. When the span is full, the farthest hit makes room or the new one is dropped: 1, 4, 6
// with a new 3 in three places becomes 1, 3, 4.
int BulletSweep::KeepNearest(const RaycastHit& hit, std::span<RaycastHit> results, int count) {
    const int capacity = static_cast<int>(results.size());
    if (capacity == 0 || (count == capacity && hit.distance >= results[count - 1].distance)) {
        return count;
    }
    int place = std::min(count, capacity - 1);
    // The strict comparison puts a hit behind earlier ones at the same distance.
    while (place > 0 && results[place - 1].distance > hit.distance) {
        results[place] = results[place - 1];
        place--;
    }
    results[place] = hit;
    return std::min(count + 1, capacity);
}

// Expects a direction of unit length, since distance is measured along it. Returns how many hits
// were written, nearest first; hits that do not fit in results are dropped without notice.
int BulletSweep::SphereCast(Vec3 origin, float radius, Vec3 direction, float distance, int layerMask,
                            std::span<RaycastHit> results) const {
    if (_columns == 0) {
        return 0;
    }
    const Vec3 end = origin + direction * distance;
    const Vec2 low = Vec2(std::min(origin.x, end.x), std::min(origin.z, end.z)) - Vec2(radius);
    const Vec2 high = Vec2(std::max(origin.x, end.x), std::max(origin.z, end.z)) + Vec2(radius);
    // Floor is needed because a plain cast rounds negative values towards zero. A path outside the
    // grid is clamped to the border cells, where the bounds test below turns away shapes it does
    // not reach.
    const int x0 = std::clamp(static_cast<int>(std::floor((low.x - _gridMin.x) / _cellSize)), 0, _columns - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor((high.x - _gridMin.x) / _cellSize)), 0, _columns - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor((low.y - _gridMin.y) / _cellSize)), 0, _rows - 1);
    const int y1 = std::clamp(static_cast<int>(std::floor((high.y - _gridMin.y) / _cellSize)), 0, _rows - 1);
    // A new stamp marks the shapes as unvisited without clearing the array. When the counter wraps
    // to 0, old stamps could match again, so they are reset.
    if (++_stamp == 0) {
        std::ranges::fill(_stamps, 0u);
        _stamp = 1;
    }
    int count = 0;
    RaycastHit hit;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int cell = y * _columns + x;
            for (int item = _cellStart[cell]; item < _cellStart[cell + 1]; ++item) {
                const int index = _cellItems[item];
                // A shape spans several cells and would otherwise be reported once for each cell
                // crossed.
                if (_stamps[index] == _stamp) {
                    continue;
                }
                _stamps[index] = _stamp;
                const Shape& shape = _shapes[index];
                // Cheap rejection by layer and ground bounds; height is left to the exact test.
                if ((shape.layerBit & layerMask) == 0 || shape.boundsMax.x < low.x || shape.boundsMin.x > high.x ||
                    shape.boundsMax.y < low.y || shape.boundsMin.y > high.y) {
                    continue;
                }
                if (Sweep(shape, origin, radius, direction, distance, hit)) {
                    count = KeepNearest(hit, results, count);
                }
            }
        }
    }
    return count;
}

// Treats the moving sphere as a ray from its centre against the shape grown by the sphere's
// radius. Fills hit only when it returns true, so a miss leaves the caller's value alone.
bool BulletSweep::Sweep(const Shape& shape, Vec3 origin, float radius, Vec3 direction, float distance,
                        RaycastHit& hit) const {
    float t = -1;
    Vec3 closest{0};  // the point of the shape nearest the sphere's centre at the hit
    switch (shape.kind) {
        case Kind::Sphere: {
            t = RayBall(origin, direction, shape.center, shape.radius + radius);
            if (t < 0 || t > distance) {
                return false;
            }
            const Vec3 at = origin + direction * t;
            closest = shape.center + Normalized(at - shape.center) * shape.radius;
            break;
        }
        case Kind::Capsule: {
            const Vec3 onAxis = ClosestOnSegment(origin, shape.a, shape.b);
            const float reach = shape.radius + radius;
            // Tested first because RayCapsule expects a start outside.
            if (glm::dot(origin - onAxis, origin - onAxis) <= reach * reach) {
                t = 0;
            } else {
                t = RayCapsule(origin, direction, shape.a, shape.b, reach);
            }
            if (t < 0 || t > distance) {
                return false;
            }
            const Vec3 at = origin + direction * t;
            const Vec3 axisPoint = ClosestOnSegment(at, shape.a, shape.b);
            closest = axisPoint + Normalized(at - axisPoint) * shape.radius;
            break;
        }
        case Kind::Box: {
            // The box's frame is turned but not scaled, so distances along the ray are the same as
            // in the world.
            const Vec3 o = shape.toLocal * (origin - shape.center);
            const Vec3 d = shape.toLocal * direction;
            const Vec3 h = shape.halfExtents;
            const Vec3 inside = glm::clamp(o, -h, h);
            if (glm::dot(o - inside, o - inside) <= radius * radius) {
                t = 0;
            } else {
                // The ray against the box grown by the radius, then its rounded edges and corners.
                float enter = 0;
                float leave = distance;
                for (int axis = 0; axis < 3; ++axis) {
                    const float e = h[axis] + radius;
                    // Parallel to this pair of faces: outside them the ray can never enter,
                    // between them they set no limit.
                    if (std::abs(d[axis]) < Epsilon) {
                        if (std::abs(o[axis]) > e) {
                            return false;
                        }
                        continue;
                    }
                    float t0 = (-e - o[axis]) / d[axis];
                    float t1 = (e - o[axis]) / d[axis];
                    if (t0 > t1) {
                        std::swap(t0, t1);
                    }
                    // The ray is inside the grown box from the latest entry to the earliest exit.
                    // With h 1, radius 0.5, a start at -5 and direction 1, this axis gives 3.5 to
                    // 6.5.
                    enter = std::max(enter, t0);
                    leave = std::min(leave, t1);
                    if (enter > leave) {
                        return false;
                    }
                }
                const Vec3 p = o + d * enter;
                int outside = 0;
                Vec3 sign{0};
                for (int axis = 0; axis < 3; ++axis) {
                    if (p[axis] > h[axis]) {
                        sign[axis] = 1;
                        outside++;
                    } else if (p[axis] < -h[axis]) {
                        sign[axis] = -1;
                        outside++;
                    }
                }
                // Past at most one face, the entry lies on the flat part and is the true contact.
                // Past two or three, the grown box is too large: with h 1 and radius 0.5, entry at
                // (1.5, 1.2, 0) is still 0.54 from the edge.
                if (outside <= 1) {
                    t = enter;
                } else {
                    // Against the edges that meet where the grown box was entered.
                    float best = -1;
                    for (int axis = 0; axis < 3; ++axis) {
                        // Past two faces, only the edge along the remaining axis matters; past
                        // three, the three edges of that corner are tried.
                        if (outside == 2 && sign[axis] != 0) {
                            continue;
                        }
                        // Starts at the corner named by the signs, then stretches along one axis
                        // to span the full edge.
                        Vec3 a = sign * h;
                        Vec3 b = a;
                        a[axis] = -h[axis];
                        b[axis] = h[axis];
                        const float edge = RayCapsule(o, d, a, b, radius);
                        if (edge >= 0 && (best < 0 || edge < best)) {
                            best = edge;
                        }
                    }
                    if (best < 0) {
                        return false;
                    }
                    t = best;
                }
                // An edge is met later than the grown box, so it can lie beyond the cast even
                // though enter did not.
                if (t > distance) {
                    return false;
                }
            }
            const Vec3 local = glm::clamp(o + d * t, -h, h);
            closest = shape.center + shape.toWorld * local;
            break;
        }
    }
    hit.distance = t;
    hit.collider = shape.collider;
    hit.rigidbody = shape.body;
    // A sphere that overlaps at the start has no clear contact, so the hit reports the origin and
    // a normal against the motion.
    if (t <= 0) {
        hit.point = origin;
        hit.normal = -direction;
    } else {
        hit.point = closest;
        // Points from the contact to the sphere's centre at the moment of the hit.
        hit.normal = Normalized(origin + direction * t - closest);
    }
    return true;
}

int BulletSweep::SphereCastWorld(Vec3 origin, float radius, Vec3 direction, float distance, int layerMask,
                                 std::span<RaycastHit> results) {
    if (!Physics::Exists()) {
        return 0;
    }
    int count = 0;
    for (const RaycastHit& hit :
         Physics::SphereCastAll(origin, radius, direction, distance, layerMask, QueryTriggers::Ignore)) {
        // Passing the hits through KeepNearest gives the same order and the same cut-off as
        // SphereCast.
        count = KeepNearest(hit, results, count);
    }
    return count;
}

}  // namespace rotfang
