/*
 * Draws random points and directions from the one shared generator; the inside and horizontal
 * variants both start from the surface draw.
 */
#include "enemies/core/enemy_random.hpp"

#include "engine/scene/application.hpp"

#include <cmath>
#include <numbers>

namespace rotfang {

Vec3 RandomOnUnitSphere() {
    Random& random = SharedRandom();
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    // A height z of 0.6 leaves a ring of radius 0.8.
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vec3 RandomInsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root keeps density even: a draw of
    // 0.125 lands at radius 0.5.
    return RandomOnUnitSphere() * std::cbrt(SharedRandom().Value());
}

Vec3 RandomHorizontalDirection() {
    // A point at a pole flattens to nothing; draw again rather than stand still.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Vec3 direction = Normalized(Flat(RandomOnUnitSphere()));
        if (glm::length(direction) > 0) {
            return direction;
        }
    }
    return axis::Forward;
}

}  // namespace rotfang
