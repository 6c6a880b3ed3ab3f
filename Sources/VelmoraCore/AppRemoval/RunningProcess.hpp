// One running process as the app-removal planner sees it.
#pragma once

#include <string>

namespace velmora {

struct RunningProcess {
    std::string name;  // the last component of the executable path
    std::string path;  // the full executable path

    bool operator==(const RunningProcess&) const = default;
};

}  // namespace velmora
