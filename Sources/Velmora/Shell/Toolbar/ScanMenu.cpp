// The scan menu's entries.
#include "Shell/Toolbar/ScanMenu.hpp"

#include "Model/L10n.hpp"

namespace velmora {

std::vector<ScanMenuEntry> ScanMenu::entries(const PlatformWords& words) {
    using Action = ScanMenuEntry::Action;
    // The list's order is the menu's order; each entry carries its own action, so moving one does
    // not change what it runs.
    return {
        {"Quick Scan", L10n::tr("Reads only the folders that changed since the last Quick Scan, when it can"),
         Action::quickScan},
        // Set as written, not looked up.
        {"Full Rescan", words.adapt("Reads your home folder and /Applications again from scratch"),
         Action::fullRescan},
        {"Scan Folder\u2026", "", Action::scanFolder},
        {"Scan Drive\u2026", L10n::tr(words.adapt("Scan a connected disk other than your startup disk")),
         Action::scanDrive},
    };
}

std::string ScanMenu::quickScanHelp(const PlatformWords& words) {
    // Adapted first, then looked up: the translation is asked for the sentence in the running
    // system's words.
    return L10n::tr(words.adapt("Scan your home folder and /Applications"));
}

}  // namespace velmora
