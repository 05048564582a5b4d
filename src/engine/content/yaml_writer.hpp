#pragma once

#include "engine/content/node.hpp"

#include <string>

namespace rotfang {

/// Writes a tree as block-style YAML that `ParseYaml` reads back to the same tree. Short sequences of
/// scalars (vectors, colours) stay on one line.
std::string WriteYaml(const Node& node);

}  // namespace rotfang
