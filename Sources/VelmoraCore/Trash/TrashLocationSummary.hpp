// What one Trash folder holds, or why it could not be read.
#pragma once

#include <cstdint>
#include <string>

#include "Trash/TrashLocation.hpp"

namespace velmora {

struct TrashLocationSummary {
    struct Status {
        enum class Kind { readable, needsFullDiskAccess, missing, failed };
        Kind kind = Kind::readable;
        std::string message;  // failed: the error's description

        static Status readable() { return {Kind::readable, {}}; }
        static Status needsFullDiskAccess() { return {Kind::needsFullDiskAccess, {}}; }
        static Status missing() { return {Kind::missing, {}}; }
        static Status failed(std::string message) { return {Kind::failed, std::move(message)}; }
        bool operator==(const Status&) const = default;
    };

    TrashLocation location;
    std::int64_t bytes = 0;  // every status but readable comes with zeros
    std::int64_t itemCount = 0;
    Status status;

    const std::string& id() const { return location.url; }
    bool operator==(const TrashLocationSummary&) const = default;
};

}  // namespace velmora
