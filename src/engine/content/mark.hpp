#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rotfang {

/// Where a piece of authored text stands: its file, and its line and column counted from 1. Marks are
/// copied onto every node, so the file name is shared rather than copied.
struct Mark {
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;

    std::string_view File() const { return file ? std::string_view(*file) : std::string_view("<built>"); }
};

}  // namespace rotfang
