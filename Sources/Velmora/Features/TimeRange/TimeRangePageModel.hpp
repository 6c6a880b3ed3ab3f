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
#include <QVariantList>
#include <QVariantMap>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DayTimelineTypes.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "Features/Explain/GrowthExplainSubject.hpp"
#include "Features/TimeRange/DateFieldModel.hpp"
#include "Features/TimeRange/DayRange.hpp"
#include "Features/TimeRange/GrowthStripHeadlines.hpp"
#include "Features/TimeRange/RangeHistogramModel.hpp"
#include "Features/TimeRange/RangePreset.hpp"
#include "Features/TimeRange/RangeSplitBar.hpp"
#include "Model/FileDateField.hpp"
#include "Model/PlatformWords.hpp"
#include "State/DelayedCall.hpp"
#include "State/TimeRangeResults.hpp"
#include "StorageMap/TreeDiff.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class LedgerModel;
class VelmoraAppState;

class TimeRangePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(int body READ bodyIndex NOTIFY changed)
    Q_PROPERTY(bool reading READ reading NOTIFY changed)
    Q_PROPERTY(bool addedField READ addedField NOTIFY changed)
    Q_PROPERTY(bool hasAddedKnownFalse READ hasAddedKnownFalse NOTIFY changed)
    Q_PROPERTY(QString noDatedMessage READ noDatedMessage NOTIFY changed)
    Q_PROPERTY(QString info READ info CONSTANT)
    // The why card's info text, in this system's words.
    Q_PROPERTY(QString whyInfo READ whyInfo CONSTANT)
    Q_PROPERTY(QString preset READ presetText NOTIFY changed)
    // The chart of the window, fed from the loaded timeline and the range.
    Q_PROPERTY(velmora::RangeHistogramModel* histogram READ histogramObject CONSTANT)
    // The controls card.
    Q_PROPERTY(QString field READ fieldText NOTIFY changed)
    Q_PROPERTY(QString fieldHelp READ fieldHelp NOTIFY changed)
    Q_PROPERTY(velmora::DateFieldModel* fromField READ fromFieldObject CONSTANT)
    Q_PROPERTY(velmora::DateFieldModel* toField READ toFieldObject CONSTANT)
    Q_PROPERTY(QString summary READ summaryText NOTIFY changed)
    Q_PROPERTY(bool scopeShown READ scopeShown NOTIFY changed)
    Q_PROPERTY(QString scopeLabel READ scopeLabel NOTIFY changed)
    Q_PROPERTY(QVariantList scopeItems READ scopeItems NOTIFY changed)
    // The histogram card.
    Q_PROPERTY(QString granularity READ granularityText NOTIFY changed)
    Q_PROPERTY(QString granularityHelp READ granularityHelp NOTIFY changed)
    Q_PROPERTY(QString histogramTitle READ histogramTitle NOTIFY changed)
    Q_PROPERTY(QString histogramInfo READ histogramInfo NOTIFY changed)
    Q_PROPERTY(bool hasBars READ hasBars NOTIFY changed)
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY changed)
    Q_PROPERTY(bool committedSet READ committedSet NOTIFY changed)
    Q_PROPERTY(bool histogramLoading READ histogramLoading NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    Q_PROPERTY(bool resultsLoading READ resultsLoading NOTIFY changed)
    // The committed range's results could not be read: the page text shows
    // where the sides, the folders and the split line would be.
    Q_PROPERTY(bool resultsFailedShown READ resultsFailedShown NOTIFY changed)
    Q_PROPERTY(QString resultsFailedText READ resultsFailedText CONSTANT)
    Q_PROPERTY(double insideBytes READ insideBytes NOTIFY changed)
    Q_PROPERTY(double outsideBytes READ outsideBytes NOTIFY changed)
    // The growth strips and the result cards.
    Q_PROPERTY(QVariantList strips READ strips NOTIFY changed)
    Q_PROPERTY(QVariantList dayRows READ dayRows NOTIFY changed)
    Q_PROPERTY(QVariantMap dayList READ dayList NOTIFY changed)
    Q_PROPERTY(QString whySubject READ whySubject NOTIFY changed)
    Q_PROPERTY(QVariant whyExplainSubject READ whyExplainSubject NOTIFY changed)
    Q_PROPERTY(QString insideWhen READ insideWhenText NOTIFY changed)
    Q_PROPERTY(QString outsideWhen READ outsideWhenText NOTIFY changed)
    Q_PROPERTY(QVariantList insideFiles READ insideFiles NOTIFY changed)
    Q_PROPERTY(QVariantList outsideFiles READ outsideFiles NOTIFY changed)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY changed)
    Q_PROPERTY(QVariantMap insideSide READ insideSide NOTIFY changed)
    Q_PROPERTY(QVariantMap outsideSide READ outsideSide NOTIFY changed)
    Q_PROPERTY(QVariantMap split READ split NOTIFY changed)
    Q_PROPERTY(QColor outsideColor READ outsideColor CONSTANT)
    Q_PROPERTY(QVariantList folderRows READ folderRows NOTIFY changed)
    Q_PROPERTY(bool diffShown READ diffShown NOTIFY changed)
    Q_PROPERTY(bool diffUnavailable READ diffUnavailable NOTIFY changed)
    Q_PROPERTY(QVariantMap scanDiff READ scanDiff NOTIFY changed)
    Q_PROPERTY(bool undatedShown READ undatedShown NOTIFY changed)
    Q_PROPERTY(QString undatedLabel READ undatedLabel NOTIFY changed)
    Q_PROPERTY(QString undatedBytes READ undatedBytes NOTIFY changed)
    Q_PROPERTY(QString undatedInfo READ undatedInfo NOTIFY changed)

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

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    // Starts the page's loads (once the state is set and the page shown).
    void start();
    // The ledger whose put-back marks the growth strips read (the shared one
    // unless a test gives its own); the page changes with its entries.
    void setLedger(LedgerModel* ledger);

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
    // The events the strips show: the first three of `eventsInRange`.
    std::vector<GrowthEvent> stripEvents() const;
    const GrowthStripHeadlines& headlines() const { return *headlines_; }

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

    // The strips' action: a new scan of the current scan's roots (the Quick
    // Scan roots when the scan is not listed or has none).
    std::vector<std::string> rescanRoots() const;
    Q_INVOKABLE void rescan();
    // The rescan hint's action: a Quick Scan.
    Q_INVOKABLE void quickScan();
    // A day-list row narrows the range to its bucket: custom, shown and committed.
    void selectBar(const HistogramBar& bar);
    // The day-list row whose bucket starts at that moment (seconds since 1970).
    Q_INVOKABLE void selectDay(double startSeconds);
    // The ticked inside files as one reclaim plan, opened for review (nothing
    // opens without a plan); the ticks stay.
    Q_INVOKABLE void reclaimSelected();
    // The inside card's "Add to Plan" ticks a file; the outside card's
    // "Review & reclaim" opens a plan of that one file at once. A file that
    // is never reclaimed is neither ticked nor planned (its row says why).
    Q_INVOKABLE void toggleFile(const QString& path);
    Q_INVOKABLE void checkFile(const QString& path);
    Q_INVOKABLE void reclaimOutsideFile(int index);
    // The What-to-explain of the why card: the committed days, the field and the scope.
    std::optional<GrowthExplainSubject> whyExplained() const;
    // The texts naming the two sides; empty without a commit.
    std::string insideWhen(const std::string& locale) const;
    std::string outsideWhen(const std::string& locale) const;

    // The controls' QML side.
    Q_INVOKABLE void chooseField(const QString& name);
    Q_INVOKABLE void choosePreset(const QString& raw);
    // -1 is the whole scan, else the index in the stored roots.
    Q_INVOKABLE void chooseScope(int index);
    Q_INVOKABLE void chooseGranularity(const QString& name);
    QString fieldText() const;
    QString fieldHelp() const;
    DateFieldModel& fromField() { return *from_; }
    DateFieldModel& toField() { return *to_; }
    DateFieldModel* fromFieldObject() { return from_.get(); }
    DateFieldModel* toFieldObject() { return to_.get(); }
    QString summaryText() const;
    bool scopeShown() const { return cells_.storedRoots.size() >= 2; }
    QString scopeLabel() const;
    QVariantList scopeItems() const;
    QString granularityText() const;
    QString granularityHelp() const;
    QString histogramTitle() const;
    QString histogramInfo() const;
    bool hasBars() const { return !bars().empty(); }
    bool hasRange() const { return cells_.range.has_value(); }
    bool committedSet() const { return cells_.committed.has_value(); }
    bool histogramLoading() const { return cells_.histogramLoading; }
    bool hasResults() const { return cells_.results.has_value(); }
    bool resultsLoading() const { return cells_.resultsLoading; }
    bool resultsFailedShown() const { return cells_.committed && cells_.resultsFailed; }
    QString resultsFailedText() const;
    double insideBytes() const;
    double outsideBytes() const;
    QVariantList strips() const;
    QVariantList dayRows() const;
    // The day list's header and texts: title, info, count, noun texts, scale.
    QVariantMap dayList() const;
    QString whySubject() const;
    QVariant whyExplainSubject() const;
    QString insideWhenText() const;
    QString outsideWhenText() const;
    QVariantList insideFiles() const;
    QVariantList outsideFiles() const;
    int tickedCount() const;
    // The side cards' figures (bytes, share, files, category bar and legend;
    // the inside one's reclaim texts), each side's share of the inside,
    // outside and undated bytes together.
    QVariantMap insideSide() const;
    QVariantMap outsideSide() const;
    std::int64_t sidesTotal() const;
    // The split bar's legend texts.
    QVariantMap split() const;
    QColor outsideColor() const { return RangeSplitBar::outsideColor(); }
    QVariantList folderRows() const;
    bool diffShown() const { return cells_.diff.has_value(); }
    bool diffUnavailable() const { return !cells_.diff && cells_.diffLoaded; }
    // The difference card: subtitle, info, scale, and the grew and shrank rows shown.
    QVariantMap scanDiff() const;
    bool undatedShown() const;
    QString undatedLabel() const;
    QString undatedBytes() const;
    QString undatedInfo() const;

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
    // The why card's paragraph: the known sources this system can find.
    static std::string whyInfo(const PlatformWords& words);
    QString whyInfo() const;
    RangeHistogramModel& histogram() { return *histogram_; }
    RangeHistogramModel* histogramObject() { return histogram_.get(); }

Q_SIGNALS:
    void changed();

private:
    struct Load {
        std::string key;
        bool started = false;
        std::stop_source stop;
    };

    bool ready() const;
    // After a reclaim the store is new: every answer is read again, and what
    // the user chose (field, scope, preset, range) stays.
    void reloadData();
    std::optional<std::string> scanId() const;
    bool scanRunning() const;
    // Restarts every load whose key moved; run after each write.
    void follow();
    void restart(Load& load, const std::string& key, void (TimeRangePageModel::*run)(std::stop_token));
    void changedCells();
    void feedHistogram();
    void feedFields();
    void followHeadlines();
    std::string locale() const;
    // Whether a listed file may be ticked or planned (not a place that is never reclaimed).
    bool offersReclaim(const std::string& path) const;
    // A listed file's row with "neverReclaimed" and its sentence "neverReclaimedHelp".
    QVariantMap listedFile(const DatedFileRow& row, const std::string& locale) const;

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
    QPointer<LedgerModel> ledger_;
    QMetaObject::Connection ledgerConnection_;
    std::unique_ptr<RangeHistogramModel> histogram_;
    std::unique_ptr<DateFieldModel> from_;
    std::unique_ptr<DateFieldModel> to_;
    std::unique_ptr<GrowthStripHeadlines> headlines_;
};

}  // namespace velmora
