// The drive picker's rows: every browsable volume outside the startup disk,
// eligible ones first (each group in natural name order), with its glyph, kind
// and read-only pills, its fill meter and capacity line when its size is known,
// and for a refused volume the short reason and the sentence why; and the
// check a Scan button repeats on its own volume before a scan starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Model/DiskFigures.hpp"
#include "Model/PlatformWords.hpp"
#include "Volumes/MountedVolume.hpp"

namespace velmora {

struct DrivePickerRow {
    std::string path;
    std::string name;
    std::string glyph;
    bool eligible = false;
    std::string kindPill;  // "Internal" or "External"
    bool readOnly = false;
    // Only with a known size: the fill (0...1) and "<used> used of <total>".
    bool hasMeter = false;
    double fraction = 0;
    std::string capacityLine;
    // A refused volume's short reason and its sentence; empty when eligible.
    std::string reason;
    std::string detail;
    std::string accessibleName;
    std::string scanHelp;  // "Scan <name> (<path>)", eligible rows only
};

struct DrivePickerContent {
    static std::vector<DrivePickerRow> rows(const std::vector<MountedVolume>& volumes,
                                            const PlatformWords& words = PlatformWords::system());
    // The drive's figures by df's rule; none without a known size or used figure.
    static std::optional<DiskFigures> figures(const MountedVolume& volume);
    // The two paragraphs of "About drive scans".
    static std::vector<std::string> about(const PlatformWords& words = PlatformWords::system());
    // The path to scan when the volume may still be scanned, asked again on
    // the volume's own facts; none when it is refused now.
    static std::optional<std::string> scanRoot(const MountedVolume& volume);
};

}  // namespace velmora
