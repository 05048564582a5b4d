/*
 * Holds an identifier as a plain value of 16 bytes that can be compared, ordered and used as a key
 * in hashed containers.
 */
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rotfang {

class Random;

/// A 128-bit identifier; its text is 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
class Guid {
public:
    Guid() = default;
    static Guid New(Random& random);
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsEmpty() const { return _bytes == std::array<std::uint8_t, 16>{}; }
    // Compares byte by byte from the first, which is also the order of the printed texts, and
    // supplies equality as well.
    auto operator<=>(const Guid&) const = default;
    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }

private:
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace rotfang

template <>
struct std::hash<rotfang::Guid> {
    size_t operator()(const rotfang::Guid& guid) const noexcept;
};
