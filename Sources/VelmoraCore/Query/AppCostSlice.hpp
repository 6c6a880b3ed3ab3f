// One source of an application's cost ("binary", "container", "cache" …).
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct AppCostSlice {
    std::string source;
    std::int64_t bytes = 0;

    bool operator==(const AppCostSlice&) const = default;
};

}  // namespace velmora
