// The Overview page's own decisions: its mode (a running scan wins, then a
// current scan shows its results, else the empty overview), the header's
// subtitle and info texts, the short phrase of a scan's kind, and the wide
// layout from 940 points; the empty overview's texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "IndexStore/ScanSummary.hpp"
#include "Volumes/MountedVolume.hpp"

namespace velmora {

struct OverviewPageContent {
    enum class Mode { empty, scanning, results };

    struct Inputs {
        bool running = false;
        std::optional<std::string> currentScanId;
        std::vector<ScanSummary> scans;
        std::vector<MountedVolume> mountedVolumes;
        std::string volumeName;
        std::string home;
        // The Quick Scan's roots (the application's own when absent).
        std::optional<std::vector<std::string>> quickRoots;
    };

    static constexpr double wideFrom = 940;

    Mode mode = Mode::empty;
    std::string subtitle;
    std::string info;

    static OverviewPageContent make(const Inputs& inputs);
    // "quick scan", "legacy scan", "scan of the drive Data", "folder scan of
    // ~/Projects", "3 roots".
    static std::string scanKind(const ScanSummary& summary, const Inputs& inputs);
    // The first 8 characters of the id, lower-cased.
    static std::string shortId(const std::string& scanId);
    static bool isWide(double width) { return width >= wideFrom; }

    // The empty overview's texts for the Quick Scan's roots (the home folder
    // first): the Quick Scan card's line, "Home and Applications" with an
    // applications folder and "Your home folder" without one, and the
    // paragraph of the "Scans" popover naming what Quick Scan reads.
    static std::string quickScanLine(const std::vector<std::string>& quickRoots);
    static std::string scansInfo(const std::vector<std::string>& quickRoots);
};

}  // namespace velmora
