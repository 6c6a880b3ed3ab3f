// The row pills of each entry role and facts as tables, the row's texts (path
// line, the mark's help, the hint, the age), and the rows of the list model.
#include <algorithm>
#include <functional>
#include <memory>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Unused/UnusedRowListModel.hpp"
#include "Features/Unused/UnusedRowPillList.hpp"
#include "Features/Unused/UnusedRowText.hpp"
#include "Model/VisibleName.hpp"
#include "PlantedNames.hpp"
#include "Unused/UnusedCatalog.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora::test {

namespace {

// The tests in this file use these only as text and create none of the folders. The worktree lies
// beside the repository, not inside it, although its path begins with the repository's text ("app"
// and "app-wt").
const std::string unusedRowPillsHome = "/home/velmora-user";
const std::string unusedRowPillsRepo = unusedRowPillsHome + "/code/app";
const std::string unusedRowPillsTree = unusedRowPillsHome + "/code/app-wt";

// Stands in for the page's path shortener. The home is fixed, so the expected texts do not depend
// on the account that runs the tests: "/home/velmora-user/elsewhere" becomes "~/elsewhere".
std::string unusedRowPillsShortPath(const std::string& path) {
    return abbreviateHome(path, unusedRowPillsHome);
}
// Ignores its argument, so a text that holds a date can be compared whole, whatever the time zone
// or locale.
std::string unusedRowPillsShortDate(UnusedDate) {
    return "Mar 01 12:00";
}

// Each pill as one text: "protection:locked", "agent:codex" or "<text>/<tone>/<symbol>".
std::vector<std::string> shown(const std::vector<UnusedRowPill>& pills) {
    // Help and opacity are left out of the text, so the tests check them on the pills themselves.
    // An empty symbol still leaves its slash, as in "Running/danger/".
    std::vector<std::string> texts;
    for (const auto& pill : pills) {
        // The switch has no default. A new kind needs its own case here, or its pills would add no
        // text and the lists would come out shorter than the pills.
        switch (pill.kind) {
            case UnusedRowPill::Kind::protection:
                // A locked verdict hides its count; otherwise the number of dropped items is the
                // text, so three dropped items read "protection:3".
                texts.push_back(pill.protection.isLocked()
                                    ? "protection:locked"
                                    : "protection:" + std::to_string(pill.protection.dropped()));
                break;
            case UnusedRowPill::Kind::agent:
                texts.push_back("agent:" + std::string(rawValue(pill.agent)));
                break;
            case UnusedRowPill::Kind::pill:
                texts.push_back(pill.pill.text + "/" + pill.pill.tone + "/" + pill.pill.symbol);
                break;
        }
    }
    return texts;
}

// The two optional arguments decide a pill's help: the items joined by line breaks if there is a
// list, else the source. That is why the source has a default that the tests can expect, "git".
UnusedSignal signal(UnusedSignalKind kind, UnusedVerdict verdict, std::string detail,
                    std::optional<std::vector<std::string>> items = std::nullopt,
                    std::string source = "git") {
    // The values are given by position, so this line has to follow the member order of
    // UnusedSignal.
    return {kind, verdict, std::nullopt, std::move(detail), std::move(source), true, std::move(items)};
}

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

// Wraps one item as the page would list it. The id starts with "downloads|" whatever the item's
// kind, so the docker image below also gets "downloads|docker:image:postgres:13". Protection, last
// use and the never-reclaimed sentence stay at their defaults for the tests to set.
UnusedEntry itemEntry(UnusedItem item) {
    UnusedEntry entry;
    entry.id = "downloads|" + item.path;
    entry.role = UnusedEntry::Role::item;
    entry.title = item.title;
    entry.path = item.path;
    entry.bytes = item.allocSize;
    // Worked out once, from the signals the item has now. A blocker added to the entry's item
    // later does not change it, so tests that need an unselectable entry set the flag themselves.
    entry.isSelectable = !item.isBlocked();
    // The move comes last because the lines above still read the item.
    entry.items = {std::move(item)};
    return entry;
}

// A worktree row made by codex: its whole item with the signals (none: no whole item).
WorktreeRowModel unusedRowPillsRowOf(std::optional<std::vector<UnusedSignal>> wholeSignals,
                                     WorktreeDetail::Role role = WorktreeDetail::Role::worktree) {
    // The row holds the worktree's facts in two places: detail, which is filled for every call,
    // and whole, which is filled only when signals are given. An empty list of signals still makes
    // a whole item; only nullopt leaves it out.
    WorktreeRowModel row;
    row.id = unusedRowPillsTree;
    auto item = worktreeItem(role, unusedRowPillsRepo, unusedRowPillsTree, 5000);
    // Set before the facts are copied into the row, so that detail and the whole item both name
    // codex.
    item.worktree->agent = WorktreeAgent::codex;
    row.detail = *item.worktree;
    if (wholeSignals) {
        item.signals = *wholeSignals;
        row.whole = item;
    }
    return row;
}

// Gives every role the same id prefix, title and path, and leaves items empty. What differs
// between the tests is the role, the row, and for prune entries the items and path set afterwards.
UnusedEntry rowEntry(UnusedEntry::Role role, std::optional<WorktreeRowModel> row) {
    UnusedEntry entry;
    entry.id = "worktree|" + unusedRowPillsTree;
    entry.role = role;
    entry.title = "app-wt";
    entry.path = unusedRowPillsTree;
    entry.worktree = std::move(row);
    return entry;
}

}  // namespace

// The slots share no members: each builds its own entries, and its own list model where it needs
// one, so one can be run or changed without the others.
class UnusedRowPillsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the order of the pills for an item entry: protection, safety, blockers, confidence,
    // then the remaining signals.
    void pillsOfPlainItems() {
        using V = UnusedVerdict;
        using K = UnusedSignalKind;
        auto item = plainItem(UnusedKind::staleDocument, unusedRowPillsHome + "/Documents/a.odt", 10);
        item.safety = ReclaimSafety::destructive;
        // Blockers and other signals alternate here on purpose for the check: the pills must bring
        // both blockers forward, yet keep the given order within each group. "Open in an editor"
        // stays before "Running", and "Not opened" before "From mail".
        item.signals = {signal(K::spotlightLastUsed, V::unused, "Not opened"),
                        signal(K::worktreeChanges, V::blocker, "Open in an editor"),
                        signal(K::whereFrom, V::context, "From mail"),
                        signal(K::appRunning, V::blocker, "Running")};
        auto entry = itemEntry(item);
        entry.protection = ProtectionVerdict::inside(unusedRowPillsHome + "/Documents");
        // Set together with a locked verdict, which wins: the expected list has
        // "protection:locked" and no pill for the three dropped items.
        entry.protectedDropped = 3;
        const auto pills = UnusedRowPillList::of(entry, unusedRowPillsShortDate);
        QCOMPARE(shown(pills), (std::vector<std::string>{
                                   "protection:locked", "destructive/danger/exclamationmark.triangle.fill",
                                   "Open in an editor/danger/", "Running/danger/", "high/ok/checkmark",
                                   "Not opened/blue/eye.slash", "From mail/grey/globe"}));
        // The context signal comes last and is drawn fainter than full opacity.
        QCOMPARE(pills.back().pill.opacity, 0.8);
        // Index 5 is "Not opened": protection, destructive, two blockers and the confidence take 0
        // to 4. The signal has no items, so its help is its source.
        QCOMPARE(pills[5].pill.help, std::string("git"));

        // Dropped protected items alone give the partial pill; all blockers: nothing after the confidence.
        entry.protection.reset();
        // Unlike destructive, confirm adds no safety pill, so the next list goes from the
        // protection straight to the blocker.
        item.safety = ReclaimSafety::confirm;
        item.confidence = UnusedConfidence::medium;
        item.signals = {signal(K::worktreeChanges, V::blocker, "Open in an editor")};
        // The entry holds its own copy of the item, so the changed item has to be put back for the
        // change to count.
        entry.items = {item};
        QCOMPARE(shown(UnusedRowPillList::of(entry, unusedRowPillsShortDate)),
                 (std::vector<std::string>{"protection:3", "Open in an editor/danger/", "medium/grey/"}));

        // No item: at most the protection pill.
        entry.items.clear();
        // The count belongs to the entry, not to an item, so its pill stays when the items are
        // gone.
        QCOMPARE(shown(UnusedRowPillList::of(entry, unusedRowPillsShortDate)),
                 std::vector<std::string>{"protection:3"});
        // Zero dropped items must give no pill at all, not one that reads "protection:0".
        entry.protectedDropped = 0;
        QVERIFY(UnusedRowPillList::of(entry, unusedRowPillsShortDate).empty());
    }

    // Covers the roles that read their pills from the worktree row, and the prune role, which
    // reads them from its items. Each block changes one thing in the entry and compares the full
    // list, so an extra pill fails as well as a missing one.
    void pillsOfWorktreeRoles() {
        using V = UnusedVerdict;
        using K = UnusedSignalKind;
        using Role = UnusedEntry::Role;
        // Without a row model: nothing (or only the protection pill).
        for (const auto role : {Role::wholeWorktree, Role::worktreeBuild, Role::worktreeKept}) {
            auto entry = rowEntry(role, std::nullopt);
            QVERIFY(UnusedRowPillList::of(entry, unusedRowPillsShortDate).empty());
            // A folder that holds something protected is locked just like one inside a protected
            // place, and the pill needs no row model.
            entry.protection = ProtectionVerdict::holds(unusedRowPillsTree + "/keep");
            QCOMPARE(shown(UnusedRowPillList::of(entry, unusedRowPillsShortDate)),
                     std::vector<std::string>{"protection:locked"});
        }

        // A whole worktree: the badge, then its evidence, anchors in the ok tone.
        const auto merged = signal(K::worktreeMergedAncestor, V::unused, "Merged",
                                   std::vector<std::string>{"Merged into main", "by squash"});
        // Has no detail lines but a source of its own, so the help below can be told from the
        // default "git".
        const auto idle = signal(K::worktreeIdle, V::unused, "Idle 30d", std::nullopt, "git reflog");
        // An empty list is not the same as no list: it counts as the items, so the help is empty
        // and does not fall back to "git".
        const auto linked = signal(K::worktreeLinked, V::unused, "Linked", std::vector<std::string>{});
        auto whole = rowEntry(Role::wholeWorktree,
                              unusedRowPillsRowOf(std::vector<UnusedSignal>{merged, idle, linked}));
        auto pills = UnusedRowPillList::of(whole, unusedRowPillsShortDate);
        // Merged and linked are the anchors here and get the ok tone, while idle stays grey.
        // Signals without a symbol, such as linked, end in a bare slash.
        QCOMPARE(shown(pills), (std::vector<std::string>{"agent:codex", "Merged/ok/arrow.triangle.merge",
                                                         "Idle 30d/grey/moon.zzz", "Linked/ok/"}));
        QCOMPARE(pills[1].pill.help, std::string("Merged into main\nby squash"));
        QCOMPARE(pills[2].pill.help, std::string("git reflog"));
        QCOMPARE(pills[3].pill.help, std::string());
        // An orphan says so; a worktree without a whole item shows only its badge.
        whole.worktree = unusedRowPillsRowOf(std::vector<UnusedSignal>{idle}, WorktreeDetail::Role::orphan);
        // The orphan pill stands between the badge and the evidence.
        QCOMPARE(shown(UnusedRowPillList::of(whole, unusedRowPillsShortDate)),
                 (std::vector<std::string>{"agent:codex", "Orphan/warn/", "Idle 30d/grey/moon.zzz"}));
        // With no whole item there are no signals to show. The badge remains because the agent is
        // also in the row's detail.
        whole.worktree = unusedRowPillsRowOf(std::nullopt);
        QCOMPARE(shown(UnusedRowPillList::of(whole, unusedRowPillsShortDate)),
                 std::vector<std::string>{"agent:codex"});

        // A build entry: at most two "Kept: " pills, three detail lines each as help.
        std::vector<UnusedSignal> blockers;
        // Five blockers with ten lines each go past both limits, the two pills and the three help
        // lines, so the lists below show where each is cut.
        for (int i = 0; i < 5; ++i) {
            blockers.push_back(
                signal(K::worktreeChanges, V::blocker, "B" + std::to_string(i), numbered("line ", 10)));
        }
        const auto build = rowEntry(Role::worktreeBuild, unusedRowPillsRowOf(blockers));
        pills = UnusedRowPillList::of(build, unusedRowPillsShortDate);
        QCOMPARE(shown(pills),
                 (std::vector<std::string>{"agent:codex", "Kept: B0/danger/", "Kept: B1/danger/"}));
        // Index 1 is the first blocker, B0, since the badge takes index 0. Of its ten lines only
        // the first three are kept.
        QCOMPARE(pills[1].pill.help, std::string("line 0\nline 1\nline 2"));

        // A kept worktree: the user's keep, else every blocker label; neither: only the badge.
        auto kept = rowEntry(Role::worktreeKept, unusedRowPillsRowOf(blockers));
        // Six is the badge plus all five blockers: the limit of two holds for build entries, not
        // for kept ones.
        QCOMPARE(UnusedRowPillList::of(kept, unusedRowPillsShortDate).size(), std::size_t(6));
        // The row still has its five blockers, so this shows that the user's keep replaces them
        // and is not added to them.
        kept.isKept = true;
        QCOMPARE(shown(UnusedRowPillList::of(kept, unusedRowPillsShortDate)),
                 (std::vector<std::string>{"agent:codex", "Kept by you/grey/eye.slash"}));
        kept.isKept = false;
        // Only an idle signal is left, which is no blocker, and a kept row does not show it as
        // evidence.
        kept.worktree = unusedRowPillsRowOf(std::vector<UnusedSignal>{idle});
        QCOMPARE(shown(UnusedRowPillList::of(kept, unusedRowPillsShortDate)),
                 std::vector<std::string>{"agent:codex"});

        // A prune entry always offers the prune, with its first item's blockers.
        auto prune = rowEntry(Role::prune, std::nullopt);
        // Neither a row nor an item is needed for the first pill.
        QCOMPARE(shown(UnusedRowPillList::of(prune, unusedRowPillsShortDate)),
                 std::vector<std::string>{"git worktree prune/grey/scissors"});
        auto item =
            worktreeItem(WorktreeDetail::Role::pruneEntries, unusedRowPillsRepo, unusedRowPillsRepo, 0);
        // One signal of each sort: the missing folder is the reason for the prune and gets no
        // pill, while the blocker is shown with its bare label, without the "Kept: " of a build
        // entry.
        item.signals = {signal(K::worktreeFolderMissing, V::unused, "Folder gone"),
                        signal(K::worktreeChanges, V::blocker, "On a drive")};
        prune.items = {item};
        QCOMPARE(shown(UnusedRowPillList::of(prune, unusedRowPillsShortDate)),
                 (std::vector<std::string>{"git worktree prune/grey/scissors", "On a drive/danger/"}));
    }

    // The whole path in the subtitle's tooltip, with every character of a
    // name that shows something else written out.
    void theSubtitlesTooltipWritesThePathOut() {
        // Each planted name is put through the same path, and the expected text comes from
        // VisibleName itself. The loop thus checks that the tooltip uses it on the full path, not
        // how the characters are written out.
        for (const auto& planted : plantedNames()) {
            const std::string path = unusedRowPillsHome + "/Downloads/" + planted.name;
            const auto texts =
                UnusedRowText::of(itemEntry(plainItem(UnusedKind::neverOpenedDownload, path, 10)),
                                  unusedRowPillsShortPath, fixtureDay(), unusedRowPillsShortDate);
            QCOMPARE(texts.subtitleHelp, VisibleName::of(path));
        }
    }

    // One entry is changed step by step, and its texts are taken anew after each change, so every
    // check also depends on the changes above it.
    void rowTexts() {
        // A shell item shows its command line; its help is still the whole path.
        auto image = plainItem(UnusedKind::unreferencedDockerImage, "docker:image:postgres:13", 10);
        // The command line shows the program by its file name: "/usr/bin/docker" is shortened to
        // "docker", then come the arguments.
        image.suggestedAction = UnusedAction::shell("/usr/bin/docker", {"image", "rm", "postgres:13"});
        auto entry = itemEntry(image);
        auto texts = UnusedRowText::of(entry, unusedRowPillsShortPath, fixtureDay(), unusedRowPillsShortDate);
        QCOMPARE(texts.subtitle, std::string("docker image rm postgres:13"));
        QCOMPARE(texts.subtitleHelp, std::string("docker:image:postgres:13"));
        QCOMPARE(texts.markHelp, std::string("Click the row to select"));
        QCOMPARE(texts.hint, std::string("Click to select"));
        // The entry has no last use, so there is no age to show.
        QCOMPARE(texts.age, std::string());

        // A Trash item shows its path, home as "~"; the age and its help.
        auto file = itemEntry(plainItem(UnusedKind::neverOpenedDownload, unusedRowPillsHome, 10));
        // Three days before the day that is passed as now, which gives the age "3 days".
        file.lastUsed = fixtureDay(-3);
        texts = UnusedRowText::of(file, unusedRowPillsShortPath, fixtureDay(), unusedRowPillsShortDate);
        // The item's path is the home folder itself, the shortest case: nothing follows the "~".
        QCOMPARE(texts.subtitle, std::string("~"));
        QCOMPARE(texts.age, std::string("3 days"));
        QCOMPARE(texts.ageHelp, std::string("Last sign of use Mar 01 12:00"));

        // Not selectable: the first blocker, else "kept".
        file.isSelectable = false;
        texts = UnusedRowText::of(file, unusedRowPillsShortPath, fixtureDay(), unusedRowPillsShortDate);
        // The flag is off but the item has no blocker to name, so the text falls back to "kept",
        // and the hint stays without a reason.
        QCOMPARE(texts.markHelp, std::string("Not selectable: kept"));
        QCOMPARE(texts.hint, std::string("Not selectable"));
        // Works on a copy and puts it back below, which leaves the rest of the entry, with its
        // flag already off, as it was.
        auto blocked = file.items.front();
        blocked.signals.push_back(blockerSignal("Open in an editor"));
        file.items = {blocked};
        texts = UnusedRowText::of(file, unusedRowPillsShortPath, fixtureDay(), unusedRowPillsShortDate);
        QCOMPARE(texts.markHelp, std::string("Not selectable: Open in an editor"));
        // The hint is the bare label; only the mark's help has "Not selectable: " before it.
        QCOMPARE(texts.hint, std::string("Open in an editor"));
        // A place that is never reclaimed: the rule's sentence, before any blocker.
        file.neverReclaimed = "What is in the Trash is never reclaimed by Velmora.";
        texts = UnusedRowText::of(file, unusedRowPillsShortPath, fixtureDay(), unusedRowPillsShortDate);
        // The blocker from the step above is still in the item, so this checks which of the two
        // reasons wins.
        QCOMPARE(texts.markHelp,
                 std::string("Not selectable: What is in the Trash is never reclaimed by Velmora."));
        QCOMPARE(texts.hint, std::string("What is in the Trash is never reclaimed by Velmora."));

        // A prune entry: its repository from the worktree facts, else its own path.
        auto prune = rowEntry(UnusedEntry::Role::prune, std::nullopt);
        // Replaces the worktree's path that rowEntry sets, so that the fallback and the repository
        // give different texts.
        prune.path = unusedRowPillsHome + "/elsewhere";
        QCOMPARE(UnusedRowText::subtitleOf(prune, unusedRowPillsShortPath), std::string("~/elsewhere"));
        prune.items = {worktreeItem(WorktreeDetail::Role::pruneEntries, unusedRowPillsRepo,
                                    unusedRowPillsRepo, 0, unusedRowPillsHome + "/x")};
        // The entry's own path is still "~/elsewhere" here, so the repository of the item's
        // worktree facts must have come first.
        QCOMPARE(UnusedRowText::subtitleOf(prune, unusedRowPillsShortPath), std::string("~/code/app"));
    }

    void rowsOfTheListModel() {
        auto image = plainItem(UnusedKind::unreferencedDockerImage, "docker:image:postgres:13", 1'230'000);
        // rowOf needs no model, so a row can be checked on its own and also serve as the expected
        // value in the tests below.
        const auto row = UnusedRowListModel::rowOf(itemEntry(image), fixtureDay());
        QCOMPARE(row.value(QStringLiteral("key")).toString(),
                 QStringLiteral("downloads|docker:image:postgres:13"));
        // Sizes are decimal: 1,230,000 bytes are 1.23 MB, with 1 MB as 1,000,000 bytes.
        QCOMPARE(row.value(QStringLiteral("size")).toString(), QStringLiteral("1.23 MB"));
        QCOMPARE(row.value(QStringLiteral("explainable")).toBool(), false);
        QCOMPARE(row.value(QStringLiteral("protected")).toBool(), false);
        const auto pills = row.value(QStringLiteral("pills")).toList();
        QCOMPARE(pills.size(), 2);
        QCOMPARE(pills[0].toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("pill"));

        // A new order of the same entries moves rows; nothing is reset.
        std::vector<UnusedEntry> entries;
        for (int i = 0; i < 3; ++i) {
            entries.push_back(itemEntry(plainItem(UnusedKind::neverOpenedDownload,
                                                  unusedRowPillsHome + "/f" + std::to_string(i), i)));
        }
        UnusedRowListModel model;
        // Fills the model before the spies exist, so that only the second call is counted.
        model.setEntries(entries, fixtureDay());
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        std::reverse(entries.begin(), entries.end());
        model.setEntries(entries, fixtureDay());
        QCOMPARE(model.get(0).value(QStringLiteral("key")).toString(), QString::fromStdString(entries[0].id));
        // Only some move is asked for: how many there are depends on how the model carries the
        // rows to their new places.
        QVERIFY(moved.count() > 0);
        QCOMPARE(reset.count(), 0);
    }

    // Rows of entries that stay are taken again: after every change each row
    // is the one written afresh for its entry at that time, and only rows
    // whose entry or age changed are told as changed.
    void rowsOfEntriesThatStayMatchFreshRows() {
        // The lists are derived from one another: first is g0 to g3, reversed is g3 to g0, refused
        // turns off g2, and repeated adds g3 once more at the end.
        std::vector<UnusedEntry> first;
        for (int i = 0; i < 4; ++i) {
            auto entry = itemEntry(
                plainItem(UnusedKind::neverOpenedDownload, unusedRowPillsHome + "/g" + std::to_string(i), i));
            // Ages of 40, 70, 100 and 130 days, so that the rows have different age texts on the
            // first day.
            entry.lastUsed = fixtureDay() - std::chrono::hours(24 * (40 + 30 * i));
            first.push_back(std::move(entry));
        }
        auto reversed = first;
        std::reverse(reversed.begin(), reversed.end());
        auto refused = reversed;
        // Index 1 of the reversed list is g2. Both fields change, but it is one row, so one change
        // is expected.
        refused[1].isSelectable = false;
        refused[1].neverReclaimed = "A top-level folder is never reclaimed by Velmora.";
        auto repeated = refused;
        repeated.push_back(refused[0]);
        // Adds 400 days to every age, for example 40 becomes 440, so each row must be told as
        // changed without any change to its entry.
        const UnusedDate later = fixtureDay() + std::chrono::hours(24 * 400);
        // All steps run on one model, so each count is relative to the step before and the order
        // matters. Inserted, moved and removed rows do not count: the first fill and the repeated
        // entry expect 0. A year later all five rows have a new age, the repeated one too. Going
        // back to the first list at the same time drops the fifth row and changes only g2, which
        // is selectable again.
        const struct {
            const char* name;
            std::vector<UnusedEntry> entries;
            UnusedDate now;
            int changed;
        } steps[] = {
            {"first rows", first, fixtureDay(), 0},
            {"reversed", reversed, fixtureDay(), 0},
            {"one entry refused", refused, fixtureDay(), 1},
            {"an entry listed twice", repeated, fixtureDay(), 0},
            {"a year later", repeated, later, 5},
            {"the first rows again", first, later, 1},
        };
        UnusedRowListModel model;
        for (const auto& step : steps) {
            // A new spy for each step starts its count at zero.
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
            model.setEntries(step.entries, step.now);
            QVERIFY2(model.count() == static_cast<int>(step.entries.size()), step.name);
            QVERIFY2(changed.count() == step.changed, step.name);
            for (int index = 0; index < model.count(); ++index) {
                const auto& entry = step.entries[static_cast<std::size_t>(index)];
                auto row = model.get(index);
                auto fresh = UnusedRowListModel::rowOf(entry, step.now);
                // Only the front entry is ever listed twice, so the same id at a later index is
                // the second listing.
                const bool repeat = index > 0 && entry.id == step.entries.front().id;
                // The key is taken out and checked apart, because the model adds "#2" to the
                // second listing to keep keys unique, while rowOf knows only the entry and gives
                // the plain id.
                QVERIFY2(row.take(QStringLiteral("key")).toString() ==
                             QString::fromStdString(entry.id) + (repeat ? QStringLiteral("#2") : QString()),
                         step.name);
                fresh.remove(QStringLiteral("key"));
                QVERIFY2(row == fresh, step.name);
            }
        }
    }

    // Entries listed by reference with the source that holds them: a row is
    // taken again without a compare only for the same source. Entries changed
    // in place under another source, or under none, are written afresh.
    void rowsOfOneSourceAndOfAnother() {
        // Filled once and never resized afterwards, because the model is given pointers into this
        // vector and they have to stay valid through all steps.
        std::vector<UnusedEntry> entries;
        for (int i = 0; i < 3; ++i) {
            auto entry = itemEntry(
                plainItem(UnusedKind::neverOpenedDownload, unusedRowPillsHome + "/h" + std::to_string(i), i));
            entry.lastUsed = fixtureDay() - std::chrono::hours(24 * (40 + 30 * i));
            entries.push_back(std::move(entry));
        }
        // The numbers are not read: the model gets a pointer to const void, so only which object
        // it is can matter. Both live until the end of the test, so their addresses differ.
        const auto first = std::make_shared<const int>(1);
        const auto second = std::make_shared<const int>(2);
        // Changes the entry where it lies. Its address stays the same, so the pointers in an order
        // cannot show that anything changed; the source has to tell it.
        const auto refuse = [&entries] {
            entries[1].isSelectable = false;
            entries[1].neverReclaimed = "A top-level folder is never reclaimed by Velmora.";
        };
        const auto allow = [&entries] {
            entries[1].isSelectable = true;
            entries[1].neverReclaimed.reset();
        };
        // The model goes through all steps in turn. The last one returns to the first source with
        // a changed entry and still expects 1, since the call just before it had no source: having
        // seen a source earlier is not enough to take a row again unchecked.
        const struct {
            const char* name;
            std::function<void()> change;
            UnusedCatalog::Sort sort;
            std::shared_ptr<const void> source;
            int changed;
        } steps[] = {
            {"first rows", [] {}, UnusedCatalog::Sort::largest, first, 0},
            {"a new order of the same source", [] {}, UnusedCatalog::Sort::name, first, 0},
            {"a changed entry under another source", refuse, UnusedCatalog::Sort::largest, second, 1},
            {"changed back under no source", allow, UnusedCatalog::Sort::oldest, nullptr, 1},
            {"changed again under the first source", refuse, UnusedCatalog::Sort::name, first, 1},
        };
        UnusedRowListModel model;
        for (const auto& step : steps) {
            // Runs before the order is made and before the spy, so the model first meets the
            // changed entry in setEntries.
            step.change();
            const auto order = UnusedCatalog::rowOrder(entries, "", step.sort);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
            model.setEntries(order, fixtureDay(), step.source);
            QVERIFY2(model.count() == static_cast<int>(order.size()), step.name);
            QVERIFY2(changed.count() == step.changed, step.name);
            for (int index = 0; index < model.count(); ++index) {
                const auto& entry = *order[static_cast<std::size_t>(index)];
                // The whole row is compared, key included, since no entry is listed twice here.
                QVERIFY2(model.get(index) == UnusedRowListModel::rowOf(entry, fixtureDay()), step.name);
            }
        }
    }
};

}  // namespace velmora::test

// The class has Q_OBJECT and is defined in this .cpp, so its moc file is included below, after the
// full definition.
VELMORA_APP_TEST("UnusedRowPills", velmora::test::UnusedRowPillsTests)

#include "UnusedRowPillsTests.moc"
