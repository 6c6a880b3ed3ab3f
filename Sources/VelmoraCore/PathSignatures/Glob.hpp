// The small path-pattern language of path signatures and other path rules:
// one pattern component per path component, "*" and "?" inside a component,
// "**" for any number of whole components, "~" for the home folder. Matching
// ignores letter case and always covers the whole path, never a prefix of it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class Glob {
public:
    struct Part {
        enum class Kind { literal, wildcard, anyDepth };
        Kind kind = Kind::literal;
        std::string text;  // lower-cased and composed; empty for anyDepth

        static Part literal(std::string text) { return {Kind::literal, std::move(text)}; }
        static Part wildcard(std::string text) { return {Kind::wildcard, std::move(text)}; }
        static Part anyDepth() { return {Kind::anyDepth, {}}; }
        bool operator==(const Part&) const = default;
    };

    std::vector<Part> parts;
    std::int64_t weight = 0;     // literal characters of the pattern: how specific it is
    std::int64_t tailCount = 0;  // parts after the last "**", or all parts when there is none

    // Compiles one pattern for a home folder; every text compiles.
    Glob(std::string_view pattern, std::string_view home,
         const PlatformPathRules& rules = PlatformPathRules::system());

    // The path split at "/", empty pieces dropped, each piece lower-cased with
    // the locale-independent Unicode mapping (and composed, so that texts that
    // are canonically equivalent compare equal byte for byte).
    static std::vector<std::string> components(std::string_view path);

    // True when `parts` match the whole list of components.
    static bool match(std::span<const Part> parts, std::span<const std::string> components);

    // True when the characters of a wildcard component ("*" any run, "?" one
    // character) match the characters of a path component.
    static bool wildcard(std::span<const std::string> pattern, std::span<const std::string> text);

    // The user-perceived characters of a text, in order.
    static std::vector<std::string> characters(std::string_view text);

    bool matches(std::span<const std::string> pathComponents) const { return match(parts, pathComponents); }
};

}  // namespace velmora
