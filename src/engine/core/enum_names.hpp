#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace rotfang {

/// Names of enumeration values, read from the compiler's own signature text, so that authored files
/// and stored records can use names without a table written by hand. Values from -1 to 127 are found.
namespace enum_detail {

inline constexpr int MinValue = -1;
inline constexpr int MaxValue = 127;

template <auto Value>
constexpr std::string_view RawName() {
    // clang writes "... [Value = rotfang::RarityType::Rare]" for a named value, and a cast for others.
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr size_t start = signature.find("Value = ") + 8;
    constexpr size_t end = signature.rfind(']');
    constexpr std::string_view full = signature.substr(start, end - start);
    if constexpr (full.empty() || full[0] == '(' || (full[0] >= '0' && full[0] <= '9') || full[0] == '-') {
        return {};
    } else {
        constexpr size_t colon = full.rfind("::");
        return colon == std::string_view::npos ? full : full.substr(colon + 2);
    }
}

template <typename E, int... I>
constexpr auto CollectNames(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{RawName<static_cast<E>(I + MinValue)>()...};
}

template <typename E>
inline constexpr auto Names = CollectNames<E>(std::make_integer_sequence<int, MaxValue - MinValue + 1>{});

}  // namespace enum_detail

/// The name of an enumeration value, or an empty view when it has none.
template <typename E>
    requires std::is_enum_v<E>
constexpr std::string_view EnumName(E value) {
    // Wide arithmetic: a stored value may be anything, even the extremes of its type.
    const long long index = static_cast<long long>(value) - enum_detail::MinValue;
    if (index < 0 || index >= static_cast<long long>(enum_detail::Names<E>.size())) {
        return {};
    }
    return enum_detail::Names<E>[static_cast<size_t>(index)];
}

/// The value with that name, if any.
template <typename E>
    requires std::is_enum_v<E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (size_t i = 0; i < enum_detail::Names<E>.size(); ++i) {
        if (!name.empty() && enum_detail::Names<E>[i] == name) {
            return static_cast<E>(static_cast<int>(i) + enum_detail::MinValue);
        }
    }
    return std::nullopt;
}

/// Every named value, in numeric order.
template <typename E>
    requires std::is_enum_v<E>
constexpr auto EnumValues() {
    constexpr size_t count = [] {
        size_t n = 0;
        for (std::string_view name : enum_detail::Names<E>) {
            n += name.empty() ? 0 : 1;
        }
        return n;
    }();
    std::array<E, count> values{};
    size_t next = 0;
    for (size_t i = 0; i < enum_detail::Names<E>.size(); ++i) {
        if (!enum_detail::Names<E>[i].empty()) {
            values[next++] = static_cast<E>(static_cast<int>(i) + enum_detail::MinValue);
        }
    }
    return values;
}

}  // namespace rotfang
