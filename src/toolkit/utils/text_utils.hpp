#pragma once

#include "engine/core/math.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rotfang {

class TextField;

class StringUtil {
public:
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    /// "FireRate" with a blank gives "Fire Rate".
    static std::string InsertCharacterBeforeCaps(std::string_view itemName, char seperator);
    /// 1st, 2nd, 3rd, 11th, 21st, 112th; 0 or less as the plain number.
    static std::string AddOrdinalToNumber(int num);
};

class StringExtentions {
public:
    static std::string EncodeTo64(std::string_view text);
    /// None for text that is not Base64.
    static std::optional<std::string> DecodeFrom64(std::string_view encoded);
    /// "#FF8000" gives orange with full alpha; none when the text is short or not hexadecimal.
    static std::optional<Color> ToRgbColor(std::string_view text);
    /// Takes out every "(Clone)" that copies of objects carry.
    static std::string TrimCloneSuffix(std::string_view toClear);
};

/// Numbers typed into a text field.
class InputFieldExtensions {
public:
    /// The text as a whole number (spaces around it allowed); throws `std::invalid_argument` when it is
    /// not one or does not fit.
    static int GetTextAsInt(const TextField& input);
    /// The text as a number with or without a fraction; throws as above.
    static float GetTextAsFloat(const TextField& input);
};

}  // namespace rotfang
