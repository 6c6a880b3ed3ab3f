// One saved scan in the scan picker: its title ("scan " and the short id in
// lower case), its subtitle (creation time or "legacy", items, size), the
// current and incomplete marks, and the drive it was made on with whether
// that drive is connected. A scan is named by the first 8 characters of its id.
#pragma once

#include <optional>
#include <string>

#include "IndexStore/ScanSummary.hpp"
#include "Volumes/ScanDrive.hpp"

namespace velmora {

struct ScanPickerRow {
    std::string scanId;
    std::string shortId;
    std::string title;
    std::string subtitle;
    bool isCurrent = false;
    bool isComplete = true;
    // The drive's name, shown as it is, and the drive pill's tooltip.
    std::optional<std::string> driveName;
    std::string driveHelp;
    // The delete button's accessibility label.
    std::string deleteLabel;

    bool operator==(const ScanPickerRow&) const = default;

    static ScanPickerRow make(const ScanSummary& summary, const std::optional<ScanDrive>& drive,
                              bool isCurrent);
    // The first 8 characters of a scan id.
    static std::string shortIdOf(const std::string& scanId);
    static std::string lowercased(std::string text);
};

}  // namespace velmora
