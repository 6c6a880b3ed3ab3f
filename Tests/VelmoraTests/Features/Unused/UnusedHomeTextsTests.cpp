// The Unused home's texts and figures as tables: every signal kind's symbol
// (mapped to the icon theme), the rule popover's rows from the thresholds in
// both word tables, the signal and confidence pills, the notes card's rows,
// a kind row's check box, pill and counts, and the hero's and the selection
// bar's count lines.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Unused/UnusedHomeTexts.hpp"
#include "Features/Unused/UnusedPills.hpp"
#include "Features/Unused/UnusedStyle.hpp"
#include "Features/Unused/UnusedTexts.hpp"
#include "Platform/Symbols.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora::test {

namespace {

const std::string unusedHomeTextsHome = "/home/velmora-user";

// The index makes the path different for each item, and with it the entry, so that many downloads
// can be counted and selected one by one.
UnusedItem unusedHomeTextsDownload(int index, std::int64_t size = 1000) {
    return plainItem(UnusedKind::neverOpenedDownload,
                     unusedHomeTextsHome + "/Downloads/file-" + std::to_string(index), size);
}

// Returns a changed copy. The item still counts towards its group's total, but no longer towards
// what can be selected.
UnusedItem locked(UnusedItem item) {
    item.signals.push_back(blockerSignal("Open in an editor"));
    return item;
}

}  // namespace

class UnusedHomeTextsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySignalKindHasAMappedSymbol() {
        // Going through the full list of kinds means that a newly added one is checked here
        // without a change to the test.
        for (const auto kind : allUnusedSignalKinds()) {
            const auto symbol = UnusedStyle::icon(kind);
            QVERIFY(!symbol.empty());
            QVERIFY2(Symbols::table().contains(symbol), symbol.c_str());
        }
        // Three kinds share one symbol on purpose of the table: an equal icon is no sign of an
        // equal kind, so nothing may look up a kind by its icon.
        for (const auto kind : {UnusedSignalKind::worktreeUnpushed, UnusedSignalKind::worktreeNeverPushed,
                                UnusedSignalKind::newerVersionInstalled}) {
            QCOMPARE(UnusedStyle::icon(kind), std::string("arrow.up.circle"));
        }
        for (const auto group : allUnusedKindGroups()) {
            QVERIFY(Symbols::table().contains(UnusedHomeTexts::kindSymbol(group)));
        }
        // These symbols are checked by name, as they are not obtained from a signal kind or a
        // group by the loops above.
        for (const char* symbol : {"lock.shield", "checkmark.seal", "chevron.left", "chevron.right", "info.circle",
                                   "exclamationmark.triangle.fill", "checkmark", "minus"}) {
            QVERIFY2(Symbols::table().contains(symbol), symbol);
        }
    }

    void ruleRowsFollowTheThresholds() {
        struct Row {
            const char* name;
            // Changes one threshold on a fresh set, so a row cannot affect the next. The index
            // that follows picks the one rule of the six whose text is compared.
            std::function<void(UnusedThresholds&)> set;
            std::size_t row;
            std::string line;
        };
        // An empty lambda leaves the defaults, which gives the standard figures. The rows with 1
        // and 1000 fix the number format: always "days", and no thousands separator. The download
        // age row shows that the shared downloads and documents rule takes its number from the
        // documents threshold, so 7 does not appear.
        const std::vector<Row> rows{
            {"standard build folders", [](auto&) {}, 0,
             "no commit or git activity in 90 days, output untouched"},
            {"30 days", [](auto& t) { t.repoInactiveDays = 30; }, 0,
             "no commit or git activity in 30 days, output untouched"},
            {"one day, no singular", [](auto& t) { t.repoInactiveDays = 1; }, 0,
             "no commit or git activity in 1 days, output untouched"},
            {"a thousand, ungrouped", [](auto& t) { t.repoInactiveDays = 1000; }, 0,
             "no commit or git activity in 1000 days, output untouched"},
            {"simulators", [](auto&) {}, 1, "not used in 120 days, no recent device, or superseded"},
            {"docker", [](auto&) {}, 2, "no container uses it, and untagged or pulled 90+ days ago"},
            {"apps", [](auto&) {}, 3, "not launched in 90 days per Spotlight, launch log or Screen Time"},
            {"documents", [](auto&) {}, 4, "Spotlight says not opened in 180 days, plus an old date"},
            {"downloads' age does not count", [](auto& t) { t.downloadAgeDays = 7; }, 4,
             "Spotlight says not opened in 180 days, plus an old date"},
            {"documents' own days", [](auto& t) { t.documentNotOpenedDays = 45; }, 4,
             "Spotlight says not opened in 45 days, plus an old date"},
            {"backups", [](auto&) {}, 5, "older than 365 days and superseded or device gone"},
        };
        for (const auto& row : rows) {
            UnusedThresholds thresholds;
            row.set(thresholds);
            const auto built = UnusedHomeTexts::ruleRows(thresholds, PlatformWords::macOS());
            // Checked before the index is used; QCOMPARE leaves the function on a mismatch, so a
            // shorter list is never read past its end.
            QCOMPARE(built.size(), std::size_t(6));
            QVERIFY2(built[row.row].line == row.line, row.name);
            // The rules that run on Linux print the same numbers there.
            const auto onLinux = UnusedHomeTexts::ruleRows(thresholds);
            // A rule that does not apply on Linux prints its reason in place of the line with the
            // number, so comparing it would fail. Of the six, rows 0 and 2 are compared here.
            if (onLinux[row.row].applies) QVERIFY2(onLinux[row.row].line == row.line, row.name);
        }
    }

    void ruleRowsMarkWhatCannotApplyOnLinux() {
        struct Rule {
            const char* title;
            bool appliesOnLinux;
            std::string linuxLine;  // the reason, where the rule does not apply
        };
        // The order matters: it is the order of the popover's rows, and the index is used to match
        // this table, the Linux rows and the macOS rows.
        const std::vector<Rule> rules{
            {"Build folders", true, "no commit or git activity in 90 days, output untouched"},
            {"Simulators", false, "Not on Linux"},
            {"Docker images", true, "no container uses it, and untagged or pulled 90+ days ago"},
            {"Apps", false, "Not on Linux: nothing records when an app was last opened"},
            {"Downloads, documents", false, "Not on Linux: no desktop search records when a file was opened"},
            {"iOS backups", false, "Not on Linux"},
        };
        // Called without a word table, ruleRows gives the Linux texts; the macOS ones have to be
        // asked for.
        const auto onLinux = UnusedHomeTexts::ruleRows(UnusedThresholds::standard());
        const auto mac = UnusedHomeTexts::ruleRows(UnusedThresholds::standard(), PlatformWords::macOS());
        QCOMPARE(onLinux.size(), rules.size());
        QCOMPARE(mac.size(), rules.size());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            QCOMPARE(onLinux[i].title, std::string(rules[i].title));
            QCOMPARE(onLinux[i].applies, rules[i].appliesOnLinux);
            QCOMPARE(onLinux[i].line, rules[i].linuxLine);
            // Title and symbol do not depend on the platform; only the line and the mark do.
            QCOMPARE(onLinux[i].symbol, mac[i].symbol);
            QCOMPARE(mac[i].title, onLinux[i].title);
            QVERIFY2(mac[i].applies, rules[i].title);
        }
        // What QML reads carries the mark.
        const auto shown = UnusedTexts::ruleRows();
        QCOMPARE(shown.size(), qsizetype(rules.size()));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // QML reads the rows as maps by key. A missing key would give an invalid QVariant,
            // which reads as false, and the two rules that do apply would then fail this
            // comparison.
            QCOMPARE(shown[i].toMap().value(QStringLiteral("applies")).toBool(),
                     rules[std::size_t(i)].appliesOnLinux);
        }
    }

    void ruleFooterNamesOnlyWhatThisSystemHas() {
        const auto mac = UnusedHomeTexts::ruleFooter(PlatformWords::macOS());
        // Compared word for word, since the sentences about libraries, apps and simulators are
        // present here and absent from the Linux text.
        QCOMPARE(mac.paragraph,
                 std::string(
                     "High confidence: three signals, or two strong ones. Camera raws, video masters and "
                     "anything in Pictures or Movies stay at medium, and nothing inside a Photos, Lightroom, "
                     "Capture One or Final Cut library is listed. Running apps, apps that start at login, "
                     "and repos with recent edits are never listed. Paths go to the Trash; simulators and "
                     "Docker images are removed by their own tools. Nothing happens until you review the "
                     "plan."));
        // On macOS there is nothing to list as unavailable, and the second line is empty instead
        // of a sentence saying so.
        QVERIFY(mac.notHere.empty());
        const auto onLinux = UnusedHomeTexts::ruleFooter();
        QCOMPARE(
            onLinux.paragraph,
            std::string("High confidence: three signals, or two strong ones. Camera raws, video masters and "
                        "anything in Pictures or Videos stay at medium. Repos with recent edits are never "
                        "listed. Paths go to the Trash; Docker images are removed by Docker itself. Nothing "
                        "happens until you review the plan."));
        QCOMPARE(onLinux.notHere, std::string("Photo and video libraries: not on Linux"));
        // Repeats part of the exact comparison on purpose: if the paragraph is reworded together
        // with its expected text, this still stops a macOS name from slipping in, and it prints
        // which one.
        for (const char* macOnly :
             {"Photos", "Lightroom", "Capture One", "Final Cut", "Movies", "simulators"}) {
            QVERIFY2(onLinux.paragraph.find(macOnly) == std::string::npos, macOnly);
        }
        // The texts that the interface reads must be the Linux ones, without passing a word table.
        QCOMPARE(UnusedTexts::ruleFooter().toStdString(), onLinux.paragraph);
        QCOMPARE(UnusedTexts::ruleFooterNotHere().toStdString(), onLinux.notHere);
    }

    void signalPillsFollowTheVerdict() {
        const auto shortDate = [](UnusedDate) { return std::string("Mar 01 12:00"); };
        struct Row {
            UnusedVerdict verdict;
            const char* tone;
            double opacity;
        };
        // Just the unused verdict is coloured. Context is told apart from active and blocker by
        // its opacity of 0.8, as the three share the grey tone.
        for (const auto& row : std::vector<Row>{{UnusedVerdict::unused, "blue", 1.0},
                                                {UnusedVerdict::active, "grey", 1.0},
                                                {UnusedVerdict::context, "grey", 0.8},
                                                {UnusedVerdict::blocker, "grey", 1.0}}) {
            UnusedSignal signal{UnusedSignalKind::dockerDangling, row.verdict, std::nullopt, "untagged", "docker",
                                false, std::nullopt};
            // Text and help come from different fields: "untagged" is the signal's detail and
            // "docker" its source. The symbol follows the kind, so it is the same in each row.
            const auto pill = UnusedPills::signal(signal, shortDate);
            QCOMPARE(pill.tone, std::string(row.tone));
            QCOMPARE(pill.opacity, row.opacity);
            QCOMPARE(pill.text, std::string("untagged"));
            QCOMPARE(pill.symbol, std::string("tag.slash"));
            QCOMPARE(pill.help, std::string("docker"));
            signal.date = fixtureDay();
            // A date extends the help text only; the pill itself does not change.
            QCOMPARE(UnusedPills::signal(signal, shortDate).help, std::string("docker \u00B7 Mar 01 12:00"));
        }
        // High confidence is marked by both tone and symbol, medium by neither, so its symbol is
        // an empty string.
        QCOMPARE(UnusedPills::confidence(UnusedConfidence::high), (UnusedPill{"high", "ok", "checkmark", 1.0, {}}));
        QCOMPARE(UnusedPills::confidence(UnusedConfidence::medium), (UnusedPill{"medium", "grey", "", 1.0, {}}));
    }

    void noteRowsShowEachDistinctNoteWithItsStatus() {
        const UnusedSourceNote denied{"Downloads", UnusedSourceNote::Status::permissionDenied, "Cannot list Downloads"};
        const UnusedSourceNote gone{"docker", UnusedSourceNote::Status::unavailable, "Docker is not running"};
        const UnusedSourceNote failed{"git", UnusedSourceNote::Status::failed, "git failed"};
        QVERIFY(UnusedHomeTexts::noteRows({}).empty());
        // The Docker note is passed twice, first and last, and yields one row. The rows follow the
        // first appearance and are not sorted by status.
        const auto rows = UnusedHomeTexts::noteRows({gone, denied, failed, gone});
        QCOMPARE(rows, (std::vector<UnusedNoteRow>{{"unavailable", "grey", "Docker is not running"},
                                                   {"No access", "warn", "Cannot list Downloads"},
                                                   {"failed", "grey", "git failed"}}));
        // The status is the same, but the pill's wording depends on the platform: "No access" on
        // Linux, the name of the system permission on macOS.
        QCOMPARE(UnusedHomeTexts::noteRows({denied}, PlatformWords::macOS()).front().pill,
                 std::string("Full Disk Access"));
    }

    void kindRowsCountSelectableEntriesOnly() {
        // Eight downloads of which five are selectable.
        std::vector<UnusedItem> items;
        // Items 0 to 4 are free and 5 to 7 are locked, which gives the group a total of 8 and a
        // selectable count of 5.
        for (int i = 0; i < 8; ++i)
            items.push_back(i < 5 ? unusedHomeTextsDownload(i) : locked(unusedHomeTextsDownload(i)));
        const UnusedCatalog catalog(items, {}, ProtectionList::empty());
        // A reference into the catalog, which must therefore stay alive for as long as the group
        // is used.
        const auto& group = *catalog.group(UnusedKindGroup::downloads);
        UnusedSelection selection;
        auto row = UnusedHomeTexts::kindRow(selection, group);
        QCOMPARE(row.state, UnusedSelection::CheckState::none);
        // The pill is optional and missing while nothing is selected, rather than reading "0 of 5
        // selected".
        QVERIFY(row.boxEnabled && !row.selectedPill);
        QCOMPARE(row.boxOpacity, 1.0);
        QCOMPARE(row.count, std::string("8 items"));
        QCOMPARE(row.boxValue, std::string("unchecked"));
        QCOMPARE(row.name, std::string("Downloads never opened"));

        // Five ids are returned, so taking the first three stays within range and leaves two
        // unselected, which makes the state "some".
        const auto ids = group.selectableIDs();
        selection.set({ids[0], ids[1], ids[2]}, true);
        row = UnusedHomeTexts::kindRow(selection, group);
        QCOMPARE(row.state, UnusedSelection::CheckState::some);
        QCOMPARE(row.boxValue, std::string("mixed"));
        // The second number is the 5 that can be selected, not the 8 shown as the row's count;
        // otherwise a full selection could never read as complete.
        QCOMPARE(row.selectedPill, std::optional<std::string>("3 of 5 selected"));
        QCOMPARE(row.boxHelp, "Select all " + row.name);
        QCOMPARE(row.boxLabel, "Select all " + row.name);
        QCOMPARE(row.openLabel, "Open " + row.name);

        selection.set(group.selectableIDs(), true);
        row = UnusedHomeTexts::kindRow(selection, group);
        QCOMPARE(row.state, UnusedSelection::CheckState::all);
        QCOMPARE(row.selectedPill, std::optional<std::string>("5 of 5 selected"));
        // The help text names what a click would do and so turns to "Deselect", while the label
        // stays the same and the state is carried by boxValue.
        QCOMPARE(row.boxHelp, "Deselect all " + row.name);
        QCOMPARE(row.boxLabel, "Select all " + row.name);
        QCOMPARE(row.boxValue, std::string("checked"));

        // No selectable entry: a disabled, dimmed box, no pill.
        const UnusedCatalog lockedOnly({locked(unusedHomeTextsDownload(1))}, {}, ProtectionList::empty());
        row = UnusedHomeTexts::kindRow({}, *lockedOnly.group(UnusedKindGroup::downloads));
        QVERIFY(!row.boxEnabled && !row.selectedPill);
        QCOMPARE(row.boxOpacity, 0.45);
        // With no selectable entry, none selected must not be taken for all selected, although 0
        // of 0 would satisfy both.
        QCOMPARE(row.state, UnusedSelection::CheckState::none);
    }

    void countsAreGroupedFromAThousandAndAgreeWithTheirNumber() {
        // The singular, the plural, the last number without a separator and one with it. 1234
        // reads "1,234 items", and the hero line puts " in 1 kind" after the same text.
        for (const auto& [count, text] : std::vector<std::pair<int, std::string>>{
                 {1, "1 item"}, {2, "2 items"}, {999, "999 items"}, {1234, "1,234 items"}}) {
            std::vector<UnusedItem> items;
            // Each item needs its own index, as the number of entries is what is being tested.
            for (int i = 0; i < count; ++i) items.push_back(unusedHomeTextsDownload(i, 1));
            const UnusedCatalog catalog(items, {}, ProtectionList::empty());
            QCOMPARE(UnusedHomeTexts::kindRow({}, catalog.groups.front()).count, text);
            QCOMPARE(UnusedHomeTexts::heroCounts(catalog), text + " in 1 kind");
        }
        // Two items of different kinds land in two groups, so both words of the line turn plural.
        const UnusedCatalog twoKinds(
            {unusedHomeTextsDownload(1, 1),
             plainItem(UnusedKind::unlaunchedApp, unusedHomeTextsHome + "/Apps/a", 1)},
            {}, ProtectionList::empty());
        QCOMPARE(UnusedHomeTexts::heroCounts(twoKinds), std::string("2 items in 2 kinds"));
        // The second field of the summary is the number of entries and the third the number of
        // kinds; the 5 bytes do not appear in this text. Each word agrees with its own number.
        QCOMPARE(UnusedHomeTexts::selectionCounts({5, 1, 1, false}), std::string("\u00B7 1 selected across 1 kind"));
        QCOMPARE(UnusedHomeTexts::selectionCounts({5, 3, 2, false}), std::string("\u00B7 3 selected across 2 kinds"));
        // The entry count gets a separator and the kind count does not, so the same 1000 is
        // written in two ways in one line.
        QCOMPARE(UnusedHomeTexts::selectionCounts({5, 1000, 1000, false}),
                 std::string("\u00B7 1,000 selected across 1000 kinds"));
        QCOMPARE(UnusedHomeTexts::bytes(999), std::string("999 B"));
        // Zero takes the plural in both places, and an empty catalog gives a full line rather than
        // an empty text.
        QCOMPARE(UnusedHomeTexts::heroCounts(UnusedCatalog()), std::string("0 items in 0 kinds"));
    }

    void theBackLinkNamesCtrl() {
        QCOMPARE(UnusedTexts::backLinkHelp(), QStringLiteral("Back to Unused (Ctrl+[)"));
    }

    void kindRowLinesNameTheStandardDays() {
        const UnusedCatalog catalog(
            {plainItem(UnusedKind::unlaunchedApp, unusedHomeTextsHome + "/Apps/a", 1),
             plainItem(UnusedKind::staleDocument, unusedHomeTextsHome + "/Documents/d", 1)},
            {}, ProtectionList::empty());
        // kindRow is given no thresholds, so the days in its line are the standard ones: 90 for
        // apps and 180 for documents.
        const auto apps = UnusedHomeTexts::kindRow({}, *catalog.group(UnusedKindGroup::apps));
        QCOMPARE(apps.name, std::string("Apps not launched"));
        // Looks for the number of days alone and leaves the rest of the sentence free to change;
        // on failure the whole line is printed.
        QVERIFY2(apps.line.find("90 days") != std::string::npos, apps.line.c_str());
        const auto documents = UnusedHomeTexts::kindRow({}, *catalog.group(UnusedKindGroup::documents));
        QCOMPARE(documents.name, std::string("Documents not opened"));
        QVERIFY2(documents.line.find("180 days") != std::string::npos, documents.line.c_str());
        QCOMPARE(UnusedHomeTexts::kindSymbol(UnusedKindGroup::downloads), std::string("tray.and.arrow.down"));
        QCOMPARE(UnusedHomeTexts::kindColor(UnusedKindGroup::downloads), std::string("#F2557A"));
    }
};

}  // namespace velmora::test

// As the Q_OBJECT class is declared in this source file, its moc file is included right after.
VELMORA_APP_TEST("UnusedHomeTexts", velmora::test::UnusedHomeTextsTests)

#include "UnusedHomeTextsTests.moc"
