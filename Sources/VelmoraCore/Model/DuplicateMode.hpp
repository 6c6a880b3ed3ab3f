// What a duplicate-file command does with the copy that is not kept.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

// Turns a mode into its lowercase word and back. The two functions must agree on the words, so a
// new mode needs a change in both. Matching is exact: "Trash" or an empty text gives nullopt, not
// a default mode.
enum class DuplicateMode { trash, clone, restore };

inline constexpr std::string_view rawValue(DuplicateMode mode) {
    switch (mode) {
        case DuplicateMode::trash:
            return "trash";
        case DuplicateMode::clone:
            return "clone";
        case DuplicateMode::restore:
            break;
    }
    return "restore";
}

inline std::optional<DuplicateMode> duplicateModeFromRaw(std::string_view text) {
    if (text == "trash") return DuplicateMode::trash;
    if (text == "clone") return DuplicateMode::clone;
    if (text == "restore") return DuplicateMode::restore;
    return std::nullopt;
}

}  // namespace velmora
