/*
 * Turns one parsed question into a title and display blocks through a single switch on the
 * intent's kind. A case typically reads the index or the unused store through query_, and where a
 * title or a sum depends on the result, it is made before that result is moved into its block.
 * Where a list is cut to a display limit here, the totals beside it still cover the rows left out.
 * The file searches share fileBlocks(), and the kinds about unused items share unused(), which
 * first checks that an unused run exists. Nothing is caught, so a failing read leaves answer()
 * with no blocks returned.
 */
#include "AskAnswers/BuiltInAnswerEngine.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Ask/AskFolders.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/UnicodeText.hpp"
#include "Query/CategoryRollup.hpp"
#include "Query/PromptFormat.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

namespace {

using Kind = AskIntent::Kind;

double seconds(Date date) { return std::chrono::duration<double>(date.time_since_epoch()).count(); }

// Converts back from the calendar's double seconds. The cast cuts off anything finer than a
// microsecond, so 1.9999999 becomes 1.999999 seconds.
Date fromSeconds(double value) {
    return Date{std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(value))};
}

// Case folding does not depend on the locale, so detector names match the same way under every
// system language.
icu::UnicodeString folded(const std::string& text) {
    return UnicodeText::unicode(text).foldCase();
}

// `part` must already be folded, because only `text` is folded here. filter() folds the name once
// and reuses it for all rows.
bool containsIgnoringCase(const std::string& text, const icu::UnicodeString& part) {
    return folded(text).indexOf(part) >= 0;
}

// For titles only: lowercasing follows the user's locale, unlike folded(), which is used for
// matching.
std::string lowerCased(const std::string& text) {
    return UnicodeText::lowered(text, icu::Locale::getDefault());
}

// The stats and list of a file search.
std::vector<AnswerBlock> fileBlocks(FileSearchResult result) {
    // The stats copy the totals out first, because `result` is moved into the files block below.
    std::vector<AnswerBlock> blocks{AnswerBlock::stats({AnswerStat::ofBytes(L10n::tr("Matching"), result.matchBytes),
                                                        AnswerStat::ofCount(L10n::tr("Files"), result.matchCount)})};
    if (result.files.empty()) {
        blocks.push_back(AnswerBlock::notice(AnswerNotice::empty));
    } else {
        blocks.push_back(AnswerBlock::files(std::move(result)));
    }
    return blocks;
}

}  // namespace

BuiltInAnswerEngine::BuiltInAnswerEngine(IndexQuery query, Date now, const Calendar& calendar, bool openedDates)
    : query_(std::move(query)), now_(now), calendar_(calendar), openedDates_(openedDates) {}

std::string BuiltInAnswerEngine::shown(const std::string& path) const {
    return PromptFormat::path(path, query_.homeDirectory());
}

// Both totals grow before the display limit is checked, so they cover every matching row of
// `summary`, not only those listed. With 20 matching rows of 10 bytes each, totalBytes is 200
// while locations holds 15. Rows keep the order they came in, and nothing outside the given
// summary is looked up.
DevCacheSummary BuiltInAnswerEngine::filter(const DevCacheSummary& summary, const std::string& detector) {
    const icu::UnicodeString name = folded(detector);
    DevCacheSummary narrowed;
    for (const auto& row : summary.locations) {
        if (!containsIgnoringCase(row.detector, name)) continue;
        narrowed.totalBytes += row.bytes;
        if (row.safety == ReclaimSafety::auto_) narrowed.autoTierBytes += row.bytes;
        if (narrowed.locations.size() < devCacheShown) narrowed.locations.push_back(row);
    }
    // Detector totals are copied as they stand and are not limited in number; they are not
    // recomputed from the rows above.
    for (const auto& total : summary.byDetector) {
        if (containsIgnoringCase(total.detector, name)) narrowed.byDetector.push_back(total);
    }
    return narrowed;
}

BuiltInAnswer BuiltInAnswerEngine::answer(const AskIntent& intent) const {
    switch (intent.kind) {
        case Kind::largestFiles: {
            QueryFilter filter;
            filter.category = intent.category;
            filter.pathPrefix = intent.folder;
            filter.sort = FileSort::largest;
            filter.limit = fileLimit;
            std::string title = "Largest ";
            title += intent.category ? lowerCased(Categories::displayName(*intent.category)) + " files" : "files";
            // Only the title needs the expanded folder; the filter was given the folder just as
            // the intent holds it.
            if (intent.folder) title += " in " + shown(query_.expand(*intent.folder));
            return {intent, title, fileBlocks(query_.searchFiles(filter))};
        }
        case Kind::largestFolders: {
            FolderListing listing = query_.topFolders(intent.path, folderLimit);
            // The title names the root that the query reports, since intent.path may be empty. It
            // must be built before `listing` is moved.
            std::string title = "Largest in " + shown(listing.root);
            if (listing.children.empty()) return {intent, title, {AnswerBlock::notice(AnswerNotice::empty)}};
            return {intent, title, {AnswerBlock::folders(std::move(listing))}};
        }
        case Kind::app: {
            AppCostLookup lookup = query_.appCost(intent.appName);
            // A resolved app is answered with its own costs. Otherwise the lookup's candidates are
            // offered under the typed name, and the notice appears only when there are none of
            // those either.
            if (lookup.app) {
                // The name as its desktop file gives it, and the name typed
                // below, in the visible form.
                std::string title = VisibleName::of(lookup.app->displayName) + " and its data";
                return {intent, title, {AnswerBlock::app(std::move(lookup), intent.appName)}};
            }
            std::string title = "Apps matching \u201C" + VisibleName::of(intent.appName) + "\u201D";
            if (lookup.candidates.empty()) return {intent, title, {AnswerBlock::notice(AnswerNotice::empty)}};
            return {intent, title, {AnswerBlock::app(std::move(lookup), intent.appName)}};
        }
        case Kind::devCaches: {
            // More locations are requested than are shown, so that narrowing to one detector still
            // has up to 50 rows to choose from. Asking for 15 here could drop a small detector's
            // rows before filter() sees them.
            DevCacheSummary summary = query_.devCacheSummary(devCacheRequest);
            std::string title;
            if (intent.detector) {
                summary = filter(summary, *intent.detector);
                title = *intent.detector + " caches";
            } else {
                // Only the list is shortened. The byte totals stay those of the whole summary, so
                // they can exceed the sum of the rows shown.
                if (summary.locations.size() > devCacheShown) summary.locations.resize(devCacheShown);
                title = L10n::tr("Developer caches");
            }
            std::vector<AnswerBlock> blocks{
                AnswerBlock::stats({AnswerStat::ofBytes(L10n::tr("Total"), summary.totalBytes),
                                    AnswerStat::ofBytes(L10n::tr("Rebuildable"), summary.autoTierBytes)})};
            if (summary.locations.empty()) {
                blocks.push_back(AnswerBlock::notice(AnswerNotice::empty));
            } else {
                blocks.push_back(AnswerBlock::devCaches(std::move(summary)));
            }
            return {intent, title, std::move(blocks)};
        }
        case Kind::changes: {
            const double now = seconds(now_);
            // Today counts as one of the days, hence 1 - days. For 7 days the calendar steps back
            // 6 days and then to the start of that day, giving six whole days plus today so far;
            // for 1 day the range starts at today's midnight. If the calendar cannot step back,
            // the range starts today.
            const double back = calendar_.adding(CalendarUnit::day, static_cast<int>(1 - intent.days), now).value_or(now);
            const Date start = fromSeconds(calendar_.startOfDay(back));
            // One second past now, so that a file stamped exactly now lies before the end.
            const Date end = now_ + std::chrono::seconds(1);
            RangeSummary summary = query_.rangeSummary(start, end, intent.field, std::nullopt, rangeLimit);
            std::string title = intent.field == FileDateField::modified ? L10n::tr("Modified") : L10n::tr("Added");
            title += intent.days == 1 ? std::string(" today") : " in the last " + std::to_string(intent.days) + " days";
            std::vector<AnswerBlock> blocks;
            // The notice goes in front of the range and does not replace it, so the user still
            // sees whatever could be counted.
            if (summary.missingAddedDates) blocks.push_back(AnswerBlock::notice(AnswerNotice::needsRescanForDates));
            blocks.push_back(AnswerBlock::range(std::move(summary)));
            return {intent, title, std::move(blocks)};
        }
        case Kind::pathCheck: {
            const PathContext context = query_.pathContext(intent.path.value_or(""));
            // The verdict is shown for a path outside the index too; the notice then follows it to
            // explain how little is known.
            std::vector<AnswerBlock> blocks{AnswerBlock::verdict(PathVerdict::make(context))};
            if (!context.isIndexed) blocks.push_back(AnswerBlock::notice(AnswerNotice::notIndexed));
            return {intent, shown(context.path), std::move(blocks)};
        }
        case Kind::oldFiles: {
            const double now = seconds(now_);
            // Calendar years are subtracted rather than multiples of 365 days, so leap years do
            // not shift the cutoff date.
            const double cutoff =
                calendar_.adding(CalendarUnit::year, -static_cast<int>(intent.years), now).value_or(now);
            QueryFilter filter;
            filter.modifiedBefore = fromSeconds(cutoff);
            filter.sort = FileSort::largest;
            filter.limit = fileLimit;
            std::string title = intent.years == 1 ? L10n::tr("Largest files not modified in a year")
                                                  : L10n::tr("Largest files not modified in {} years", intent.years);
            return {intent, title, fileBlocks(query_.searchFiles(filter))};
        }
        case Kind::overview: {
            std::vector<CategoryRollupRow> rows = CategoryRollup::categoryRollup(query_.store(), query_.scanId());
            // Only autoTierBytes is used from this summary, so a single location is requested.
            const DevCacheSummary caches = query_.devCacheSummary(1);
            FolderListing listing = query_.topFolders(std::nullopt, overviewFolders);
            // The sum is taken here because `rows` is moved into the categories block below.
            std::int64_t indexed = 0;
            for (const auto& row : rows) indexed += row.totalAllocSize;
            // Files, as the Storage Map counts them: the categories' counts hold the folders too.
            const std::int64_t files = ScanRecordStore::fileCount(query_.store(), query_.scanId());
            return {intent,
                    L10n::tr("What uses the space"),
                    {AnswerBlock::stats({AnswerStat::ofBytes(L10n::tr("Indexed"), indexed),
                                         AnswerStat::ofCount(L10n::tr("Files"), files),
                                         AnswerStat::ofBytes(L10n::tr("Rebuildable caches"), caches.autoTierBytes)}),
                     AnswerBlock::categories(std::move(rows)), AnswerBlock::folders(std::move(listing))}};
        }
        case Kind::categories: {
            std::vector<CategoryRollupRow> rows = CategoryRollup::categoryRollup(query_.store(), query_.scanId());
            if (rows.empty()) return {intent, L10n::tr("Space by kind"), {AnswerBlock::notice(AnswerNotice::empty)}};
            return {intent, L10n::tr("Space by kind"), {AnswerBlock::categories(std::move(rows))}};
        }
        case Kind::biggestApps: {
            std::vector<AppCost> apps = query_.topApps(appLimit);
            if (apps.empty()) return {intent, L10n::tr("Apps by total size"), {AnswerBlock::notice(AnswerNotice::empty)}};
            return {intent, L10n::tr("Apps by total size"), {AnswerBlock::apps(std::move(apps))}};
        }
        case Kind::safelyReclaimable: {
            const DevCacheSummary summary = query_.devCacheSummary(devCacheRequest);
            const auto run = UnusedStore::unusedRun(query_.store(), query_.scanId());
            // The block shows only rows of the automatic tier, so both of its totals are set to
            // that tier's bytes. Keeping summary.totalBytes would put a total above the list that
            // includes caches needing confirmation.
            DevCacheSummary rebuildable;
            rebuildable.totalBytes = summary.autoTierBytes;
            rebuildable.autoTierBytes = summary.autoTierBytes;
            std::int64_t toReview = 0;
            for (const auto& row : summary.locations) {
                // Rows to confirm are only added up, never listed. A destructive row enters
                // neither this sum nor the list.
                if (row.safety == ReclaimSafety::confirm) toReview += row.bytes;
                if (row.safety == ReclaimSafety::auto_ && rebuildable.locations.size() < devCacheShown)
                    rebuildable.locations.push_back(row);
            }
            std::vector<AnswerStat> stats{AnswerStat::ofBytes(L10n::tr("Rebuildable caches"), summary.autoTierBytes),
                                          AnswerStat::ofBytes(L10n::tr("Caches to review"), toReview)};
            // Without an unused run the figure is left out, since a zero would read as if a run
            // had found nothing.
            if (run) stats.push_back(AnswerStat::ofBytes("Unused (two signals)", run->totalBytes));
            std::vector<AnswerBlock> blocks{AnswerBlock::stats(std::move(stats))};
            if (rebuildable.locations.empty()) {
                blocks.push_back(AnswerBlock::notice(AnswerNotice::empty));
            } else {
                blocks.push_back(AnswerBlock::devCaches(std::move(rebuildable)));
            }
            return {intent, L10n::tr("Reclaimable by detector rules"), std::move(blocks)};
        }
        case Kind::downloadsNeverOpened:
            // Tested before the store is read, so a system without opened dates gets this notice
            // even when an unused run exists.
            if (!openedDates_)
                return {intent, L10n::tr("Downloads never opened"), {AnswerBlock::notice(AnswerNotice::noOpenedDates)}};
            return unused(intent, L10n::tr("Downloads never opened"), std::set{UnusedKind::neverOpenedDownload});
        case Kind::unusedApps:
            return unused(intent, L10n::tr("Apps not launched"), std::set{UnusedKind::unlaunchedApp});
        case Kind::unusedOverview: return unused(intent, L10n::tr("Unused, by size"), std::nullopt);
        case Kind::folderNotHere:
            return {intent, L10n::tr("No {} folder", AskFolders::shownName(intent.folder.value_or(std::string()))),
                    {AnswerBlock::notice(AnswerNotice::noSuchFolder)}};
    }
    // Every case above returns, so this is reached only by a kind value that has no case; it gives
    // an empty title and no blocks.
    return {intent, {}, {}};
}

// Shared by the three unused kinds. An absent `kinds` accepts each item, while a set keeps only
// the kinds in it. The run is checked first because an empty item list alone could not tell a run
// that never happened from one that found nothing; the two give different notices.
BuiltInAnswer BuiltInAnswerEngine::unused(const AskIntent& intent, std::string title,
                                          const std::optional<std::set<UnusedKind>>& kinds) const {
    if (!UnusedStore::unusedRun(query_.store(), query_.scanId()))
        return {intent, std::move(title), {AnswerBlock::notice(AnswerNotice::unusedNotRun)}};
    std::int64_t total = 0;
    std::int64_t count = 0;
    std::vector<UnusedAnswerRow> rows;
    for (const auto& item : UnusedStore::unusedItems(query_.store(), query_.scanId())) {
        if (kinds && !kinds->contains(item.kind)) continue;
        total += item.allocSize;
        ++count;
        // Total and count have already grown, so 30 matching items give a count of 30 with 20
        // rows. Rows keep the order in which the store returns them; nothing is sorted here.
        if (rows.size() < unusedShown) rows.push_back(UnusedAnswerRow::from(item));
    }
    std::vector<AnswerBlock> blocks{AnswerBlock::stats(
        {AnswerStat::ofBytes(L10n::tr("Total"), total), AnswerStat::ofCount(L10n::tr("Items"), count)})};
    if (rows.empty()) {
        blocks.push_back(AnswerBlock::notice(AnswerNotice::empty));
    } else {
        blocks.push_back(AnswerBlock::unused(std::move(rows)));
    }
    return {intent, std::move(title), std::move(blocks)};
}

}  // namespace velmora
