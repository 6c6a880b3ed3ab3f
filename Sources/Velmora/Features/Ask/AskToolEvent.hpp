// One tool call of the on-device model as the Ask page shows it: the tool as
// the model named it, its title, the arguments as short chips and what the
// call returned. Made once, when the call is recorded.
#pragma once

#include <string>
#include <vector>

#include "Features/Ask/AskResult.hpp"

namespace velmora {

struct AskToolEvent {
    std::string id;  // a new random UUID per call
    std::string tool;
    std::string title;
    std::vector<std::string> chips;
    AskResult result;
};

}  // namespace velmora
