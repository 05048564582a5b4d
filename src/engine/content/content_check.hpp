#pragma once

#include "engine/content/asset_library.hpp"

#include <vector>

namespace rotfang {

/// Loads every asset of a library and gives each fault once, in the order of the paths.
std::vector<ContentError> CheckAssets(AssetLibrary& assets);

}  // namespace rotfang
