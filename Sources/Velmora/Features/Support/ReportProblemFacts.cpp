// Gathering a report's facts: read once, never failing (an unreadable index
// has no size, a state without scans a count of 0 and no newest scan).
#include "Features/Support/ReportProblemFacts.hpp"

#include <algorithm>
#include <chrono>

#include <QDateTime>
#include <QDir>

#include "BuildVersion.hpp"
#include "IndexStore/IndexMaintenance.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "State/AppVersionNote.hpp"
#include "State/LiveScanProgress.hpp"
#include "State/VelmoraAppState.hpp"
#include "Support/SupportDiagnostics.hpp"

namespace velmora {

// Takes one snapshot of the application and turns it into the text that can travel with a problem
// report. live() fills the plain fields from the state, or without one uses the default index
// path, and gathered() then needs no state: it measures the index file, reduces the scans and the
// log, and renders the text.
SupportAppInfo ReportProblemFacts::runningApp() {
    // Linux builds carry no build number: the build's kind stands for it.
    return {AppVersionNote::version(), std::string(BuildVersion::kind), SupportAppInfo::currentOSVersion(),
            SupportAppInfo::currentChip()};
}

ReportProblemFacts ReportProblemFacts::live(VelmoraAppState* state) {
    ReportProblemFacts facts;
    facts.app = runningApp();
    if (state != nullptr) {
        facts.indexPath = IndexMaintenance(state->store()).databaseURL();
        // An empty list still fills the optional, so "no scans yet" stays distinct from "no
        // state".
        facts.scans = state->scans();
        facts.log = state->liveScan().log();
    } else {
        facts.indexPath = VelmoraPaths::defaultDatabaseURL();
    }
    facts.homePath = QDir::homePath().toStdString();
    facts.now = std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now());
    return facts;
}

std::optional<Date> ReportProblemFacts::newestScan(const std::vector<ScanSummary>& scans) {
    std::optional<Date> newest;
    for (const ScanSummary& scan : scans) {
        // An unfinished scan counts by its creation: created at 11:00, it beats one completed at
        // 10:00.
        const std::optional<Date> date = scan.completedAt ? scan.completedAt : scan.createdAt;
        if (date && (!newest || *date > *newest)) newest = date;
    }
    return newest;
}

std::vector<std::string> ReportProblemFacts::logLines(const std::vector<ScanLogEntry>& log) {
    const std::size_t count = std::min(log.size(), SupportDiagnostics::logLineLimit);
    std::vector<std::string> lines;
    lines.reserve(count);
    // The cap above keeps this start inside the log: 5 entries with a limit of 3 start at index 2,
    // and an empty log skips the loop.
    for (auto entry = log.end() - static_cast<std::ptrdiff_t>(count); entry != log.end(); ++entry) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(entry->timestamp.time_since_epoch());
        const QString time = QDateTime::fromMSecsSinceEpoch(ms.count()).toString(QStringLiteral("HH:mm:ss"));
        lines.push_back(time.toStdString() + " " + entry->detail);
    }
    return lines;
}

ReportProblemModel::Gathered ReportProblemFacts::gathered() const {
    SupportDiagnostics diagnostics;
    diagnostics.app = app;
    diagnostics.indexBytes = SupportDiagnostics::indexFileBytes(indexPath.string());
    if (scans) {
        diagnostics.scanCount = static_cast<std::int64_t>(scans->size());
        diagnostics.newestScanAt = newestScan(*scans);
    }
    diagnostics.scanLog = logLines(log);
    diagnostics.homePath = homePath;
    diagnostics.now = now;
    // The app is returned beside the text because a report carries it even when the diagnostics
    // are left out.
    return {app, diagnostics.text()};
}

}  // namespace velmora
