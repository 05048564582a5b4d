/*
 * Reverses UTF-8 text by whole characters when its first character is right-to-left. Split checks
 * and decodes the text, and ReverseIfRtl joins the pieces from the back, falling back to a plain
 * copy of the input.
 */
#include "toolkit/interface/rtl_helper.hpp"

#include <optional>
#include <vector>

namespace rotfang::RtlHelper {

namespace {

// The bytes are a view into the text given to Split, which must outlive the characters.
struct Character {
    std::string_view bytes;
    char32_t code;
};

/// The characters of UTF-8 text, or none when it is not well formed.
std::optional<std::vector<Character>> Split(std::string_view text) {
    std::vector<Character> characters;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is rejected before its bytes are read.
        if (i + length > text.size()) {
            return std::nullopt;
        }
        // The mask keeps the lead byte's payload bits. For D7 90 the length is 2, so D7 & 1F gives
        // 17, and the loop makes (17 << 6) | 10 = 5D0 in hex, which is 1488.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; k++) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        characters.push_back({text.substr(i, length), code});
        i += length;
    }
    return characters;
}

}  // namespace

std::string ReverseIfRtl(std::string_view input) {
    if (input.empty()) {
        return std::string(input);
    }
    const std::optional<std::vector<Character>> characters = Split(input);
    // The input is not empty here, so a successful split has a first character.
    if (!characters || !IsRtlChar(characters->front().code)) {
        return std::string(input);
    }
    std::string reversed;
    reversed.reserve(input.size());
    for (auto it = characters->rbegin(); it != characters->rend(); ++it) {
        reversed += it->bytes;
    }
    return reversed;
}

}  // namespace rotfang::RtlHelper
