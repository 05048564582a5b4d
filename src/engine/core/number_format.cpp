/*
 * Rounds the magnitude first, prints it with fixed decimals, then adds commas and lastly the sign,
 * so grouping never meets a minus.
 */
#include "engine/core/number_format.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace rotfang {

std::string FormatNumber(double value, std::string_view format) {
    if (format.empty()) {
        format = "N0";
    }
    const char kind = format[0];
    int decimals = 0;
    if (format.size() > 1) {
        decimals = std::stoi(std::string(format.substr(1)));
    }
    if (kind == '0') {
        decimals = 0;
    } else if (kind != 'N' && kind != 'F') {
        throw std::invalid_argument(fmt::format("Unknown number format {}", format));
    }

    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::abs(value) * scale) / scale;
    std::string digits = fmt::format("{:.{}f}", rounded, decimals);
    // Tests the rounded value too: -0.4 under "N0" gives "0", not "-0".
    const bool negative = value < 0 && rounded != 0;

    if (kind == 'N') {
        const size_t point = digits.find('.');
        const size_t integerEnd = point == std::string::npos ? digits.size() : point;
        // Going leftwards keeps the remaining positions valid: "1234567" gets a comma at 4, then
        // at 1; "123" gets none.
        for (size_t i = integerEnd; i > 3; i -= 3) {
            digits.insert(i - 3, ",");
        }
    }
    return negative ? "-" + digits : digits;
}

}  // namespace rotfang
