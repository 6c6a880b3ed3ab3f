// Everything a detector learns about the outside world: the home folder, the
// process environment, the time, and probes for running tools, executables,
// folder sizes, tool paths, open files and live processes. A plain value;
// copies made from one live() share its once-taken process table and
// open-file snapshot. No probe throws.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/ProcessMatcher.hpp"
#include "Platform/OpenFileReading.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/ToolLocator.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

struct DetectorEnvironment {
    using IndexSize = std::function<std::optional<int64_t>(const std::string& folder)>;

    static constexpr int64_t kDirectorySizeLimit = 400'000;

    std::string home;
    std::map<std::string, std::string> variables;
    std::chrono::system_clock::time_point now;
    std::function<bool(const ProcessMatcher&)> isRunning;
    std::function<bool(const std::string&)> isExecutable;
    std::function<int64_t(const std::string&)> directorySize;
    std::function<std::optional<std::string>(const std::string&)> resolveTool;
    std::string tmpRoot;
    uint32_t userID = 0;
    // Nothing when unknown, never an empty list.
    std::function<std::optional<std::vector<OpenPathUse>>()> openFiles;
    std::function<bool(int32_t)> isProcessAlive;
    // How tools are found; the process's shared locator when not set.
    std::shared_ptr<const ToolLocator> toolLocator;
    // Where tools keep their folders on this system (a table that outlives
    // the environment); tests set the macOS table.
    const PlatformPathRules* pathRules = &PlatformPathRules::system();

    // An environment from explicit values with inert probes: nothing runs,
    // the real executable test, bounded folder walks, no tools, open files
    // unknown, every process alive.
    DetectorEnvironment(std::string home, std::map<std::string, std::string> variables,
                        std::chrono::system_clock::time_point now, std::string tmpRoot, uint32_t userID);

    // The production environment. `indexSize` gives a folder's size from the
    // running scan's index; a missing or non-positive answer falls back to a
    // bounded walk. Tools are found with `locator`, the process's shared
    // locator when none is given.
    static DetectorEnvironment live(IndexSize indexSize = {},
                                    std::optional<ToolLocator> locator = std::nullopt);

    // The locator detectors find tools with: the one set, else one for this
    // environment's home folder.
    ToolLocator locator() const { return toolLocator ? *toolLocator : ToolLocator::forHome(home); }
    // Makes `locator` the one way this environment finds tools: resolveTool
    // searches it and isExecutable is its executable test.
    void useToolLocator(ToolLocator locator);

    // The folder an environment variable names: "~", "~/rest" or an absolute
    // path, blanks around it trimmed; nothing otherwise.
    std::optional<std::string> variable(const std::string& name) const;

    // The home folder and the XDG folders its variables name.
    XDGFolders xdgFolders() const { return XDGFolders::of(home, variables); }

    // The process environment as a map.
    static std::map<std::string, std::string> processVariables();
};

}  // namespace velmora
