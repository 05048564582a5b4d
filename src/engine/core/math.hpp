#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace rotfang {

// Space is left-handed: +X right, +Y up, +Z forward. A positive yaw turns forward towards +X. Euler
// angles are degrees, applied Z, then X, then Y.

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Vec3i = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
/// Below this length a vector has no direction.
inline constexpr float TinyLength = 1e-5f;

namespace axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace axis

/// The unit vector along v, or zero when v is too short to have a direction.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);
/// v with its height dropped.
inline Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
/// v shortened to at most maxLength.
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
/// Unsigned angle in degrees between two directions.
float AngleBetween(Vec3 from, Vec3 to);
float Repeat(float t, float length);
float InverseLerp(float a, float b, float value);

template <typename T>
T Lerp(T a, T b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

template <typename T>
T LerpUnclamped(T a, T b, float t) {
    return a + (b - a) * t;
}

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Rotation from Euler angles in degrees (applied Z, X, Y).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 EulerAngles(Quat rotation);
/// Rotation that turns forward onto the direction, keeping up as near to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = axis::Up);
Quat AngleAxis(float degrees, Vec3 axis);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);
inline const Quat Identity{1, 0, 0, 0};

/// A colour with components from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static std::optional<Color> FromHex(std::string_view hex);
    std::string ToHex() const;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    friend Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    bool operator==(const Color&) const = default;

    static const Color White;
    static const Color Black;
    static const Color Clear;
    static const Color Red;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  ///< Half the size.

    static Bounds FromMinMax(Vec3 min, Vec3 max);
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    Vec3 ClosestPoint(Vec3 point) const;
    bool operator==(const Bounds&) const = default;
};

/// A rectangle in the plane, from its lower-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 point) const;
    bool operator==(const Rect&) const = default;
};

}  // namespace rotfang
