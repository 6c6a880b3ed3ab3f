// The check before a folder scan: the folder the user picked is held against
// the scan scope rules (backups, other users' homes, volumes that cannot be
// checked); a refused folder starts nothing and gives the refusal's sentence
// for the alert, an accepted one starts a scan of it. The folder dialog and
// the alert themselves are QML.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class VelmoraAppState;

class ScanFolderPicker {
public:
    // The alert's message.
    static std::string refusalTitle();
    // The refusal's sentence, or none when the folder may be scanned.
    static std::optional<std::string> refusal(const VelmoraAppState& state, const std::string& folder);
    // Starts a scan of the folder unless it is refused; returns the refusal.
    static std::optional<std::string> checkAndScan(VelmoraAppState& state, const std::string& folder);
};

}  // namespace velmora
