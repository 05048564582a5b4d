/*
 * Draws from the enclosing cube and compares squared lengths, sparing a square root: (1, 1, 0)
 * gives 2 and is redrawn.
 */
#include "toolkit/random/random_points.hpp"

#include "engine/core/random.hpp"

namespace rotfang {

Vec3 InsideUnitSphere(Random& random) {
    while (true) {
        const Vec3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) {
            return point;
        }
    }
}

}  // namespace rotfang
