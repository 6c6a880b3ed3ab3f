// One indexed regular file that may have a duplicate: its path, size and the
// two dates the index holds (the search never reads dates from the disk).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Date.hpp"

namespace velmora {

struct DuplicateCandidate {
    std::string path;
    std::int64_t size = 0;
    std::optional<Date> modifiedAt;
    std::optional<Date> addedAt;

    bool operator==(const DuplicateCandidate&) const = default;
};

}  // namespace velmora
