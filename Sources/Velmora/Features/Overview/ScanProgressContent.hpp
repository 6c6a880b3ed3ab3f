// What the Overview's scan progress card shows, worked out from the workflow
// and the live scan progress: which layout (nothing while idle, the focused
// card while a scan runs, the compact summary of a finished scan, the failure
// card), the running flag, the mark's phase, the five stage chips and the
// rules between them, the activity line, the kind pill and the summary's
// figures.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "IndexStore/ScanSummary.hpp"
#include "State/WorkflowState.hpp"
#include "Volumes/MountedVolume.hpp"

namespace velmora {

class LiveScanProgress;

struct ScanProgressContent {
    using Phase = ScanWorkflowProgress::Phase;
    enum class Style { focused, compact };
    enum class Layout { none, focused, compact, failure };
    enum class ChipState { done, running, pending };

    struct Live {
        Phase phase = Phase::scanning;
        bool finishing = false;
        std::set<Phase> finishedPhases;
        std::string kind;
        std::optional<ScanStageCount> stage;
        std::string detail;
        std::size_t logCount = 0;
        std::size_t failureCount = 0;
        // Entries the walk could not read, and rows the index could not save.
        std::int64_t notReadCount = 0;
        std::int64_t notSavedCount = 0;

        static Live of(const LiveScanProgress& progress);
    };
    struct Inputs {
        WorkflowState workflow;
        Style style = Style::focused;
        Live live;
        std::optional<std::string> currentScanId;
        std::vector<ScanSummary> scans;
        std::vector<MountedVolume> mountedVolumes;
        std::string home;
        // The Quick Scan's roots (the application's own when absent).
        std::optional<std::vector<std::string>> quickRoots;
    };
    struct Chip {
        std::string name;
        ChipState state = ChipState::pending;
        std::string accessible;
    };

    Layout layout = Layout::none;
    bool running = false;
    int markIndex = 5;
    std::string markLabel;
    Phase current = Phase::complete;
    std::string title;
    std::string kindText;
    std::vector<Chip> chips;
    // The rule before each chip but the first: accent once its stage is reached.
    std::vector<bool> accentRules;
    std::string activity;

    // The compact summary of a finished scan.
    std::string summaryTitle;
    std::string summaryHelp;
    std::string durationText;
    std::string changedPill;
    std::string filesPill;
    std::string bytesPill;
    std::string appsPill;
    std::string cachesPill;

    std::string failureMessage;

    bool hasLog = false;
    std::int64_t logCount = 0;
    bool hasFailures = false;
    std::string failuresTitle;

    static ScanProgressContent make(const Inputs& inputs);
    static std::vector<Chip> stageChips(Phase current, const std::set<Phase>& finished);
    static std::vector<bool> stageRules(Phase current);
    static std::string activityText(const Live& live);
    static std::string kindOf(const Inputs& inputs);
};

}  // namespace velmora
