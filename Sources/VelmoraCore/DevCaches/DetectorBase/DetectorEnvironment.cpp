/*
 * Sets up the probes detectors use, in two layers: the constructor installs fixed or purely local
 * answers, and live() replaces most of them with ones that ask the system. Costly snapshots sit
 * behind shared pointers captured by the probes, so copying an environment does not take them
 * again. useToolLocator() changes the three tool-related fields together, and variable() reads the
 * stored map rather than the process environment, so explicit values behave just like real ones.
 */
#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"

#include <unistd.h>

#include <memory>

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/DetectorBase/OnceValue.hpp"
#include "DevCaches/DetectorBase/RunningProcesses.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/ToolLocator.hpp"

extern char** environ;

namespace velmora {

DetectorEnvironment::DetectorEnvironment(std::string home_, std::map<std::string, std::string> variables_,
                                         std::chrono::system_clock::time_point now_, std::string tmpRoot_,
                                         uint32_t userID_)
    : home(std::move(home_)),
      variables(std::move(variables_)),
      now(now_),
      isRunning([](const ProcessMatcher&) { return false; }),
      isExecutable([](const std::string& path) { return ToolLocator::isExecutableFile(path); }),
      directorySize([](const std::string& path) {
          // The limit of 400,000 counts entries visited, not bytes; a larger folder is reported
          // with the sum reached so far.
          return DetectorUtil::boundedAllocatedSize(path, kDirectorySizeLimit);
      }),
      resolveTool([](const std::string&) { return std::optional<std::string>(); }),
      tmpRoot(std::move(tmpRoot_)),
      userID(userID_),
      openFiles([] { return std::optional<std::vector<OpenPathUse>>(); }),
      isProcessAlive([](int32_t) { return true; }) {}

std::map<std::string, std::string> DetectorEnvironment::processVariables() {
    std::map<std::string, std::string> result;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // An entry without "=" or with an empty name is dropped. The split is at the first "=", so
        // "A=b=c" gives A the value "b=c", and emplace keeps the first of two entries with the
        // same name.
        if (equals == std::string::npos || equals == 0) continue;
        result.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return result;
}

DetectorEnvironment DetectorEnvironment::live(IndexSize indexSize, std::optional<ToolLocator> locator) {
    DetectorEnvironment env(HomeFolder::path(), processVariables(), std::chrono::system_clock::now(), "/tmp",
                            static_cast<uint32_t>(getuid()));

    // A std::function copies what it captures, so the once-value is held by pointer; captured by
    // value, each copied environment would have a table of its own.
    auto processes = std::make_shared<OnceValue<std::shared_ptr<const RunningProcesses>>>(
        [] { return std::make_shared<const RunningProcesses>(); });
    env.isRunning = [processes](const ProcessMatcher& matcher) {
        return processes->value()->matches(matcher);
    };

    env.directorySize = [indexSize = std::move(indexSize)](const std::string& path) {
        if (indexSize) {
            if (const auto known = indexSize(path); known && *known > 0) return *known;
        }
        return DetectorUtil::boundedAllocatedSize(path, kDirectorySizeLimit);
    };

    // Replaces the constructor's resolveTool, which finds nothing, and its plain executable test.
    env.useToolLocator(locator ? std::move(*locator) : ToolLocator::forHome(env.home));

    auto openFiles = std::make_shared<OnceValue<std::optional<std::vector<OpenPathUse>>>>(
        []() -> std::optional<std::vector<OpenPathUse>> {
            auto uses = SystemOpenFileReader().snapshot();
            if (uses.empty()) return std::nullopt;  // nothing readable, not nothing open
            return uses;
        });
    env.openFiles = [openFiles] { return openFiles->value(); };

    // Asks anew on each call, unlike the open-file list, which stays as it was when first taken.
    env.isProcessAlive = [](int32_t pid) { return SystemOpenFileReader().isProcessAlive(pid); };
    return env;
}

void DetectorEnvironment::useToolLocator(ToolLocator locator) {
    // One locator stands behind the field and both probes, so finding a tool and testing it follow
    // the same rules. Setting one of the three by hand would let them disagree.
    auto shared = std::make_shared<const ToolLocator>(std::move(locator));
    toolLocator = shared;
    isExecutable = [shared](const std::string& path) { return shared->isExecutable(path); };
    resolveTool = [shared](const std::string& name) { return shared->resolve(name); };
}

std::optional<std::string> DetectorEnvironment::variable(const std::string& name) const {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    const std::string& raw = it->second;
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    // The first non-blank was found above, so the search from the end finds one too and the length
    // is at least 1.
    const std::string value = raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
    if (value == "~") return home;
    // With home "/home/u", "~/x" becomes "/home/u/x"; a home that already ends in a slash does not
    // get a second one.
    if (value.starts_with("~/")) return (home.ends_with('/') ? home : home + "/") + value.substr(2);
    if (value.starts_with("/")) return value;
    // A relative path or "~other" is refused rather than resolved against whatever the current
    // folder happens to be.
    return std::nullopt;
}

}  // namespace velmora
