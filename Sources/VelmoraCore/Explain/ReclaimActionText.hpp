// What running one plan item does, in four short texts for the user.
#pragma once

#include <optional>
#include <string>

namespace velmora {

struct ReclaimActionText {
    std::string does;                       // what the action does
    std::optional<std::string> afterwards;  // how to get it back, or what comes back
    std::optional<std::string> command;     // the command line, for tool commands only
    std::string actionTitle;                // the title of the button that runs it

    bool operator==(const ReclaimActionText&) const = default;
};

}  // namespace velmora
