// The per-tool size rules of the disk watch and their measured state, kept
// in the user's defaults: measured from each scan's developer-cache rows,
// evaluated into notices (one per tool, or one batch from three on) that are
// held while a scan runs and for its quiet tail and re-checked after it (a
// notice the notification service failed to show counts as not given), the
// weekly summary once a week has passed, and the note of how much of a rule's
// plan the user still has to confirm. Main thread only; `settings`, `state`,
// `planNote` and `focusSource` notify only on a real change (`notePlan`
// always notifies).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

class QThreadPool;

#include "DiskWatch/WatchRuleEngine.hpp"
#include "DiskWatch/WatchRuleSettings.hpp"
#include "DiskWatch/WatchRuleState.hpp"
#include "DiskWatch/WatchRuleStatus.hpp"
#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Platform/UserDefaults.hpp"
#include "State/DelayedCall.hpp"

namespace velmora {

class DiskWatchController;
class IndexStore;
class PowerSource;
class VelmoraAppState;

class WatchRulesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The watch rules are the disk watch's.")

public:
    // The bytes of a rule's plan left for the user to confirm.
    struct PlanNote {
        std::string planId;
        std::string source;
        std::int64_t confirmBytes = 0;
        bool operator==(const PlanNote&) const = default;
    };

    // What the model works with: the watch's defaults, clock, delayed calls,
    // worker pool and index, the power source (none: mains power) and the
    // clock that times live measurements (the system clock when empty).
    struct World {
        UserDefaults defaults;
        std::function<Date()> now;
        DelayedCall::Schedule schedule;
        QThreadPool* pool = nullptr;
        std::shared_ptr<IndexStore> store;
        std::shared_ptr<PowerSource> power;
        std::function<Date()> measureClock;
    };

    // Loads the rules and their state from the world's defaults.
    explicit WatchRulesModel(World world, QObject* parent = nullptr);
    ~WatchRulesModel() override;

    // The two links the watch's start gives (held weakly).
    QPointer<DiskWatchController> watch;
    QPointer<VelmoraAppState> app;

    const WatchRuleSettings& settings() const { return settings_; }
    const WatchRuleState& state() const { return state_; }
    std::vector<WatchRuleStatus> statuses() const;
    std::optional<WatchRuleStatus> status(const std::string& source) const;

    // Sets or replaces the source's rule (whole gigabytes within bounds); a
    // never measured source takes the current scan's size. Posts nothing.
    void setLimit(std::int64_t bytes, const std::string& source);
    void remove(const std::string& source);
    // The weekly summary on (starting a week when none runs) or off.
    void setWeekly(bool on);

    // The developer-cache rows of a scan, read at `at`: every ruled or found
    // source gets a reading (0 for a ruled one the scan did not find).
    void scanReadings(const std::vector<DevCacheRecord>& records, Date at);
    // After a free-space sample: at the timer's samples (`liveRead`), on
    // mains power and outside power saving, the rule sources that may be are
    // measured live off the main thread (one measurement at a time; a source
    // that took over 3 s is left to scans); then evaluation and the weekly summary.
    void sampleTaken(bool liveRead);
    bool readingLive() const { return readingLive_; }

    void notePlan(const std::string& planId, const std::string& source, std::int64_t confirmBytes);
    const std::optional<PlanNote>& planNote() const { return planNote_; }
    // The source and bytes noted for this plan; none for another plan.
    std::optional<std::pair<std::string, std::int64_t>> confirmNote(const std::string& planId) const;

    const std::optional<std::string>& focusSource() const { return focusSource_; }
    void setFocusSource(std::optional<std::string> source);

    // Whether a re-check after the quiet tail is waiting.
    bool recheckPending() const { return recheck_ != nullptr; }

    // What the watch told the model, for the watch's own tests: the newest
    // sample's live flag and scan reading, with the counts.
    std::optional<bool> lastLiveRead;
    std::int64_t samplesTaken = 0;
    std::optional<Date> lastReadingAt;
    std::size_t lastReadingCount = 0;
    std::int64_t readings = 0;

Q_SIGNALS:
    void settingsChanged();
    void stateChanged();
    void planNoteChanged();
    void focusSourceChanged();

private:
    bool isQuiet() const;
    bool canNotify() const;
    void evaluate(const WatchRuleEngine::Readings& readings);
    void afterSample(const WatchRuleEngine::Readings& readings);
    void scheduleRecheckIfHeld();
    // What the poster calls when these notices, marked in the state at
    // `notifiedAt` (the marks before them in `before`), did not reach the user.
    std::function<void()> withdrawal(std::vector<std::string> sources, const WatchRuleState& before,
                                     Date notifiedAt);
    void postWeeklyIfDue();
    std::map<std::string, std::int64_t> currentScanBytes() const;
    const std::vector<DevCacheRecord>& currentRows() const;
    void persist(const WatchRuleSettings& settings, const WatchRuleState& state);

    World world_;
    bool readingLive_ = false;
    WatchRuleSettings settings_;
    WatchRuleState state_;
    std::unique_ptr<DelayedCall> recheck_;
    std::optional<PlanNote> planNote_;
    std::optional<std::string> focusSource_;
};

}  // namespace velmora
