// What every tool, prompt and resource of one MCP server receives: where the
// index lives, who owns the scans that tools start, the clock, and the scan
// resolution. Shared by reference between concurrent requests.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora {

enum class ScanOwnership {
    session,  // velmora-mcp: a scan still running when the input ends is cancelled and deleted
    app,      // the desktop application's host: scans outlive any session
};

class ToolContext {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    ToolContext(std::string databasePath, ScanOwnership ownership, Clock now = std::chrono::system_clock::now)
        : databasePath_(std::move(databasePath)), ownership_(ownership), now_(std::move(now)) {}

    const std::string& databasePath() const { return databasePath_; }
    ScanOwnership ownership() const { return ownership_; }
    std::chrono::system_clock::time_point now() const { return now_(); }

    // The scan-age block for a payload: the named scan, or the default scan
    // when no id is given. Never fails: a scan that cannot be found is
    // reported with the "predates recorded scan dates" note.
    JSONValue scanAge(const std::optional<std::string>& scanId) const;

    // Stops a scan this session still runs (waiting up to `timeout`) and deletes
    // its partial rows; returns its id. No tool starts scans yet, so there is
    // never one to stop.
    std::optional<std::string> abandonRunningScan(std::chrono::milliseconds timeout);

private:
    std::string databasePath_;
    ScanOwnership ownership_;
    Clock now_;
};

}  // namespace velmora
