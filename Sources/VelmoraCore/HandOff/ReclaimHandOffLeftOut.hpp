// One path the application did not put into an agent's plan, and why.
#pragma once

#include <string>

namespace velmora {

struct ReclaimHandOffLeftOut {
    std::string path;    // as the agent can recognise it
    std::string reason;  // one short English sentence

    bool operator==(const ReclaimHandOffLeftOut&) const = default;
};

}  // namespace velmora
