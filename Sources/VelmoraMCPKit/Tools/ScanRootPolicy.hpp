// Where agents may start scans: inside the home folder, "/Applications" (kept
// as data; absent on Linux, so it drops out), the folders of applications
// shared by every user (on Linux the system Flatpak installation's "app"
// folder) and the extra scan roots of the tool context, never the whole disk. Roots must be given in their
// canonical form, so a symbolic link never leads a scan outside the allowed folders. The check runs when
// start_scan is called and again when its background job begins, in case a root was swapped for a link in
// between.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {

class ScanRootPolicy {
public:
    ScanRootPolicy() = delete;

    // Folders agents may always scan besides the home folder.
    static const std::vector<std::string>& alwaysAllowed();

    // The roots agents may not scan, spelled as given, in their order.
    static std::vector<std::string> refused(const std::vector<std::string>& roots, const std::string& home,
                                            const std::vector<std::string>& extra);

    // Why the roots may no longer be scanned: "<root> is no longer a folder"
    // when a root is gone or is no folder itself (a link is none), "<roots>
    // changed and is no longer allowed" when the policy now refuses some;
    // nothing when all may still be scanned.
    static std::optional<std::string> recheck(const std::vector<std::string>& roots, const std::string& home,
                                              const std::vector<std::string>& extra);

    // The path with every symbolic link resolved (realpath(3)); nothing when
    // it cannot be resolved.
    static std::optional<std::string> canonical(const std::string& path);
    // The text without its trailing slashes ("/" stays "/").
    static std::string trimmed(std::string path);
};

}  // namespace velmora
