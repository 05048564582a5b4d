#pragma once

#include "engine/content/content_error.hpp"
#include "engine/content/contexts.hpp"
#include "engine/content/nearest_name.hpp"
#include "engine/content/node.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/ref.hpp"

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace rotfang {

/// How one C++ type of field is read from a node, written to one with typed scalars, and copied. Each kind
/// of value is a specialisation; a type with none can't be a field.
template <typename T>
struct ValueKind;

template <typename T>
void ReadValue(const Node& node, T& value, ReadContext& context) {
    ValueKind<T>::Read(node, value, context);
}

template <typename T>
Node WriteValue(const T& value, WriteContext& context) {
    return ValueKind<T>::Write(value, context);
}

template <typename T>
void CopyValue(const T& from, T& to, CopyContext& context) {
    ValueKind<T>::Copy(from, to, context);
}

/// Whether T can be a field.
template <typename T>
concept FieldValue = requires { sizeof(ValueKind<T>); };

namespace content_detail {

[[noreturn]] void ThrowWrongKind(const Node& node, std::string_view expected);
/// The node as a scalar that was not quoted (numbers and flags are written bare).
const Node& ExpectBareScalar(const Node& node, std::string_view expected);
std::int64_t ReadSigned(const Node& node, std::int64_t min, std::int64_t max, std::string_view typeName);
std::uint64_t ReadUnsigned(const Node& node, std::uint64_t max, std::string_view typeName);
double ReadNumber(const Node& node);
/// "NaN", "Infinity" or "-Infinity", as stored records write the numbers that JSON has no digits for.
double ReadStoredSpecialNumber(const Node& node);
bool ReadBool(const Node& node);
std::string ReadText(const Node& node);
/// A sequence of exactly `count` numbers.
void ReadNumbers(const Node& node, std::span<float> numbers);
Node WriteNumbers(std::span<const float> numbers);
[[noreturn]] void ThrowUnknownName(const Node& node, std::string_view kind, std::span<const std::string> names);

template <std::integral T>
T ReadInteger(const Node& node) {
    if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(ReadSigned(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                         ReadableTypeName(typeid(T))));
    } else {
        return static_cast<T>(ReadUnsigned(node, std::numeric_limits<T>::max(), ReadableTypeName(typeid(T))));
    }
}

template <typename E>
std::vector<std::string> EnumNameList() {
    std::vector<std::string> names;
    for (const E value : EnumValues<E>()) {
        names.emplace_back(EnumName(value));
    }
    return names;
}

}  // namespace content_detail

/// Copied by plain assignment.
template <typename T>
struct AssignedValue {
    static void Copy(const T& from, T& to, CopyContext&) { to = from; }
};

template <>
struct ValueKind<bool> : AssignedValue<bool> {
    static void Read(const Node& node, bool& value, ReadContext&) { value = content_detail::ReadBool(node); }
    static Node Write(bool value, WriteContext&) { return Node::Bool(value); }
};

template <std::integral T>
    requires(!std::same_as<T, bool>)
struct ValueKind<T> : AssignedValue<T> {
    static void Read(const Node& node, T& value, ReadContext&) { value = content_detail::ReadInteger<T>(node); }
    static Node Write(T value, WriteContext&) {
        if constexpr (std::is_signed_v<T>) {
            return Node::Integer(value);
        } else {
            return Node::Unsigned(value);
        }
    }
};

template <std::floating_point T>
struct ValueKind<T> : AssignedValue<T> {
    static void Read(const Node& node, T& value, ReadContext& context) {
        if (context.IsStored() && node.IsQuoted()) {
            value = static_cast<T>(content_detail::ReadStoredSpecialNumber(node));
            return;
        }
        value = static_cast<T>(content_detail::ReadNumber(node));
    }
    static Node Write(T value, WriteContext&) {
        if constexpr (std::same_as<T, float>) {
            return Node::Float(value);
        } else {
            return Node::Float(static_cast<double>(value));
        }
    }
};

template <>
struct ValueKind<std::string> : AssignedValue<std::string> {
    static void Read(const Node& node, std::string& value, ReadContext&) { value = content_detail::ReadText(node); }
    static Node Write(const std::string& value, WriteContext&) { return Node::String(value); }
};

/// Enumerations are written by the names of their values, and in stored records by their numbers.
template <typename E>
    requires std::is_enum_v<E>
struct ValueKind<E> : AssignedValue<E> {
    using Number = std::underlying_type_t<E>;

    static void Read(const Node& node, E& value, ReadContext& context) {
        if (context.IsStored()) {
            value = static_cast<E>(content_detail::ReadInteger<Number>(node));
            return;
        }
        if (!node.IsScalar() || node.IsNull()) {
            content_detail::ThrowWrongKind(node, "a name");
        }
        if (const std::optional<E> found = EnumFromName<E>(node.Text())) {
            value = *found;
            return;
        }
        content_detail::ThrowUnknownName(node, ReadableTypeName(typeid(E)), content_detail::EnumNameList<E>());
    }
    static Node Write(E value, WriteContext& context) {
        if (context.IsStored()) {
            if constexpr (std::is_signed_v<Number>) {
                return Node::Integer(static_cast<Number>(value));
            } else {
                return Node::Unsigned(static_cast<Number>(value));
            }
        }
        const std::string_view name = EnumName(value);
        if (name.empty()) {
            throw std::logic_error(fmt::format("{} {} has no name to write", ReadableTypeName(typeid(E)),
                                               static_cast<std::underlying_type_t<E>>(value)));
        }
        return Node::String(std::string(name));
    }
};

/// A raw tree, for types that read part of themselves later (templates).
template <>
struct ValueKind<Node> : AssignedValue<Node> {
    static void Read(const Node& node, Node& value, ReadContext&) { value = node; }
    static Node Write(const Node& value, WriteContext&) { return value; }
};

}  // namespace rotfang
