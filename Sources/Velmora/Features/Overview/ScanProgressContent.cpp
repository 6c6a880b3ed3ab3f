/*
 * Works out the scan progress card from a plain snapshot of inputs, holding no state between
 * calls. Live::of copies the live scan's figures, and make() then decides by workflow: idle and
 * failed return early, while the other states get the mark, chips, rules, activity line and
 * failure title. A finished workflow also fills the summary texts. Chips and rules both rest on
 * the stage's place in ScanWorkflowProgress::stages(), so that list's order decides what counts as
 * done.
 */
#include "Features/Overview/ScanProgressContent.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "State/LiveScanProgress.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora {

namespace {

using Phase = ScanWorkflowProgress::Phase;

// A phase that is not in stages() gives the list's size, one past the last stage; stageChips then
// marks each chip done and stageRules accents each rule.
int stageIndex(Phase phase) {
    const auto& stages = ScanWorkflowProgress::stages();
    const auto found = std::find(stages.begin(), stages.end(), phase);
    return static_cast<int>(found - stages.begin());
}

std::string unitWord(ScanStageCount::Unit unit) {
    switch (unit) {
        case ScanStageCount::Unit::files:
            return "files";
        case ScanStageCount::Unit::rows:
            return "items";
        case ScanStageCount::Unit::tools:
            return "tools";
        case ScanStageCount::Unit::folders:
            return "folders";
    }
    return "files";
}

std::string grouped(std::string_view one, std::string_view many, std::int64_t count) {
    return L10n::group(L10n::plural(count, one, many), count);
}

}  // namespace

ScanProgressContent::Live ScanProgressContent::Live::of(const LiveScanProgress& progress) {
    Live live;
    live.phase = progress.phase();
    live.finishing = progress.finishing();
    live.finishedPhases = progress.finishedPhases();
    live.kind = progress.kind();
    live.stage = progress.stage();
    live.detail = progress.detail();
    live.logCount = progress.log().size();
    live.failureCount = progress.failures().size();
    live.notReadCount = progress.failedItemCount(ScanFailure::Kind::enumerationRead);
    live.notSavedCount = progress.failedItemCount(ScanFailure::Kind::batchWrite);
    return live;
}

// A stage is done when it lies before the current one or is in finished, which is tested first and
// so wins over running. With five stages, current at index 2 and only index 3 in finished, the
// states are done, done, running, done, pending.
std::vector<ScanProgressContent::Chip> ScanProgressContent::stageChips(Phase current,
                                                                       const std::set<Phase>& finished) {
    const int currentIndex = stageIndex(current);
    std::vector<Chip> chips;
    int index = 0;
    for (const Phase stage : ScanWorkflowProgress::stages()) {
        Chip chip;
        chip.name = ScanWorkflowProgress::displayName(stage);
        if (index < currentIndex || finished.contains(stage)) {
            chip.state = ChipState::done;
        } else if (index == currentIndex) {
            chip.state = ChipState::running;
        }
        const char* word = chip.state == ChipState::done      ? "done"
                           : chip.state == ChipState::running ? "running"
                                                              : "waiting";
        chip.accessible = L10n::tr("{}, {}", chip.name, L10n::tr(word));
        chips.push_back(std::move(chip));
        ++index;
    }
    return chips;
}

// Five stages give four entries, entry 0 being the rule before the second chip. With the current
// stage at index 2 they are true, true, false, false.
std::vector<bool> ScanProgressContent::stageRules(Phase current) {
    const int currentIndex = stageIndex(current);
    std::vector<bool> rules;
    const int count = static_cast<int>(ScanWorkflowProgress::stages().size());
    for (int index = 1; index < count; ++index) rules.push_back(currentIndex >= index);
    return rules;
}

// Loading wins over the stage count, and the stage count over the free detail text. With 3 done of
// 10 rows and no bytes the line is "3 of 10 items".
std::string ScanProgressContent::activityText(const Live& live) {
    if (live.finishing) return L10n::tr("Loading the results");
    if (!live.stage) return live.detail;
    const ScanStageCount& count = *live.stage;
    std::string text = formatCount(count.done);
    if (count.total) text += " of " + formatCount(*count.total);
    text += " " + unitWord(count.unit);
    if (count.bytes && *count.bytes > 0) text += " \u00B7 " + formatBytes(*count.bytes);
    return text;
}

// The live kind stands while a scan runs, and also when there is no current scan or its id is not
// in scans. Otherwise the kind comes from the found scan's roots, with a drive match tested before
// a quick scan match.
std::string ScanProgressContent::kindOf(const Inputs& inputs) {
    const std::string& live = inputs.live.kind;
    if (!inputs.currentScanId) return live;
    const auto found = std::find_if(inputs.scans.begin(), inputs.scans.end(), [&](const ScanSummary& scan) {
        return scan.scanId == *inputs.currentScanId;
    });
    if (found == inputs.scans.end() || inputs.workflow.isRunning()) return live;
    if (ScanDriveResolver::drive(found->rootPaths, inputs.mountedVolumes, inputs.home))
        return L10n::tr("Drive scan");
    const bool quick = inputs.quickRoots ? VelmoraAppState::isQuickScan(found->rootPaths, *inputs.quickRoots)
                                         : VelmoraAppState::isQuickScan(found->rootPaths);
    return quick ? "Quick scan" : "Folder scan";
}

ScanProgressContent ScanProgressContent::make(const Inputs& inputs) {
    ScanProgressContent content;
    const auto& value = inputs.workflow.value();
    // Null in each state but finished, so it serves below as the test for that state too.
    const auto* finished = std::get_if<WorkflowState::Finished>(&value);
    if (std::holds_alternative<WorkflowState::Idle>(value)) return content;
    if (const auto* failed = std::get_if<WorkflowState::Failed>(&value)) {
        content.layout = Layout::failure;
        content.failureMessage = failed->message;
        return content;
    }
    // Compact needs both a finished workflow and the compact style; a running scan in compact
    // style still gets the focused card.
    content.layout = finished && inputs.style == Style::compact ? Layout::compact : Layout::focused;

    const Live& live = inputs.live;
    // Once finishing is set the card leaves its running look although the workflow still runs, so
    // the title turns to loading and the mark to index 5.
    content.running = inputs.workflow.isRunning() && !live.finishing;
    content.current = content.running ? live.phase : Phase::complete;
    content.markIndex = content.running ? std::min(static_cast<int>(live.phase), 5) : 5;
    content.markLabel = content.running
                            ? L10n::tr("Scan progress, {}", ScanWorkflowProgress::displayName(live.phase))
                            : L10n::tr("Scan complete");
    content.title = content.running ? L10n::tr("Scanning") : L10n::tr("Loading results");
    content.kindText = kindOf(inputs);
    content.chips = stageChips(content.current, live.finishedPhases);
    content.accentRules = stageRules(content.current);
    content.activity = activityText(live);

    if (finished) {
        const ScanWorkflowResult& result = finished->result;
        const bool incremental = result.mode.kind == ScanMode::Kind::incremental;
        content.summaryTitle = incremental ? L10n::tr("Scan updated") : L10n::tr("Scan complete");
        content.summaryHelp = result.mode.summary();
        if (incremental)
            content.summaryHelp +=
                ". Only folders that changed were read again; use Full Rescan to read everything.";
        if (result.duration > 0) content.durationText = ScanProgressFormat::duration(result.duration);
        // The count is optional, so an incremental scan without one leaves the pill empty.
        if (incremental && result.mode.changedFolders)
            content.changedPill =
                grouped("{} changed folder", "{} changed folders", *result.mode.changedFolders);
        content.filesPill =
            L10n::plural(result.fileCount, "{} file", "{} files", formatCount(result.fileCount));
        if (result.bytesRead > 0) content.bytesPill = formatBytes(result.bytesRead);
        content.appsPill = grouped("{} app", "{} apps", result.appRollupCount);
        content.cachesPill = grouped("{} cache", "{} caches", result.devCacheCount);
    }

    content.hasLog = live.logCount > 0;
    content.logCount = static_cast<std::int64_t>(live.logCount);
    content.hasFailures = live.failureCount > 0;
    // A batch the index could not save was read: its rows are not counted as not read.
    const std::string notRead =
        live.notReadCount > 0 ? grouped("{} item not read", "{} items not read", live.notReadCount) : "";
    const std::string notSaved =
        live.notSavedCount > 0 ? grouped("{} row not saved", "{} rows not saved", live.notSavedCount) : "";
    // With at most one part filled, joining them gives that part or an empty text; the comma
    // appears only when both are there.
    content.failuresTitle =
        notRead.empty() || notSaved.empty() ? notRead + notSaved : notRead + ", " + notSaved;
    return content;
}

}  // namespace velmora
