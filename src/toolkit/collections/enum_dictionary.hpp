#pragma once

#include "engine/core/enum_names.hpp"

#include <array>

namespace rotfang {

/// One slot per declared member of an enumeration whose members are numbered 0, 1, 2 and so on.
template <typename E, typename V>
    requires std::is_enum_v<E>
class EnumDictionary {
public:
    static constexpr int Length = static_cast<int>(EnumValues<E>().size());

    V& operator[](int index) { return _values.at(static_cast<size_t>(index)); }
    const V& operator[](int index) const { return _values.at(static_cast<size_t>(index)); }
    V& operator[](E key) { return (*this)[static_cast<int>(key)]; }
    const V& operator[](E key) const { return (*this)[static_cast<int>(key)]; }

private:
    std::array<V, static_cast<size_t>(Length)> _values{};
};

}  // namespace rotfang
