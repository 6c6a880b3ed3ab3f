// Where an Ask question goes: a filter search over the index with the parsed
// chips, one of the built-in answers, or the open-question ladder. The
// parser and the intent classifier read the same text; a built-in intent
// wins only when its answer already says everything the chips say.
// Pure: no index, no clock of its own, callable from any thread.
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterParse.hpp"
#include "Ask/AskFolders.hpp"
#include "Ask/AskIntent.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct AskRoute {
    struct Open {
        bool operator==(const Open&) const = default;
    };
    // The filter search with this parse (the implicit size floor included),
    // the built-in answer of this intent, or neither.
    std::variant<AskFilterParse, AskIntent, Open> value;

    static AskRoute filters(AskFilterParse parse) { return {std::move(parse)}; }
    static AskRoute intent(AskIntent intent) { return {std::move(intent)}; }
    static AskRoute open() { return {Open{}}; }

    const AskFilterParse* filterParse() const { return std::get_if<AskFilterParse>(&value); }
    const AskIntent* builtInIntent() const { return std::get_if<AskIntent>(&value); }
    bool isOpen() const { return std::holds_alternative<Open>(value); }

    // The route of a question; `now` and `calendar` go to the parser
    // unchanged, and named folders are those of `folders` (the running
    // system's by default). A question about a folder this system has none of
    // goes to the answer that says so.
    static AskRoute route(std::string_view question, Date now, const Calendar& calendar);
    static AskRoute route(std::string_view question, Date now, const Calendar& calendar,
                          const AskFolders& folders);

    // Whether the intent's built-in answer expresses every chip (the router
    // asks only with at least one chip). Decided by the intent's case alone.
    static bool covers(const AskIntent& intent, const std::vector<AskFilterChip>& chips);

    bool operator==(const AskRoute&) const = default;
};

}  // namespace velmora
