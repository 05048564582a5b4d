#pragma once

#include "engine/core/enum_names.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace rotfang {

/// The entry of a registry's table under an enumerated key. A key without one is a fault of the authored
/// data that the load check should have refused, so it throws, naming what was missing ("There is no
/// chest picture of rarity Epic").
template <typename Map>
const typename Map::mapped_type& RegistryEntry(const Map& table, const typename Map::key_type& key,
                                               std::string_view what) {
    const auto found = table.find(key);
    if (found == table.end()) {
        throw std::out_of_range(fmt::format("There is no {} {}", what, EnumName(key)));
    }
    return found->second;
}

}  // namespace rotfang
