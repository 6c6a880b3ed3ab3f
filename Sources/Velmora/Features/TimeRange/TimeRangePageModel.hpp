// The Time Range page's state and its loads. The page measures the current
// scan's files by one date (added or modified), shows a window of buckets
// and a range inside it, and loads, each when its key changes: the Date
// Added flag and the scan's roots, the date extent, the timeline of the
// window, its growth events, the committed range's results, the difference
// to the previous scan, and a growth event another part of the app asked
// to open. A new key ends the old key's load (its own stop token) and starts
// the next; an answer is applied only while its key, scan, field and scope
// are still current. The store's reads are not stopped with the page's load:
// their answers still fill its memo. Made afresh with the page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DayTimelineTypes.hpp"
#include "Features/TimeRange/DayRange.hpp"
#include "Features/TimeRange/RangeHistogramModel.hpp"
#include "Features/TimeRange/RangePreset.hpp"
#include "Model/FileDateField.hpp"
#include "Model/GrowthEvent.hpp"
#include "Model/PlatformWords.hpp"
#include "State/DelayedCall.hpp"
#include "State/TimeRangeResults.hpp"
#include "StorageMap/TreeDiff.hpp"

namespace velmora {

class VelmoraAppState;

class TimeRangePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appState READ appStateObject WRITE setAppStateObject NOTIFY changed)
    Q_PROPERTY(int body READ bodyIndex NOTIFY changed)
    Q_PROPERTY(bool reading READ reading NOTIFY changed)
    Q_PROPERTY(bool addedField READ addedField NOTIFY changed)
    Q_PROPERTY(bool hasAddedKnownFalse READ hasAddedKnownFalse NOTIFY changed)
    Q_PROPERTY(QString noDatedMessage READ noDatedMessage NOTIFY changed)
    Q_PROPERTY(QString info READ info CONSTANT)
    Q_PROPERTY(QString preset READ presetText NOTIFY changed)
    // The chart of the window, fed from the loaded timeline and the range.
    Q_PROPERTY(QObject* histogram READ histogramObject CONSTANT)

public:
    // What the page shows below its header.
    enum class Body { noScan, loading, noDated, full };
    Q_ENUM(Body)

    static constexpr std::chrono::milliseconds resultsPause{250};

    // The page's state cells, with their first values.
    struct Cells {
        FileDateField field = FileDateField::modified;
        std::optional<bool> hasAdded;
        std::optional<DateInterval> extent;
        bool extentLoaded = false;
        RangePreset preset = RangePreset::days30;
        std::optional<DayRange> range;
        std::optional<DayRange> committed;
        std::vector<std::string> storedRoots;
        std::optional<std::string> scope;
        std::optional<DateBucketGranularity> granularityOverride;
        std::optional<DayTimeline> timeline;
        std::optional<std::string> loadedTimelineKey;
        bool histogramLoading = false;
        std::vector<GrowthEvent> events;
        std::optional<std::int64_t> selectedEventId;
        std::optional<TreeDiff> diff;
        bool diffLoaded = false;
        std::optional<TimeRangeResults> results;
        bool resultsLoading = false;
        // The committed range's results could not be read.
        bool resultsFailed = false;
        std::set<std::string> selectedFiles;
    };

    struct Services {
        DelayedCall::Schedule schedule;
        std::function<Date()> now;
    };

    explicit TimeRangePageModel(QObject* parent = nullptr);
    TimeRangePageModel(VelmoraAppState* state, Services services, const Calendar& calendar,
                       QObject* parent = nullptr);
    ~TimeRangePageModel() override;

    QObject* appStateObject() const;
    void setAppStateObject(QObject* state);
    // Starts the page's loads (once the state is set and the page shown).
    void start();

    const Cells& cells() const { return cells_; }
    const Calendar& calendar() const { return *calendar_; }

    // The cells the controls, the chart and the cards write.
    void setField(FileDateField field);
    void setScope(std::optional<std::string> scope);
    void setPreset(RangePreset preset);
    void setRange(std::optional<DayRange> range);
    void setCommitted(std::optional<DayRange> committed);
    void setGranularityOverride(std::optional<DateBucketGranularity> granularity);
    void setSelectedFiles(std::set<std::string> paths);

    // Which days in buckets of which size.
    DateBucketGranularity granularity() const;
    DateBucketGranularity autoGranularity() const;
    Date anchor() const;
    std::optional<DateInterval> window() const;
    // Makes the event the selected one and its days the range.
    void select(const GrowthEvent& event);

    static constexpr std::size_t maximumBars = 400;
    // The loaded timeline's filled buckets, the oldest 400, when it was loaded
    // for the current scan, field, bucket size and scope; else none.
    std::vector<HistogramBar> bars() const;
    // The events of kind growth, in their order (low-space ones never reach
    // the chart or the strips).
    std::vector<GrowthEvent> growthEvents() const;
    // The bars overlapping the committed range.
    std::vector<HistogramBar> rangeBars() const;
    // The growth events whose days touch the committed range, largest growth
    // first (equal growths in their order); the page shows strips for the first three.
    std::vector<GrowthEvent> eventsInRange() const;
    static constexpr std::size_t shownStrips = 3;

    // The controls. A preset pick (any, the one shown included): that preset,
    // the bucket size back to automatic, and its days as range and commit
    // (`custom` keeps them).
    void apply(RangePreset preset);
    // The days the date fields accept, both ends included: from the first
    // dated day (or the distant past) to the later of now and the newest
    // date, widened to the shown and committed ranges.
    DateInterval pickerBounds() const;
    // A day picked in From or To: the range from it (or to it), a single day
    // when it passes the other end; custom, shown and committed.
    void changeFrom(Date day);
    void changeTo(Date day);
    // "Mar 3, 2026 to Mar 9, 2026 · 7 days" (months for month buckets); empty without a range.
    std::string rangeSummary(const std::string& locale) const;

    std::string scanKey() const;
    std::string timelineBaseKey() const;
    std::string timelineKey() const;
    std::string eventsKey() const;
    std::string queryKey() const;

    Body body() const;
    int bodyIndex() const { return static_cast<int>(body()); }
    // The header's "Reading" status.
    bool reading() const;
    bool addedField() const { return cells_.field == FileDateField::added; }
    bool hasAddedKnownFalse() const { return cells_.hasAdded == false; }
    QString noDatedMessage() const;
    QString presetText() const { return QString::fromUtf8(RangePresets::rawValue(cells_.preset).data()); }
    // The header's paragraph, in this system's words.
    static std::string info(const PlatformWords& words);
    QString info() const;
    RangeHistogramModel& histogram() { return *histogram_; }
    QObject* histogramObject() { return histogram_.get(); }

Q_SIGNALS:
    void changed();

private:
    struct Load {
        std::string key;
        bool started = false;
        std::stop_source stop;
    };

    bool ready() const;
    std::optional<std::string> scanId() const;
    bool scanRunning() const;
    // Restarts every load whose key moved; run after each write.
    void follow();
    void restart(Load& load, const std::string& key, void (TimeRangePageModel::*run)(std::stop_token));
    void changedCells();
    void feedHistogram();

    void prepare(std::stop_token stop);
    void loadDiff(std::stop_token stop);
    void loadExtent();
    void loadTimeline(std::stop_token stop);
    void loadEvents(std::stop_token stop);
    void loadResults(std::stop_token stop);
    void queryResults(std::stop_token stop);
    void consumePendingEvent(std::stop_token stop);
    // Roots as the page offers them: the common ancestor in front dropped
    // unless the scan itself stored it as a root.
    std::vector<std::string> pageRoots(std::vector<std::string> roots, const std::string& scanId) const;

    QPointer<VelmoraAppState> state_;
    Services services_;
    std::unique_ptr<const Calendar> calendar_;
    Cells cells_;
    bool started_ = false;
    bool following_ = false;
    bool followAgain_ = false;
    Load scan_;
    Load timeline_;
    Load events_;
    Load query_;
    Load pending_;
    std::unique_ptr<DelayedCall> resultsWait_;
    std::vector<QMetaObject::Connection> connections_;
    std::unique_ptr<RangeHistogramModel> histogram_;
};

}  // namespace velmora
