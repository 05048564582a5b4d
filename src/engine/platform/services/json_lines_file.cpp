/*
 * Appends each report as one line of JSON, first moving the file aside if the line would not fit.
 * The file is opened anew for each line and no lock is held, so calls on one object must come one
 * at a time.
 */
#include "engine/platform/services/json_lines_file.hpp"

#include "engine/core/log.hpp"

#include <fstream>
#include <system_error>

namespace rotfang {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : _path(std::move(path)), _maxBytes(maxBytes) {}

std::filesystem::path JsonLinesFile::OlderPath() const {
    std::filesystem::path older = _path;
    older += ".1";
    return older;
}

void JsonLinesFile::Append(const ReportValue::Members& line) {
    const std::string text = ReportValue(line).Json() + "\n";
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_path, error);
    // With a bound of 100 and a file of 90 bytes, a line of 10 bytes, newline included, still fits
    // and one of 11 starts a new file. A file that does not exist yet sets the error and skips the
    // move.
    if (!error && size + text.size() > _maxBytes) {
        std::filesystem::rename(_path, OlderPath(), error);
    }
    std::ofstream file(_path, std::ios::app | std::ios::binary);
    file << text;
    // Without the flush, a full disk could show only when the file closes, after the check below.
    file.flush();
    if (!file && !_warned) {
        _warned = true;
        Log::Warning("Could not write to {}", _path.string());
    }
}

}  // namespace rotfang
