#pragma once

#include "engine/content/node.hpp"

#include <functional>
#include <string>

namespace rotfang {

/// The key by which a mapping names the asset it changes: `base: Enemies/Zombie`.
inline constexpr std::string_view BaseKey = "base";

/// `over` laid onto `base`: mappings merge key by key, recursively; anything else replaces.
Node MergeOver(const Node& base, const Node& over);

/// Finds the document of an asset by its path; `from` is the mark of the `base` value that names it.
using DocumentSource = std::function<const Node&(const std::string& path, const Mark& from)>;

/// Replaces, at any depth, each mapping that names a `base` by that base's document with the mapping's
/// own keys merged over it.
void ExpandBases(Node& node, const DocumentSource& source);

}  // namespace rotfang
