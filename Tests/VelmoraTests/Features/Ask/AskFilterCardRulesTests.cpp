// The filter results card's values as a table of the search's states: the
// totals' count text, the no-filter and size-floor lines, paging, the empty
// lines in their order, the desktop-search lines of an opened search (and
// none where no desktop search exists), the
// rescan notice, the footer and its refusals, the opened-date ages, and when
// the gap filler is offered. Texts are checked in their Linux form and, for
// the adapted ones, in their macOS form.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Ask/AskFilterChip.hpp"
#include "Features/Ask/AskFilterCardRules.hpp"
#include "Model/Date.hpp"

namespace velmora::test {

namespace {

// The clock handed to each card built here, 10:00 UTC on that day, so ages and dates in the texts
// do not move with the real time.
const Date askFilterCardRulesNow = dateFromUnix(1'718'445'600, 0);  // 2024-06-15
// Prefix of the row paths and also the home folder card() passes on. The two must stay the same
// value for the rows to count as files below home.
const std::string home = "/home/u";

// Without an origin the chip counts as one the question asked for. The phrase is a filler that no
// check in these tests reads.
AskFilterChip askFilterCardRulesChip(AskFilterClause clause,
                                     AskFilterOrigin origin = AskFilterOrigin::parsed) {
    return AskFilterChip{std::move(clause), origin, "words"};
}

// Origin implicit marks the floor as added rather than asked for. A parsed chip of the same
// 100'000'000 bytes gives other texts, as theImplicitFloorSaysWhatItHid() shows.
AskFilterChip floorChip() {
    return askFilterCardRulesChip(AskFilterClause::minSize(100'000'000), AskFilterOrigin::implicit);
}

// Sizes fall by one byte per row, 1000, 999, 998, so the first row is the largest and each size
// tells which row it came from. A count of 0 gives an empty list.
std::vector<LargeFileRow> rows(int count) {
    std::vector<LargeFileRow> list;
    for (int i = 0; i < count; ++i)
        list.push_back(LargeFileRow{home + "/Downloads/f" + std::to_string(i) + ".mov", 1000 - i,
                                    askFilterCardRulesNow, askFilterCardRulesNow, LargeFileKind::video});
    return list;
}

// Sets the totals and leaves the other fields at their defaults. The count is independent of any
// rows, so a test that wants both passes both, as in withResult(result(60), 60).
AskFilterResult result(std::int64_t count, std::int64_t bytes = 0) {
    AskFilterResult made;
    made.matchCount = count;
    made.matchBytes = bytes;
    return made;
}

// The base state of these tests: a parse whose one chip is the floor, that chip in force, no
// unparsed words, and a finished result. Tests then change single fields, so a new default here
// shifts what many of them start from.
AskFilterCardState withResult(AskFilterResult value, int rowCount = 0) {
    AskFilterCardState state;
    state.parse = AskFilterParse{"videos", {floorChip()}, {}};
    state.activeChips = state.parse->chips;
    state.result = std::move(value);
    state.rows = rows(rowCount);
    // front() on an empty vector is undefined, hence the check. The first row serves as the
    // maximum because rows() builds the list largest first.
    state.maxBytes = state.rows.empty() ? 0 : state.rows.front().bytes;
    return state;
}

// Time, calendar, locale and home are fixed so that grouping, units and dates read the same on
// every machine. The words default to those of the running system, so a test of the macOS texts
// has to pass them itself.
QVariantMap card(const AskFilterCardState& state, bool canFillGaps = false,
                 const PlatformWords& words = PlatformWords::system()) {
    return AskFilterCardRules::card(state, canFillGaps, askFilterCardRulesNow, Calendar("UTC", 1), "en_US",
                                    home, words);
}

// A search by the opened date ("not opened since" today), still loading.
AskFilterCardState openedSearch() {
    // The opened chip, hasOpenedChip and isLoading are separate fields set by hand, so they have
    // to be changed together. The result is present although the search still loads, which lets
    // one card show both the loader label and the lines of a result.
    AskFilterCardState state = withResult(result(0));
    // The date range has no start and ends at the fixed now.
    state.activeChips.push_back(askFilterCardRulesChip(
        AskFilterClause::date(AskDateField::opened, {std::nullopt, askFilterCardRulesNow})));
    state.hasOpenedChip = true;
    state.isLoading = true;
    return state;
}

// An absent key reads as an invalid QVariant and so as an empty list. An empty return therefore
// means that the card has no status lines, whether the key is there or not.
QStringList statusTexts(const QVariantMap& values) {
    QStringList texts;
    for (const auto& line : values.value(QStringLiteral("statusLines")).toList())
        texts << line.toMap().value(QStringLiteral("text")).toString();
    return texts;
}

}  // namespace

class AskFilterCardRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs theCountText() once per row here. Column names and types must match its QFETCH
    // lines, which is why the counts are spelled as qint64.
    void theCountText_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qint64(1) << QStringLiteral("in 1 file");
        // Zero takes the plural, so the singular depends on exactly 1 and not on "less than 2".
        QTest::newRow("none") << qint64(0) << QStringLiteral("in 0 files");
        QTest::newRow("grouped") << qint64(1234) << QStringLiteral("in 1,234 files");
    }
    void theCountText() {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        // Sizes are decimal: 2'000'000 bytes read 2.00 MB, while units of 1024 would give 1.91.
        const auto values = card(withResult(result(count, 2'000'000)));
        QCOMPARE(values.value(QStringLiteral("countText")).toString(), text);
        QVERIFY(values.value(QStringLiteral("hasResult")).toBool());
        QCOMPARE(values.value(QStringLiteral("matchBytes")).toString(), QStringLiteral("2.00 MB"));
    }

    void noActiveChipReadsEveryFile() {
        AskFilterCardState state = withResult(result(0));
        state.activeChips.clear();  // the floor chip removed
        // The parse still holds the floor chip at this point, so both the flag and the line have
        // to follow the active chips and not what was parsed.
        const auto values = card(state);
        QVERIFY(values.value(QStringLiteral("noFilters")).toBool());
        // Comparing the whole list also proves that no second status line comes with it.
        QCOMPARE(statusTexts(values),
                 QStringList{QStringLiteral("No size floor: every file is read, this can take minutes.")});
        // With the floor in force neither shows.
        const auto floored = card(withResult(result(0)));
        QVERIFY(!floored.value(QStringLiteral("noFilters")).toBool());
        QVERIFY(statusTexts(floored).isEmpty());
    }

    // The implicit floor hid smaller files: an empty answer says how many and
    // how to see them, a list carries the same line; a floor that hid
    // nothing, or a size the question asked for, says nothing of it.
    void theImplicitFloorSaysWhatItHid() {
        const QString line = QStringLiteral(
            "The Over 100 MB chip was added, not asked for: it hides 60 smaller files. Remove it to see "
            "them.");
        // No file matched, and 60 were held back by the floor. The same result is used again below
        // with a chip that was asked for.
        auto hid = result(0);
        hid.hiddenByFloor = 60;
        const auto empty = card(withResult(hid));
        QCOMPARE(empty.value(QStringLiteral("emptyLine")).toString(), line);
        // For an empty answer the sentence stands in the empty line alone. Repeating it as a
        // status line would show it twice.
        QVERIFY(statusTexts(empty).isEmpty());
        auto some = result(1);
        some.hiddenByFloor = 60;
        // With one row listed there is no empty line to carry the sentence, so it moves to the
        // status lines.
        QCOMPARE(statusTexts(card(withResult(some, 1))), QStringList{line});
        auto one = result(0);
        one.hiddenByFloor = 1;
        // The full stop is part of the match: "1 smaller files." would not contain it, so this
        // pins the singular.
        QVERIFY(card(withResult(one))
                    .value(QStringLiteral("emptyLine"))
                    .toString()
                    .contains(QStringLiteral("1 smaller file.")));
        auto none = result(0);
        none.hiddenByFloor = 0;
        QCOMPARE(card(withResult(none)).value(QStringLiteral("emptyLine")).toString(),
                 QStringLiteral("Nothing matches these filters."));
        AskFilterCardState asked = withResult(hid);
        // Size and hidden count stay as before, 100 MB and 60 files; only the origin changes to
        // parsed. The sentence thus hangs on the origin of the active chip, even though the parse
        // still lists the implicit one.
        asked.activeChips = {askFilterCardRulesChip(AskFilterClause::minSize(100'000'000))};
        QCOMPARE(card(asked).value(QStringLiteral("emptyLine")).toString(),
                 QStringLiteral("Nothing matches these filters."));
    }

    // With 60 rows the button offers the smaller of 25 and what is left: 60 - 25 = 35 gives 25, 60
    // - 50 = 10 gives 10, and 60 - 60 = 0 gives an empty text.
    void pagingShowsTwentyFiveAtATime_data() {
        QTest::addColumn<int>("visibleCount");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        QTest::newRow("first page") << 25 << 25 << QStringLiteral("Show 25 more");
        QTest::newRow("second page") << 50 << 50 << QStringLiteral("Show 10 more");
        QTest::newRow("all") << 60 << 60 << QStringLiteral("");
    }
    void pagingShowsTwentyFiveAtATime() {
        QFETCH(int, visibleCount);
        QFETCH(int, shown);
        QFETCH(QString, more);
        AskFilterCardState state = withResult(result(60), 60);
        state.visibleCount = visibleCount;
        const auto values = card(state);
        QCOMPARE(values.value(QStringLiteral("rows")).toList().size(), shown);
        QCOMPARE(values.value(QStringLiteral("moreText")).toString(), more);
        // The footer belongs to the list and shows before anything is picked.
        QVERIFY(values.value(QStringLiteral("showsFooter")).toBool());
        QVERIFY(values.value(QStringLiteral("emptyLine")).toString().isEmpty());
    }

    // The situation names are switches that theEmptyLines() reads by prefix, by substring or
    // whole. A new name has to be handled there too, or its row runs on the plain empty result.
    void theEmptyLines_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing found")
            << QStringLiteral("none") << QStringLiteral("Nothing matches these filters.");
        QTest::newRow("stopped") << QStringLiteral("stopped")
                                 << QStringLiteral("Stopped. Change a chip or ask again.");
        QTest::newRow("failed") << QStringLiteral("failed")
                                << QStringLiteral("Could not read the scan. Try again after the next scan.");
        // This name starts with "stopped" and contains "failed", so both flags are set and the
        // order of the two lines is what gets tested.
        QTest::newRow("stopped wins over failed")
            << QStringLiteral("stopped+failed") << QStringLiteral("Stopped. Change a chip or ask again.");
        QTest::newRow("folder not in the scan")
            << QStringLiteral("folderNotInScan") << QStringLiteral("This path is not in the scan.");
        QTest::newRow("no added dates")
            << QStringLiteral("missingAdded")
            << QStringLiteral("This scan has no Date Added. Rescan to answer this.");
        QTest::newRow("desktop search knew none")
            << QStringLiteral("openedUnknown")
            << QStringLiteral("Desktop search has no open dates for these files.");
        QTest::newRow("desktop search knew some")
            << QStringLiteral("openedSome") << QStringLiteral("Nothing matches these filters.");
        QTest::newRow("no desktop search at all")
            << QStringLiteral("openedWithoutSearch")
            << QStringLiteral(
                   "Linux has no desktop search that records when files "
                   "were opened, so no file matches an opened date.");
    }
    void theEmptyLines() {
        QFETCH(QString, situation);
        QFETCH(QString, line);
        AskFilterCardState state = withResult(result(0));
        // Stopped and failed searches have no result. The lines below that write through
        // state.result run only for situations that keep it, so this reset must not be widened
        // without them.
        if (situation.startsWith(QStringLiteral("stopped")) || situation == QStringLiteral("failed"))
            state.result.reset();
        state.stopped = situation.startsWith(QStringLiteral("stopped"));
        state.failed = situation.contains(QStringLiteral("failed"));
        if (situation == QStringLiteral("missingAdded")) state.result->missingAddedDates = true;
        if (situation == QStringLiteral("folderNotInScan")) state.result->folderNotInScan = true;
        // True for all other rows, so the text about the missing desktop search can only come from
        // this one.
        state.desktopSearch = situation != QStringLiteral("openedWithoutSearch");
        // Both situations carry the same figures, 40 files and all 40 without a record. The flag
        // set above decides which of the two sentences appears.
        if (situation == QStringLiteral("openedUnknown") ||
            situation == QStringLiteral("openedWithoutSearch"))
            state.result->opened = AskFilterResult::OpenedCheck{40, 40, 40};
        // Here 12 of the 40 are unknown, so 28 had a record and the filter itself is what ruled
        // them out. The plain line is then the true one.
        if (situation == QStringLiteral("openedSome"))
            state.result->opened = AskFilterResult::OpenedCheck{40, 40, 12};
        const auto values = card(state);
        QCOMPARE(values.value(QStringLiteral("emptyLine")).toString(), line);
        QVERIFY(!values.value(QStringLiteral("showsFooter")).toBool());
        QVERIFY(!values.value(QStringLiteral("showsSkeleton")).toBool());
        // An empty result is still a result with a count of 0 files; a stopped or failed search
        // has none to count.
        QCOMPARE(values.value(QStringLiteral("hasResult")).toBool(), state.result.has_value());
        if (state.result)
            QCOMPARE(values.value(QStringLiteral("countText")).toString(), QStringLiteral("in 0 files"));
    }

    void aFirstReadShowsSkeletonsAndNoEmptyLine() {
        AskFilterCardState state = withResult(result(0));
        // Taking the result away from the base state leaves a parsed question with nothing read
        // yet, which is the state of a first read.
        state.result.reset();
        state.isLoading = true;
        const auto values = card(state);
        QVERIFY(values.value(QStringLiteral("showsSkeleton")).toBool());
        // The missing result must not be taken for an empty answer while the search still runs.
        QVERIFY(values.value(QStringLiteral("emptyLine")).toString().isEmpty());
        QVERIFY(!values.value(QStringLiteral("hasResult")).toBool());
        // No opened chip is in force, so the label names the index.
        QCOMPARE(values.value(QStringLiteral("loaderLabel")).toString(), QStringLiteral("Reading the index"));
    }

    void anOpenedSearchSpeaksOfDesktopSearch() {
        AskFilterCardState state = openedSearch();
        state.desktopSearch = true;
        // Checked, candidates and unknown, in the order the texts use them. All three are 7, so
        // every file lacked a record.
        state.result->opened = AskFilterResult::OpenedCheck{7, 7, 7};
        const auto linux = card(state);
        QCOMPARE(linux.value(QStringLiteral("loaderLabel")).toString(),
                 QStringLiteral("Reading Desktop search"));
        const auto lines = linux.value(QStringLiteral("statusLines")).toList();
        // Exactly one line: the check of the opened dates adds nothing else.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].toMap().value(QStringLiteral("symbol")).toString(), QStringLiteral("eye"));
        QCOMPARE(lines[0].toMap().value(QStringLiteral("text")).toString(),
                 QStringLiteral("Desktop search checked 7 of 7, 7 unknown"));
        QCOMPARE(lines[0].toMap().value(QStringLiteral("help")).toString(),
                 QStringLiteral(
                     "The scan has no open dates. Desktop search is read for the largest files; files it "
                     "does not know are left out."));
        const QStringList paragraphs = linux.value(QStringLiteral("infoParagraphs")).toStringList();
        // The paragraphs are compared by position below, so adding or moving one shifts these
        // indexes.
        QCOMPARE(paragraphs.size(), 4);
        QCOMPARE(paragraphs[1],
                 QStringLiteral("Sizes are decimal, like the file manager. A date with no word before "
                                "it reads Date Added. Month names mean the most recent one."));
        QCOMPARE(paragraphs[2],
                 QStringLiteral("Opened dates come from Desktop search on this computer; the scan has "
                                "none. Checked the 7 largest of 7 files. 7 had no Desktop search "
                                "record and are left out."));
        // The source form keeps the Mac's words.
        const auto mac = card(state, false, PlatformWords::macOS());
        QCOMPARE(mac.value(QStringLiteral("loaderLabel")).toString(), QStringLiteral("Reading Spotlight"));
        QCOMPARE(statusTexts(mac), QStringList{QStringLiteral("Spotlight checked 7 of 7, 7 unknown")});
    }

    // Linux has no desktop search: nothing says one was read or checked, and
    // the card says why an opened filter matches nothing.
    void withoutDesktopSearchNoTextClaimsOne() {
        AskFilterCardState state = openedSearch();
        // desktopSearch keeps its default here, and despite the opened chip the label speaks of
        // the index.
        const auto loading = card(state);
        QCOMPARE(loading.value(QStringLiteral("loaderLabel")).toString(),
                 QStringLiteral("Reading the index"));
        state.isLoading = false;
        // Figures that would make a "checked ... of ..." line where a desktop search exists. Here
        // they must yield no status line.
        state.result->opened = AskFilterResult::OpenedCheck{300, 1551, 300};
        const auto values = card(state);
        QVERIFY(statusTexts(values).isEmpty());
        const QStringList paragraphs = values.value(QStringLiteral("infoParagraphs")).toStringList();
        // Joining lets one check cover every paragraph. The match is case-sensitive: it looks for
        // the service name "Desktop search", so the sentence that Linux has no "desktop search"
        // does not trip it.
        QVERIFY(!paragraphs.join(QStringLiteral(" ")).contains(QStringLiteral("Desktop search")));
        QVERIFY(paragraphs.contains(QString::fromStdString(AskFilterCardRules::noDesktopSearchLine())));
        QCOMPARE(values.value(QStringLiteral("emptyLine")).toString(),
                 QString::fromStdString(AskFilterCardRules::noDesktopSearchLine()));
    }

    void openedAgesReplaceTheRowsAge() {
        AskFilterCardState state = withResult(result(3), 3);
        const Date opened = dateFromUnix(1'700'000'000, 0);
        // The callback stands in for the model's lookup and gives its three answers in row order:
        // a date, never opened, and neither. It holds references to state and opened, so it may be
        // called only while both live.
        state.lastOpened = [&](const std::string& path) -> std::optional<AskFilterCardState::Opened> {
            if (path == state.rows[0].path) return AskFilterCardState::Opened{opened, false};
            if (path == state.rows[1].path) return AskFilterCardState::Opened{std::nullopt, true};
            return AskFilterCardState::Opened{std::nullopt, false};
        };
        const auto list = card(state).value(QStringLiteral("rows")).toList();
        // Start and end are checked separately, which leaves the form of the date between them
        // open.
        QVERIFY(list[0]
                    .toMap()
                    .value(QStringLiteral("ageHelp"))
                    .toString()
                    .startsWith(QStringLiteral("Last opened ")));
        QVERIFY(list[0]
                    .toMap()
                    .value(QStringLiteral("ageHelp"))
                    .toString()
                    .endsWith(QStringLiteral(", from Desktop search")));
        QCOMPARE(list[1].toMap().value(QStringLiteral("ageText")).toString(), QStringLiteral("never"));
        QCOMPARE(list[1].toMap().value(QStringLiteral("ageHelp")).toString(),
                 QStringLiteral("Never opened, from Desktop search"));
        // No date and not never opened: the row's own age.
        QCOMPARE(list[2].toMap().value(QStringLiteral("ageHelp")).toString().left(6),
                 QStringLiteral("Added "));
    }

    void theFooterFollowsThePicks() {
        // The totals say 3000 bytes while the rows add up to 1000 + 999 + 998 = 2997, so a figure
        // taken from the wrong source would show.
        AskFilterCardState state = withResult(result(3, 3000), 3);
        auto values = card(state);
        QCOMPARE(values.value(QStringLiteral("pickedCount")).toInt(), 0);
        QVERIFY(values.value(QStringLiteral("skippedText")).toString().isEmpty());
        state.selection.toggle(state.rows[1].path);
        // The selection itself accepts any path. The card has to count listed rows only, hence 1
        // picked and the 999 bytes of the second row.
        state.selection.toggle("/elsewhere/not-a-row");
        values = card(state);
        QCOMPARE(values.value(QStringLiteral("pickedCount")).toInt(), 1);
        QCOMPARE(values.value(QStringLiteral("pickedBytes")).toString(), QStringLiteral("999 B"));
        QCOMPARE(values.value(QStringLiteral("pickedText")).toString(),
                 QString::fromUtf8("\u00B7 1 selected"));
        QVERIFY(values.value(QStringLiteral("rows"))
                    .toList()[1]
                    .toMap()
                    .value(QStringLiteral("selected"))
                    .toBool());
        // One refusal of each kind: a single item, an app and a library. Their order is the order
        // of the help lines below.
        state.skipped = {{home + "/Downloads/f0.mov", LargeFilesRefusal::item(SingleItemRefusal::missing())},
                         {"/Applications/Big.app", LargeFilesRefusal::app()},
                         {home + "/Pictures/Photos Library.photoslibrary", LargeFilesRefusal::library()}};
        values = card(state);
        QCOMPARE(values.value(QStringLiteral("skippedText")).toString(), QStringLiteral("3 skipped"));
        // One refusal per line, led by the last part of the path and not the whole path.
        const QStringList lines =
            values.value(QStringLiteral("skippedHelp")).toString().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        // The reason is taken from the refusal itself, so this checks that the card passes it on
        // and does not fix its wording.
        QCOMPARE(lines[0],
                 QStringLiteral("f0.mov: ") + QString::fromStdString(SingleItemRefusal::missing().message()));
        QCOMPARE(lines[1], QStringLiteral("Big.app: An app: remove it from Apps."));
        QCOMPARE(lines[2],
                 QStringLiteral("Photos Library.photoslibrary: A library: manage it in its own app."));
    }

    // Each row after the first flips exactly one input of the offered case, so every condition is
    // shown to be needed on its own.
    void theGapFillerIsOfferedOnlyWhereItCanHelp_data() {
        QTest::addColumn<bool>("canFillGaps");
        QTest::addColumn<bool>("unparsed");
        QTest::addColumn<bool>("modelChip");
        QTest::addColumn<bool>("parse");
        QTest::addColumn<bool>("shown");
        QTest::newRow("offered") << true << true << false << true << true;
        QTest::newRow("model cannot run") << false << true << false << true << false;
        QTest::newRow("every word used") << true << false << false << true << false;
        QTest::newRow("a model chip already") << true << true << true << true << false;
        QTest::newRow("before the first filter question") << true << true << false << false << false;
    }
    void theGapFillerIsOfferedOnlyWhereItCanHelp() {
        QFETCH(bool, canFillGaps);
        QFETCH(bool, unparsed);
        QFETCH(bool, modelChip);
        QFETCH(bool, parse);
        QFETCH(bool, shown);
        AskFilterCardState state = withResult(result(0));
        // Must come before the parse is dropped below: the last row has unparsed set and still
        // needs a parse to write into here.
        if (unparsed) state.parse->unparsed = {"from the trip"};
        if (modelChip)
            state.activeChips.push_back(askFilterCardRulesChip(AskFilterClause::kind(AskFileKind::video),
                                                               AskFilterOrigin::appleIntelligence));
        if (!parse) {
            state.parse.reset();
            state.result.reset();
        }
        const auto values = card(state, canFillGaps);
        QCOMPARE(values.value(QStringLiteral("showsGapFill")).toBool(), shown);
        // The label follows the model chip alone. It is there when the chip is, whatever became of
        // the offer.
        QCOMPARE(values.value(QStringLiteral("aiLabel")).toString().isEmpty(), !modelChip);
    }

    // The gap filler's button says what fills the gaps on this system.
    void theGapFillerIsNamedInThisSystemsWords() {
        AskFilterCardState state = withResult(result(0));
        // Words left over are what the filler works on; the base state has none.
        state.parse->unparsed = {"from the trip"};
        const auto here = card(state, true);
        QCOMPARE(here.value(QStringLiteral("gapFillText")).toString(),
                 QStringLiteral("Fill gaps with an on-device model"));
        QCOMPARE(here.value(QStringLiteral("gapFillHelp")).toString(),
                 QStringLiteral("Reads the words above on this computer and adds labeled chips"));
        // Only the words differ from the card above, so neither text may depend on anything else.
        const auto mac = card(state, true, PlatformWords::macOS());
        QCOMPARE(mac.value(QStringLiteral("gapFillText")).toString(),
                 QStringLiteral("Fill gaps with Apple Intelligence"));
        QCOMPARE(mac.value(QStringLiteral("gapFillHelp")).toString(),
                 QStringLiteral("Reads the words above on this Mac and adds labeled chips"));
    }
};

}  // namespace velmora::test

// Stands outside the namespace, hence the full class name. The moc include after it is needed
// because a Q_OBJECT class is defined in a source file.
VELMORA_APP_TEST("AskFilterCardRules", velmora::test::AskFilterCardRulesTests)
#include "AskFilterCardRulesTests.moc"
