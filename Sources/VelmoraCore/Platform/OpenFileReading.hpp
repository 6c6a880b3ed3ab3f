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
// folder is allowed).
std::vector<OpenPathUse> uses(const std::vector<OpenPathUse>& all, const std::string& inside);

class OpenFileReading {
public:
    virtual ~OpenFileReading() = default;
    virtual std::vector<OpenPathUse> snapshot() const = 0;
    virtual bool isProcessAlive(int32_t pid) const = 0;
};

// The live reader: the open descriptors and working folders under /proc.
class SystemOpenFileReader : public OpenFileReading {
public:
    std::vector<OpenPathUse> snapshot() const override;
    bool isProcessAlive(int32_t pid) const override;
};

}  // namespace velmora
