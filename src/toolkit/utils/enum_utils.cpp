/*
 * Throws the exception out of line, so the header's template needs no formatting library.
 */
#include "toolkit/utils/enum_utils.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

void ArgumentValidator::ThrowNull(std::string_view parameterName) {
    throw std::invalid_argument(fmt::format("Value cannot be null. (Parameter '{}')", parameterName));
}

}  // namespace rotfang
