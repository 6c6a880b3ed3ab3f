// A snapshot of the process table: name and executable path per process.
// Never changed after it is taken. An empty snapshot means the table could
// not be read, so every tool counts as running.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DevCaches/DetectorBase/ProcessMatcher.hpp"

namespace velmora {

class RunningProcesses {
public:
    struct Entry {
        std::string name;
        std::string path;
    };

    // Reads /proc: each process's name (comm) and executable (exe link).
    RunningProcesses();
    explicit RunningProcesses(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    bool matches(const ProcessMatcher& matcher) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace velmora
