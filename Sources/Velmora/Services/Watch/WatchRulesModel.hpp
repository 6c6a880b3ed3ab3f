// The per-tool size rules of the disk watch. Until the rules are measured it
// answers no confirmation note and keeps the newest sample and scan reading
// it was told of, with their counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"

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

    // The line the reclaim sheet shows for a plan of a rule's tool; none yet.
    std::optional<std::string> confirmNote(const std::string& planId) const;

    // A free-space sample was taken (live rule readings only for the timer's).
    void sampleTaken(bool liveRead);
    // The developer-cache rows of a finished scan, read at `at`.
    void scanReadings(const std::vector<DevCacheRecord>& records, Date at);

    std::optional<bool> lastLiveRead;
    std::int64_t samplesTaken = 0;
    std::optional<Date> lastReadingAt;
    std::size_t lastReadingCount = 0;
    std::int64_t readings = 0;
};

}  // namespace velmora
