#pragma once

#include "engine/core/math.hpp"

namespace rotfang {

class Random;

/// A point in the ball of radius 1, every point as likely: three draws a try, until one falls inside.
Vec3 InsideUnitSphere(Random& random);

}  // namespace rotfang
