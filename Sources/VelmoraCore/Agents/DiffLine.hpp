// One row of the line diff shown before a configuration file is changed.
#pragma once

#include <string>

namespace velmora {

struct DiffLine {
    enum class Kind { same, added, removed };

    Kind kind = Kind::same;
    std::string text;  // one line, without its line feed

    bool operator==(const DiffLine&) const = default;
};

}  // namespace velmora
