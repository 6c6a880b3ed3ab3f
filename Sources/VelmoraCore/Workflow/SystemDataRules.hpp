// Which System Data bucket a path belongs to: the first rule whose text
// occurs anywhere in the path (a substring test, so a user's own
// Library/Caches counts as system caches too).
#pragma once

#include <string_view>

#include "Workflow/SystemDataBucket.hpp"

namespace velmora {

struct SystemDataRules {
    static SystemDataBucket classify(std::string_view path);
};

}  // namespace velmora
