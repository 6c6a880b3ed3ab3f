// What a running scan tells its observers, and what a finished scan hands
// back. An event is a snapshot for its phase, detail, stage and overall
// progress, and a delta for its log lines and failures: each line and each
// failure travels in exactly one event, so consumers append them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/Date.hpp"
#include "Model/ScanFailure.hpp"
#include "Model/ScanMode.hpp"

namespace velmora {

// The count of the running stage.
struct ScanStageCount {
    enum class Unit { files, rows, tools, folders };

    long long done = 0;
    std::optional<long long> total;  // absent when the stage has no fixed size
    Unit unit = Unit::files;
    std::optional<std::int64_t> bytes;  // set only by the full walk

    bool operator==(const ScanStageCount&) const = default;

    // done / total within 0...1; absent without a positive total.
    std::optional<double> fraction() const;

    // The unit's raw value, also the plural noun of stage texts.
    static std::string_view rawValue(Unit unit);
    static std::optional<Unit> unitFromRaw(std::string_view raw);
};

// The whole scan's fraction, time left and elapsed time.
struct ScanOverallProgress {
    double fraction = 0;
    std::optional<double> secondsLeft;
    double elapsed = 0;

    bool operator==(const ScanOverallProgress&) const = default;
};

struct ScanLogLine;

struct ScanWorkflowProgress {
    enum class Phase {
        scanning,
        classifying,
        annotatingBundleIds,
        computingRollups,
        runningDevCacheDetectors,
        complete
    };

    Phase phase = Phase::scanning;
    std::string detail;
    std::optional<ScanStageCount> stage;
    std::optional<ScanOverallProgress> overall;
    std::vector<ScanLogLine> log;
    std::vector<ScanFailure> failures;

    bool operator==(const ScanWorkflowProgress&) const;

    static const std::vector<Phase>& allCases();
    // The five phases a stage checklist shows: every case but complete.
    static const std::vector<Phase>& stages();
    static std::string_view rawValue(Phase phase);
    static std::optional<Phase> phaseFromRaw(std::string_view raw);
    // "Reading files", "Sorting", ... in the user's language.
    static std::string displayName(Phase phase);
};

struct ScanLogLine {
    enum class Kind { start, progress, step, finish, problem };

    Date at;
    ScanWorkflowProgress::Phase phase = ScanWorkflowProgress::Phase::scanning;
    Kind kind = Kind::step;
    std::string text;

    bool operator==(const ScanLogLine&) const = default;

    static std::string_view rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(std::string_view raw);
};

// What a finished scan pipeline returns.
struct ScanWorkflowResult {
    std::string scanId;
    long long scanRecordCount = 0;  // every row: folders and links too
    long long classifiedCount = 0;  // every record is classified while written
    long long bundleIdsAnnotated = 0;
    long long appRollupCount = 0;
    long long devCacheCount = 0;
    std::vector<ScanFailure> scanFailures;
    double duration = 0;  // seconds
    std::int64_t bytesRead = 0;
    ScanMode mode;
    // The files among the rows, the count people are shown ("1,770 files"),
    // as the Storage Map counts them.
    long long fileCount = 0;

    bool operator==(const ScanWorkflowResult&) const = default;
};

}  // namespace velmora
