// One top-level entry of a Trash folder with the bytes emptying it would free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Date.hpp"
#include "Trash/TrashLocation.hpp"

namespace velmora {

struct TrashItem {
    std::string url;  // the entry's path
    std::string name;
    std::int64_t bytes = 0;    // allocated, less the blocks it shares with other files
    bool isDirectory = false;  // a folder that is no symbolic link
    // The DeletionDate of the entry's .trashinfo; absent without a readable one.
    std::optional<Date> trashedAt;
    TrashLocation location;

    const std::string& id() const { return url; }
    bool operator==(const TrashItem&) const = default;
};

}  // namespace velmora
