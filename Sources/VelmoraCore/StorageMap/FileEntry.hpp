// One of the largest files directly inside a folder, as a rollup keeps it.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct FileEntry {
    std::string name;
    std::int64_t bytes = 0;
    int category = 6;  // slot 0 to 6

    bool operator==(const FileEntry&) const = default;
};

}  // namespace velmora
