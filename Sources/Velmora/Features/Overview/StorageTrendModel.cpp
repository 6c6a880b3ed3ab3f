// The storage trend card's figures.
#include "Features/Overview/StorageTrendModel.hpp"

#include <algorithm>
#include <cmath>

#include "DateRange/DateSeconds.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "Ledger/ReclaimFigures.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Platform/FileExistence.hpp"
#include "State/LedgerModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Workflow/ScanWorkflowController.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

std::string bytesText(double bytes) {
    // An amount held as a double is shown truncated to whole bytes.
    return formatBytes(static_cast<std::int64_t>(bytes));
}

// The pointer goes into scans, so it holds only while that vector is alive and unchanged. No id,
// or an id no scan has, gives null.
const ScanSummary* currentScan(const std::vector<ScanSummary>& scans, const std::optional<std::string>& id) {
    if (!id) return nullptr;
    const auto found =
        std::find_if(scans.begin(), scans.end(), [&](const ScanSummary& scan) { return scan.scanId == *id; });
    return found == scans.end() ? nullptr : &*found;
}

QVariantMap stat(const char* key, const std::string& label, const std::string& value, const char* color) {
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
            {QStringLiteral("label"), qtText(label)},
            {QStringLiteral("value"), qtText(value)},
            {QStringLiteral("color"), Theme::color(color)}};
}

}  // namespace

StorageTrendModel::StorageTrendModel(QObject* parent)
    : QObject(parent),
      now_([] {
          return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
      }),
      calendar_(std::make_unique<Calendar>(Calendar::system())) {
    // Must follow the initialisers above: setLedger() runs update(), which calls now_ and
    // dereferences calendar_. The shared ledger is the default until setLedger() is given another.
    setLedger(&LedgerModel::shared());
}

// A null ledger is allowed: connectSources() then skips it and update() counts with an empty map.
void StorageTrendModel::setLedger(LedgerModel* ledger) {
    ledger_ = ledger;
    connectSources();
    update();
}

StorageTrendModel::~StorageTrendModel() = default;

double StorageTrendModel::seconds(Date date) {
    return secondsSince1970(date);
}

std::optional<StorageTrendModel::TrendRange> StorageTrendModel::rangeFromText(const std::string& text) {
    if (text == "days30") return TrendRange::days30;
    if (text == "days90") return TrendRange::days90;
    if (text == "all") return TrendRange::all;
    return std::nullopt;
}

// Being a set, the result ignores order and repeats, so roots /a, /b and /b, /a, /a compare equal.
std::set<std::string> StorageTrendModel::normalizedRoots(const std::vector<std::string>& paths) {
    std::set<std::string> roots;
    for (const auto& path : paths) roots.insert(ScanWorkflowController::normalizedRoot(path));
    return roots;
}

// Matches whole root sets, so a scan of /a alone is no match for one of /a and /b. The current
// scan is in the result itself, and incomplete scans stay in, since peerScans() is what removes
// them.
std::vector<ScanSummary> StorageTrendModel::sameRootScans(const std::vector<ScanSummary>& scans,
                                                          const std::optional<std::string>& currentScanId) {
    const ScanSummary* current = currentScan(scans, currentScanId);
    // Without the empty roots test, a current scan with no roots would match each other scan with
    // none.
    if (current == nullptr || current->rootPaths.empty()) return {};
    const auto key = normalizedRoots(current->rootPaths);
    std::vector<ScanSummary> same;
    for (const auto& scan : scans)
        if (normalizedRoots(scan.rootPaths) == key) same.push_back(scan);
    return same;
}

std::vector<ScanSummary> StorageTrendModel::peerScans(const std::vector<ScanSummary>& scans,
                                                      const std::optional<std::string>& currentScanId) {
    std::vector<ScanSummary> peers = sameRootScans(scans, currentScanId);
    std::erase_if(peers, [](const ScanSummary& scan) { return !scan.isComplete(); });
    return peers;
}

// update() passes the same-root scans rather than the complete peers, so space reclaimed from an
// incomplete scan still counts; an entry whose scan is no longer listed is left out.
std::vector<UndoLogEntry> StorageTrendModel::peerHistory(const std::vector<UndoLogEntry>& history,
                                                         const std::vector<ScanSummary>& peers) {
    std::set<std::string> ids;
    for (const auto& scan : peers) ids.insert(scan.scanId);
    std::vector<UndoLogEntry> entries;
    for (const auto& entry : history)
        if (ids.count(entry.scanId) != 0) entries.push_back(entry);
    return entries;
}

// Merges scans and reclaim runs by date into one series in which each event yields a point with
// both running values. A scan of 100 on day 1, a reclaim of 20 on day 2 and a scan of 90 on day 3
// give indexed 100, 100, 90 and reclaimed 0, 20, 20.
std::vector<StorageTrendModel::TrendPoint> StorageTrendModel::buildPoints(
    const std::vector<ScanSummary>& scans, const std::vector<UndoLogEntry>& history,
    const std::map<std::string, ReclaimLedgerEntry>& ledger) {
    struct Event {
        Date date;
        double bytes = 0;
        bool isScan = false;
    };
    const auto byDate = [](const Event& a, const Event& b) { return a.date < b.date; };
    std::vector<Event> scanEvents;
    for (const auto& scan : scans)
        if (scan.createdAt)
            scanEvents.push_back({*scan.createdAt, static_cast<double>(scan.totalAllocSize), true});
    std::stable_sort(scanEvents.begin(), scanEvents.end(), byDate);
    std::vector<Event> runEvents;
    for (const auto& entry : history) {
        const auto recorded = ledger.find(entry.planId);
        const std::int64_t bytes =
            ReclaimFigures::reclaimedBytes(entry, recorded == ledger.end() ? nullptr : &recorded->second);
        runEvents.push_back({std::chrono::time_point_cast<std::chrono::microseconds>(entry.createdAt),
                             static_cast<double>(bytes), false});
    }
    std::stable_sort(runEvents.begin(), runEvents.end(), byDate);
    std::vector<Event> events = std::move(scanEvents);
    events.insert(events.end(), runEvents.begin(), runEvents.end());
    // Scans were put in first and the sort is stable, so at equal times the scan comes before the
    // reclaim, and the reclaim's point already carries that scan's size.
    std::stable_sort(events.begin(), events.end(), byDate);

    std::vector<TrendPoint> points;
    points.reserve(events.size());
    // Stays empty until the first scan, so a reclaim made earlier gives a point with no indexed
    // value rather than zero.
    std::optional<double> indexed;
    double reclaimed = 0;
    for (const auto& event : events) {
        if (event.isScan)
            indexed = event.bytes;
        else
            reclaimed += event.bytes;
        points.push_back({event.date, indexed, reclaimed, event.isScan});
    }
    return points;
}

// Cuts a list whose running totals are already worked out, so the first point shown still includes
// what was reclaimed before the range began.
std::vector<StorageTrendModel::TrendPoint> StorageTrendModel::filtered(const std::vector<TrendPoint>& points,
                                                                       TrendRange range, Date now,
                                                                       const Calendar& calendar) {
    if (range == TrendRange::all) return points;
    const int days = range == TrendRange::days30 ? 30 : 90;
    const auto cutOff = calendar.adding(CalendarUnit::day, -days, seconds(now));
    // When the calendar cannot give a cut-off date, the distant past keeps the whole list. A point
    // exactly at the cut-off is kept.
    const Date from = cutOff ? dateFromSeconds(*cutOff) : distantPast();
    std::vector<TrendPoint> shown;
    for (const auto& point : points)
        if (point.date >= from) shown.push_back(point);
    return shown;
}

// The growth runs from the first shown point with an indexed size to the latest size, less the
// share of trash moves set aside. From 100 to 130 with 10 set aside the change is 20.
StorageTrendModel::Headline StorageTrendModel::headline(
    const std::vector<TrendPoint>& shown, const std::optional<ScanSummary>& current,
    const std::vector<UndoLogEntry>& history, const std::vector<std::string>& roots,
    const std::map<std::string, ReclaimLedgerEntry>& ledger) {
    Headline figures;
    // A complete current scan gives the latest size even when its point lies outside the shown
    // range.
    if (current && current->isComplete()) {
        figures.latest = current->totalAllocSize;
        figures.latestAt = current->completedAt ? current->completedAt : current->createdAt;
    } else {
        const auto last = std::find_if(shown.rbegin(), shown.rend(),
                                       [](const TrendPoint& point) { return point.indexed.has_value(); });
        if (last != shown.rend()) {
            figures.latest = static_cast<std::int64_t>(*last->indexed);
            figures.latestAt = last->date;
        }
    }
    const auto first = std::find_if(shown.begin(), shown.end(),
                                    [](const TrendPoint& point) { return point.indexed.has_value(); });
    // With no such point, first stays empty and update() then leaves the growth figure out.
    if (first != shown.end()) {
        figures.first = *first;
        const double change = static_cast<double>(figures.latest) - *first->indexed;
        figures.setAside = ReclaimTrashMoves::between(history, first->date, figures.latestAt, ledger)
                               .share(roots, static_cast<std::int64_t>(change));
        figures.change = change - static_cast<double>(figures.setAside);
    }
    // reclaimed is a running total, so the last point alone holds the sum, with runs from before
    // the shown range in it.
    if (!shown.empty()) figures.reclaimedTotal = static_cast<std::int64_t>(shown.back().reclaimed);
    return figures;
}

// Takes no date bounds but narrows to the current scan's id. Paths are checked against the file
// system as it is now, so the result can change while history and ledger stay the same.
std::int64_t StorageTrendModel::uncountedOf(const std::vector<UndoLogEntry>& history,
                                            const std::map<std::string, ReclaimLedgerEntry>& ledger,
                                            const ScanSummary* current) {
    if (current == nullptr) return 0;
    return ReclaimTrashMoves::between(history, std::nullopt, std::nullopt, ledger, current->scanId)
        .uncounted(current->rootPaths,
                   [](const std::string& path) { return FileExistence::system().exists(path); });
}

// Either part may be missing: zero or less adds no text, both are joined with a dot, and two
// missing parts give an empty note.
std::string StorageTrendModel::reclaimNoteOf(std::int64_t setAside, std::int64_t uncounted) {
    std::string note = setAside > 0 ? ReclaimTrashMoves::movedNote(setAside) : std::string();
    if (uncounted > 0) note += (note.empty() ? "" : " · ") + ReclaimTrashMoves::uncountedNote(uncounted);
    return note;
}

// The sign is written here and the size formatted from the absolute value, so -5 gives a minus and
// the text for 5; zero gets a plus.
std::string StorageTrendModel::growthText(double change) {
    return (change >= 0 ? "+" : "-") + bytesText(std::fabs(change));
}

// One scan followed by a reclaim makes two points but is still not enough, since two dated scans
// are needed.
bool StorageTrendModel::hasAnyData(const std::vector<ScanSummary>& peers, std::size_t pointCount) {
    const auto dated = std::count_if(peers.begin(), peers.end(),
                                     [](const ScanSummary& scan) { return scan.createdAt.has_value(); });
    return dated >= 2 && pointCount >= 2;
}

// Both series share one vertical scale, so its top is the larger of the two over the shown points.
// The first and last points set the time span, which needs shown to be in date order; an empty
// list leaves the span at its defaults.
ChartScale StorageTrendModel::scaleFor(const std::vector<TrendPoint>& shown, QSizeF size,
                                       const ChartScale::Measure& measure) {
    ChartScale::Inputs inputs;
    inputs.size = size;
    inputs.tickCount = 3;
    double top = 0;
    for (const auto& point : shown) top = std::max({top, point.indexed.value_or(0), point.reclaimed});
    inputs.maxValue = top;
    if (!shown.empty()) {
        inputs.domainStart = seconds(shown.front().date);
        inputs.domainEnd = seconds(shown.back().date);
    }
    return ChartScale::make(inputs, measure);
}

// Measures along x only, from the plot's left edge. With points at 0, 40 and 100 and the pointer
// at 70, the distances are 70, 30 and 30, and the strict comparison keeps the earlier one, index
// 1. Beyond the plot by more than hoverSlack there is no point.
std::optional<std::size_t> StorageTrendModel::nearest(const std::vector<TrendPoint>& shown,
                                                      const ChartScale& scale, double pointerX) {
    const QRectF& plot = scale.plot();
    const double x = pointerX - plot.left();
    if (shown.empty() || x < -hoverSlack || x > plot.width() + hoverSlack) return std::nullopt;
    std::size_t best = 0;
    double bestDistance = std::fabs(scale.x(seconds(shown[0].date)) - plot.left() - x);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const double distance = std::fabs(scale.x(seconds(shown[i].date)) - plot.left() - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QPointF StorageTrendModel::tooltipCentreFor(const ChartScale& scale, const TrendPoint& point) {
    const QRectF& plot = scale.plot();
    double x = std::max(scale.x(seconds(point.date)), plot.left() + tooltipInset);
    x = std::min(x, plot.right() - tooltipInset);
    // Sits tooltipLift above the indexed dot, or the reclaimed one when there is no indexed size,
    // but is held below the plot's top edge.
    const double y = std::max(scale.y(point.indexed.value_or(point.reclaimed)) - tooltipLift,
                              plot.top() + tooltipTopInset);
    return {x, y};
}

void StorageTrendModel::setClock(std::function<Date()> now) {
    now_ = std::move(now);
    update();
}

void StorageTrendModel::setCalendar(const Calendar& calendar) {
    calendar_ = std::make_unique<Calendar>(calendar);
    update();
}

VelmoraAppState* StorageTrendModel::appState() const {
    return state_.data();
}

void StorageTrendModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    state_ = state;
    connectSources();
    update();
}

QString StorageTrendModel::rangeText() const {
    switch (range_) {
        case TrendRange::days30:
            return QStringLiteral("days30");
        case TrendRange::days90:
            return QStringLiteral("days90");
        case TrendRange::all:
            break;
    }
    return QStringLiteral("all");
}

void StorageTrendModel::setRangeText(const QString& range) {
    const auto parsed = rangeFromText(range.toStdString());
    if (!parsed || *parsed == range_) return;
    range_ = *parsed;
    update();
}

// Size affects only pixel positions, so rescale() is enough and the points and figures are left as
// they are.
void StorageTrendModel::setChartWidth(double width) {
    if (width == chartSize_.width()) return;
    chartSize_.setWidth(width);
    rescale();
}

void StorageTrendModel::setChartHeight(double height) {
    if (height == chartSize_.height()) return;
    chartSize_.setHeight(height);
    rescale();
}

void StorageTrendModel::connectSources() {
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    // Linked before the state check, so ledger changes reach update() even without a state.
    if (ledger_) connections_.push_back(connect(ledger_.data(), &LedgerModel::entriesChanged, this, &StorageTrendModel::update));
    if (!state_) return;
    for (const auto signal : {&VelmoraAppState::scansChanged, &VelmoraAppState::currentScanIdChanged,
                              &VelmoraAppState::historyChanged})
        connections_.push_back(connect(state_.data(), signal, this, &StorageTrendModel::update));
}

void StorageTrendModel::update() {
    std::vector<ScanSummary> scans;
    std::optional<std::string> currentId;
    std::vector<UndoLogEntry> history;
    if (state_) {
        scans = state_->scans();
        currentId = state_->currentScanId();
        history = state_->history();
    }
    const auto peers = peerScans(scans, currentId);
    static const std::map<std::string, ReclaimLedgerEntry> noEntries;
    const auto& ledger = ledger_ ? ledger_->entries() : noEntries;
    const auto points = buildPoints(peers, peerHistory(history, sameRootScans(scans, currentId)), ledger);
    // Filtering comes after the running totals are built from the full list, and hasAnyData_ also
    // looks at the full list, so the empty text can tell a narrow range from missing scans.
    shown_ = filtered(points, range_, now_(), *calendar_);
    hasAnyData_ = hasAnyData(peers, points.size());

    const ScanSummary* current = currentScan(scans, currentId);
    const std::vector<std::string> roots = current ? current->rootPaths : std::vector<std::string>{};
    const Headline figures = headline(shown_, current ? std::optional<ScanSummary>(*current) : std::nullopt,
                                      history, roots, ledger);
    reclaimNote_ = qtText(reclaimNoteOf(figures.setAside, uncountedOf(history, ledger, current)));
    stats_ = {
        stat("indexed", L10n::tr("Indexed now"), formatBytes(figures.latest), "fg"),
        stat("reclaimed", L10n::tr("Reclaimed total"), formatBytes(figures.reclaimedTotal), "brandLight")};
    if (figures.first)
        stats_.push_back(stat("growth",
                              "Growth since " + DateText::localized(figures.first->date, "MMMdd", *calendar_),
                              growthText(figures.change), "fg"));
    // The hovered index belongs to the old list and could name another point in the new one.
    hovered_.reset();
    Q_EMIT changed();
    rescale();
}

void StorageTrendModel::rescale() {
    scale_ = scaleFor(shown_, chartSize_);
    if (hovered_ && *hovered_ >= shown_.size()) hovered_.reset();
    Q_EMIT plotChanged();
    Q_EMIT hoverChanged();
}

QString StorageTrendModel::emptyTitle() const {
    return qtText(hasAnyData_ ? L10n::tr("Not enough points in this range")
                         : L10n::tr("Appears after your next scan"));
}

QString StorageTrendModel::emptyDetail() const {
    return hasAnyData_ ? qtText(L10n::tr("Pick a wider range.")) : QString();
}

// With no hover the newest point is selected, so the rule and dots rest at the end of the line.
// The pointer goes into shown_ and holds only until the next update().
const StorageTrendModel::TrendPoint* StorageTrendModel::selected() const {
    if (hovered_ && *hovered_ < shown_.size()) return &shown_[*hovered_];
    return shown_.empty() ? nullptr : &shown_.back();
}

double StorageTrendModel::ruleX() const {
    const TrendPoint* point = selected();
    return point ? scale_.x(seconds(point->date)) : 0;
}

bool StorageTrendModel::hasIndexedDot() const {
    const TrendPoint* point = selected();
    return point && point->indexed;
}

// The origin is also what comes back when there is no indexed size, so hasIndexedDot has to be
// read first.
QPointF StorageTrendModel::indexedDot() const {
    const TrendPoint* point = selected();
    if (!point || !point->indexed) return {};
    return {scale_.x(seconds(point->date)), scale_.y(*point->indexed)};
}

QPointF StorageTrendModel::reclaimedDot() const {
    const TrendPoint* point = selected();
    if (!point) return {};
    return {scale_.x(seconds(point->date)), scale_.y(point->reclaimed)};
}

QPointF StorageTrendModel::tooltipCentre() const {
    if (!hovered_) return {};
    // Indexing without a bounds check rests on update() and rescale() clearing hovered_ before it
    // can pass the end of shown_. The tooltip texts below rely on this too.
    return tooltipCentreFor(scale_, shown_[*hovered_]);
}

QString StorageTrendModel::tooltipTitle() const {
    if (!hovered_) return {};
    const TrendPoint& point = shown_[*hovered_];
    return qtText(L10n::tr("{} · {}", point.isScan ? "scan" : "reclaim",
                      formatShortDate(point.date, *calendar_, DateText::systemLocale())));
}

QString StorageTrendModel::tooltipIndexed() const {
    if (!hovered_) return {};
    const TrendPoint& point = shown_[*hovered_];
    return qtText(point.indexed ? bytesText(*point.indexed) : std::string("-"));
}

QString StorageTrendModel::tooltipReclaimed() const {
    if (!hovered_) return {};
    return qtText(bytesText(shown_[*hovered_].reclaimed));
}

std::string StorageTrendModel::valuesText(const TrendPoint& point, const std::string& date) {
    const auto value = [&](double bytes, const std::string& series) {
        return L10n::tr("Date {}, Bytes {}, Series {}", date, bytesText(bytes), series);
    };
    const std::string reclaimed = value(point.reclaimed, L10n::tr("Reclaimed"));
    return point.indexed ? value(*point.indexed, L10n::tr("Indexed")) + "; " + reclaimed : reclaimed;
}

// Goes by selected(), so unlike the tooltip texts it has a value for the newest point when nothing
// is hovered.
QString StorageTrendModel::selectedValues() const {
    const TrendPoint* point = selected();
    if (!point) return {};
    return qtText(valuesText(*point, DateText::localized(point->date, "MMMdd", *calendar_)));
}

void StorageTrendModel::hoverAt(double x) {
    // A single point has nothing to choose between, so hovering is off below two points and a
    // hover left over is cleared.
    const auto point = shown_.size() >= 2 ? nearest(shown_, scale_, x) : std::nullopt;
    // Pointer moves that keep the same nearest point emit nothing.
    if (point == hovered_) return;
    hovered_ = point;
    Q_EMIT hoverChanged();
}

void StorageTrendModel::endHover() {
    if (!hovered_) return;
    hovered_.reset();
    Q_EMIT hoverChanged();
}

}  // namespace velmora
