// Counts the openings of each file of one folder by name, from the moment the
// watch is made: status calls (stat, statx, statfs) are not openings.
#pragma once

#include "FolderWatch.hpp"

namespace velmora::test {

// The closings are watched too, so that two openings of one file never come
// one right after the other, which the kernel would merge into one.
class OpenWatch : public FolderWatch {
public:
    explicit OpenWatch(const std::filesystem::path& folder)
        : FolderWatch(folder, IN_OPEN | IN_CLOSE, IN_OPEN) {}
};

}  // namespace velmora::test
