#include "engine/render/shadow_frustum.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <limits>
#include <optional>

namespace rotfang {

namespace {

/// Room around the seen part, for the soft edge of the shadow taps and shadows of things just off screen.
constexpr float SeenMargin = 1.0f;
constexpr float MinimumSpan = 0.5f;

struct Box2 {
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};
    void Add(Vec2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
};

/// Where the camera's corner rays cross two heights, in the sun's view; none when a ray misses one.
std::optional<Box2> SeenBetween(float low, float high, const Mat4& cameraViewProjection, const Mat4& sunView) {
    const Mat4 inverse = glm::inverse(cameraViewProjection);
    const auto unproject = [&](Vec2 corner, float depth) {
        const Vec4 point = inverse * Vec4(corner, depth, 1);
        return Vec3(point) / point.w;
    };
    Box2 seen;
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        const Vec3 nearPoint = unproject(corner, -1);
        const Vec3 ray = unproject(corner, 1) - nearPoint;
        for (const float height : {low, high}) {
            if (std::abs(ray.y) < 1e-5f) {
                return std::nullopt;
            }
            const float along = (height - nearPoint.y) / ray.y;
            if (along < 0) {
                return std::nullopt;
            }
            seen.Add(Vec2(sunView * Vec4(nearPoint + ray * std::min(along, 1.0f), 1)));
        }
    }
    return seen;
}

}  // namespace

Mat4 FitShadowFrustum(std::span<const Bounds> casters, Vec3 sunForward, const Mat4& cameraViewProjection) {
    const Vec3 up = std::abs(sunForward.y) > 0.99f ? axis::Forward : axis::Up;
    const Mat4 view = glm::lookAtLH(Vec3{0}, sunForward, up);
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (const Bounds& caster : casters) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const Vec3 world = caster.center + caster.extents * sign;
            const Vec3 place = Vec3(view * Vec4(world, 1));
            low = glm::min(low, place);
            high = glm::max(high, place);
            lowest = std::min(lowest, world.y);
            highest = std::max(highest, world.y);
        }
    }
    if (const std::optional<Box2> seen = SeenBetween(lowest - SeenMargin, highest, cameraViewProjection, view)) {
        const Vec2 seenLow = glm::max(Vec2(low), seen->min - SeenMargin);
        const Vec2 seenHigh = glm::min(Vec2(high), seen->max + SeenMargin);
        // Casters all off screen leave nothing to see; the whole box will do.
        if (seenLow.x < seenHigh.x && seenLow.y < seenHigh.y) {
            low = Vec3(seenLow, low.z);
            high = Vec3(seenHigh, high.z);
        }
    }
    const Vec3 centre = (low + high) * 0.5f;
    const Vec3 half = glm::max((high - low) * 0.5f, Vec3{MinimumSpan});
    // A little in front of the nearest caster, so that none is clipped; receivers beyond the far side
    // read as the far side in the map.
    const Mat4 projection = glm::orthoLH_NO(centre.x - half.x, centre.x + half.x, centre.y - half.y, centre.y + half.y,
                                            centre.z - half.z - MinimumSpan, centre.z + half.z + MinimumSpan);
    return projection * view;
}

}  // namespace rotfang
