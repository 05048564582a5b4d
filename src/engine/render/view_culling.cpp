/*
 * Tests the eight corners of a box, stretched for the world bend, against the six sides of clip
 * space.
 */
#include "engine/render/view_culling.hpp"

#include <cstddef>

namespace rotfang {

bool OutsideView(const Bounds& world, const Mat4& viewProjection, Vec3 bendOrigin, float bendStrength) {
    Bounds box = world;
    const float beyond = std::max(box.Max().z - bendOrigin.z, 0.0f);
    if (bendStrength > 0 && beyond > 0) {
        // Only the bottom is lowered, as the near part of the box may not bend: strength 0.01 at
        // 20 beyond the origin lowers it by 4.
        box.Encapsulate(box.Min() - Vec3{0, bendStrength * beyond * beyond, 0});
    }
    // Outside when every corner is past the same one of the six sides of clip space.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const Vec4 clip = viewProjection * Vec4(box.center + box.extents * sign, 1);
        for (int axis = 0; axis < 3; ++axis) {
            const auto side = static_cast<std::size_t>(axis) * 2;
            // Comparing with w instead of dividing by it keeps corners behind the camera on their
            // proper side.
            outside[side] += clip[axis] < -clip.w ? 1 : 0;
            outside[side + 1] += clip[axis] > clip.w ? 1 : 0;
        }
    }
    for (const int count : outside) {
        if (count == 8) {
            return true;
        }
    }
    return false;
}

}  // namespace rotfang
