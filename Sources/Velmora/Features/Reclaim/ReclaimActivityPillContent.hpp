// The texts, mark and colour of one reclaim pill state: the label, the
// tooltip, and for a finished run the result (text, symbol, theme colour
// name) by the first rule that matches its outcome.
#pragma once

#include <string>

#include "Action/ReclaimOutcome.hpp"
#include "State/ReclaimActivityPillState.hpp"

namespace velmora {

struct ReclaimActivityPillContent {
    struct Result {
        std::string text;
        std::string symbol;
        std::string color;  // a name of the theme's colours
        bool operator==(const Result&) const = default;
    };

    static std::string label(const ReclaimActivityPillState& pill);
    static std::string help(const ReclaimActivityPillState& pill);
    static Result result(const ReclaimOutcome& outcome);
};

}  // namespace velmora
