// One scan that an MCP server started, as its scan tracker keeps it: the
// roots, when it began and ended, and its state (running with the latest
// phase, finished with the workflow's result, or failed with a message).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Workflow/ScanWorkflowProgress.hpp"

namespace velmora {

// Running: the phase and detail of the latest progress event, both absent
// until the first event arrives.
struct ScanRunning {
    std::optional<ScanWorkflowProgress::Phase> phase;
    std::optional<std::string> detail;

    bool operator==(const ScanRunning&) const = default;
};

// The workflow returned normally.
struct ScanFinished {
    ScanWorkflowResult result;

    bool operator==(const ScanFinished&) const = default;
};

// The workflow threw, the scan was cancelled, or its roots were refused.
struct ScanFailed {
    std::string message;

    bool operator==(const ScanFailed&) const = default;
};

using ScanState = std::variant<ScanRunning, ScanFinished, ScanFailed>;

struct TrackedScan {
    std::string scanId;
    std::vector<std::string> roots;
    std::chrono::system_clock::time_point startedAt;
    std::optional<std::chrono::system_clock::time_point> finishedAt;  // absent while it runs
    ScanState state;

    bool operator==(const TrackedScan&) const = default;

    bool isRunning() const { return std::holds_alternative<ScanRunning>(state); }
};

}  // namespace velmora
