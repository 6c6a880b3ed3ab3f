/*
 * Escapes bytes by looking each one up in a 256-entry table built from the kept characters on
 * every call.
 */
#include "Model/PercentEncoding.hpp"

#include <array>

namespace velmora {

std::string percentEncoded(std::string_view bytes, std::string_view kept) {
    std::array<bool, 256> keep{};
    // A byte of 0x80 or above stays false even when `kept` holds it, so the result is pure ASCII.
    for (const unsigned char c : kept) keep[c] = c < 0x80;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        if (keep[c]) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace velmora
