// A duplicate group row's texts and figures, and its copies list's lines.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicateCopyLines.hpp"
#include "Features/Duplicates/DuplicateGroupFigures.hpp"
#include "Features/Duplicates/DuplicateRowText.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"

namespace velmora::test {

namespace {

// A fixed moment, 20000 days after the epoch. The ages in the copy lines are measured from it, so
// the expected texts don't shift with the machine's clock.
const auto drawnAt = std::chrono::system_clock::time_point{std::chrono::hours{24 * 20000}};

// The cast to microseconds is explicit because the system clock may tick finer than that, and
// chrono doesn't convert to a coarser unit implicitly.
Date daysBefore(int days) {
    return std::chrono::time_point_cast<std::chrono::microseconds>(drawnAt - std::chrono::hours{24 * days});
}

}  // namespace

// Each test builds a small group from the fixtures, changes the few storage facts it is about, and
// compares the resulting strings literally, so a reworded text has to be changed here too. Fixture
// files are 2'000'000 bytes in size and, by default, in allocation, which the decimal units print
// as "2.00 MB". Calls that pass no word table get the default wording; those that pass the macOS
// table check that platform's wording on whatever system the tests run.
class DuplicateRowTextsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows for the test of the same name without the suffix, which QTest runs once per row. They
    // cover the four combinations that matter: nothing freed, bytes now, bytes later under the
    // macOS words, and both under this system's words. The units are decimal, so 2000 bytes read
    // "2.00 KB".
    void freesHelpNamesWhereTheBytesAre_data() {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("later");
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << qint64(0) << false
                                 << "The copies share their blocks with other files, so nothing frees";
        QTest::newRow("now only") << qint64(5) << qint64(0) << false << "Held only by the copies that go";
        QTest::newRow("later only, macOS")
            << qint64(0) << qint64(2000) << true
            << "Frees 0 B now. Time Machine local snapshots hold 2.00 KB more until "
               "macOS thins them, usually within a day.";
        // Here no snapshot holds blocks: what the extents leave out lies past the end and goes with the file.
        QTest::newRow("later only, this system")
            << qint64(3000) << qint64(2000) << false
            << "Frees 3.00 KB now, and 2.00 KB more allocated past the files' ends goes with them.";
    }
    void freesHelpNamesWhereTheBytesAre() {
        QFETCH(qint64, now);
        QFETCH(qint64, later);
        QFETCH(bool, mac);
        QFETCH(QString, text);
        // The table is chosen by the row, not by the build, so the Time Machine sentence is
        // checked on every platform.
        const auto& words = mac ? PlatformWords::macOS() : PlatformWords::system();
        QCOMPARE(QString::fromStdString(DuplicateRowText::freesHelp(now, later, words)), text);
    }

    // A holder's name is what follows "In use by ", matched with its capital. Of the five
    // refusals, "A hard link" and the lower-case "in use by Mail" give no name, and the second
    // Slack is dropped, which leaves Slack and Code in the order first met.
    void holdersAreNamedOnceInTheOrderFirstMet() {
        const std::vector<DuplicatePlan::Refusal> refusals{
            {"/a", "In use by Slack"}, {"/b", "A hard link"}, {"/c", "In use by Code"},
            {"/d", "In use by Slack"}, {"/e", "in use by Mail"}};
        QCOMPARE(DuplicateRowText::holders(refusals), (std::vector<std::string>{"Slack", "Code"}));
        QVERIFY(DuplicateRowText::holders({}).empty());
        QVERIFY(DuplicateRowText::holders({{"/e", "in use by Mail"}}).empty());
    }

    // The count takes in the files that share a clone id with another file of their copy, summed
    // over the sets. Files without a clone id add nothing, and at a count of zero the pill's text
    // is empty, not "0 already clones".
    void clonePillCountsTheFilesOfEveryCloneSet() {
        const auto single = singleFileGroup("s", {"/d/1", "/d/2"});
        // One plain file and one copy of three files joined by clone id 5: the pill counts 3,
        // while the facts line counts all 4 files.
        const auto threeInOne = duplicateGroup(
            "t", {duplicateCopy({duplicateFile("/d/k", 1, 1)}),
                  duplicateCopy({duplicateFile("/d/a", 1, 2, 5), duplicateFile("/d/b", 1, 3, 5), duplicateFile("/d/c", 1, 4, 5)})});
        // Two sets, ids 5 and 6, with two files in each: 2 + 2 gives 4, so the count doesn't stop
        // at the first set or at the copies that would go.
        const auto twoOfTwo = duplicateGroup(
            "w", {duplicateCopy({duplicateFile("/d/a", 1, 2, 5), duplicateFile("/d/b", 1, 3, 5)}),
                  duplicateCopy({duplicateFile("/d/c", 1, 4, 6), duplicateFile("/d/e", 1, 5, 6)})});
        const std::vector<std::pair<const DuplicateGroup*, std::int64_t>> cases{
            {&single, 0}, {&threeInOne, 3}, {&twoOfTwo, 4}};
        for (const auto& [group, count] : cases) {
            const auto figures = DuplicateGroupFigures::of(*group, DuplicateChoice::defaultFor(*group), false);
            QCOMPARE(figures.cloneFiles, count);
            QCOMPARE(figures.clonePill.empty(), count == 0);
        }
        const auto figures = DuplicateGroupFigures::of(threeInOne, DuplicateChoice::defaultFor(threeInOne), false);
        QCOMPARE(figures.clonePill, std::string("3 already clones"));
        QCOMPARE(figures.facts, std::string("4 files · 2.00 MB each"));
    }

    // The bytes come from the copies that go, so the same group gives different figures depending
    // on the path in the choice. Keeping /d/1 sends away /d/2, whose private size is 0, and
    // nothing frees; keeping /d/2 sends away /d/1, which has no private size set and counts with
    // its full 2'000'000 bytes.
    void bytesColumnFollowsTheKeptCopy() {
        auto group = singleFileGroup("g", {"/d/1", "/d/2"});
        group.copies[1].files[0].privateSize = 0;  // its blocks are all shared with another file
        group.copies[1].files[0].mayShareBlocks = true;
        const auto keepFirst = DuplicateGroupFigures::of(group, {"/d/1", DuplicateMode::trash}, false);
        QCOMPARE(keepFirst.now, 0);
        QVERIFY(keepFirst.bytesDim);
        QCOMPARE(keepFirst.bytesText, std::string("0 B"));
        QCOMPARE(keepFirst.bytesLine, std::string("frees"));
        QCOMPARE(keepFirst.freesHelp, DuplicateRowText::freesHelp(0, 0));
        const auto keepSecond = DuplicateGroupFigures::of(group, {"/d/2", DuplicateMode::trash}, false);
        QCOMPARE(keepSecond.now, duplicateSize);
        QVERIFY(!keepSecond.bytesDim);
        QCOMPARE(keepSecond.bytesText, std::string("2.00 MB"));
        QCOMPARE(keepSecond.freesHelp, std::string("Held only by the copies that go"));

        // Held by a snapshot for now (never on Linux, where nothing marks a file so).
        group.copies[1].files[0].privateSize = 500'000;
        // With sharing ruled out, the part of the allocation that isn't private counts as coming
        // later instead of being left out: 2'000'000 - 500'000 = 1'500'000, shown as "+1.50 MB
        // later".
        group.copies[1].files[0].mayShareBlocks = false;
        const auto later =
            DuplicateGroupFigures::of(group, {"/d/1", DuplicateMode::trash}, false, PlatformWords::macOS());
        QCOMPARE(later.later, duplicateSize - 500'000);
        QCOMPARE(later.bytesLine, std::string("+1.50 MB later"));
    }

    // The wording follows the group's chosen mode first. A clone choice keeps its clone texts even
    // when clones are no longer allowed, and restore reads like trash. The allowed flag changes
    // just the trash tooltip, which then adds why clones can't be offered. The mode is stored as
    // an int and cast back in the test body.
    void modeLabelByModeAndWhetherClonesAreAllowed_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("accessibility");
        const QString clone = QStringLiteral("Each copy becomes a clone of the kept file: same name and place, no extra space. The "
                              "copy goes to the Trash.");
        QTest::newRow("clone") << int(DuplicateMode::clone) << true << "Clone" << "square.on.square.dashed" << clone
                               << "Action: Replace with clones";
        QTest::newRow("clone, no longer allowed") << int(DuplicateMode::clone) << false << "Clone"
                                                  << "square.on.square.dashed" << clone << "Action: Replace with clones";
        QTest::newRow("trash, allowed") << int(DuplicateMode::trash) << true << "Trash" << "trash"
                                        << "The copies go to the Trash." << "Action: Move copies to Trash";
        QTest::newRow("trash, not allowed")
            << int(DuplicateMode::trash) << false << "Trash" << "trash"
            << "The copies go to the Trash. Clones need every file on the kept file's volume, on a file system that "
               "can make clones."
            << "Action: Move copies to Trash";
        QTest::newRow("restore") << int(DuplicateMode::restore) << true << "Trash" << "trash"
                                 << "The copies go to the Trash." << "Action: Move copies to Trash";
    }
    void modeLabelByModeAndWhetherClonesAreAllowed() {
        QFETCH(int, mode);
        QFETCH(bool, allowed);
        // The group is marked clone eligible for every row, so a difference between rows comes
        // from the mode and the flag passed in, not from the group.
        const auto group = singleFileGroup("g", {"/d/1", "/d/2"}, true);
        const auto figures = DuplicateGroupFigures::of(group, {"/d/1", DuplicateMode(mode)}, allowed);
        QTEST(QString::fromStdString(figures.modeWord), "word");
        QTEST(QString::fromStdString(figures.modeSymbol), "symbol");
        QTEST(QString::fromStdString(figures.modeTooltip), "tooltip");
        QTEST(QString::fromStdString(figures.modeAccessibility), "accessibility");
    }

    // The same case as the "trash, not allowed" row, with the macOS table passed explicitly: the
    // reason then names the APFS volume instead of a file system that can make clones.
    void theNotAllowedTooltipKeepsItsMacWordsUnderTheMacTable() {
        const auto group = singleFileGroup("g", {"/d/1", "/d/2"});
        const auto figures =
            DuplicateGroupFigures::of(group, {"/d/1", DuplicateMode::trash}, false, PlatformWords::macOS());
        QCOMPARE(figures.modeTooltip,
                 std::string("The copies go to the Trash. Clones need every file on the kept file's APFS volume."));
    }

    // There is one line per file, not per copy: 1 + 3 + 1 files make five lines, with the kept
    // copy at index 0, the clone set at 1 to 3 and the last copy at 4. The keep button and the
    // bytes belong to a copy's first line.
    void copyLinesMarkTheKeptCopyAndTheCloneLinks() {
        auto group = duplicateGroup(
            "g", {duplicateCopy({duplicateFile("/home/u/a", 1, 1)}),
                  duplicateCopy({duplicateFile("/home/u/s1", 1, 2, 5), duplicateFile("/home/u/s2", 1, 3, 5),
                                 duplicateFile("/home/u/s3", 1, 4, 5)}),
                  duplicateCopy({duplicateFile("/data/z", 1, 9)})});
        group.copies[2].files[0].privateSize = 0;
        group.copies[2].files[0].mayShareBlocks = true;
        const auto lines = DuplicateCopyLines::of(group, {"/home/u/a", DuplicateMode::trash}, "/home/u", drawnAt);
        QCOMPARE(lines.lines.size(), 5u);
        const auto& kept = lines.lines[0];
        QVERIFY(kept.first && kept.kept && kept.keptPill && !kept.showsBytes);
        QCOMPARE(kept.keepSymbol, std::string("largecircle.fill.circle"));
        QCOMPARE(kept.keepTooltip, std::string("Kept"));
        QCOMPARE(kept.displayPath, std::string("~/a"));

        // The three clones share one set of blocks, so the copy shows 2.00 MB once, not 6.00 MB,
        // and its tooltip says why.
        const auto& set = lines.lines[1];
        QVERIFY(set.first && !set.kept && !set.keptPill && set.showsBytes);
        QCOMPARE(set.keepSymbol, std::string("circle"));
        QCOMPARE(set.keepTooltip, std::string("Keep this copy"));
        QCOMPARE(set.bytesText, std::string("2.00 MB"));
        QCOMPARE(set.bytesTooltip, std::string("These clones hold their blocks once"));
        // The set's further files are listed without a keep symbol or bytes, since the choice and
        // the figure apply to the copy as a whole.
        for (const int further : {2, 3}) {
            QVERIFY(!lines.lines[further].first);
            QVERIFY(!lines.lines[further].showsBytes);
            QVERIFY(lines.lines[further].keepSymbol.empty());
        }
        // With a private size of 0 and blocks that may be shared, removing this copy frees
        // nothing, so its figure is dimmed. Its path lies outside the home folder passed in and is
        // shown in full, unlike "~/a" above.
        const auto& shared = lines.lines[4];
        QCOMPARE(shared.bytesText, std::string("0 B"));
        QVERIFY(shared.bytesDim);
        QCOMPARE(shared.bytesTooltip, std::string("Bytes only this copy holds"));
        QCOMPARE(shared.displayPath, std::string("/data/z"));
        QCOMPARE(shared.revealTooltip, std::string("Reveal in the file manager"));
        QCOMPARE(shared.revealLabel, std::string("Reveal z in the file manager"));
        QCOMPARE(shared.quickLookLabel, std::string("Preview z"));

        // Picking the last copy moves the marks to it.
        const auto moved = DuplicateCopyLines::of(group, {"/data/z", DuplicateMode::trash}, "/home/u", drawnAt);
        QVERIFY(!moved.lines[0].kept && moved.lines[0].showsBytes);
        QVERIFY(moved.lines[4].kept && moved.lines[4].keptPill && !moved.lines[4].showsBytes);
    }

    // Copies inside a local model store are never planned: their lines say
    // they stay, with the store's sentence, whichever copy is kept.
    void modelStoreCopiesSayTheyStay() {
        const std::string blob = "/home/u/.ollama/models/blobs/sha256-6a07";
        // The blob sits in the middle, so it is neither the default keep nor the last line, and an
        // ordinary copy follows it for comparison.
        auto group =
            singleFileGroup("g", {"/home/u/Downloads/Llama-Q4.gguf", blob, "/home/u/other/Llama-Q4.gguf"});
        // The store's folder as the machine's Ollama is told it, whatever the test's environment says.
        const QByteArray before = qgetenv("OLLAMA_MODELS");
        // qgetenv returns an empty array both for an unset variable and for one set to nothing, so
        // whether it was set is remembered separately for the restore.
        const bool had = qEnvironmentVariableIsSet("OLLAMA_MODELS");
        qputenv("OLLAMA_MODELS", "/home/u/.ollama/models");
        // Both results are computed while the variable points at the store, and the environment is
        // put back before the first check. A failing QCOMPARE returns from the function at once,
        // so checking earlier could leave the changed variable behind for later tests in this
        // process.
        const auto lines =
            DuplicateCopyLines::of(group, DuplicateChoice::defaultFor(group), "/home/u", drawnAt);
        const auto keepingBlob =
            DuplicateCopyLines::of(group, {blob, DuplicateMode::trash}, "/home/u", drawnAt);
        if (had)
            qputenv("OLLAMA_MODELS", before);
        else
            qunsetenv("OLLAMA_MODELS");
        QCOMPARE(lines.lines.size(), 3u);
        QCOMPARE(lines.lines[1].path, blob);
        QCOMPARE(lines.lines[1].bytesText, std::string("Stays"));
        QVERIFY(lines.lines[1].showsBytes && lines.lines[1].bytesDim);
        QCOMPARE(lines.lines[1].bytesTooltip,
                 std::string("In Ollama's model store, left to the model library"));
        // A copy outside every store still shows what it frees.
        QCOMPARE(lines.lines[2].bytesText, std::string("2.00 MB"));
        // Being kept takes precedence over the store's "Stays": the blob then shows no bytes at
        // all, and the first copy, which is no longer kept, shows its 2.00 MB.
        QVERIFY(keepingBlob.lines[1].kept && !keepingBlob.lines[1].showsBytes);
        QCOMPARE(keepingBlob.lines[0].bytesText, std::string("2.00 MB"));
    }

    // Of the 2'000'000 bytes allocated, 500'000 are private, so 1.50 MB remain to be explained.
    // The macOS words put them down to local snapshots, the default words to space past the file's
    // end. The row's figures have to tell the same story as the copy's tooltip.
    void snapshotBytesGetTheirOwnTooltip() {
        auto group = singleFileGroup("g", {"/d/1", "/d/2"});
        group.copies[1].files[0].privateSize = 500'000;
        const auto lines = DuplicateCopyLines::of(group, {"/d/1", DuplicateMode::trash}, "/h", drawnAt,
                                                  PlatformWords::macOS());
        QCOMPARE(lines.lines[1].bytesTooltip,
                 std::string("Frees now. Time Machine local snapshots hold 1.50 MB more until macOS thins them."));
        // This system's texts, as the page draws them.
        const auto here = DuplicateCopyLines::of(group, {"/d/1", DuplicateMode::trash}, "/h", drawnAt);
        QCOMPARE(QString::fromStdString(here.lines[1].bytesTooltip),
                 QStringLiteral("Frees now, and 1.50 MB more allocated past the file's end goes with it."));
        const auto figures = DuplicateGroupFigures::of(group, {"/d/1", DuplicateMode::trash}, false);
        QCOMPARE(QString::fromStdString(figures.bytesLine), QStringLiteral("+1.50 MB past the end"));
        QCOMPARE(QString::fromStdString(figures.freesHelp),
                 QStringLiteral(
                     "Frees 500.0 KB now, and 1.50 MB more allocated past the files' ends goes with them."));
    }

    // The added date wins even when the modified one is much older: 3 days, not 400. Without an
    // added date the modified one is used, and with neither both age and tooltip stay empty. The
    // tooltips are checked by their first word alone, which leaves the date's format open.
    void agesUseTheAddedDateElseTheModifiedOne() {
        auto group = singleFileGroup("g", {"/d/both", "/d/modified", "/d/none"});
        group.copies[0].files[0].addedAt = daysBefore(3);
        group.copies[0].files[0].modifiedAt = daysBefore(400);
        group.copies[1].files[0].modifiedAt = daysBefore(10);
        const auto lines = DuplicateCopyLines::of(group, DuplicateChoice::defaultFor(group), "/h", drawnAt);
        QCOMPARE(lines.lines[0].age, std::string("3 days"));
        QVERIFY(lines.lines[0].ageTooltip.starts_with("Added "));
        QCOMPARE(lines.lines[1].age, std::string("10 days"));
        QVERIFY(lines.lines[1].ageTooltip.starts_with("Modified "));
        QVERIFY(lines.lines[2].age.empty());
        QVERIFY(lines.lines[2].ageTooltip.empty());
    }

    // The backup note appears for clones, where files are replaced in place, and is absent for
    // trash. The closing sentence also changes with the mode: clones are to be put back from the
    // app, not from the file manager.
    void closingLinesByMode() {
        const auto group = singleFileGroup("g", {"/d/1", "/d/2"}, true);
        const auto trash = DuplicateCopyLines::of(group, {"/d/1", DuplicateMode::trash}, "/h", drawnAt);
        QVERIFY(!trash.backups);
        QCOMPARE(trash.then, std::string("Copies go to the Trash, logged in History. Undo any time."));
        const auto clone = DuplicateCopyLines::of(group, {"/d/1", DuplicateMode::clone}, "/h", drawnAt);
        QCOMPARE(clone.backups, std::optional<std::string>(
                                    "Backup tools see each replaced file as new and back it up once more."));
        QCOMPARE(clone.then, std::string("Copies become clones of the kept file and go to the Trash. Put back from "
                                         "Velmora's Trash page or History, not the file manager."));
        // The macOS table swaps the names in all three texts: Time Machine for the backup tools,
        // and Finder for the file manager in both the closing line and the reveal label. The label
        // uses the file's name, so /d/2 reads as "2".
        const auto mac =
            DuplicateCopyLines::of(group, {"/d/1", DuplicateMode::clone}, "/h", drawnAt, PlatformWords::macOS());
        QCOMPARE(mac.backups,
                 std::optional<std::string>("Time Machine sees each replaced file as new and backs it up once more."));
        QVERIFY(mac.then.ends_with("not Finder."));
        QCOMPARE(mac.lines[1].revealLabel, std::string("Reveal 2 in Finder"));
    }
};

}  // namespace velmora::test

// The moc include below has to stay at the end of this file: the class with Q_OBJECT is declared
// in a .cpp, so its generated code must be compiled here, after the declaration.
VELMORA_APP_TEST("DuplicateRowTexts", velmora::test::DuplicateRowTextsTests)
#include "DuplicateRowTextsTests.moc"
