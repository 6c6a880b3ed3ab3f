// The scan button's words and its menu: Quick Scan, Full Rescan, Scan
// Folder… and Scan Drive…, with their tooltips. Texts that name what Linux
// lacks (the applications folder, the startup disk) go through the words of
// the running system; tests pass the macOS words to see the source form.
#pragma once

#include <string>
#include <vector>

#include "Model/PlatformWords.hpp"

namespace velmora {

struct ScanMenuEntry {
    enum class Action { quickScan, fullRescan, scanFolder, scanDrive };

    std::string title;
    std::string tooltip;  // empty: no tooltip
    Action action = Action::quickScan;

    bool operator==(const ScanMenuEntry&) const = default;
};

class ScanMenu {
public:
    // The key badge of the main button (Command is Ctrl here).
    static constexpr const char* keyBadge = "Ctrl+R";

    static std::vector<ScanMenuEntry> entries(const PlatformWords& words = PlatformWords::system());
    // The tooltip of the main Quick Scan button.
    static std::string quickScanHelp(const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
