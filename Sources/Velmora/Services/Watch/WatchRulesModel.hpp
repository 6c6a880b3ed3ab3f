// The per-tool size rules of the disk watch. Until the rules are measured it
// keeps the newest sample and scan reading it was told of, with their counts,
// and the confirmation notes of the plans it opened.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Services/Watch/WatchRuleConfirmNote.hpp"

namespace velmora {

class DiskWatchController;
class VelmoraAppState;

class WatchRulesModel : public QObject {
    Q_OBJECT

public:
    explicit WatchRulesModel(QObject* parent = nullptr) : QObject(parent) {}

    // The two links the watch's start gives (held weakly).
    QPointer<DiskWatchController> watch;
    QPointer<VelmoraAppState> app;

    // The note the rules kept when they opened the plan with this id, for the
    // reclaim sheet's confirmation line; none for any other plan.
    std::optional<WatchRuleConfirmNote> confirmNote(const std::string& planId) const;
    // The rules opened the plan with this id and noted what is left to confirm.
    void noteOpened(const std::string& planId, WatchRuleConfirmNote note);

    // A free-space sample was taken (live rule readings only for the timer's).
    void sampleTaken(bool liveRead);
    // The developer-cache rows of a finished scan, read at `at`.
    void scanReadings(const std::vector<DevCacheRecord>& records, Date at);

    std::optional<bool> lastLiveRead;
    std::int64_t samplesTaken = 0;
    std::optional<Date> lastReadingAt;
    std::size_t lastReadingCount = 0;
    std::int64_t readings = 0;

private:
    std::map<std::string, WatchRuleConfirmNote> notes_;
};

}  // namespace velmora
