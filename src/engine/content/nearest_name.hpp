#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rotfang {

/// The candidate that is fewest single-letter edits away from `wanted` (letter case counts half), for
/// the "did you mean" of content errors. Empty only when there are no candidates.
std::optional<std::string> NearestName(std::string_view wanted, std::span<const std::string> candidates);

/// "; did you mean 'x'?" for the nearest candidate, or nothing when there is none.
std::string DidYouMean(std::string_view wanted, std::span<const std::string> candidates);

}  // namespace rotfang
