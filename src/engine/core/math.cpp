/*
 * Implements vector, angle, rotation, colour and box helpers as functions without shared mutable
 * state. Degenerate input such as a zero vector or an empty interval mostly gets a fixed answer in
 * place of a division by zero. Rotations build on each other: Euler multiplies AngleAxis turns,
 * EulerAngles undoes that product, and RotateTowards measures its step with Angle. Boxes are
 * stored as centre and half size but compared and grown through their corners.
 */
#include "engine/core/math.hpp"

#include "engine/core/hex.hpp"

#include <fmt/format.h>

#include <cmath>

namespace rotfang {

const Color Color::White{1, 1, 1, 1};
const Color Color::Black{0, 0, 0, 1};
const Color Color::Clear{0, 0, 0, 0};
const Color Color::Red{1, 0, 0, 1};

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length < TinyLength ? Vec3{0} : v / length;
}

Vec2 Normalized(Vec2 v) {
    const float length = glm::length(v);
    return length < TinyLength ? Vec2{0} : v / length;
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

Vec2 ClampLength(Vec2 v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Returning the target itself prevents overshoot, and the second test keeps the division below
    // away from a near-zero distance.
    if (distance <= maxDelta || distance < TinyLength) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

float AngleBetween(Vec3 from, Vec3 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float Repeat(float t, float length) {
    // Floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0;
    }
    // Also works when a is above b: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

Quat AngleAxis(float degrees, Vec3 axisVector) {
    return glm::angleAxis(degrees * Deg2Rad, Normalized(axisVector));
}

Quat Euler(Vec3 degrees) {
    // The rightmost factor acts first, so the order here must match the matrix terms read in
    // EulerAngles.
    return AngleAxis(degrees.y, axis::Up) * AngleAxis(degrees.x, axis::Right) * AngleAxis(degrees.z, axis::Forward);
}

Vec3 EulerAngles(Quat q) {
    // Inverse of Euler(): rotation = Y * X * Z.
    const Mat4 m = glm::mat4_cast(q);
    // glm indexes columns first: m[2] is the rotated forward axis, whose height is minus the sine
    // of the pitch.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    // Close to 90 degrees of pitch, yaw and roll turn about the same line and cannot be told
    // apart. Roll then stays 0 and yaw takes the whole turn.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const auto wrap = [](float radians) {
        float degrees = std::fmod(radians * Rad2Deg, 360.0f);
        if (degrees < 0) {
            degrees += 360.0f;
        }
        // A tiny negative angle plus 360 can round to exactly 360, which would leave the half-open
        // range.
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Normalized(forward);
    if (f == Vec3{0}) {
        return Identity;
    }
    Vec3 right = glm::cross(up, f);
    // An up vector that is zero or parallel to forward gives no right axis, so another is chosen
    // that is certain not to be parallel to f.
    if (glm::length(right) < TinyLength) {
        right = glm::cross(std::abs(f.y) < 0.9f ? axis::Up : axis::Right, f);
    }
    right = Normalized(right);
    const Vec3 trueUp = glm::cross(f, right);
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = trueUp;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle, hence the doubling below.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, the fraction is 1/3; the cap at 1 stops at the
    // target.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.starts_with('#')) {
        hex.remove_prefix(1);
    }
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Six digits leave alpha at 1.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const std::optional<int> value = HexByte(hex.substr(i * 2, 2));
        if (!value) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(*value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    // Clamps first, so out-of-range components still give two digits; 0.5 becomes 127.5, rounds to
    // 128 and prints as 80.
    const auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); };
    if (a >= 1.0f) {
        return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
    }
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(Vec3 p) const {
    const Vec3 lo = Min();
    const Vec3 hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vec3 a = Min();
    const Vec3 b = Max();
    const Vec3 c = o.Min();
    const Vec3 d = o.Max();
    // Boxes overlap only if their intervals do on all three axes; touching faces count.
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

// A default box is the point at the origin, so growing one keeps the origin inside; start from the
// first point instead.
void Bounds::Encapsulate(Vec3 p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
    *this = FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max()));
}

Vec3 Bounds::ClosestPoint(Vec3 p) const {
    return glm::clamp(p, Min(), Max());
}

bool Rect::Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

}  // namespace rotfang
