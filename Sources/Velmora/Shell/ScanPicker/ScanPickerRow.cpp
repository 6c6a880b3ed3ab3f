// The scan picker's row texts.
#include "Shell/ScanPicker/ScanPickerRow.hpp"

#include <cctype>

#include "Design/Formatting/Formatting.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

// Turns a scan summary and its resolved drive into finished display texts, so that the list model
// only has to hand them out. make() cuts the short id first, because the title and the delete
// label are both built from it. An id shorter than 8 characters is kept whole.
std::string ScanPickerRow::shortIdOf(const std::string& scanId) {
    return scanId.substr(0, 8);
}

std::string ScanPickerRow::lowercased(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

ScanPickerRow ScanPickerRow::make(const ScanSummary& summary, const std::optional<ScanDrive>& drive,
                                  bool isCurrent) {
    ScanPickerRow row;
    row.scanId = summary.scanId;
    row.shortId = shortIdOf(summary.scanId);
    // Only the title is lowercased: "3F2A91BC-77" gives "scan 3f2a91bc" here, while the delete
    // label below keeps "3F2A91BC".
    row.title = L10n::tr("scan {}", lowercased(row.shortId));
    const std::string date = summary.createdAt ? formatShortDate(*summary.createdAt) : L10n::tr("legacy");
    row.subtitle =
        date + " \u00B7 " +
        L10n::plural(summary.recordCount, "{} item", "{} items", formatCount(summary.recordCount)) +
        " \u00B7 " + ByteUnits::format(summary.totalAllocSize, " ");
    row.isCurrent = isCurrent;
    row.isComplete = summary.isComplete();
    // Without a drive, driveName stays unset and driveHelp empty.
    if (drive) {
        row.driveName = drive->name;
        row.driveHelp = drive->isConnected() ? L10n::tr("Scan of the drive {}", drive->name)
                                             : L10n::tr("Scan of the drive {}, not connected", drive->name);
    }
    row.deleteLabel = L10n::tr("Delete scan {}", row.shortId);
    return row;
}

}  // namespace velmora
