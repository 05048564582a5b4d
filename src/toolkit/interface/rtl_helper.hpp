#pragma once

#include <string>
#include <string_view>

namespace rotfang {

/// Text in a right-to-left script, turned round for a label that lays out left to right only.
namespace RtlHelper {

/// The Hebrew block's first letter to the end of the Arabic block.
inline constexpr char32_t FirstRtlCharacterNumber = 1488;
inline constexpr char32_t LastRtlCharacterNumber = 1791;

constexpr bool IsRtlChar(char32_t character) {
    return character >= FirstRtlCharacterNumber && character <= LastRtlCharacterNumber;
}

/// UTF-8 text whose first character is right-to-left, with its characters in reverse order; any other
/// text, empty text and text that is not valid UTF-8 as it is.
std::string ReverseIfRtl(std::string_view input);

}  // namespace RtlHelper

}  // namespace rotfang
