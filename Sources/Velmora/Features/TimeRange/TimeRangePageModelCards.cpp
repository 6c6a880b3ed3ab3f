// The Time Range page model's controls, cards and actions as the views read
// them: texts, rows and the calls the controls make.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/TimeRange/DayListRules.hpp"
#include "Features/TimeRange/GrowthStripRules.hpp"
#include "Features/TimeRange/RangeCardRules.hpp"
#include "Features/TimeRange/ScanDiffRules.hpp"
#include "Features/TimeRange/TimeRangeCards.hpp"
#include "Features/TimeRange/TimeRangeFormat.hpp"
#include "Features/TimeRange/TimeRangePageModel.hpp"
#include "Features/TimeRange/TimelineGranularity.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"
#include "State/LedgerModel.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// QString::fromStdString reads the bytes as UTF-8, which suits display texts. Paths the views hand
// back go through QtPath::text instead, so that QtPath::bytes can restore the file's own bytes.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Matches against toText, the same words granularityText hands to the views, so a shown name can
// be picked again. Other names give nothing, and chooseGranularity then leaves the override as it
// is.
std::optional<DateBucketGranularity> granularityNamed(const QString& name) {
    for (const auto g :
         {DateBucketGranularity::day, DateBucketGranularity::week, DateBucketGranularity::month})
        if (name.toStdString() == toText(g)) return g;
    return std::nullopt;
}

// The part of a file row that both side cards share; listedFile adds the refusal and insideFiles
// the tick. "name" is made for showing, so the row is identified by "path", which toggleFile and
// checkFile take back.
QVariantMap fileRow(const DatedFileRow& row, DateBucketGranularity granularity, const Calendar& calendar,
                    const std::string& locale) {
    const std::string name = VisibleName::of(std::filesystem::path(row.path).filename().string());
    return {{QStringLiteral("path"), QtPath::text(row.path)},
            {QStringLiteral("name"), text(name)},
            {QStringLiteral("detail"), text(RangeCardRules::fileDetail(row, granularity, calendar, locale))},
            {QStringLiteral("parent"), QtPath::text(RangeCardRules::parentFolder(row.path))},
            {QStringLiteral("bytes"), text(ByteUnits::format(row.allocSize, " "))}};
}

// A side's figures: bytes, share of the total, files, its category bar and
// the legend of its four largest categories.
QVariantMap sideFigures(const DateRangeSide& side, std::int64_t total) {
    QVariantList segments, legend;
    // Each category becomes a bar segment, but just the first legendCategories rows also get a
    // legend entry. Nothing is sorted here: that the legend names the largest categories rests on
    // byCategory arriving largest first.
    for (const auto& row : side.byCategory) {
        const QColor color = Theme::color(row.category);
        segments.push_back(
            QVariantMap{{QStringLiteral("id"), text(std::string(Categories::rawValue(row.category)))},
                        {QStringLiteral("value"), static_cast<double>(row.totalAllocSize)},
                        {QStringLiteral("color"), color}});
        if (static_cast<std::size_t>(legend.size()) < RangeCardRules::legendCategories)
            legend.push_back(
                QVariantMap{{QStringLiteral("name"), text(Categories::displayName(row.category))},
                            {QStringLiteral("color"), color},
                            {QStringLiteral("bytes"), text(ByteUnits::format(row.totalAllocSize, " "))}});
    }
    // "share" is measured against the caller's total, while "scale" is the side's own bytes, so
    // the category bar fills with this side alone. The scale is at least 1: a side of 0 bytes
    // gives 1, and a view dividing by it never divides by zero.
    return {{QStringLiteral("bytes"), text(ByteUnits::format(side.allocSize, " "))},
            {QStringLiteral("share"), text(RangeCardRules::sideShare(side.allocSize, total))},
            {QStringLiteral("files"), text(formatCount(side.fileCount))},
            {QStringLiteral("filesLabel"),
             side.fileCount == 1 ? QStringLiteral("file") : QStringLiteral("files")},
            {QStringLiteral("scale"), std::max(1.0, static_cast<double>(side.allocSize))},
            {QStringLiteral("segments"), segments},
            {QStringLiteral("legend"), legend}};
}

}  // namespace

std::string TimeRangePageModel::locale() const {
    return DateText::systemLocale();
}

// Actions.

std::vector<std::string> TimeRangePageModel::rescanRoots() const {
    // The Quick Scan roots step in for three cases alike: no state, no current scan, or a scan
    // whose root list is empty. The answer can therefore be had before the state is set.
    std::vector<std::string> roots;
    if (const ScanSummary* scan = state_ ? state_->currentScan() : nullptr) roots = scan->rootPaths;
    if (roots.empty()) roots = VelmoraAppState::quickScanRoots();
    return roots;
}

void TimeRangePageModel::rescan() {
    if (state_) state_->startScan(rescanRoots(), ScanRequest::automatic);
}

void TimeRangePageModel::quickScan() {
    if (state_) state_->startScan(VelmoraAppState::quickScanRoots(), ScanRequest::automatic);
}

// Preset and range are written straight into the cells before setCommitted, so whatever the commit
// sets off already sees the custom preset and the new days. The two direct writes announce nothing
// by themselves, hence changedCells at the end.
void TimeRangePageModel::selectBar(const HistogramBar& bar) {
    const DayRange days = TimeRangeCards::bucketDays(bar, *calendar_);
    cells_.preset = RangePreset::custom;
    cells_.range = days;
    setCommitted(days);
    changedCells();
}

// Exact comparison of doubles works here because dayRows made the row's "start" with the same
// secondsSince1970 call, and QML numbers are doubles too. A row whose bucket has since left the
// committed range matches nothing and is ignored. rangeBars returns its own list, so the bar stays
// valid while selectBar changes the cells.
void TimeRangePageModel::selectDay(double startSeconds) {
    for (const auto& bar : rangeBars())
        if (secondsSince1970(bar.start) == startSeconds) return selectBar(bar);
}

// Starts from the listed inside files, not from the ticks alone, since the ticks hold just paths
// and the plan also needs each file's size.
void TimeRangePageModel::reclaimSelected() {
    if (!state_ || !cells_.results) return;
    std::vector<AppPlanBuilder::PlannedFile> files;
    for (const auto& row : TimeRangeCards::tickedInside(cells_.results->insideFiles, cells_.selectedFiles))
        files.push_back({row.path, row.allocSize});
    if (files.empty()) return;
    // The list is moved into the callback, which refers to neither the page nor its cells. It
    // stays usable if the results are replaced before the callback runs.
    PlanReviews::of(*state_).review(
        [files = std::move(files)](const AppPlanBuilder& plans) { return plans.planForFiles(files); });
}

// neverReclaimed gives the reason for refusing a path, so an empty answer means the file may be
// offered. Without a state nobody can be asked, and nothing is offered.
bool TimeRangePageModel::offersReclaim(const std::string& path) const {
    return state_ && !state_->neverReclaimed(path);
}

QVariantMap TimeRangePageModel::listedFile(const DatedFileRow& row, const std::string& locale) const {
    QVariantMap item = fileRow(row, granularity(), *calendar_, locale);
    // One lookup feeds both entries, so the flag and its sentence cannot disagree. A row without a
    // refusal carries an empty sentence.
    const auto refusal = state_ ? state_->neverReclaimed(row.path) : std::nullopt;
    item.insert(QStringLiteral("neverReclaimed"), refusal.has_value());
    item.insert(QStringLiteral("neverReclaimedHelp"), text(refusal.value_or(std::string())));
    return item;
}

// The views hand paths back as QtPath carries them: the files' own bytes.
void TimeRangePageModel::toggleFile(const QString& path) {
    auto paths = cells_.selectedFiles;
    const std::string key = QtPath::bytes(path);
    // The refusal is checked just when the path would be added. A path that is already ticked can
    // always be unticked, even if it has become one that is never reclaimed.
    if (!paths.contains(key) && !offersReclaim(key)) return;
    // erase returns the number of paths removed. For a ticked path that is 1 and the tick is gone;
    // for an unticked one it is 0, and the path is inserted instead.
    if (!paths.erase(key)) paths.insert(key);
    setSelectedFiles(std::move(paths));
}

// Ticks but never unticks, so calling it twice for one file is harmless. The second insert reports
// false and the setter is not called, which spares the page a change that changes nothing.
void TimeRangePageModel::checkFile(const QString& path) {
    const std::string key = QtPath::bytes(path);
    if (!offersReclaim(key)) return;
    auto paths = cells_.selectedFiles;
    if (paths.insert(key).second) setSelectedFiles(std::move(paths));
}

// The index counts in the order of the outsideFiles rows, which are built from the same list
// without skipping any. A negative or outdated index, or one that arrives after the results were
// dropped, does nothing.
void TimeRangePageModel::reclaimOutsideFile(int index) {
    if (!state_ || !cells_.results || index < 0 ||
        static_cast<std::size_t>(index) >= cells_.results->outsideFiles.size())
        return;
    const auto& row = cells_.results->outsideFiles[static_cast<std::size_t>(index)];
    if (!offersReclaim(row.path)) return;
    // Path and size are copied into the callback because row refers into the results, which the
    // next load can replace.
    PlanReviews::of(*state_).review([file = AppPlanBuilder::PlannedFile{row.path, row.allocSize}](
                                        const AppPlanBuilder& plans) { return plans.planForFiles({file}); });
}

// The why card's title and its explain subject both come from here, so they name the same period,
// field and scope. Without a committed range both are empty.
std::optional<GrowthExplainSubject> TimeRangePageModel::whyExplained() const {
    if (!cells_.committed) return std::nullopt;
    return GrowthExplainSubject::forPeriod(cells_.committed->interval(*calendar_), cells_.field,
                                           cells_.scope);
}

std::string TimeRangePageModel::insideWhen(const std::string& locale) const {
    if (!cells_.committed) return {};
    return TimeRangeCards::insideWhen(*cells_.committed, granularity(), *calendar_, locale);
}

std::string TimeRangePageModel::outsideWhen(const std::string& locale) const {
    if (!cells_.committed) return {};
    return TimeRangeCards::outsideWhen(*cells_.committed, anchor(), granularity(), *calendar_, locale);
}

// The controls.

void TimeRangePageModel::chooseField(const QString& name) {
    // hasAdded has three states, and just a known false blocks the choice. While the flag is still
    // unread the optional is empty, which compares unequal to false, so "added" is accepted.
    if (name == QStringLiteral("added") && cells_.hasAdded != false) setField(FileDateField::added);
    if (name == QStringLiteral("modified")) setField(FileDateField::modified);
}

// A name that matches no preset is ignored. The match goes to apply even when that preset is
// already the current one, which resets the bucket size and brings back the preset's days after a
// change by hand.
void TimeRangePageModel::choosePreset(const QString& raw) {
    for (const auto preset : {RangePreset::days30, RangePreset::days90, RangePreset::months6,
                              RangePreset::year1, RangePreset::custom})
        if (raw.toStdString() == RangePresets::rawValue(preset)) return apply(preset);
}

// Stored root i is entry i + 1 in scopeItems, because "Whole scan" comes first: the third entry is
// index 1 here. An index past the end, such as one from a menu opened before the roots changed,
// leaves the scope alone.
void TimeRangePageModel::chooseScope(int index) {
    if (index < 0) return setScope(std::nullopt);
    if (static_cast<std::size_t>(index) < cells_.storedRoots.size())
        setScope(cells_.storedRoots[static_cast<std::size_t>(index)]);
}

void TimeRangePageModel::chooseGranularity(const QString& name) {
    // What gets stored is what TimelineGranularity::pick makes of the automatic size and the
    // picked one, not simply the picked size. The automatic size must therefore be the one for the
    // current window.
    if (const auto picked = granularityNamed(name))
        setGranularityOverride(TimelineGranularity::pick(autoGranularity(), *picked));
}

// These are the names chooseField accepts, so the two have to change together.
QString TimeRangePageModel::fieldText() const {
    return cells_.field == FileDateField::added ? QStringLiteral("added") : QStringLiteral("modified");
}

QString TimeRangePageModel::fieldHelp() const {
    return text(cells_.hasAdded == false ? L10n::tr("Rescan to use Date Added")
                                         : L10n::tr("Group files by Date Added or last modified date"));
}

void TimeRangePageModel::feedFields() {
    // Both fields get the same bounds. pickerBounds is widened to the shown range, so the start
    // and end shown here lie within what the fields accept. Without a range both fields are shown
    // without a day.
    const DateInterval bounds = pickerBounds();
    from_->show(cells_.range ? std::optional<Date>(cells_.range->start) : std::nullopt, bounds);
    to_->show(cells_.range ? std::optional<Date>(cells_.range->end) : std::nullopt, bounds);
}

QString TimeRangePageModel::summaryText() const {
    return text(rangeSummary(locale()));
}

QString TimeRangePageModel::scopeLabel() const {
    return text(cells_.scope ? abbreviateHome(*cells_.scope) : L10n::tr("Whole scan"));
}

// An empty scope equals no root, so just "Whole scan" is checked then. With a scope set, the mark
// goes to the root with exactly the same path text.
QVariantList TimeRangePageModel::scopeItems() const {
    QVariantList items{QVariantMap{{QStringLiteral("title"), text(L10n::tr("Whole scan"))},
                                   {QStringLiteral("checked"), !cells_.scope}}};
    for (const auto& root : cells_.storedRoots)
        items.push_back(QVariantMap{{QStringLiteral("title"), text(abbreviateHome(root))},
                                    {QStringLiteral("checked"), cells_.scope == root}});
    return items;
}

// The histogram card.

QString TimeRangePageModel::granularityText() const {
    return text(
        std::string(toText(TimelineGranularity::shown(autoGranularity(), cells_.granularityOverride))));
}

QString TimeRangePageModel::granularityHelp() const {
    return text(TimelineGranularity::help(autoGranularity(), cells_.granularityOverride, locale()));
}

QString TimeRangePageModel::histogramTitle() const {
    const std::string verb = cells_.field == FileDateField::modified ? "modified" : "added";
    return text(L10n::tr("Bytes {} per {}", verb, noun(granularity())));
}

QString TimeRangePageModel::histogramInfo() const {
    // The noun fills both places in the text, and the second one is followed by an "s". It has to
    // be a singular word whose plural is formed that way.
    const std::string n = noun(granularity());
    return text(L10n::tr(PlatformWords::system().adapt(
        "Drag either handle to resize the range, drag inside it to move it, drag across empty bars for a new "
        "range, or click a bar to select that {}. Everything snaps to whole {}s. Click the chart, then use "
        "the "
        "arrow keys to move the range; Shift moves the end edge and Option the start edge. At day buckets, "
        "bars inside the range are colored by category. Triangles mark disk watch growth events; click one "
        "to "
        "select it. Day, Week and Month override the automatic bucket size."),
        n, n));
}

QString TimeRangePageModel::resultsFailedText() const {
    return text(L10n::tr("Could not read the scan. Try again after the next scan."));
}

// Given as a double because QML numbers are doubles; byte counts are exact up to 2^53. Missing
// results also read as 0, so hasResults is what tells an empty side from one not loaded.
double TimeRangePageModel::insideBytes() const {
    return cells_.results ? static_cast<double>(cells_.results->breakdown.inRange.allocSize) : 0;
}

double TimeRangePageModel::outsideBytes() const {
    return cells_.results ? static_cast<double>(cells_.results->breakdown.outside.allocSize) : 0;
}

// The strips and the result cards.

QVariantList TimeRangePageModel::strips() const {
    // Each strip is put together from the event, its attribution after the user's own reclaims are
    // set aside, and the headline loaded for it, if there is one. The empty static lists stand in
    // for the history and the ledger while the page has no state or no ledger.
    QVariantList out;
    const std::string where = locale();
    static const std::vector<UndoLogEntry> noHistory;
    static const ReclaimTrashMoves::Ledger noLedger;
    const auto& history = state_ ? state_->history() : noHistory;
    const auto& ledger = ledger_ ? ledger_->entries() : noLedger;
    for (const auto& event : stripEvents()) {
        // Starts at 0 for each event and is handed to settingAsideReclaims before reclaimNote
        // reads it, so one strip's figure never carries over to the next. The texts and rows below
        // use the attribution returned here, not the event's own, so that they agree with that
        // note.
        std::int64_t setAside = 0;
        const auto attribution =
            GrowthStripRules::settingAsideReclaims(event.attribution(), history, setAside, ledger);
        // The headline rule gets this key together with the key the loaded headline was made for.
        // That lets it tell a headline for the present subject from one made for an earlier state
        // of the event.
        const std::string key = GrowthExplainSubject::forEvent(event).key();
        const auto loaded = headlines_->loaded(event.id);
        const auto tag = GrowthStripRules::stateTag(event.attributionState);
        const auto shown = GrowthStripRules::rows(attribution);
        // One scale serves all rows of a strip, so their bars can be compared with each other, but
        // not with the bars of another strip.
        const double scale = GrowthStripRules::scale(shown, attribution, event.deltaBytes);
        QVariantList rows;
        for (const auto& row : shown)
            rows.push_back(QVariantMap{
                {QStringLiteral("path"), QtPath::text(row.path)},
                {QStringLiteral("short"), text(abbreviateHome(row.path))},
                {QStringLiteral("fraction"), GrowthStripRules::barFraction(row.deltaBytes, scale)},
                {QStringLiteral("growth"), text("+" + ByteUnits::format(row.deltaBytes, " "))}});
        // The tooltip below dereferences the attribution on the strength of this answer, so
        // includesEarlierGrowth has to be false when there is no attribution.
        const bool earlier = GrowthStripRules::includesEarlierGrowth(attribution, event.deltaBytes);
        // The event's id goes out twice. As a double it is exact just up to 2^53: 9007199254740993
        // would become 9007199254740992. The string "key" keeps every digit and suits telling
        // strips apart.
        out.push_back(QVariantMap{
            {QStringLiteral("id"), static_cast<double>(event.id)},
            {QStringLiteral("key"), QString::number(event.id)},
            {QStringLiteral("title"), text(L10n::tr("Grew {}", formatBytesAxis(event.deltaBytes)))},
            {QStringLiteral("headline"),
             text(GrowthStripRules::headline(loaded ? loaded->headline : std::nullopt,
                                             loaded ? std::optional<std::string>(loaded->key) : std::nullopt,
                                             key, attribution, event.deltaBytes))},
            {QStringLiteral("days"),
             text(TimeRangeCards::eventDays(dayRange(event, *calendar_), *calendar_, where))},
            {QStringLiteral("stateText"), text(tag.text)},
            {QStringLiteral("stateTone"), text(tag.tone)},
            {QStringLiteral("stateSymbol"), text(tag.symbol)},
            {QStringLiteral("ofText"), text(GrowthStripRules::ofText(attribution, event.deltaBytes))},
            {QStringLiteral("versusScan"),
             text(GrowthStripRules::versusScan(attribution, *calendar_, where))},
            {QStringLiteral("earlier"), earlier},
            {QStringLiteral("earlierTip"),
             earlier ? text(GrowthStripRules::earlierGrowthTooltip(*attribution, event.deltaBytes))
                     : QString()},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("emptyText"), text(GrowthStripRules::emptyText(event.attributionState))},
            {QStringLiteral("reclaimNote"), text(GrowthStripRules::reclaimNote(setAside))},
            {QStringLiteral("subject"), text(GrowthExplainSubject::forEvent(event).title(*calendar_, where))},
            {QStringLiteral("explainSubject"), QVariant::fromValue(GrowthExplainSubject::forEvent(event))},
            {QStringLiteral("expanded"), cells_.selectedEventId == event.id}});
    }
    return out;
}

QVariantList TimeRangePageModel::dayRows() const {
    QVariantList out;
    const DateBucketGranularity g = granularity();
    const std::string where = locale();
    // The rows come from the bars that overlap the committed range, so a week bucket can be listed
    // although the range covers just part of it. Its explain subject then spans the whole bucket,
    // from bar.start to bar.end, not the part inside the range.
    for (const auto& bar : DayListRules::rows(rangeBars())) {
        QVariantList segments, categories, folders;
        for (const auto& [category, bytes] : bar.categorySegments()) {
            const QColor color = Theme::color(category);
            segments.push_back(
                QVariantMap{{QStringLiteral("id"), text(std::string(Categories::rawValue(category)))},
                            {QStringLiteral("value"), static_cast<double>(bytes)},
                            {QStringLiteral("color"), color}});
            categories.push_back(
                QVariantMap{{QStringLiteral("name"), text(Categories::displayName(category))},
                            {QStringLiteral("color"), color},
                            {QStringLiteral("bytes"), text(ByteUnits::format(bytes, " "))}});
        }
        // Stops at whichever is smaller, the folders the bar has or detailFolders. With 2 folders
        // and a limit of 5 it would read 2 and not run past the end.
        for (std::size_t i = 0; i < std::min(bar.topFolders.size(), DayListRules::detailFolders); ++i) {
            const auto& folder = bar.topFolders[i];
            folders.push_back(
                QVariantMap{{QStringLiteral("path"), QtPath::text(folder.path)},
                            {QStringLiteral("short"), text(abbreviateHome(folder.path))},
                            {QStringLiteral("bytes"), text(ByteUnits::format(folder.bytes, " "))}});
        }
        // "start" is what selectDay looks the bucket up by, so it must keep coming from
        // secondsSince1970 without rounding. Size goes out as text for reading and as a number for
        // drawing against the scale from dayList.
        out.push_back(QVariantMap{
            {QStringLiteral("start"), secondsSince1970(bar.start)},
            {QStringLiteral("label"), text(DayListRules::label(bar, g, *calendar_, where))},
            {QStringLiteral("bytes"), text(ByteUnits::format(bar.allocSize, " "))},
            {QStringLiteral("allocSize"), static_cast<double>(bar.allocSize)},
            {QStringLiteral("selected"), DayListRules::isSelected(bar, cells_.committed, *calendar_)},
            {QStringLiteral("segments"), segments},
            {QStringLiteral("categories"), categories},
            {QStringLiteral("folders"), folders},
            {QStringLiteral("topFolder"), text(DayListRules::topFolderName(bar, HomeFolder::path()))},
            {QStringLiteral("subject"),
             text(GrowthExplainSubject::forPeriod({bar.start, bar.end}, cells_.field, cells_.scope)
                      .title(*calendar_, where))},
            {QStringLiteral("explainSubject"), QVariant::fromValue(GrowthExplainSubject::forPeriod(
                                                   {bar.start, bar.end}, cells_.field, cells_.scope))},
            {QStringLiteral("files"),
             text(L10n::plural(bar.fileCount, "{} file", "{} files", formatCount(bar.fileCount)))}});
    }
    return out;
}

QVariantMap TimeRangePageModel::dayList() const {
    const DateBucketGranularity g = granularity();
    const std::string n = noun(g);
    // Built by the same call as in dayRows, so the count and the scale in the header fit the rows
    // listed beneath it.
    const auto rows = DayListRules::rows(rangeBars());
    return {
        {QStringLiteral("title"), text(L10n::tr("By {}", n))},
        {QStringLiteral("info"),
         text(L10n::tr("Each row is one {} in the range. Click a row to see its top folders and category "
                       "bytes; \"Show only this {}\" inside narrows the range to it. The sparkles button "
                       "explains it.",
                       n, n))},
        {QStringLiteral("count"), rows.empty() ? QString() : text(DayListRules::countLabel(rows.size(), g))},
        {QStringLiteral("scale"), DayListRules::scale(rows)},
        {QStringLiteral("showOnly"), text(L10n::tr("Show only this {}", n))},
        {QStringLiteral("showOnlyMenu"), text(DayListRules::showOnlyTitle(g, locale()))},
        {QStringLiteral("narrowHelp"), text(L10n::tr("Narrow the range to this {}", n))}};
}

QVariant TimeRangePageModel::whyExplainSubject() const {
    const auto subject = whyExplained();
    // An invalid QVariant reaches QML as undefined, which a view can test for; a subject without a
    // period never gets out.
    return subject ? QVariant::fromValue(*subject) : QVariant();
}

QString TimeRangePageModel::whySubject() const {
    const auto subject = whyExplained();
    return subject ? text(subject->title(*calendar_, locale())) : QString();
}

QString TimeRangePageModel::insideWhenText() const {
    return text(insideWhen(locale()));
}

QString TimeRangePageModel::outsideWhenText() const {
    return text(outsideWhen(locale()));
}

QVariantList TimeRangePageModel::insideFiles() const {
    QVariantList out;
    if (!cells_.results) return out;
    const std::string where = locale();
    for (const auto& row : cells_.results->insideFiles) {
        QVariantMap item = listedFile(row, where);
        // The ticks are kept as the files' own bytes, the form row.path has and toggleFile stores.
        // Looking up the text made for the view could miss a file whose name is not valid UTF-8.
        item.insert(QStringLiteral("ticked"), cells_.selectedFiles.contains(row.path));
        out.push_back(item);
    }
    return out;
}

QVariantList TimeRangePageModel::outsideFiles() const {
    QVariantList out;
    if (!cells_.results) return out;
    const std::string where = locale();
    for (const auto& row : cells_.results->outsideFiles) out.push_back(listedFile(row, where));
    return out;
}

int TimeRangePageModel::tickedCount() const {
    if (!cells_.results) return 0;
    // The listed files are passed along with the ticks because selectedFiles holds bare paths and
    // may contain some that the present results do not list.
    return static_cast<int>(RangeCardRules::picked(cells_.results->insideFiles, cells_.selectedFiles).count);
}

std::int64_t TimeRangePageModel::sidesTotal() const {
    if (!cells_.results) return 0;
    const auto& breakdown = cells_.results->breakdown;
    // Undated files count in the total, so the two sides' shares need not add up to 100%. With 60
    // bytes inside, 30 outside and 10 undated the total is 100, and the sides are measured as 60
    // and 30 of 100.
    return breakdown.inRange.allocSize + breakdown.outside.allocSize + breakdown.undated.allocSize;
}

QVariantMap TimeRangePageModel::insideSide() const {
    if (!cells_.results) return {};
    QVariantMap out = sideFigures(cells_.results->breakdown.inRange, sidesTotal());
    // Label and status are made from one pick, so both speak of the same files and bytes.
    const auto picked = RangeCardRules::picked(cells_.results->insideFiles, cells_.selectedFiles);
    out.insert(QStringLiteral("reclaimLabel"), text(RangeCardRules::reclaimLabel(picked)));
    out.insert(QStringLiteral("reclaimStatus"), text(RangeCardRules::reclaimStatus(picked)));
    return out;
}

QVariantMap TimeRangePageModel::outsideSide() const {
    if (!cells_.results) return {};
    return sideFigures(cells_.results->breakdown.outside, sidesTotal());
}

// Just the two dated sides count here: 60 bytes inside and 30 outside give a total of 90, whatever
// is undated. These shares can therefore differ from those on the side cards. Without results the
// texts are still made, from 0 and 0, where the side cards get an empty map.
QVariantMap TimeRangePageModel::split() const {
    const auto inside = static_cast<std::int64_t>(insideBytes());
    const auto outside = static_cast<std::int64_t>(outsideBytes());
    const double share = RangeCardRules::insideShare(inside, outside);
    return {{QStringLiteral("inside"), text(ByteUnits::format(inside, " "))},
            {QStringLiteral("outside"), text(ByteUnits::format(outside, " "))},
            {QStringLiteral("total"), text(ByteUnits::format(inside + outside, " "))},
            {QStringLiteral("insideShare"), text(RangeCardRules::legendShare(share))},
            {QStringLiteral("outsideShare"), text(RangeCardRules::legendShare(1 - share))}};
}

QVariantList TimeRangePageModel::folderRows() const {
    QVariantList out;
    if (!cells_.results) return out;
    // One scale covers the inside and outside parts of all folders, so bar lengths can be compared
    // between rows as well as within one.
    const double scale = RangeCardRules::folderScale(cells_.results->folders);
    for (const auto& row : cells_.results->folders)
        out.push_back(
            QVariantMap{{QStringLiteral("path"), QtPath::text(row.path)},
                        {QStringLiteral("name"), text(abbreviateHome(row.path))},
                        {QStringLiteral("bytes"), text(ByteUnits::format(row.inRangeBytes, " "))},
                        {QStringLiteral("inFraction"), RangeCardRules::fraction(row.inRangeBytes, scale)},
                        {QStringLiteral("outFraction"), RangeCardRules::fraction(row.outsideBytes, scale)},
                        {QStringLiteral("share"), text(L10n::tr("{}%", RangeCardRules::folderShare(row)))}});
    return out;
}

QVariantMap TimeRangePageModel::scanDiff() const {
    if (!cells_.diff) return {};
    const TreeDiff& diff = *cells_.diff;
    // Builds both lists the same way. "change" keeps the sign for reading, while "magnitude" drops
    // it for the bar: a folder that lost 3 GB has a negative delta but a bar 3 GB long. The cast
    // to double comes before abs, so no integer can overflow when negated.
    const auto rows = [&](const std::vector<TreeDiffRow>& list) {
        QVariantList out;
        for (const auto& row : ScanDiffRules::shown(list))
            out.push_back(
                QVariantMap{{QStringLiteral("path"), QtPath::text(row.path)},
                            {QStringLiteral("name"), text(ScanDiffRules::folderName(row.path))},
                            {QStringLiteral("change"), text(ScanDiffRules::signedSize(row.deltaBytes()))},
                            {QStringLiteral("magnitude"), std::abs(static_cast<double>(row.deltaBytes()))},
                            {QStringLiteral("thenNow"),
                             text(L10n::tr("{} then, {} now", ByteUnits::format(row.beforeBytes, " "),
                                           ByteUnits::format(row.afterBytes, " ")))},
                            {QStringLiteral("isNew"), row.isNew()},
                            {QStringLiteral("isGone"), row.isGone()}});
        return out;
    };
    // The single scale is worked out from the whole difference, so a bar among the folders that
    // grew can be compared with one among those that shrank. The flag passed to emptyText says
    // which list the text is for: true for grew, false for shrank.
    return {{QStringLiteral("subtitle"), text(ScanDiffRules::subtitle(diff, *calendar_, locale()))},
            {QStringLiteral("info"), text(ScanDiffRules::info(diff, *calendar_, locale()))},
            {QStringLiteral("reclaimNote"), text(ScanDiffRules::reclaimNote(diff))},
            {QStringLiteral("scale"), ScanDiffRules::scale(diff)},
            {QStringLiteral("grew"), rows(diff.grew)},
            {QStringLiteral("shrank"), rows(diff.shrank)},
            {QStringLiteral("grewEmpty"), text(ScanDiffRules::emptyText(diff, true))},
            {QStringLiteral("shrankEmpty"), text(ScanDiffRules::emptyText(diff, false))}};
}

bool TimeRangePageModel::undatedShown() const {
    // Goes by the number of files, not their bytes, so three undated files of 0 bytes are still
    // shown. The undated label, bytes and info read the results just after this test, which also
    // covers results that are not loaded.
    return cells_.results && cells_.results->breakdown.undated.fileCount >= 1;
}

QString TimeRangePageModel::undatedLabel() const {
    return undatedShown() ? text(TimeRangeCards::undatedLabel(cells_.results->breakdown.undated)) : QString();
}

QString TimeRangePageModel::undatedBytes() const {
    return undatedShown() ? text(ByteUnits::format(cells_.results->breakdown.undated.allocSize, " "))
                          : QString();
}

QString TimeRangePageModel::undatedInfo() const {
    return undatedShown() ? text(TimeRangeCards::undatedInfo(cells_.results->breakdown.undated, cells_.field))
                          : QString();
}

}  // namespace velmora
