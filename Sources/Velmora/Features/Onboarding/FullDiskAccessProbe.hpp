// Whether the application may read what it needs, found by trying: each
// probe opens a file (and closes it at once) or lists a folder; the first
// probe that can be read answers `granted`, else `denied` when one exists but
// refused, else `unknown`. On Linux the one default probe is the home folder
// (there is no Full Disk Access setting, so there is no settings link). The
// application's own location is the program's resolved path.
//
// Threading: stateless, any thread; `check` blocks on file-system calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora::FullDiskAccessProbe {

enum class Status { granted, denied, unknown };
enum class Kind { file, directory };

struct Probe {
    std::string path;
    Kind kind = Kind::directory;
};

using Reader = std::function<Status(const Probe&)>;

// The home folder as a folder to list, looked up on every call.
std::vector<Probe> defaultProbes();
// One probe: a missing place is `unknown`, any other failure `denied`.
Status read(const Probe& probe);
// The probes in order, until the first `granted`.
Status check(const std::vector<Probe>& probes, const Reader& reader = read);
// The running program's file, resolved (/proc/self/exe).
std::string appPath();

}  // namespace velmora::FullDiskAccessProbe
