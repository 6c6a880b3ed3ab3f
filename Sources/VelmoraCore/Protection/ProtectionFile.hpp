// The text form of the protection list in protection.json: pretty-printed
// JSON with sorted keys, "/" escaped as "\/", dates in whole UTC seconds, and
// each path as WirePath writes it (a path that is not UTF-8 as its file URL).
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Protection/ProtectionList.hpp"

namespace velmora {

class ProtectionFile {
public:
    // Thrown when the text is not a readable list; what() is one sentence.
    struct DecodeError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Thrown when the list cannot be written as text.
    struct EncodeError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static std::string encode(const ProtectionList& list);
    // A missing or null list reads as empty; "version" and unknown members are
    // ignored; one bad entry makes the whole text unreadable.
    static ProtectionList decode(std::string_view text);

    // 2025-03-01T09:30:00Z (whole seconds, UTC).
    static std::string formatDate(std::chrono::system_clock::time_point date);
    // Only the exact form above; anything else gives nothing.
    static std::optional<std::chrono::system_clock::time_point> parseDate(std::string_view text);
};

}  // namespace velmora
