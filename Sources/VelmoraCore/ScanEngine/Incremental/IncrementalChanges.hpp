// Path tests shared by incremental rescans and the code that narrows folder
// lists to the roots of a scan.
#pragma once

#include <string_view>

namespace velmora {

class IncrementalChanges {
public:
    // Whether `path` is `root` or lies below it, by exact bytes with a "/"
    // boundary (case and composition count). For the root "/" every absolute
    // path is within it.
    static bool isWithin(std::string_view path, std::string_view root);
};

}  // namespace velmora
