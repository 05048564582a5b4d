#pragma once

#include "engine/platform/services/report_value.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace rotfang {

/// A file of one JSON object a line, kept to a bounded size: when a line would take it past the bound,
/// the file moves aside (its older copy is dropped) and a new one begins. A file that cannot be written
/// loses the line and logs a warning once; the game goes on.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t DefaultMaxBytes = std::uintmax_t{1024} * 1024;

    explicit JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes = DefaultMaxBytes);

    /// Appends one object, written compactly on one line.
    void Append(const ReportValue::Members& line);

    const std::filesystem::path& Path() const { return _path; }
    /// The path of the older copy.
    std::filesystem::path OlderPath() const;

private:
    std::filesystem::path _path;
    std::uintmax_t _maxBytes;
    bool _warned = false;
};

}  // namespace rotfang
