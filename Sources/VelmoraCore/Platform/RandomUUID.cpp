/*
 * Draws 16 random bytes, four per device call, stamps the UUID's fixed bits and prints them as
 * hex.
 */
#include "Platform/RandomUUID.hpp"

#include <cstdint>
#include <random>

#include <fmt/format.h>

namespace velmora {

std::string randomUUIDText() {
    std::random_device device;
    std::uint8_t bytes[16];
    for (std::size_t i = 0; i < sizeof bytes; i += 4) {
        const std::uint32_t value = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
    // The version goes in the high half of byte 6 (0xAB becomes 0x4B), the variant in byte 8's top
    // two bits (0xFF becomes 0xBF).
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02X}", bytes[i]);
    }
    return text;
}

}  // namespace velmora
