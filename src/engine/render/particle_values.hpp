#pragma once

#include "engine/content/value_kind.hpp"
#include "engine/core/math.hpp"

#include <vector>

namespace rotfang {

class Random;

/// A number that is either one constant or drawn evenly between two: `0.4` or `[0.2, 0.6]`.
struct FloatRange {
    float min = 0;
    float max = 0;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor): authored shorthand
    FloatRange(float low, float high) : min(low), max(high) {}

    float Pick(Random& random) const;
    bool operator==(const FloatRange&) const = default;
};

/// A colour that is either one constant or blended at random between two: `"#FFE94A"` or
/// `["#FFE94A", "#FF8A3C"]`.
struct ColorRange {
    Color min = Color::White;
    Color max = Color::White;

    ColorRange() = default;
    ColorRange(Color color) : min(color), max(color) {}  // NOLINT(google-explicit-constructor): authored shorthand
    ColorRange(Color low, Color high) : min(low), max(high) {}

    Color Pick(Random& random) const;
};

/// Colours along 0..1, blended linearly between keys and held past the ends: `[[0, "#FFFFFF"], [1, "#FFFFFF00"]]`.
/// Empty, it is white throughout.
class Gradient {
public:
    struct Key {
        float time = 0;
        Color color;
    };

    Gradient() = default;
    /// Keys in order of time.
    explicit Gradient(std::vector<Key> keys);
    static Gradient Fade(Color from, Color to) { return Gradient({{0, from}, {1, to}}); }

    Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys;
};

Color Lerp(Color from, Color to, float t);

template <>
struct ValueKind<FloatRange> : AssignedValue<FloatRange> {
    static void Read(const Node& node, FloatRange& value, ReadContext& context);
    static Node Write(const FloatRange& value, WriteContext& context);
};

template <>
struct ValueKind<ColorRange> : AssignedValue<ColorRange> {
    static void Read(const Node& node, ColorRange& value, ReadContext& context);
    static Node Write(const ColorRange& value, WriteContext& context);
};

template <>
struct ValueKind<Gradient> : AssignedValue<Gradient> {
    static void Read(const Node& node, Gradient& value, ReadContext& context);
    static Node Write(const Gradient& value, WriteContext& context);
};

}  // namespace rotfang
