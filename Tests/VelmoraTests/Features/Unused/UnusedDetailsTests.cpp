// The details of expanded Unused rows as tables: an item's signal lines and
// key lines, a worktree entry's lines, blockers, build line and buttons, a
// prune entry's lines, the agent badges and the worktree evidence styles.
#include <set>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Unused/UnusedDetailLine.hpp"
#include "Features/Unused/WorktreeEntryDetails.hpp"
#include "Features/Unused/WorktreeStyle.hpp"
#include "Model/ByteUnits.hpp"
#include "Platform/Symbols.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora::test {

namespace {

// Paths below this folder are shown with "~", so /home/velmora-user/code/app reads ~/code/app. The
// expected texts and the built items have to use the same root.
const std::string unusedDetailsHome = "/home/velmora-user";

std::string shortPath(const std::string& path) {
    return abbreviateHome(path, unusedDetailsHome);
}
// Ignores its argument, which keeps the expected texts free of time zone and locale; a test sees
// only whether a date was shown, not which one.
std::string shortDate(UnusedDate) { return "Mar 01 12:00"; }

// Reduces lines to their keys for the checks where it matters which lines appear and in what
// order, but not their wording.
std::vector<std::string> keysOf(const std::vector<UnusedDetailLine>& lines) {
    std::vector<std::string> keys;
    for (const auto& line : lines) keys.push_back(line.key);
    return keys;
}

// The kind is fixed, so the symbol is the same for all of them and differences in tone can come
// only from the verdict. A missing item list and an empty one are distinct inputs here, and both
// must end up as no lines.
UnusedSignal signalOf(UnusedVerdict verdict, std::string source, std::optional<UnusedDate> date = std::nullopt,
                      std::optional<std::vector<std::string>> items = std::nullopt) {
    return {UnusedSignalKind::worktreeChanges, verdict, date, "detail", std::move(source), true, std::move(items)};
}

// The numbering starts at 0, so lines(5) equals the first five of lines(8). Comparing with it
// proves that a shortened list keeps the head and its order.
std::vector<std::string> lines(int count) {
    std::vector<std::string> made;
    for (int i = 0; i < count; ++i) made.push_back("M file-" + std::to_string(i));
    return made;
}

// The worktree lies beside the repository and not inside it, so a text that mixes up the two paths
// is noticed.
const std::string repo = unusedDetailsHome + "/code/app";
const std::string tree = unusedDetailsHome + "/code/app-wt";

// A worktree row: its whole item (unless left out), build folders and incremental caches.
WorktreeRowModel rowOf(bool whole, std::vector<UnusedItem> builds = {}, std::vector<UnusedItem> incrementals = {},
                       WorktreeDetail::Role role = WorktreeDetail::Role::worktree,
                       std::optional<std::string> branch = std::string("feature")) {
    // The detail is filled in either case, the whole item only on request. That lets the tests
    // compare blockers read from the item's signals with those read from the detail's status
    // texts.
    WorktreeRowModel row;
    row.id = tree;
    auto item = worktreeItem(role, repo, tree, 5000, std::nullopt, branch);
    row.detail = *item.worktree;
    if (whole) row.whole = item;
    row.builds = std::move(builds);
    row.incrementals = std::move(incrementals);
    return row;
}

// The path is the worktree's folder plus the name, and the "Build" and "Trash" lines show just
// that name. Blocking one folder leaves the others as they are, since the signal sits on the item.
UnusedItem build(const std::string& name, std::int64_t size, bool blocked = false) {
    auto item = worktreeItem(WorktreeDetail::Role::buildOutput, repo, tree, size, tree + "/" + name);
    if (blocked) item.signals.push_back(blockerSignal("Open in an editor"));
    return item;
}

// Like build(), but with the incremental cache role. The name may contain a slash:
// "target/incremental" ends up as a nested path under the worktree.
UnusedItem incremental(const std::string& name, std::int64_t size, bool blocked = false) {
    auto item = worktreeItem(WorktreeDetail::Role::incrementalCache, repo, tree, size, tree + "/" + name);
    if (blocked) item.signals.push_back(blockerSignal("Being written"));
    return item;
}

// The path is the worktree's by default. The row and the items are independent arguments, so an
// entry can have either, both or neither.
UnusedEntry entryOf(UnusedEntry::Role role, std::optional<WorktreeRowModel> row, std::vector<UnusedItem> items = {}) {
    UnusedEntry entry;
    entry.role = role;
    entry.path = tree;
    entry.worktree = std::move(row);
    entry.items = std::move(items);
    return entry;
}

}  // namespace

class UnusedDetailsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemDetails() {
        auto item = plainItem(UnusedKind::neverOpenedDownload, unusedDetailsHome + "/Downloads/a.iso", 10);
        // Starts from no signals, whatever the fixture supplies, so the empty list checked next
        // comes from the item itself.
        item.signals.clear();
        auto details = UnusedItemDetails::of(item, shortPath, shortDate);
        QVERIFY(details.signals.empty());
        QCOMPARE(details.lines, (std::vector<UnusedDetailLine>{
                                    {"Path", "~/Downloads/a.iso", true, "fg2"},
                                    {"Goes to", "the Trash, logged in History. Undo any time.", false, "fg2"}}));
        // A destructive item gets a third line at the end; the first two keep their keys and
        // places.
        item.safety = ReclaimSafety::destructive;
        QCOMPARE(keysOf(UnusedItemDetails::of(item, shortPath, shortDate).lines),
                 (std::vector<std::string>{"Path", "Goes to", "Note"}));
        QCOMPARE(UnusedItemDetails::of(item, shortPath, shortDate).lines.back(),
                 (UnusedDetailLine{"Note", "Not recreated once removed.", false, "dangerText"}));

        // Every signal in stored order, blockers in the danger tone in their place.
        item.safety = ReclaimSafety::confirm;
        // One signal per verdict, each with a different gap: a date without items, eight items
        // without a date, an empty source with a date, and an empty item list.
        item.signals = {signalOf(UnusedVerdict::unused, "Desktop search", fixtureDay()),
                        signalOf(UnusedVerdict::blocker, "git status", std::nullopt, lines(8)),
                        signalOf(UnusedVerdict::context, "", fixtureDay()),
                        signalOf(UnusedVerdict::active, "launch log", std::nullopt, std::vector<std::string>{})};
        details = UnusedItemDetails::of(item, shortPath, shortDate);
        QCOMPARE(details.signals.size(), std::size_t(4));
        // In the order of the signals above: unused is accented, a blocker is red, context and
        // active share the muted tone.
        const std::vector<std::string> tones{"accentText", "dangerText", "fg3", "fg3"};
        // Source and date are joined by a middle dot. Without a date the source stands alone; with
        // an empty source the separator stays, which gives the leading space in the third text.
        const std::vector<std::string> sources{"Desktop search \u00B7 Mar 01 12:00", "git status",
                                               " \u00B7 Mar 01 12:00", "launch log"};
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(details.signals[i].symbolTone, tones[i]);
            QCOMPARE(details.signals[i].source, sources[i]);
            QCOMPARE(details.signals[i].symbol, std::string("pencil"));
        }
        // Eight evidence lines went in and five come out, file-0 to file-4, without a line that
        // says how many were left out.
        QCOMPARE(details.signals[1].items, lines(5));
        QVERIFY(details.signals[0].items.empty() && details.signals[3].items.empty());

        // Paths: home itself, outside home, an identifier; a command runs.
        for (const auto& [path, shown] : std::vector<std::pair<std::string, std::string>>{
                 {unusedDetailsHome, "~"},
                 {"/srv/data/x", "/srv/data/x"},
                 {"docker:image:postgres", "docker:image:postgres"}}) {
            // The "Path" line is the first one, whatever the action. Only paths under the home
            // folder are shortened, so /srv/data/x and the Docker identifier pass through
            // unchanged.
            item.path = path;
            QCOMPARE(UnusedItemDetails::of(item, shortPath, shortDate).lines.front().value, shown);
        }
        // A shell action replaces "Goes to" with "Runs" in the same place. The program is shown by
        // its last path component, so /usr/bin/docker with its three arguments reads "docker image
        // rm postgres:13".
        item.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", "postgres:13"});
        QCOMPARE(UnusedItemDetails::of(item, shortPath, shortDate).lines[1],
                 (UnusedDetailLine{"Runs", "docker image rm postgres:13", true, "fg2"}));
    }

    void wholeWorktreeDetails() {
        // 1,234,567,890 bytes are 1.23 GB in decimal units; with binary ones the figure would be
        // about 1.15.
        const auto row = rowOf(true, {build("node_modules", 1'234'567'890)});
        const auto details = WorktreeEntryDetails::of(entryOf(UnusedEntry::Role::wholeWorktree, row), shortPath);
        // The "Runs" line announces the prune step in words after the remove command, while the
        // text to copy has the remove command alone. The check on "prune" keeps the two from being
        // merged.
        QCOMPARE(details.lines, (std::vector<UnusedDetailLine>{
                                    {"Runs", row.removeCommand() + ", then git worktree prune", true, "fg2"},
                                    {"Keeps", "the branch and every commit", false, "fg2"}}));
        QCOMPARE(details.copyCommand, row.removeCommand());
        QVERIFY(details.copyCommand.find("prune") == std::string::npos);
        // The build folder has a line of its own outside details.lines, so the list above stays at
        // two entries with or without build folders.
        QCOMPARE(details.build, std::optional<UnusedDetailLine>({"Build", "node_modules 1.23 GB", false, "fg2"}));
        QVERIFY(!details.buildInUse);
        QCOMPARE(keysOf(details.place), (std::vector<std::string>{"Path", "Re-create"}));
        QCOMPARE(details.place[0].value, std::string("~/code/app-wt"));
        QCOMPARE(details.revealPath, tree);
        // There are no incremental caches in this row, so the clear button stays hidden although
        // the other buttons are shown.
        QVERIFY(details.hasButtons && !details.showsClearIncremental);
    }

    void buildAndKeptEntries() {
        // A build entry: "Trash" and "Stays", never "Build"; copy and reveal still name the worktree.
        auto row = rowOf(true, {build("node_modules", 1000)}, {incremental("target/incremental", 400)});
        // The build folders are passed twice: as part of the row and as the items the entry itself
        // would remove.
        auto details =
            WorktreeEntryDetails::of(entryOf(UnusedEntry::Role::worktreeBuild, row, row.builds), shortPath);
        QCOMPARE(keysOf(details.lines), (std::vector<std::string>{"Trash", "Stays"}));
        QCOMPARE(details.lines[0].value, "node_modules " + ByteUnits::format(1000, " "));
        // In this role the folders are already named on the "Trash" line, so the separate build
        // line stays empty.
        QVERIFY(!details.build);
        QCOMPARE(details.copyCommand, row.removeCommand());
        QCOMPARE(details.revealPath, tree);
        QVERIFY(details.showsClearIncremental);
        // The button's paths are full paths from the cache items and are not shortened with "~" as
        // the displayed ones are.
        QCOMPARE(details.clearIncrementalPaths, std::vector<std::string>{tree + "/target/incremental"});

        // A kept entry with build folders shows "Build"; one blocked item is "In use".
        row = rowOf(true, {build("node_modules", 1000), build("dist", 10, true)});
        // No items are passed here, so the build line can come only from the row's own build
        // folders.
        details = WorktreeEntryDetails::of(entryOf(UnusedEntry::Role::worktreeKept, row), shortPath);
        QVERIFY(details.lines.empty());
        QVERIFY(details.build.has_value());
        // One blocked folder out of two is enough; node_modules alone would not set the mark.
        QVERIFY(details.buildInUse);
        QCOMPARE(details.copyCommand, row.removeCommand());
    }

    void clearIncrementalOnlyWithClearableOfBoth() {
        struct Row {
            const char* name;
            std::vector<UnusedItem> builds;
            std::vector<UnusedItem> incrementals;
            bool shown;
            std::string help;
            std::vector<std::string> paths;
        };
        // The first row mixes a clearable cache of 2000 bytes with a blocked one of 3000. The help
        // text shows 2000, not 5000, and the paths hold "a" alone. In the other rows one side has
        // nothing clearable, which hides the button and leaves both help and paths empty.
        const std::vector<Row> rows{
            {"both clearable", {build("node_modules", 1000)},
             {incremental("a", 2000), incremental("b", 3000, true)}, true, ByteUnits::format(2000, " "), {tree + "/a"}},
            {"builds all blocked", {build("node_modules", 1000, true)}, {incremental("a", 2000)}, false, "", {}},
            {"no clearable incrementals", {build("node_modules", 1000)}, {incremental("a", 2000, true)}, false, "",
             {}},
        };
        for (const auto& row : rows) {
            const auto model = rowOf(true, row.builds, row.incrementals);
            const auto details =
                WorktreeEntryDetails::of(entryOf(UnusedEntry::Role::worktreeBuild, model, row.builds), shortPath);
            QVERIFY2(details.showsClearIncremental == row.shown, row.name);
            QCOMPARE(details.clearIncrementalHelp, row.help);
            QCOMPARE(details.clearIncrementalPaths, row.paths);
        }
    }

    void blockersAndRecreate() {
        // A blocker with eight evidence lines shows five.
        auto row = rowOf(true);
        // The signal is added to the row's whole item, which exists because rowOf was called with
        // true. It has to be there before entryOf copies the row.
        row.whole->signals.push_back(blockerSignal("Uncommitted changes", UnusedSignalKind::worktreeChanges, lines(8)));
        auto details = WorktreeEntryDetails::of(entryOf(UnusedEntry::Role::worktreeKept, row), shortPath);
        QCOMPARE(details.blockers.size(), std::size_t(1));
        // The signal's text becomes the value of a "Kept" line; the evidence is kept apart from it
        // and cut to five lines, as for plain items.
        QCOMPARE(details.blockers[0].line, (UnusedDetailLine{"Kept", "Uncommitted changes", false, "dangerText"}));
        QCOMPARE(details.blockers[0].evidence, lines(5));

        // Without a whole item: the status texts, no evidence.
        row = rowOf(false);
        // With no whole item there are no signals to read, so the detail's status texts take over,
        // one blocker per text and in the same order.
        row.detail.worktreeStatus = {"locked", "has changes"};
        details = WorktreeEntryDetails::of(entryOf(UnusedEntry::Role::worktreeKept, row), shortPath);
        QCOMPARE(details.blockers.size(), std::size_t(2));
        QVERIFY(details.blockers[0].evidence.empty());
        QCOMPARE(details.blockers[1].line.value, std::string("has changes"));

        // An orphan, or a detail with neither branch nor head: no "Re-create".
        for (const auto& model : {rowOf(true, {}, {}, WorktreeDetail::Role::orphan),
                                  rowOf(true, {}, {}, WorktreeDetail::Role::worktree, std::nullopt)}) {
            // Two different reasons lead to the same result: the orphan still has a branch name
            // but no longer the role of a worktree, and the second has the role but no branch.
            details = WorktreeEntryDetails::of(entryOf(UnusedEntry::Role::wholeWorktree, model), shortPath);
            QCOMPARE(keysOf(details.place), std::vector<std::string>{"Path"});
        }
    }

    void pruneEntries() {
        // Both the repository and the worktree path are the repository's, and the size is 0,
        // because pruning frees registrations and not files.
        auto prune = worktreeItem(WorktreeDetail::Role::pruneEntries, repo, repo, 0);
        prune.suggestedAction = UnusedAction::shell("/usr/bin/git", {"-C", repo, "worktree", "prune"});
        auto entry = entryOf(UnusedEntry::Role::prune, std::nullopt, {prune});
        entry.pruneCount = 3;
        // Set apart from the repository path so that the checks below show which of the two
        // worktreePathForPrune picks.
        entry.path = "/elsewhere";
        auto details = WorktreeEntryDetails::of(entry, shortPath);
        // The count of 3 comes from pruneCount, not from the single item. The command keeps the
        // full repository path, as it would have to be typed, while the "Repo" line shortens it.
        QCOMPARE(details.lines,
                 (std::vector<UnusedDetailLine>{
                     {"Runs", "git -C " + repo + " worktree prune", true, "fg2"},
                     {"Removes", "3 registrations whose folder is gone", false, "fg2"},
                     {"Repo", "~/code/app", true, "fg2"}}));
        QVERIFY(!details.hasButtons);
        QCOMPARE(worktreePathForPrune(entry), repo);
        // The entry holds its own copy of the item, so changing the local one has no effect until
        // the list is assigned again.
        prune.worktree.reset();
        entry.items = {prune};
        // The repository is taken from the item's worktree detail. Without that detail, and
        // likewise without items, the entry's own path is the fallback.
        QCOMPARE(worktreePathForPrune(entry), std::string("/elsewhere"));
        entry.items.clear();
        QCOMPARE(worktreePathForPrune(entry), std::string("/elsewhere"));

        // Without items: the row's lines when there is one, else nothing.
        entry.worktree = rowOf(true);
        details = WorktreeEntryDetails::of(entry, shortPath);
        // The row of a worktree with nothing to list still offers its buttons, even under the
        // prune role.
        QVERIFY(details.hasButtons && details.lines.empty());
        entry.worktree.reset();
        // With neither items nor a row the result equals a default one, so the view gets empty
        // fields and not an error.
        QCOMPARE(WorktreeEntryDetails::of(entry, shortPath), WorktreeEntryDetails{});
    }

    void agentBadgesAndWorktreeStyles() {
        // The columns are label, text colour, background colour and background opacity. The two
        // agents with an opacity below 1 use a strong colour as background, thinned to 0.16 and
        // 0.12; the rest use their background colour at full strength.
        const std::vector<std::pair<WorktreeAgent, AgentBadgeStyle>> badges{
            {WorktreeAgent::claudeCode, {"Claude Code", "agentClaudeText", "agentClaude", 0.16}},
            {WorktreeAgent::codex, {"Codex", "accentText", "accentSoft", 1.0}},
            {WorktreeAgent::cursor, {"Cursor", "accentText", "accentSoft", 1.0}},
            {WorktreeAgent::conductor, {"Conductor", "accentText", "accentSoft", 1.0}},
            {WorktreeAgent::agentScratch, {"Agent scratch", "warnText", "warn", 0.12}},
            {WorktreeAgent::manual, {"Manual", "fg2", "fill", 1.0}},
        };
        for (const auto& [agent, style] : badges) QCOMPARE(AgentBadgeStyle::of(agent), style);

        using K = UnusedSignalKind;
        // The expected anchors are written out, and the loop below runs through every kind. A new
        // kind therefore counts as no anchor until it is added here, and making it one in the code
        // alone fails the test.
        const std::set<K> anchors{K::worktreeMergedAncestor, K::worktreeSquashMerged, K::worktreeRemoteGone,
                                  K::worktreeOrphaned,       K::worktreeTempLocation, K::worktreePrunable,
                                  K::worktreeLinked};
        for (const auto kind : allUnusedSignalKinds()) {
            // Everything but the kind is the same for each signal, so the kind alone can explain a
            // different answer.
            UnusedSignal signal{kind, UnusedVerdict::unused, std::nullopt, "d", "s", true, std::nullopt};
            QCOMPARE(WorktreeStyle::isAnchor(signal), anchors.contains(kind));
            // Having no icon is a valid answer. When there is one, its name must be in the symbol
            // table, and the failing name is printed.
            if (const auto symbol = WorktreeStyle::icon(kind)) QVERIFY2(Symbols::table().contains(*symbol), symbol->c_str());
        }
        // Being an anchor does not imply an icon: these two kinds are in the set above and have
        // none.
        QVERIFY(!WorktreeStyle::icon(K::worktreePrunable));
        QVERIFY(!WorktreeStyle::icon(K::worktreeLinked));
        QCOMPARE(WorktreeStyle::icon(K::worktreeOrphaned), std::optional<std::string>("link.badge.plus"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("UnusedDetails", velmora::test::UnusedDetailsTests)

#include "UnusedDetailsTests.moc"
