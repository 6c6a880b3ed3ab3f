// What every tool, prompt and resource of one MCP server receives: where the
// index lives and who owns the scans that tools start. Shared by reference
// between concurrent requests.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace velmora {

enum class ScanOwnership {
    session,  // velmora-mcp: a scan still running when the input ends is cancelled and deleted
    app,      // the desktop application's host: scans outlive any session
};

class ToolContext {
public:
    ToolContext(std::string databasePath, ScanOwnership ownership)
        : databasePath_(std::move(databasePath)), ownership_(ownership) {}

    const std::string& databasePath() const { return databasePath_; }
    ScanOwnership ownership() const { return ownership_; }

    // Stops a scan this session still runs (waiting up to `timeout`) and deletes
    // its partial rows; returns its id. No tool starts scans yet, so there is
    // never one to stop.
    std::optional<std::string> abandonRunningScan(std::chrono::milliseconds timeout);

private:
    std::string databasePath_;
    ScanOwnership ownership_;
};

}  // namespace velmora
