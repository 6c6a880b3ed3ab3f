// What a new problem report gathers once, when its form is made: the
// application's facts, the index file's path, the scans' count and newest
// date, and the newest scan-log lines; without the application state (the
// index not open) there are no scans and no log, and the index is the
// default one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Features/Support/ReportProblemModel.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Model/Date.hpp"
#include "State/ScanLogEntry.hpp"
#include "Support/SupportAppInfo.hpp"

namespace velmora {

class VelmoraAppState;

struct ReportProblemFacts {
    SupportAppInfo app;
    std::filesystem::path indexPath;
    // Absent without the application state.
    std::optional<std::vector<ScanSummary>> scans;
    std::vector<ScanLogEntry> log;
    std::string homePath;
    Date now{};

    // The running application's facts over the state (or none).
    static ReportProblemFacts live(VelmoraAppState* state);
    // The running application: its version, build "dev", the system and the chip.
    static SupportAppInfo runningApp();
    // The newest of each scan's completion date, else its creation date;
    // none when no scan has either.
    static std::optional<Date> newestScan(const std::vector<ScanSummary>& scans);
    // The last log entries (at most the diagnostics' line limit), oldest
    // first, each "HH:mm:ss detail" on the local clock.
    static std::vector<std::string> logLines(const std::vector<ScanLogEntry>& log);

    // The app and the diagnostics text the form keeps.
    ReportProblemModel::Gathered gathered() const;
};

}  // namespace velmora
