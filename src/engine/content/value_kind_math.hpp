#pragma once

#include "engine/content/value_kind.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"

namespace rotfang {

namespace content_detail {
Guid ReadGuid(const Node& node);
}  // namespace content_detail

/// Vectors are sequences of numbers: `[0, 1.5, -2]`.
template <glm::length_t N>
struct ValueKind<glm::vec<N, float, glm::defaultp>> : AssignedValue<glm::vec<N, float, glm::defaultp>> {
    using Vector = glm::vec<N, float, glm::defaultp>;
    static void Read(const Node& node, Vector& value, ReadContext&) {
        content_detail::ReadNumbers(node, std::span<float>(&value[0], N));
    }
    static Node Write(const Vector& value, WriteContext&) {
        return content_detail::WriteNumbers(std::span<const float>(&value[0], N));
    }
};

/// Grid cells and sizes: sequences of whole numbers.
template <glm::length_t N>
struct ValueKind<glm::vec<N, int, glm::defaultp>> : AssignedValue<glm::vec<N, int, glm::defaultp>> {
    using Vector = glm::vec<N, int, glm::defaultp>;
    static void Read(const Node& node, Vector& value, ReadContext& context) {
        if (!node.IsSequence() || node.Size() != N) {
            content_detail::ThrowWrongKind(node, fmt::format("a sequence of {} whole numbers", N));
        }
        for (glm::length_t i = 0; i < N; ++i) {
            ReadValue(node.Items()[static_cast<size_t>(i)], value[i], context);
        }
    }
    static Node Write(const Vector& value, WriteContext&) {
        Node sequence = Node::Sequence();
        for (glm::length_t i = 0; i < N; ++i) {
            sequence.Push(Node::Integer(value[i]));
        }
        return sequence;
    }
};

/// Rotations are written as their Euler angles in degrees: `[0, 90, 0]`.
template <>
struct ValueKind<Quat> : AssignedValue<Quat> {
    static void Read(const Node& node, Quat& value, ReadContext&);
    static Node Write(const Quat& value, WriteContext&);
};

/// Colours are hex text, "#FFC629" or with alpha "#FFC62980".
template <>
struct ValueKind<Color> : AssignedValue<Color> {
    static void Read(const Node& node, Color& value, ReadContext&);
    static Node Write(const Color& value, WriteContext&);
};

/// A curve is a sequence of keys, each `[time, value]` or `[time, value, inTangent, outTangent]`.
template <>
struct ValueKind<Curve> : AssignedValue<Curve> {
    static void Read(const Node& node, Curve& value, ReadContext&);
    static Node Write(const Curve& value, WriteContext&);
};

/// Local times as "yyyy-MM-ddTHH:mm:ss.fffZ".
template <>
struct ValueKind<DateTime> : AssignedValue<DateTime> {
    static void Read(const Node& node, DateTime& value, ReadContext&);
    static Node Write(const DateTime& value, WriteContext&);
};

/// Ids as their 36-character hyphenated text.
template <>
struct ValueKind<Guid> : AssignedValue<Guid> {
    static void Read(const Node& node, Guid& value, ReadContext&);
    static Node Write(const Guid& value, WriteContext&);
};

}  // namespace rotfang
