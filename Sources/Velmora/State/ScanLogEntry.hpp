// One timed line of the live scan log. Entries are identified by their id, and
// two entries are equal only when all five fields are, ids included.
#pragma once

#include <string>

#include "Model/Date.hpp"
#include "Platform/RandomUUID.hpp"
#include "Workflow/ScanWorkflowProgress.hpp"

namespace velmora {

struct ScanLogEntry {
    std::string id = randomUUIDText();
    Date timestamp{};
    ScanWorkflowProgress::Phase phase = ScanWorkflowProgress::Phase::scanning;
    ScanLogLine::Kind kind = ScanLogLine::Kind::step;
    std::string detail;

    bool operator==(const ScanLogEntry&) const = default;
};

}  // namespace velmora
