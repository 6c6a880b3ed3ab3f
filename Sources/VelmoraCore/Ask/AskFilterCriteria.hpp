// What one filter search takes: the chips of a question folded into one
// record of limits (sizes, category, folder, kinds and extensions, the three
// file dates). Parsed, model-filled and implicit chips count alike; nothing
// is validated, so contradictory limits simply match no file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Ask/AskDateBound.hpp"
#include "Ask/AskFileKind.hpp"
#include "Ask/AskFilterChip.hpp"
#include "Model/Category.hpp"

namespace velmora {

struct AskFilterCriteria {
    // The rule on the last-opened date: inside a range, or never opened.
    struct OpenedRule {
        struct Never {
            bool operator==(const Never&) const = default;
        };
        std::variant<AskDateBound, Never> value;

        static OpenedRule bound(AskDateBound bound) { return {bound}; }
        static OpenedRule never() { return {Never{}}; }
        bool isNever() const { return std::holds_alternative<Never>(value); }
        // The range, or nothing for the never rule.
        const AskDateBound* range() const { return std::get_if<AskDateBound>(&value); }

        bool operator==(const OpenedRule&) const = default;
    };

    std::optional<std::int64_t> minBytes;  // inclusive
    std::optional<std::int64_t> maxBytes;  // inclusive
    std::optional<Category> category;
    std::optional<std::string> folder;    // as the chip spells it; the search expands it
    std::vector<AskFileKind> kinds;       // first appearance, no repeats
    std::vector<std::string> extensions;  // without the dot, first appearance, no repeats
    std::optional<AskDateBound> added;
    std::optional<AskDateBound> modified;
    std::optional<OpenedRule> opened;
    // The minimum size when it came from the implicit size floor, not from
    // the question.
    std::optional<std::int64_t> implicitFloor;

    AskFilterCriteria() = default;
    // The chips applied in list order: a later size, date, folder or category
    // chip replaces an earlier one; the opened range and never opened share
    // one field, so the later of them wins.
    explicit AskFilterCriteria(const std::vector<AskFilterChip>& chips);

    // The extensions of every kind, then the explicit ones, without repeats,
    // sorted in plain byte order; empty when neither is given.
    std::vector<std::string> allowedExtensions() const;

    bool operator==(const AskFilterCriteria&) const = default;
};

}  // namespace velmora
