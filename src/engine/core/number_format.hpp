#pragma once

#include <string>
#include <string_view>

namespace rotfang {

/// Formats a number as the game's displays ask: "N0" (grouped, no decimals), "N1", "N2", "F1", "F2"
/// and "0" (plain, rounded), in the invariant culture. Rounding is half away from zero.
std::string FormatNumber(double value, std::string_view format = "N0");

}  // namespace rotfang
