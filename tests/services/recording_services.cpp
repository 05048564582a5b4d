/*
 * Turns Base64 text back into bytes, so that tests can read posted event bodies.
 */
#include "tests/services/recording_services.hpp"

namespace rotfang::test {

std::string DecodeBase64(const std::string& text) {
    static const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        const size_t value = Alphabet.find(c);
        if (value == std::string::npos) {
            ADD_FAILURE() << "not Base64: " << c;
            return {};
        }
        // "TWE=" gives 19, 22 and 4: after 12 bits, 1238 >> 4 is 77, 'M', and the next byte is
        // 'a'. Older bits are masked away.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xff);
        }
    }
    return bytes;
}

}  // namespace rotfang::test
