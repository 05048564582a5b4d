/*
 * Converts text to and from other forms: spaced names, ordinals, Base64, colours and numbers. The
 * Base64 and colour readers answer malformed input with an empty optional, while the number
 * readers share one parser that throws.
 */
#include "toolkit/utils/text_utils.hpp"

#include "engine/ui/text_field.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace rotfang {

std::string StringUtil::InsertCharacterBeforeCaps(std::string_view itemName, char seperator) {
    std::string result;
    for (size_t i = 0; i < itemName.size(); ++i) {
        // Each capital gets its own separator, so "HPBar" gives "H P Bar" with a blank. The cast
        // is needed because isupper is undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(itemName[i]))) {
            result += seperator;
        }
        result += itemName[i];
    }
    return result;
}

std::string StringUtil::AddOrdinalToNumber(int num) {
    if (num <= 0) {
        return fmt::format("{}", num);
    }
    // The teens are tested on the last two digits before the last one is looked at: 112 leaves 12
    // and takes "th", where its final 2 alone would give "nd".
    const int lastTwo = num % 100;
    if (lastTwo >= 11 && lastTwo <= 13) {
        return fmt::format("{}th", num);
    }
    constexpr std::array<std::string_view, 4> suffixes = {"th", "st", "nd", "rd"};
    const int last = num % 10;
    // The last digit is the index into the suffixes: 21 gives 1 and "st", 20 gives 0 and "th".
    // From 4 up there is no entry, hence the fallback.
    return fmt::format("{}{}", num, last <= 3 ? suffixes[static_cast<size_t>(last)] : "th");
}

namespace {

constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The position in the alphabet is the six-bit value. '=' is not in it and gives -1, so the decoder
// handles padding before it asks here.
int Base64Value(char c) {
    const size_t found = Base64Digits.find(c);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// Reads high digit first: "80" gives 8, then 8 * 16 + 0 = 128. The length is up to the caller, and
// empty text would give 0.
std::optional<int> HexByte(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::string StringExtentions::EncodeTo64(std::string_view text) {
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for texts shorter than two bytes.
    // Three bytes make four digits: "Man" is 0x4D616E, split into 19, 22, 5 and 46, or "TWFu".
    for (; i + 2 < text.size(); i += 3) {
        const auto n = (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8) |
                       static_cast<unsigned char>(text[i + 2]);
        for (const int shift : {18, 12, 6, 0}) {
            out += Base64Digits[static_cast<size_t>((n >> shift) & 63)];
        }
    }
    // One or two bytes are left over, and the missing ones count as zero bits: "M" gives "TQ=="
    // and "Ma" gives "TWE=".
    const size_t left = text.size() - i;
    if (left > 0) {
        unsigned n = static_cast<unsigned char>(text[i]) << 16;
        if (left == 2) {
            n |= static_cast<unsigned>(static_cast<unsigned char>(text[i + 1])) << 8;
        }
        out += Base64Digits[(n >> 18) & 63];
        out += Base64Digits[(n >> 12) & 63];
        out += left == 2 ? Base64Digits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> StringExtentions::DecodeFrom64(std::string_view encoded) {
    // Text without its padding is refused here. Empty text passes and decodes to an empty string.
    if (encoded.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (size_t i = 0; i < encoded.size(); i += 4) {
        unsigned n = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = encoded[i + k];
            const bool last = i + 4 == encoded.size();
            // Padding is accepted only at the end of the last group: "TQ==" passes, while the '='
            // in "TQ=A" falls through to the digit lookup and is refused. The shift keeps the
            // earlier digits in their places.
            if (c == '=' && last && k >= 2 && (k == 3 || encoded[i + 3] == '=')) {
                ++padding;
                n <<= 6;
                continue;
            }
            const int value = Base64Value(c);
            if (value < 0 || padding > 0) {
                return std::nullopt;
            }
            n = (n << 6) | static_cast<unsigned>(value);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each '=' stands for one byte that was not there, so two of them leave only the first
        // byte of the group.
        if (padding < 2) {
            out += static_cast<char>((n >> 8) & 0xFF);
        }
        if (padding < 1) {
            out += static_cast<char>(n & 0xFF);
        }
    }
    return out;
}

std::optional<Color> StringExtentions::ToRgbColor(std::string_view text) {
    // The first character is skipped whatever it is, and those past the seventh are ignored.
    // "#FF8000" reads as 255, 128 and 0.
    if (text.size() < 7) {
        return std::nullopt;
    }
    const std::optional<int> red = HexByte(text.substr(1, 2));
    const std::optional<int> green = HexByte(text.substr(3, 2));
    const std::optional<int> blue = HexByte(text.substr(5, 2));
    if (!red || !green || !blue) {
        return std::nullopt;
    }
    return Color{static_cast<float>(*red) / 255.0f, static_cast<float>(*green) / 255.0f,
                 static_cast<float>(*blue) / 255.0f, 1.0f};
}

std::string StringExtentions::TrimCloneSuffix(std::string_view toClear) {
    constexpr std::string_view suffix = "(Clone)";
    std::string result(toClear);
    // The search resumes at the cut, since the text behind it has moved there; both endings of
    // "Door(Clone)(Clone)" are found.
    for (size_t found = result.find(suffix); found != std::string::npos; found = result.find(suffix, found)) {
        result.erase(found, suffix.size());
    }
    return result;
}

namespace {

template <typename Number>
Number ParseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string_view trimmed =
        first == std::string_view::npos ? std::string_view{} : text.substr(first, last - first + 1);
    // from_chars takes no leading plus, so one is dropped. "+-5" keeps it and is refused.
    if (trimmed.size() > 1 && trimmed.front() == '+' && trimmed[1] != '-') {
        trimmed.remove_prefix(1);
    }
    Number value{};
    // from_chars ignores the locale and stops at the first character it cannot use, so the end is
    // compared too: "12abc", or "1.5" read as an int, is refused.
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc{} || end != trimmed.data() + trimmed.size()) {
        throw std::invalid_argument(fmt::format("'{}' is not a number", text));
    }
    return value;
}

}  // namespace

int InputFieldExtensions::GetTextAsInt(const TextField& input) {
    return ParseNumber<int>(input.Text());
}

float InputFieldExtensions::GetTextAsFloat(const TextField& input) {
    return ParseNumber<float>(input.Text());
}

}  // namespace rotfang
