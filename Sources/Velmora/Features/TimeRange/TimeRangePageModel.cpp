/*
 * Drives a page that follows the app's current scan. The chosen field, scope, range and bucket
 * size sit in one set of cells beside the loaded data. A changed choice emits changed and then
 * runs follow(), which compares a text key for each load and restarts those whose key moved.
 * Answers arrive in callbacks that check a stop token, a key or the captured inputs before they
 * write to the cells, so a late answer doesn't overwrite newer data. The changed signal also feeds
 * the histogram, the date fields and the headlines. Loading needs an app state, whose arrival
 * starts the model.
 */
#include "Features/TimeRange/TimeRangePageModel.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "DateRange/DateSeconds.hpp"
#include "Design/Formatting/NamesTheMac.hpp"
#include "Features/TimeRange/TimeRangeFormat.hpp"
#include "Features/TimeRange/TimeRangeWindow.hpp"
#include "Model/L10n.hpp"
#include "State/LedgerModel.hpp"
#include "State/StorageMapStore.hpp"
#include "State/TimeRangeStore.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// The word goes into the load keys and is also the histogram's verb, so rewording it changes both.
std::string fieldName(FileDateField field) {
    return field == FileDateField::modified ? "modified" : "added";
}

std::string granularityName(DateBucketGranularity granularity) {
    return std::string(toText(granularity));
}

Date systemNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return dateFromSeconds(std::chrono::duration<double>(since).count());
}

}  // namespace

TimeRangePageModel::TimeRangePageModel(QObject* parent)
    : TimeRangePageModel(nullptr, {}, Calendar::system(), parent) {}

TimeRangePageModel::TimeRangePageModel(VelmoraAppState* state, Services services, const Calendar& calendar,
                                       QObject* parent)
    : QObject(parent), services_(std::move(services)), calendar_(std::make_unique<const Calendar>(calendar)) {
    // Missing services are filled in before anything else is built, because the date fields below
    // are handed services_.now.
    if (!services_.schedule)
        services_.schedule = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return DelayedCall::timer(this, delay, std::move(call));
        };
    if (!services_.now) services_.now = &systemNow;
    histogram_ = std::make_unique<RangeHistogramModel>(*calendar_);
    // A drag moves just the shown range. The results key reads the committed range, so the files
    // aren't queried at each step of a drag, but once it is committed.
    histogram_->onDrag = [this](const DayRange& range) { setRange(range); };
    histogram_->onCommit = [this](const DayRange& range) {
        setPreset(RangePreset::custom);
        setCommitted(range);
    };
    histogram_->onSelectEvent = [this](const GrowthEvent& event) { select(event); };
    from_ = std::make_unique<DateFieldModel>(L10n::tr("From"), *calendar_, services_.now);
    to_ = std::make_unique<DateFieldModel>("To", *calendar_, services_.now);
    from_->onChange = [this](Date day) { changeFrom(day); };
    to_->onChange = [this](Date day) { changeTo(day); };
    connect(this, &TimeRangePageModel::changed, this, &TimeRangePageModel::feedHistogram);
    connect(this, &TimeRangePageModel::changed, this, &TimeRangePageModel::feedFields);
    headlines_ = std::make_unique<GrowthStripHeadlines>(this, [this] { Q_EMIT changed(); });
    connect(this, &TimeRangePageModel::changed, this, &TimeRangePageModel::followHeadlines);
    // The ledger is set while there is no state yet, so this emits nothing. The state comes last
    // because setting it starts the loads, which need the child models and connections above.
    setLedger(&LedgerModel::shared());
    if (state != nullptr) setAppState(state);
}

void TimeRangePageModel::setLedger(LedgerModel* ledger) {
    // The old ledger is disconnected first, or its entries would go on refreshing the page after
    // the swap. A null ledger simply leaves no connection.
    disconnect(ledgerConnection_);
    ledger_ = ledger;
    if (ledger_)
        ledgerConnection_ =
            connect(ledger_, &LedgerModel::entriesChanged, this, &TimeRangePageModel::changed);
    if (state_) Q_EMIT changed();
}

TimeRangePageModel::~TimeRangePageModel() {
    // Requests stop on all five loads, so that callbacks and the delayed query that test their
    // token do no more work.
    for (Load* load : {&scan_, &timeline_, &events_, &query_, &pending_}) load->stop.request_stop();
}

VelmoraAppState* TimeRangePageModel::appState() const {
    return state_.data();
}

void TimeRangePageModel::setAppState(VelmoraAppState* state) {
    // Setting the same state again must not add a second set of connections, which would run each
    // reaction twice.
    if (state == state_) return;
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    state_ = state;
    if (state_) {
        for (const auto signal : {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::workflowChanged,
                                  &VelmoraAppState::pendingGrowthEventIdChanged})
            connections_.push_back(connect(state_.data(), signal, this, [this] {
                // The signal goes out even if no key moved, since the page also shows state that
                // no load depends on, such as whether a scan is running.
                Q_EMIT changed();
                follow();
            }));
        connections_.push_back(connect(state_.data(), &VelmoraAppState::timeRangeChanged, this,
                                       &TimeRangePageModel::reloadData));
    }
    Q_EMIT changed();
    start();
}

// Runs the loads again when the time range store is replaced, although the scan and the choices
// are the same. The scan load isn't restarted, so prepare() doesn't reset the scope and field; its
// current token is reused for the difference. The extent has no key and is asked for directly.
void TimeRangePageModel::reloadData() {
    if (!started_ || !state_ || !scanId() || scanRunning()) return;
    // The keys stay; the loads run again against the new store.
    for (Load* load : {&timeline_, &events_, &query_}) load->started = false;
    loadDiff(scan_.stop.get_token());
    loadExtent();
    follow();
}

void TimeRangePageModel::start() {
    // Runs once: later calls return here, and without a state started_ stays false so that a later
    // call can still start.
    if (started_ || !state_) return;
    started_ = true;
    follow();
}

// The loads need both the time range store and the shared store; each one checks this before it
// asks for data.
bool TimeRangePageModel::ready() const {
    return state_ && state_->timeRange() && state_->sharedStore();
}

std::optional<std::string> TimeRangePageModel::scanId() const {
    return state_ ? state_->currentScanId() : std::nullopt;
}

bool TimeRangePageModel::scanRunning() const {
    return state_ && state_->isScanning();
}

// The cells the other parts write.

void TimeRangePageModel::setField(FileDateField field) {
    // Returning on an equal value matters beyond saving work: loads call these setters themselves,
    // and an unconditional change would emit and load again for nothing.
    if (cells_.field == field) return;
    cells_.field = field;
    // The field is part of the timeline and results keys, so follow() renews those. The extent has
    // no key, which is why the next line asks for it.
    changedCells();
    loadExtent();
}

void TimeRangePageModel::setScope(std::optional<std::string> scope) {
    if (cells_.scope == scope) return;
    cells_.scope = std::move(scope);
    changedCells();
    loadExtent();
}

// Records the choice alone; apply() is what turns a preset into days.
void TimeRangePageModel::setPreset(RangePreset preset) {
    if (cells_.preset == preset) return;
    cells_.preset = preset;
    changedCells();
}

void TimeRangePageModel::setRange(std::optional<DayRange> range) {
    if (cells_.range == range) return;
    cells_.range = range;
    changedCells();
}

void TimeRangePageModel::setCommitted(std::optional<DayRange> committed) {
    if (cells_.committed == committed) return;
    cells_.committed = committed;
    // Ticks belong to the files of the previous range, so a newly committed range starts with
    // none.
    cells_.selectedFiles.clear();
    changedCells();
}

void TimeRangePageModel::setGranularityOverride(std::optional<DateBucketGranularity> granularity) {
    // An empty value hands the bucket size back to the automatic choice.
    if (cells_.granularityOverride == granularity) return;
    cells_.granularityOverride = granularity;
    changedCells();
}

void TimeRangePageModel::setSelectedFiles(std::set<std::string> paths) {
    if (cells_.selectedFiles == paths) return;
    cells_.selectedFiles = std::move(paths);
    changedCells();
}

void TimeRangePageModel::changedCells() {
    // The signal comes before the loads, so listeners see the new choice first and any loading
    // flags afterwards.
    Q_EMIT changed();
    follow();
}

// Which days, in buckets of which size.

DateBucketGranularity TimeRangePageModel::granularity() const {
    return cells_.granularityOverride.value_or(autoGranularity());
}

DateBucketGranularity TimeRangePageModel::autoGranularity() const {
    // Both the committed and the shown range are passed, so a drag can change the bucket size, and
    // with it the timeline key, before it is committed.
    return TimeRangeWindow::autoGranularity(cells_.committed, cells_.range, *calendar_);
}

Date TimeRangePageModel::anchor() const {
    // The time comes from services_.now, so a supplied clock also governs the presets and the
    // window.
    return TimeRangeWindow::anchor(cells_.extent, services_.now());
}

std::optional<DateInterval> TimeRangePageModel::window() const {
    return TimeRangeWindow::window(cells_.extent, cells_.committed, granularity(), anchor(), *calendar_);
}

// Writes the cells directly instead of through the setters, so that one signal and one follow()
// cover the whole selection. Calling the setters in turn would start loads on a half-changed
// selection.
void TimeRangePageModel::select(const GrowthEvent& event) {
    cells_.selectedEventId = event.id;
    const DayRange days = dayRange(event, *calendar_);
    cells_.preset = RangePreset::custom;
    cells_.range = days;
    // Choosing another event with the same days keeps the ticks, as the files in range are the
    // same.
    if (cells_.committed != days) {
        cells_.committed = days;
        cells_.selectedFiles.clear();
    }
    changedCells();
}

// Keys.

std::string TimeRangePageModel::scanKey() const {
    // The running flag is part of the key so that the end of a scan counts as a change: "a|true"
    // becomes "a|false" and prepare() runs even though the id stayed the same.
    return scanId().value_or("") + "|" + (scanRunning() ? "true" : "false");
}

// The part of the timeline key without the window. bars() matches it as a prefix, so the order and
// separators here must stay in step with that test.
std::string TimeRangePageModel::timelineBaseKey() const {
    return scanId().value_or("") + "|" + fieldName(cells_.field) + "|" + granularityName(granularity()) +
           "|" + cells_.scope.value_or("");
}

std::string TimeRangePageModel::timelineKey() const {
    // Until the extent is loaded the key ends in "none", so the extent's arrival moves the key and
    // starts the timeline load.
    const auto shown = cells_.extentLoaded ? window() : std::nullopt;
    if (!shown) return timelineBaseKey() + "|none";
    return timelineBaseKey() + "|" + TimeRangeStore::secondsText(shown->start) + "|" +
           TimeRangeStore::secondsText(shown->end);
}

std::string TimeRangePageModel::eventsKey() const {
    const auto shown = window();
    // Without a window the key is a fixed word, and loadEvents() then clears the list.
    if (!shown) return "none";
    return TimeRangeStore::secondsText(shown->start) + "|" + TimeRangeStore::secondsText(shown->end);
}

std::string TimeRangePageModel::queryKey() const {
    // Built from the committed range, not the shown one. Without a committed range there is
    // nothing to query.
    if (!cells_.committed) return "none";
    return scanId().value_or("") + "|" + fieldName(cells_.field) + "|" + cells_.scope.value_or("") + "|" +
           TimeRangeStore::secondsText(cells_.committed->start) + "|" +
           TimeRangeStore::secondsText(cells_.committed->end);
}

void TimeRangePageModel::follow() {
    if (!started_ || !state_) return;
    // A load may change cells or emit while this pass runs, which leads back here. The nested call
    // just leaves a note, and the outer loop makes another pass with fresh keys, so restarts don't
    // nest. The loop ends after a pass in which no such call came.
    if (following_) {
        followAgain_ = true;
        return;
    }
    following_ = true;
    do {
        followAgain_ = false;
        // The scan goes first because prepare() resets cells that the next keys read: with
        // extentLoaded cleared, the timeline key of this same pass already ends in "none".
        restart(scan_, scanKey(), &TimeRangePageModel::prepare);
        restart(timeline_, timelineKey(), &TimeRangePageModel::loadTimeline);
        restart(events_, eventsKey(), &TimeRangePageModel::loadEvents);
        restart(query_, queryKey(), &TimeRangePageModel::loadResults);
        const auto pending = state_->pendingGrowthEventId();
        restart(pending_, pending ? std::to_string(*pending) : std::string("none"),
                &TimeRangePageModel::consumePendingEvent);
    } while (followAgain_);
    following_ = false;
}

// Runs a load if its key changed or its started flag was cleared, as reloadData() does. The
// previous run's token is stopped first, so its late answer can be told from the new one.
void TimeRangePageModel::restart(Load& load, const std::string& key,
                                 void (TimeRangePageModel::*run)(std::stop_token)) {
    if (load.started && load.key == key) return;
    load.stop.request_stop();
    // A stopped source can't be used again, so the new run needs its own.
    load.stop = std::stop_source();
    load.key = key;
    load.started = true;
    // Lets go of the delayed query of the old key; loadResults() schedules another if its
    // conditions hold.
    if (&load == &query_) resultsWait_.reset();
    const std::stop_token token = load.stop.get_token();
    (this->*run)(token);
    // The difference is keyed on the scan too.
    if (&load == &scan_) loadDiff(token);
}

// Loads.

std::vector<std::string> TimeRangePageModel::pageRoots(std::vector<std::string> roots,
                                                       const std::string& id) const {
    // A single root has no ancestor in front of it, so it is returned untouched.
    if (roots.size() < 2) return roots;
    const ScanSummary* summary = state_->scan(id);
    // Several roots come after their common ancestor, unless that ancestor is a root itself.
    const bool stored = summary != nullptr && std::find(summary->rootPaths.begin(), summary->rootPaths.end(),
                                                        roots.front()) != summary->rootPaths.end();
    // With stored roots /a/x and /a/y, the list /a, /a/x, /a/y loses /a. If /a is itself a stored
    // root it stays. Without a summary the first entry is dropped too.
    if (!stored) roots.erase(roots.begin());
    return roots;
}

// Clears what was loaded for the previous scan, then asks in a chain: the roots, whether the scan
// has added dates, and last the extent, since the extent depends on the scope and field settled
// before it. The preset and the ranges are kept, so the page holds its period across scans.
void TimeRangePageModel::prepare(std::stop_token stop) {
    cells_.extentLoaded = false;
    cells_.histogramLoading = false;
    cells_.resultsLoading = false;
    cells_.resultsFailed = false;
    cells_.results.reset();
    cells_.timeline.reset();
    cells_.loadedTimelineKey.reset();
    cells_.events.clear();
    Q_EMIT changed();
    const auto id = scanId();
    // While a scan runs the cells stay empty and nothing is asked for; its end changes the scan
    // key and brings control back here.
    if (!id || scanRunning() || !ready()) return;
    state_->storageMap()->rootPaths(
        state_->pool(), state_->sharedStore(), *id, this, [this, stop, id](std::vector<std::string> roots) {
            // A prepare for another scan, or one superseded, lands here late: its roots are not this page's.
            if (stop.stop_requested() || scanId() != id) return;
            cells_.storedRoots = pageRoots(std::move(roots), *id);
            Q_EMIT changed();
            // If a scope was set, clearing it asks for an extent before the field is settled.
            // Should the field then change, the comparison in loadExtent() drops that first
            // answer.
            setScope(std::nullopt);
            state_->timeRange()->hasAddedDates(
                state_->pool(), state_->sharedStore(), *id, this, [this, stop](bool hasAdded) {
                    if (stop.stop_requested()) return;
                    cells_.hasAdded = hasAdded;
                    const FileDateField wanted = hasAdded ? FileDateField::added : FileDateField::modified;
                    // setField() does nothing for an unchanged field, so the extent is asked for
                    // here; otherwise the page would stay in its loading state.
                    if (cells_.field == wanted) {
                        Q_EMIT changed();
                        loadExtent();
                    } else {
                        setField(wanted);
                    }
                });
        });
}

// Loads the comparison with the earlier scan. It runs beside prepare() on the same token, so a new
// scan key cancels both.
void TimeRangePageModel::loadDiff(std::stop_token stop) {
    cells_.diff.reset();
    cells_.diffLoaded = false;
    Q_EMIT changed();
    const auto id = scanId();
    if (!id || scanRunning() || !ready()) return;
    state_->timeRange()->treeDiff(state_->pool(), state_->sharedStore(), *id, this,
                                  [this, stop, id](std::optional<TreeDiff> diff) {
                                      if (stop.stop_requested() || scanId() != id) return;
                                      cells_.diff = std::move(diff);
                                      // Set even when the answer is empty, so that "no difference
                                      // to show" can be told from "still loading".
                                      cells_.diffLoaded = true;
                                      Q_EMIT changed();
                                  });
}

// Finds the first and last dates for the current field and scope, then settles the range. It has
// no stop token; the callback compares the inputs captured here with the current ones instead.
void TimeRangePageModel::loadExtent() {
    const auto id = scanId();
    if (!id || !ready()) return;
    const FileDateField field = cells_.field;
    const auto scope = cells_.scope;
    state_->timeRange()->extent(
        state_->pool(), state_->sharedStore(), *id, field, scope, this,
        [this, id, field, scope](std::optional<DateInterval> extent) {
            // If the field went from modified to added while this ran, the modified answer is
            // dropped and the request made for added fills the cells.
            if (cells_.field != field || cells_.scope != scope || scanId() != id) return;
            // Stored before the presets are worked out, because anchor() reads it.
            cells_.extent = extent;
            cells_.extentLoaded = true;
            // A preset is measured again from the new anchor, so its days may move with the
            // extent. A custom range is left as the user set it.
            const auto preset = cells_.preset != RangePreset::custom
                                    ? RangePresets::range(cells_.preset, anchor(), *calendar_)
                                    : std::nullopt;
            if (preset) {
                cells_.range = preset;
                if (cells_.committed != preset) cells_.selectedFiles.clear();
                cells_.committed = preset;
            } else if (!cells_.committed) {
                if (const auto days = RangePresets::range(RangePreset::days30, anchor(), *calendar_)) {
                    cells_.preset = RangePreset::days30;
                    cells_.range = days;
                    cells_.committed = days;
                    cells_.selectedFiles.clear();
                }
            }
            // The extent is now loaded, so the window appears in the timeline key and follow()
            // starts that load.
            changedCells();
        });
}

// Fills the chart for the current window, from the store's cache if it can. Without dated files
// there is no extent, and nothing is loaded.
void TimeRangePageModel::loadTimeline(std::stop_token stop) {
    const auto id = scanId();
    const auto shown = window();
    if (!cells_.extentLoaded || !cells_.extent || !id || !shown || !ready()) return;
    const DateBucketGranularity g = granularity();
    // Captured before the request, so that the answer can be checked against the choices in force
    // when it lands.
    const std::string key = timelineKey();
    const auto& store = state_->timeRange();
    // A cached timeline is shown at once, without turning the loading flag on, and also clears a
    // flag left by the load it replaces.
    if (auto cached = store->cachedTimeline(*id, cells_.field, cells_.scope, g, *shown)) {
        cells_.timeline = std::move(cached);
        cells_.loadedTimelineKey = key;
        cells_.histogramLoading = false;
        Q_EMIT changed();
        return;
    }
    cells_.histogramLoading = true;
    Q_EMIT changed();
    store->timeline(state_->pool(), state_->sharedStore(), *id, cells_.field, cells_.scope, g, *shown, this,
                    [this, stop, key](std::optional<DayTimeline> timeline) {
                        if (timelineKey() != key) return;  // the newer load owns the flag
                        // An empty answer leaves the earlier timeline and its key in place, but
                        // still reaches the line that clears the flag, or the page would go on
                        // reading as busy.
                        if (!stop.stop_requested() && timeline) {
                            cells_.timeline = std::move(timeline);
                            cells_.loadedTimelineKey = key;
                        }
                        cells_.histogramLoading = false;
                        Q_EMIT changed();
                    });
}

void TimeRangePageModel::loadEvents(std::stop_token stop) {
    const auto shown = window();
    if (!shown) {
        // Emits only if there was something to clear, which spares the listeners a needless
        // refresh.
        if (!cells_.events.empty()) {
            cells_.events.clear();
            Q_EMIT changed();
        }
        return;
    }
    if (!ready()) return;
    const std::string key = eventsKey();
    state_->timeRange()->growthEvents(state_->pool(), state_->sharedStore(), *shown, this,
                                      [this, stop, key](std::vector<GrowthEvent> events) {
                                          // The token catches a restart, and the key catches a
                                          // window that moved before follow() could restart this
                                          // load.
                                          if (stop.stop_requested() || eventsKey() != key) return;
                                          cells_.events = std::move(events);
                                          Q_EMIT changed();
                                      });
}

// Puts the results query behind a short pause. Each further change of the key stops the token, so
// a quick run of changes ends in one query, for the last of them.
void TimeRangePageModel::loadResults(std::stop_token stop) {
    if (!scanId() || !cells_.committed || !cells_.extentLoaded || !cells_.extent || !ready()) return;
    resultsWait_ = services_.schedule(resultsPause, [this, stop] {
        if (!stop.stop_requested()) queryResults(stop);
    });
}

void TimeRangePageModel::queryResults(std::stop_token stop) {
    const auto id = scanId();
    // Checked again because the state may have changed during the pause.
    if (!id || !cells_.committed || !ready()) return;
    const std::string key = queryKey();
    cells_.resultsLoading = true;
    cells_.resultsFailed = false;
    Q_EMIT changed();
    std::vector<TimeRangeStore::Root> roots;
    // A scope stands as the single root. Without one, each stored root is passed, and with no
    // stored roots one empty entry stands for the whole scan.
    if (cells_.scope)
        roots.push_back(cells_.scope);
    else if (!cells_.storedRoots.empty())
        roots.assign(cells_.storedRoots.begin(), cells_.storedRoots.end());
    else
        roots.push_back(std::nullopt);
    state_->timeRange()->results(state_->pool(), state_->sharedStore(), *id,
                                 cells_.committed->interval(*calendar_), cells_.field, cells_.scope, roots,
                                 this, [this, stop, key](std::optional<TimeRangeResults> results) {
                                     // An answer for another key leaves all cells alone, including
                                     // the loading flag, which may by then belong to a newer
                                     // query.
                                     if (queryKey() != key) return;
                                     if (!stop.stop_requested()) {
                                         // An empty answer means failure, and it replaces the old
                                         // results, unlike the timeline, which keeps its earlier
                                         // data.
                                         cells_.resultsFailed = !results.has_value();
                                         cells_.results = std::move(results);
                                     }
                                     cells_.resultsLoading = false;
                                     Q_EMIT changed();
                                 });
}

// Opens the event that another part of the app asked for. The token isn't used; the callback
// compares the event's id with the one still pending.
void TimeRangePageModel::consumePendingEvent(std::stop_token) {
    const auto pending = state_->pendingGrowthEventId();
    if (!pending || !ready()) return;
    const std::int64_t id = *pending;
    state_->timeRange()->growthEvent(
        state_->pool(), state_->sharedStore(), id, this, [this, id](std::optional<GrowthEvent> event) {
            if (state_->pendingGrowthEventId() != id) return;
            // The request is cleared before the event is looked at, so an event that no longer
            // exists isn't asked for again.
            state_->setPendingGrowthEventId(std::nullopt);
            if (!event) return;
            // A low-space event is shown as the single day it opened, with no event selected: one
            // opened on Mar 5 at 14:30 gives Mar 5 to Mar 5.
            if (event->kind == WatchEventKind::lowFree) {
                const Date day = dateFromSeconds(calendar_->startOfDay(secondsSince1970(event->openedAt)));
                cells_.selectedEventId.reset();
                cells_.preset = RangePreset::custom;
                cells_.range = DayRange{day, day};
                if (cells_.committed != cells_.range) cells_.selectedFiles.clear();
                cells_.committed = cells_.range;
                changedCells();
                return;
            }
            // An event outside the loaded window isn't in the list yet. It is added so that the
            // chart can mark it, and the check prevents a duplicate.
            const bool listed = std::any_of(cells_.events.begin(), cells_.events.end(),
                                            [&](const GrowthEvent& e) { return e.id == event->id; });
            if (!listed) cells_.events.push_back(*event);
            select(*event);
        });
}

// What the page shows.

TimeRangePageModel::Body TimeRangePageModel::body() const {
    // The order of the tests matters: an empty extent means "no dated files" only after the extent
    // has loaded; before that it just isn't known.
    if (!scanId() || scanRunning()) return Body::noScan;
    if (!cells_.extentLoaded) return Body::loading;
    if (!cells_.extent) return Body::noDated;
    return Body::full;
}

bool TimeRangePageModel::reading() const {
    // Covers the loads the page waits on; growth events and the difference arrive without counting
    // as reading.
    return scanId() && !scanRunning() &&
           (!cells_.extentLoaded || cells_.histogramLoading || cells_.resultsLoading);
}

std::string TimeRangePageModel::info(const PlatformWords& words) {
    // The platform's words are put in before the translation lookup, so the lookup sees the
    // adapted sentence.
    return L10n::tr(words.adapt(
        "Date Added is when a file landed in its folder (Finder's Date Added); Modified is when its contents "
        "last changed. Moving or copying a file counts as an addition on the day it moved. Deleted files "
        "never "
        "show on the timeline; Since previous scan lists what shrank or disappeared between scans."));
}

QString TimeRangePageModel::info() const {
    return QString::fromStdString(info(PlatformWords::system()));
}

std::string TimeRangePageModel::whyInfo(const PlatformWords& words) {
    // The growth places this system has: no Xcode, simulators, Photos,
    // iCloud or Mail folders, and no device backups.
    if (!namesTheMac(words)) {
        return L10n::tr(
            "Known sources first: Docker, node_modules, local models, downloads, videos, the Trash, app data "
            "and containers, caches and every Velmora detector. Reclaimable rows and their tiers come only "
            "from the detectors. The summary line is labeled with where it came from; AI never adds anything "
            "to a plan.");
    }
    return L10n::tr(
        "Known sources first: Xcode, simulators, Docker, node_modules, local models, Photos, iCloud, Mail, "
        "backups, caches and every Velmora detector. Reclaimable rows and their tiers come only from the "
        "detectors. The summary line is labeled with where it came from; AI never adds anything to a plan.");
}

QString TimeRangePageModel::whyInfo() const {
    return QString::fromStdString(whyInfo(PlatformWords::system()));
}

std::vector<HistogramBar> TimeRangePageModel::bars() const {
    std::vector<HistogramBar> out;
    // Bars are shown if they were loaded for the current scan, field, bucket size and scope. The
    // window is left out of the test, so the old bars stay up while a moved window loads. The
    // closing "|" keeps scope /a from matching a key made for /ab.
    if (!cells_.timeline || !cells_.loadedTimelineKey ||
        !cells_.loadedTimelineKey->starts_with(timelineBaseKey() + "|"))
        return out;
    for (const auto& bucket : cells_.timeline->filledBuckets(*calendar_)) {
        // Caps the chart at maximumBars by keeping the first buckets and leaving out the rest.
        if (out.size() == maximumBars) break;
        out.push_back(HistogramBar::from(bucket));
    }
    return out;
}

std::vector<GrowthEvent> TimeRangePageModel::growthEvents() const {
    std::vector<GrowthEvent> out;
    std::copy_if(cells_.events.begin(), cells_.events.end(), std::back_inserter(out),
                 [](const GrowthEvent& event) { return event.kind == WatchEventKind::growth; });
    return out;
}

std::vector<HistogramBar> TimeRangePageModel::rangeBars() const {
    std::vector<HistogramBar> out;
    if (!cells_.committed) return out;
    for (auto& bar : bars())
        if (!(cells_.committed->end < bar.start) && cells_.committed->start < bar.end)
            out.push_back(std::move(bar));
    return out;
}

std::vector<GrowthEvent> TimeRangePageModel::eventsInRange() const {
    std::vector<GrowthEvent> out;
    if (!cells_.committed) return out;
    for (auto& event : growthEvents()) {
        const DayRange days = dayRange(event, *calendar_);
        // Both spans include their last day, so touching is enough: an event of Mar 5 to Mar 7
        // counts for a range ending on Mar 5.
        if (!(cells_.committed->end < days.start) && !(days.end < cells_.committed->start))
            out.push_back(std::move(event));
    }
    // Largest growth first, with ties in their loaded order. stripEvents() cuts this list, so the
    // sort decides which events get a strip.
    std::stable_sort(out.begin(), out.end(),
                     [](const GrowthEvent& a, const GrowthEvent& b) { return a.deltaBytes > b.deltaBytes; });
    return out;
}

std::vector<GrowthEvent> TimeRangePageModel::stripEvents() const {
    auto events = eventsInRange();
    if (events.size() > shownStrips) events.resize(shownStrips);
    return events;
}

void TimeRangePageModel::followHeadlines() {
    if (!started_ || !state_) return;
    // Runs on each changed signal, and the headlines' own callback emits changed again, so this
    // call must bear being repeated with the same events.
    headlines_->follow(stripEvents(), state_->pool(), state_->sharedStore(), state_->currentScanId());
}

// Turns a preset into days and commits them in one step. The bucket size override is dropped so
// that the size suits the new range. A preset that yields no days keeps the current range.
void TimeRangePageModel::apply(RangePreset preset) {
    cells_.preset = preset;
    cells_.granularityOverride.reset();
    if (const auto days = RangePresets::range(preset, anchor(), *calendar_)) {
        cells_.range = days;
        if (cells_.committed != days) cells_.selectedFiles.clear();
        cells_.committed = days;
    }
    changedCells();
}

DateInterval TimeRangePageModel::pickerBounds() const {
    const auto startOfDay = [&](Date date) {
        return dateFromSeconds(calendar_->startOfDay(secondsSince1970(date)));
    };
    const Date now = services_.now();
    // Without an extent the lower bound is left open.
    Date lo = cells_.extent ? startOfDay(cells_.extent->start) : Date::min();
    // The upper bound reaches at least the present: an extent ending on Mar 1 still allows days up
    // to today.
    Date hi = std::max(cells_.extent ? cells_.extent->end : now, now);
    for (const auto& shown : {cells_.range, cells_.committed}) {
        if (!shown) continue;
        // The ranges in use widen the bounds, so a range chosen outside the extent still lies
        // within them.
        lo = std::min(lo, startOfDay(shown->start));
        hi = std::max(hi, shown->end);
    }
    // Crossed bounds collapse to a single instant, so the interval can't run backwards.
    if (hi < lo) lo = hi;
    return {lo, hi};
}

void TimeRangePageModel::changeFrom(Date day) {
    if (!cells_.range) return;
    // A start past the end pulls the end along: with Mar 3 to Mar 5, choosing Mar 9 gives Mar 9 to
    // Mar 9.
    const Date hi = std::max(day, cells_.range->end);
    const DayRange days = DayRange::spanning(std::min(day, hi), hi, *calendar_);
    cells_.preset = RangePreset::custom;
    cells_.range = days;
    setCommitted(days);
    // setCommitted() stays silent when the days were already committed, so this call reports the
    // changed preset and shown range in that case.
    changedCells();
}

void TimeRangePageModel::changeTo(Date day) {
    if (!cells_.range) return;
    // The mirror of changeFrom(): with Mar 3 to Mar 5, an end of Mar 1 pulls the start back and
    // gives Mar 1 to Mar 1.
    const Date lo = std::min(cells_.range->start, day);
    const DayRange days = DayRange::spanning(lo, std::max(lo, day), *calendar_);
    cells_.preset = RangePreset::custom;
    cells_.range = days;
    setCommitted(days);
    changedCells();
}

std::string TimeRangePageModel::rangeSummary(const std::string& locale) const {
    if (!cells_.range) return {};
    const bool months = granularity() == DateBucketGranularity::month;
    const auto text = [&](Date date) {
        return months ? TimeRangeFormat::monthYear(date, *calendar_, locale)
                      : TimeRangeFormat::day(date, *calendar_, locale);
    };
    // Both end days count, hence the extra one: Mar 1 to Mar 31 is 30 days apart and reads as 31
    // days. The count stays in days even when the ends are named by month.
    const auto days =
        calendar_->daysBetween(secondsSince1970(cells_.range->start), secondsSince1970(cells_.range->end)) +
        1;
    return L10n::plural(days, "{} to {} · {} day", "{} to {} · {} days", text(cells_.range->start),
                        text(cells_.range->end), days);
}

// Pushes the whole chart state on each changed signal, so the histogram needs no knowledge of the
// cells or of which one moved.
void TimeRangePageModel::feedHistogram() {
    histogram_->setBars(bars(), granularity());
    histogram_->setToday(dateFromSeconds(calendar_->startOfDay(secondsSince1970(services_.now()))));
    // With no range the histogram isn't told, and keeps the one it was last given.
    if (cells_.range) histogram_->setRange(*cells_.range);
    histogram_->setEvents(growthEvents());
    histogram_->setStacked(granularity() == DateBucketGranularity::day);
    histogram_->setSelectedEventId(cells_.selectedEventId);
    histogram_->setVerb(fieldName(cells_.field));
}

QString TimeRangePageModel::noDatedMessage() const {
    // Modified is the fallback when a scan has no added dates, so switching is suggested just for
    // the added field.
    return QString::fromStdString(cells_.field == FileDateField::added
                                      ? L10n::tr("Switch to Modified, or rescan.")
                                      : L10n::tr("No readable modification dates."));
}

}  // namespace velmora
