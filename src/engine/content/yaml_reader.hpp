#pragma once

#include "engine/content/content_error.hpp"
#include "engine/content/node.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace rotfang {

/// Parses one YAML document into a `Node`, marking every node with `fileName` and its line and column.
/// Bad syntax, a repeated key, a tag or a second document throws `ContentError`.
Node ParseYaml(std::string_view text, std::string fileName);

/// Reads and parses a file; a file that can't be read is a `ContentError` too.
Node ReadYamlFile(const std::filesystem::path& path);

}  // namespace rotfang
