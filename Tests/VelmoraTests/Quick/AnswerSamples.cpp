/*
 * Makes fixed example data for the answer views: answer blocks, a date range, filter chips, ladder
 * states and a calendar. Callers ask by a short name, and the builders in the unnamed namespace
 * put a fresh value together from shared constants. A name that isn't known gives a default
 * instead of an error, so a misspelt name shows up only as the wrong sample. Totals are written by
 * hand next to their parts and must be changed together with them. Most paths lie under the user's
 * home folder, so they differ between machines.
 */
#include "AnswerSamples.hpp"

#include <chrono>

#include "Platform/HomeFolder.hpp"

namespace velmora::test::AnswerSamples {

namespace {

// Noon UTC on 5 March 2024; `modified` is 1 April 2024, 19:33:20 UTC, so a file is added before it
// is modified.
const Date added = dateFromUnix(1'709'640'000, 0);
const Date modified = dateFromUnix(1'712'000'000, 0);

// Puts the slash in itself, so `relative` must not begin with one: ".npm" becomes the home folder
// followed by "/.npm".
std::string under(const std::string& relative) {
    return HomeFolder::path() + "/" + relative;
}

// Covers three cases in one list: both dates, only a modified date, and neither date nor category
// for a file outside the home folder. With `dates` false no file has a date.
FileSearchResult someFiles(bool dates) {
    FileSearchResult result;
    result.files = {
        {under("Videos/Holiday in the mountains, the long version with every single take.mov"), 4'200'000'000,
         dates ? std::optional<Date>(added) : std::nullopt,
         dates ? std::optional<Date>(modified) : std::nullopt, Category::media},
        {under("Downloads/installer.iso"), 1'500'000'000, std::nullopt,
         dates ? std::optional<Date>(modified) : std::nullopt, Category::other},
        {"/opt/tools/archive.tar", 800'000'000, std::nullopt, std::nullopt, std::nullopt},
    };
    // Equal to the number of files listed, so the list is complete and nothing is left over.
    result.matchCount = 3;
    return result;
}

// The children add up to 6,000,000,000 + 2,000,000,000 + 4,000 = 8,000,004,000 bytes, which is
// what "folders" passes as `rootBytes`, and to 12 + 80 + 1 = 93 files. Passing 0 gives the listing
// without a size for its root.
FolderListing someFolders(std::int64_t rootBytes) {
    // The three children are all the folder holds: their bytes and files.
    return FolderListing{under(""),
                         rootBytes,
                         93,
                         {{under("Videos"), "Videos", 6'000'000'000, 12, true, Category::media},
                          {under("Documents"), "Documents", 2'000'000'000, 80, true, Category::documents},
                          {under("notes.txt"), "notes.txt", 4000, 1, false, Category::documents}}};
}

// The two parts make up the whole: 2.0 + 1.4 = 3.4 billion bytes. `player` has no parts, for the
// case without a breakdown.
const AppCost editor{
    "org.example.editor", "Editor", 3'400'000'000, {{"binary", 2'000'000'000}, {"cache", 1'400'000'000}}};
const AppCost player{"org.example.player", "Player", 900'000'000, {}};

RangeSummary sampleRange() {
    RangeSummary range;
    range.field = FileDateField::added;
    range.inRangeBytes = 5'500'000'000;
    range.inRangeFileCount = 1234;
    range.outsideBytes = 90'000'000'000;
    range.undatedBytes = 1'000'000'000;
    // The categories split the range exactly: 4.0 + 1.5 = 5.5 billion bytes and 10 + 1224 = 1234
    // files.
    range.byCategory = {{Category::media, 4'000'000'000, 10}, {Category::documents, 1'500'000'000, 1224}};
    range.topFolders = {{under("Downloads"), 3'000'000'000, 0, 400, 0}};
    // The largest of the range's ten media files, in its Downloads.
    range.largestFiles = {
        {under("Downloads/holiday-export.mp4"), 1'500'000'000, added, modified, Category::media}};
    return range;
}

// `indexed` changes only the flag; sizes, counts and texts stay the same, so both verdict samples
// differ in nothing else.
PathVerdict someVerdict(bool indexed) {
    PathVerdict verdict;
    verdict.path = under(".cache/pip");
    verdict.level = PathVerdict::Level::rebuildable;
    verdict.source = "pip detector";
    verdict.isIndexed = indexed;
    verdict.bytes = 800'000'000;
    verdict.fileCount = 4200;
    verdict.owner = "pip";
    verdict.purpose = "Downloaded Python packages, kept to install them again faster.";
    verdict.whatBreaks = "Nothing: pip downloads what it needs again.";
    verdict.regenerable = Regenerable::yes;
    verdict.newestFileModified = modified;
    return verdict;
}

AnswerBlock sampleBlock(const std::string& name) {
    // The third figure has neither bytes nor a count, for a stat with a label but no value.
    if (name == "stats")
        return AnswerBlock::stats({AnswerStat::ofBytes("Used", 120'000'000'000),
                                   AnswerStat::ofCount("Files", 812'345),
                                   AnswerStat{"Nothing", std::nullopt, std::nullopt}});
    // The sizes are in no order (2, 60, 30 and 8 billion), so a sorted display can't come from the
    // sample itself.
    if (name == "categories")
        return AnswerBlock::categories({{Category::other, 2'000'000'000, 10},
                                        {Category::media, 60'000'000'000, 10},
                                        {Category::apps, 30'000'000'000, 10},
                                        {Category::documents, 8'000'000'000, 10}});
    if (name == "files") return AnswerBlock::files(someFiles(true));
    if (name == "filesNotApplied") {
        // The files carry no dates here, and the result names one filter that was not applied.
        auto result = someFiles(false);
        result.unsupportedFilters = {"neverOpened"};
        return AnswerBlock::files(result);
    }
    if (name == "folders") return AnswerBlock::folders(someFolders(8'000'004'000));
    if (name == "foldersWithoutRoot") return AnswerBlock::folders(someFolders(0));
    if (name == "apps") return AnswerBlock::apps({editor, player});
    if (name == "app")
        return AnswerBlock::app(
            {editor,
             {{"/opt/Editor/editor.bin", 2'000'000'000, std::nullopt, modified, Category::apps}},
             {player}},
            "Editor");
    // No app is chosen, only two candidates for the query "e"; "appNothing" below has neither an
    // app nor candidates.
    if (name == "appCandidates") return AnswerBlock::app({std::nullopt, {}, {editor, player}}, "e");
    if (name == "appWithoutBreakdown") return AnswerBlock::app({player, {}, {}}, "Player");
    if (name == "appNothing") return AnswerBlock::app({}, "zzz");
    if (name == "devCaches") {
        DevCacheSummary caches;
        // The sum of the three locations: 3.0 + 2.5 + 1.5 = 7 billion bytes. Each location has a
        // different safety level.
        caches.totalBytes = 7'000'000'000;
        caches.locations = {{"npm", under(".npm"), 3'000'000'000, ReclaimSafety::auto_},
                            {"Gradle", under(".gradle"), 2'500'000'000, ReclaimSafety::confirm},
                            {"Docker", under(".docker/desktop"), 1'500'000'000, ReclaimSafety::destructive}};
        return AnswerBlock::devCaches(caches);
    }
    if (name == "range") return AnswerBlock::range(sampleRange());
    if (name == "unused") {
        UnusedAnswerRow row;
        row.path = under("Downloads/old-video.mp4");
        row.title = "old-video.mp4";
        row.bytes = 2'000'000'000;
        row.kind = UnusedKind::neverOpenedDownload;
        row.lastSignalDate = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
        row.signalCount = 3;
        // The copy has no last date and a single signal, so the block shows a dated row beside an
        // undated one.
        UnusedAnswerRow undated = row;
        undated.path = under("Documents/draft.odt");
        undated.lastSignalDate.reset();
        undated.signalCount = 1;
        return AnswerBlock::unused({row, undated});
    }
    if (name == "verdict") return AnswerBlock::verdict(someVerdict(true));
    if (name == "verdictUnindexed") return AnswerBlock::verdict(someVerdict(false));
    if (name == "noticeUnused") return AnswerBlock::notice(AnswerNotice::unusedNotRun);
    if (name == "noticeRescan") return AnswerBlock::notice(AnswerNotice::needsRescanForDates);
    if (name == "noticeNotIndexed") return AnswerBlock::notice(AnswerNotice::notIndexed);
    // Reached by every name not matched above, a misspelt one included.
    return AnswerBlock::notice(AnswerNotice::empty);
}


}  // namespace

AnswerBlock block(const std::string& name) {
    return sampleBlock(name);
}

RangeSummary range() {
    return sampleRange();
}

AskFilterChip chip(const std::string& name) {
    const Date day = dateFromUnix(1'717'200'000, 0);  // 2024-06-01
    if (name == "implicit") return {AskFilterClause::minSize(100'000'000), AskFilterOrigin::implicit, ""};
    if (name == "model")
        return {AskFilterClause::folder("~/Downloads"), AskFilterOrigin::appleIntelligence, "in dl"};
    // The range has an end but no start, so it takes in whatever lies before the day; "modified"
    // below is the reverse, with a start and no end.
    if (name == "opened")
        return {AskFilterClause::date(AskDateField::opened, {std::nullopt, day}), AskFilterOrigin::parsed,
                "not opened since June"};
    if (name == "modified")
        return {AskFilterClause::date(AskDateField::modified, {day, std::nullopt}), AskFilterOrigin::parsed,
                "changed since June"};
    if (name == "emptyPhrase")
        return {AskFilterClause::kind(AskFileKind::video), AskFilterOrigin::parsed, ""};
    // The default chip. Its size and phrase agree in decimal units: 1,000,000,000 bytes is 1 GB.
    return {AskFilterClause::minSize(1'000'000'000), AskFilterOrigin::parsed, "over 1 GB"};
}

AnswerLadderState ladder(const std::string& name) {
    if (name == "ready") return AnswerLadderState(FoundationModelState::available, {AgentClientID::cursor}, true, true);
    if (name == "cloud") return AnswerLadderState(FoundationModelState::deviceNotEligible, {}, true, true);
    if (name == "model") return AnswerLadderState(FoundationModelState::available, {}, false, false);
    if (name == "claude")
        return AnswerLadderState(FoundationModelState::deviceNotEligible, {AgentClientID::claudeDesktop}, false, false);
    if (name == "clients")
        return AnswerLadderState(FoundationModelState::deviceNotEligible,
                                 {AgentClientID::claudeDesktop, AgentClientID::cursor}, false, false);
    // The default ladder: an ineligible device, no clients and both flags false.
    return AnswerLadderState(FoundationModelState::deviceNotEligible, {}, false, false);
}

const Calendar& calendar() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid. UTC keeps the days the same in whatever time zone the tests run.
    static const Calendar calendar("UTC", 1);
    return calendar;
}

}  // namespace velmora::test::AnswerSamples
