/*
 * Makes, reads, prints and hashes 16-byte identifiers. Parse and ToString share one layout, with
 * hyphens before bytes 4, 6, 8 and 10, so printed text parses back to the same value.
 */
#include "engine/core/guid.hpp"

#include "engine/core/hex.hpp"
#include "engine/core/random.hpp"

namespace rotfang {

Guid Guid::New(Random& random) {
    Guid guid;
    for (size_t i = 0; i < 16; i += 4) {
        const std::uint32_t word = random.NextUInt();
        for (size_t j = 0; j < 4; ++j) {
            // Takes the low byte first by shifting, so the result does not depend on the machine's
            // byte order.
            guid._bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    // The mask keeps the low four bits and the high four are fixed: 0xAB becomes 0x4B.
    guid._bytes[6] = static_cast<std::uint8_t>((guid._bytes[6] & 0x0F) | 0x40);  // version 4
    guid._bytes[8] = static_cast<std::uint8_t>((guid._bytes[8] & 0x3F) | 0x80);  // variant 1
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    Guid guid;
    size_t byte = 0;
    for (size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        // The groups have even lengths, so a pair never straddles a hyphen, and 32 digits fill
        // exactly 16 bytes. Upper case is accepted too.
        const std::optional<int> value = HexByte(text.substr(i, 2));
        if (!value) {
            return std::nullopt;
        }
        i += 2;
        guid._bytes[byte++] = static_cast<std::uint8_t>(*value);
    }
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(Digits[_bytes[i] >> 4]);
        text.push_back(Digits[_bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace rotfang

size_t std::hash<rotfang::Guid>::operator()(const rotfang::Guid& guid) const noexcept {
    size_t hash = 1469598103934665603ull;
    for (const std::uint8_t byte : guid.Bytes()) {
        // Multiplying after each byte makes the order of the bytes count.
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}
