#pragma once

#include <optional>
#include <string_view>

namespace rotfang {

/// The value of two hexadecimal digits ("1A", "ff"), or nothing when they are not digits.
constexpr std::optional<int> HexByte(std::string_view digits) {
    if (digits.size() != 2) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace rotfang
