// The rule that picks the default scan: the newest complete scan that covers
// the home folder; else the newest complete scan; else none. A newer scan of
// an external drive or of one folder inside the home folder does not displace
// a scan of the whole home folder.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "IndexStore/ScanSummary.hpp"

namespace velmora {

class DefaultScanPolicy {
public:
    // Whether a scan covers the home folder; may throw, which ends the choice.
    using CoversHome = std::function<bool(const ScanSummary&)>;

    // The first complete, not excluded scan (in the given order, newest first)
    // that covers the home folder; else the first complete, not excluded scan.
    static std::optional<ScanSummary> choose(const std::vector<ScanSummary>& scans,
                                             const std::set<std::string>& excluding,
                                             const CoversHome& coversHome);

    // Whether any root is the home folder, "/", or a folder above it. Paths
    // are compared as Unicode text (canonically equivalent forms are equal).
    static bool rootsCover(const std::vector<std::string>& roots, std::string_view home);

    // The path without trailing slashes ("/" stays "/").
    static std::string normalized(std::string_view path);

    // The home folder, then its Library, Documents, Desktop and Downloads.
    static std::vector<std::string> homeProbePaths(std::string_view home);
};

}  // namespace velmora
