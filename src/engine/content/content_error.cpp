/*
 * Puts a fault's place in front of its message and makes prefixed copies that count as placed, so
 * outer fields add no second prefix.
 */
#include "engine/content/content_error.hpp"

#include <fmt/format.h>

namespace rotfang {

// The runtime_error base is initialised first, so it formats the message before the move takes it.
ContentError::ContentError(const Mark& mark, std::string message, bool placed)
    : std::runtime_error(fmt::format("{}:{}:{}: {}", mark.File(), mark.line, mark.column, message)),
      _mark(mark),
      _message(std::move(message)),
      _placed(placed) {}

ContentError ContentError::PlacedIn(std::string_view owner) const {
    return {_mark, fmt::format("{}: {}", owner, _message), true};
}

}  // namespace rotfang
