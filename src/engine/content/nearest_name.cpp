/*
 * Picks the candidate spelled most like a wanted name and words it as a suggestion for an error
 * message. DidYouMean asks NearestName, which scores each candidate with EditDistance and keeps
 * the lowest. There is no cutoff, so even a far-off name is suggested when nothing is closer.
 */
#include "engine/content/nearest_name.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace rotfang {

namespace {

/// Edit distance in half steps: a change of letter case costs 1, any other edit 2.
int EditDistance(std::string_view a, std::string_view b) {
    // Two rows of the distance table are enough: previous[j] is the cost of turning the letters of
    // a handled so far into the first j letters of b.
    std::vector<int> previous(b.size() + 1);
    std::vector<int> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        previous[j] = static_cast<int>(j) * 2;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i) * 2;
        for (size_t j = 1; j <= b.size(); ++j) {
            int change = 2;
            if (a[i - 1] == b[j - 1]) {
                change = 0;
            } else if (std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                       std::tolower(static_cast<unsigned char>(b[j - 1]))) {
                change = 1;
            }
            // Drop a letter, add one, or change one: "idle" is 1 from "Idle" and 2 from "idler".
            current[j] = std::min({previous[j] + 2, current[j - 1] + 2, previous[j - 1] + change});
        }
        std::swap(previous, current);
    }
    // The swap has left the last finished row in previous.
    return previous[b.size()];
}

}  // namespace

std::optional<std::string> NearestName(std::string_view wanted, std::span<const std::string> candidates) {
    std::optional<std::string> best;
    int bestDistance = 0;
    for (const std::string& candidate : candidates) {
        const int distance = EditDistance(wanted, candidate);
        // The strict comparison lets the earlier candidate win a tie.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::string DidYouMean(std::string_view wanted, std::span<const std::string> candidates) {
    const std::optional<std::string> nearest = NearestName(wanted, candidates);
    return nearest ? fmt::format("; did you mean '{}'?", *nearest) : std::string();
}

}  // namespace rotfang
