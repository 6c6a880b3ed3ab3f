// Which running processes hold which paths open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct OpenPathUse {
    int32_t pid = 0;
    std::string processName;
    std::string path;

    bool operator==(const OpenPathUse&) const = default;
};

// The uses whose path is the folder or lies below it (a trailing "/" on the
// folder is allowed), at most one per process: the first of each process id
// in the list's order. Paths are compared as texts; nothing is resolved.
std::vector<OpenPathUse> uses(const std::vector<OpenPathUse>& all, const std::string& inside);

class OpenFileReading {
public:
    virtual ~OpenFileReading() = default;
    virtual std::vector<OpenPathUse> snapshot() const = 0;
    virtual bool isProcessAlive(int32_t pid) const = 0;
};

// The live reader: for every process the user may inspect, its working
// folder and then its open files in descriptor order, under /proc. A process
// whose name cannot be read is named "pid " and its id.
class SystemOpenFileReader : public OpenFileReading {
public:
    std::vector<OpenPathUse> snapshot() const override;
    bool isProcessAlive(int32_t pid) const override;
};

// A reader that sees nothing open and every process alive (so no lock ever
// looks abandoned).
class NoOpenFiles : public OpenFileReading {
public:
    std::vector<OpenPathUse> snapshot() const override { return {}; }
    bool isProcessAlive(int32_t) const override { return true; }
};

}  // namespace velmora
