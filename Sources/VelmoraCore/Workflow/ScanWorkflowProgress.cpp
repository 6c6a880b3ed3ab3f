/*
 * Translates the phases, units and log line kinds of a scan to and from their raw texts, and works
 * out a stage's fraction. Constant tables hold the texts: going to text indexes a table by the
 * enum's value, and going back searches the same table, so both directions share one spelling. An
 * unknown text gives no value instead of a default.
 */
#include "Workflow/ScanWorkflowProgress.hpp"

#include <algorithm>
#include <array>

#include "Model/L10n.hpp"

namespace velmora {

namespace {

using Phase = ScanWorkflowProgress::Phase;

struct PhaseName {
    Phase phase;
    std::string_view raw;
    std::string_view english;
};

// Must list the phases in the enum's order, since `rawValue` and `displayName` use the phase's
// number as the index. A swapped pair would give both phases the wrong text.
constexpr std::array<PhaseName, 6> kPhases{{
    {Phase::scanning, "scanning", "Reading files"},
    {Phase::classifying, "classifying", "Sorting"},
    {Phase::annotatingBundleIds, "annotatingBundleIds", "Matching apps"},
    {Phase::computingRollups, "computingRollups", "Adding up"},
    {Phase::runningDevCacheDetectors, "runningDevCacheDetectors", "Finding caches"},
    {Phase::complete, "complete", "Done"},
}};

// Both lists follow the order of their enums, as lookups cast between position and enum value. A
// new enum case needs its text at the same position.
constexpr std::array<std::string_view, 4> kUnits{"files", "rows", "tools", "folders"};
constexpr std::array<std::string_view, 5> kKinds{"start", "progress", "step", "finish", "problem"};

}  // namespace

std::optional<double> ScanStageCount::fraction() const {
    // An absent, zero or negative total has no fraction, which also keeps the division below from
    // dividing by zero.
    if (!total || *total <= 0) return std::nullopt;
    // A stage can count past its expected total: 12 of 10 gives 1.0, not 1.2.
    return std::clamp(static_cast<double>(done) / static_cast<double>(*total), 0.0, 1.0);
}

std::string_view ScanStageCount::rawValue(Unit unit) {
    return kUnits[static_cast<std::size_t>(unit)];
}

std::optional<ScanStageCount::Unit> ScanStageCount::unitFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < kUnits.size(); ++i) {
        if (kUnits[i] == raw) return static_cast<Unit>(i);
    }
    return std::nullopt;
}

// Defined here because comparing the logs needs the complete `ScanLogLine`, which the header
// declares after this struct.
bool ScanWorkflowProgress::operator==(const ScanWorkflowProgress& other) const {
    return phase == other.phase && detail == other.detail && stage == other.stage &&
           overall == other.overall && log == other.log && failures == other.failures;
}

const std::vector<Phase>& ScanWorkflowProgress::allCases() {
    static const std::vector<Phase> all{Phase::scanning,
                                        Phase::classifying,
                                        Phase::annotatingBundleIds,
                                        Phase::computingRollups,
                                        Phase::runningDevCacheDetectors,
                                        Phase::complete};
    return all;
}

const std::vector<Phase>& ScanWorkflowProgress::stages() {
    // Drops the last case, so `complete` has to stay at the end of `allCases()`.
    static const std::vector<Phase> stages(allCases().begin(), allCases().end() - 1);
    return stages;
}

std::string_view ScanWorkflowProgress::rawValue(Phase phase) {
    return kPhases[static_cast<std::size_t>(phase)].raw;
}

std::optional<Phase> ScanWorkflowProgress::phaseFromRaw(std::string_view raw) {
    for (const auto& p : kPhases) {
        if (p.raw == raw) return p.phase;
    }
    return std::nullopt;
}

std::string ScanWorkflowProgress::displayName(Phase phase) {
    return L10n::tr(kPhases[static_cast<std::size_t>(phase)].english);
}

std::string_view ScanLogLine::rawValue(Kind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

std::optional<ScanLogLine::Kind> ScanLogLine::kindFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (kKinds[i] == raw) return static_cast<Kind>(i);
    }
    return std::nullopt;
}

}  // namespace velmora
