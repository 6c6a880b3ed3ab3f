// What the watch rules noted when they opened a plan: the rule's source and
// the bytes of that source's rows left for the user to confirm.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct WatchRuleConfirmNote {
    std::string source;
    std::int64_t bytes = 0;
};

}  // namespace velmora
