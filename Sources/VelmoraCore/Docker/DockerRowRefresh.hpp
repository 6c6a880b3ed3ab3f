// Looks at Docker again and replaces one scan's stored Docker rows with the
// fresh ones, without a rescan. Writes nothing when the rows did not change.
#pragma once

#include <optional>
#include <string>

#include "Docker/DockerDetector.hpp"

namespace velmora {

class IndexStore;
class Logger;

namespace DockerRowRefresh {

struct Result {
    DockerInspection inspection;
    bool rowsChanged = false;  // the stored rows were replaced by different ones
    bool rowsStored = false;   // the stored rows now agree with the inspection

    bool operator==(const Result&) const = default;
};

// Blocks for the whole inspection; never throws.
Result refresh(IndexStore& store, const std::optional<std::string>& scanId, const DockerDetector& detector);
Result refresh(IndexStore& store, const std::optional<std::string>& scanId, const DockerDetector& detector,
               const Logger& logger);

}  // namespace DockerRowRefresh

}  // namespace velmora
