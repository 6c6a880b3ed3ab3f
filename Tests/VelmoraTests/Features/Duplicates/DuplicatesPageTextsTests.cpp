// The Duplicates page's texts and figures around its list: the hero's totals,
// the progress card, the groups and selection lines, the left-out sheet's
// lines, the unfinished swaps' rows and the adapted header texts.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicateGroupFigures.hpp"
#include "Features/Duplicates/DuplicatesPageTexts.hpp"
#include "Model/VisibleName.hpp"
#include "PlantedNames.hpp"

namespace velmora::test {

using namespace DuplicatesPageTexts;

// Builds small duplicate results from fixtures and compares the strings and byte counts the page
// helpers return for them, with no window or disk scan. Qt Test runs each private slot as its own
// test and pairs a slot with the one of the same name ending in _data, whose rows it then reads
// with QFETCH, so the two must be renamed together. The slots share no members, and the one that
// changes the process environment restores it itself. Helpers called without platform words are
// expected to give the Linux wording; the macOS wording is asked for explicitly.
class DuplicatesPageTextsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heroOfNoGroups() {
        const auto empty = hero(duplicateResult("A", {}), {});
        QCOMPARE(empty.canFree, std::string("0 B"));
        QCOMPARE(empty.files, std::string("0"));
        QCOMPARE(empty.groups, std::string("0"));
        QCOMPARE(empty.groupWord, std::string(" groups"));
        QVERIFY(empty.laterLine.empty());
        QVERIFY(empty.cloneSaved.empty());

        // Clone sets outside any group still show what they save.
        auto withSet = duplicateResult("A", {});
        // The result has clone sets but still no groups, so the saving cannot come from a group's
        // copies. Both files sit in one copy because clones of each other count as one copy.
        withSet.cloneSets.push_back(duplicateCopy({duplicateFile("/d/a", 1, 1, 4), duplicateFile("/d/b", 1, 2, 4)}));
        QCOMPARE(hero(withSet, {}).cloneSaved, std::string("2.00 MB"));
    }

    // A copy in a model store stays for its tool and a protected copy is
    // withheld: neither is in the headline or its group's bytes.
    void theFiguresLeaveOutTheCopiesThatStay() {
        const std::string blob = "/home/u/.ollama/models/blobs/sha256-6a07";
        const auto store = singleFileGroup("store", {"/home/u/Downloads/m.gguf", blob});
        const auto guarded =
            singleFileGroup("guarded", {"/home/u/a/x.bin", "/home/u/b/x.bin", "/home/u/c/x.bin"});
        const auto result = duplicateResult("A", {store, guarded});
        ProtectionList list;
        list.add("/home/u/c", ProtectionKind::protected_, {}, "/home/u");
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so the
        // separate flag is what tells whether to put the old value back or to unset it.
        const QByteArray before = qgetenv("OLLAMA_MODELS");
        const bool had = qEnvironmentVariableIsSet("OLLAMA_MODELS");
        qputenv("OLLAMA_MODELS", "/home/u/.ollama/models");
        // The stays are built while the variable points at the fixture's store, and the variable
        // is restored before the first check. A failing QCOMPARE returns from the slot at once, so
        // restoring further down could leave the changed value to later tests.
        const DuplicateStays stays("/home/u", list);
        if (had)
            qputenv("OLLAMA_MODELS", before);
        else
            qunsetenv("OLLAMA_MODELS");

        // Without stays, every copy but the kept one counts: one from the store pair and two from
        // the guarded three, so 3 times duplicateSize.
        QCOMPARE(hero(result, {}).now, 3 * duplicateSize);
        const auto staying = hero(result, {}, PlatformWords::system(), stays);
        // With stays only one copy is left to free. The store pair gives 0, because its extra copy
        // is the blob, and the guarded group gives one of its two extras, because the copy under
        // /home/u/c is withheld.
        QCOMPARE(staying.now, duplicateSize);
        QCOMPARE(staying.canFree, std::string("2.00 MB"));
        const auto storeRow = DuplicateGroupFigures::of(store, DuplicateChoice::defaultFor(store), false,
                                                        PlatformWords::system(), stays);
        // The group still gets a row with "0 B" when its only extra copy stays. The default choice
        // keeps the download here; the last check names the blob as the kept copy instead and gets
        // the full size back.
        QCOMPARE(storeRow.now, 0);
        QCOMPARE(storeRow.bytesText, std::string("0 B"));
        const auto guardedRow = DuplicateGroupFigures::of(guarded, DuplicateChoice::defaultFor(guarded),
                                                          false, PlatformWords::system(), stays);
        QCOMPARE(guardedRow.now, duplicateSize);
        // Keeping the blob lets the download go.
        QCOMPARE(stays.freeableBytes(store, blob), duplicateSize);
    }

    void heroCountsEveryGroupWithTheRowsChoice() {
        auto three = singleFileGroup("three", {"/d/1", "/d/2", "/d/3"});
        three.copies[0].files[0].privateSize = 0;  // the first copy frees nothing when it goes
        // The flag goes with the private size of 0: this copy's bytes are held back because its
        // blocks may be shared.
        three.copies[0].files[0].mayShareBlocks = true;
        const auto result = duplicateResult("A", {three});
        const auto byDefault = hero(result, {});
        // The default keeps /d/1, the copy that frees nothing, so /d/2 and /d/3 each count in
        // full. The file count of 3 includes the kept copy.
        QCOMPARE(byDefault.now, 2 * duplicateSize);
        QCOMPARE(byDefault.groupWord, std::string(" group"));
        QCOMPARE(byDefault.files, std::string("3"));
        // Keeping another copy lets the first one go, which frees nothing.
        const auto kept = hero(result, {{"three", DuplicateChoice{"/d/2", DuplicateMode::trash}}});
        // The map is keyed by group id and overrides the default for that group. With /d/2 kept,
        // /d/1 adds 0 and /d/3 adds duplicateSize.
        QCOMPARE(kept.now, duplicateSize);
        QCOMPARE(kept.canFree, std::string("2.00 MB"));
        // A whole copy's size is held back here and still no later line appears, whereas the next
        // test, which leaves mayShareBlocks as the fixture set it, shows the line for a single
        // byte.
        QVERIFY(kept.laterLine.empty());
    }

    void heroLaterAndCloneLinesFromOneByte_data() {
        QTest::addColumn<qint64>("privateSize");
        QTest::addColumn<bool>("shown");
        // The later figure is the copy's size less its private size: equal sizes give 0 and no
        // line, and one byte less gives the smallest figure that must show.
        QTest::newRow("later 0") << qint64(duplicateSize) << false;
        QTest::newRow("later 1 byte") << qint64(duplicateSize - 1) << true;
    }
    void heroLaterAndCloneLinesFromOneByte() {
        QFETCH(qint64, privateSize);
        QFETCH(bool, shown);
        auto group = singleFileGroup("g", {"/d/1", "/d/2"});
        // Only the second copy is changed, since the default keeps the first and a kept copy adds
        // nothing to the figures.
        group.copies[1].files[0].privateSize = privateSize;
        // The same group is worded twice, because the cause named for the held-back bytes depends
        // on the platform: snapshots on macOS, space allocated past the files' ends here. Whether
        // the line shows must not differ between the two.
        const auto figures = hero(duplicateResult("A", {group}), {}, PlatformWords::macOS());
        const auto here = hero(duplicateResult("A", {group}), {});
        QCOMPARE(!figures.laterLine.empty(), shown);
        QCOMPARE(!here.laterLine.empty(), shown);
        if (shown) {
            QCOMPARE(figures.laterLine, std::string("+1 B after snapshots thin"));
            QVERIFY(figures.laterHelp.starts_with("Time Machine local snapshots still hold 1 B of these copies."));
            QCOMPARE(QString::fromStdString(here.laterLine), QStringLiteral("+1 B past the files' ends"));
            QCOMPARE(
                QString::fromStdString(here.laterHelp),
                QStringLiteral("1 B of these copies is allocated past the files' ends and goes with them."));
        }
        // A clone set saving one byte shows the clone block.
        auto saving = duplicateResult("A", {});
        // With 1 as the last argument of both files, the set's saving falls from the 2.00 MB of
        // the first test to one byte.
        saving.cloneSets.push_back(duplicateCopy({duplicateFile("/d/a", 1, 1, 4, 1), duplicateFile("/d/b", 1, 2, 4, 1)}));
        QCOMPARE(hero(saving, {}).cloneSaved, std::string("1 B"));
    }

    void progressByStage_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("counter");
        // The stages share one bar: sizes fill 0 to 0.05, clone checks 0.05 to 0.1, starts and
        // ends 0.1 to 0.2, and contents the rest. Half of the contents stage is therefore 0.2 +
        // 0.5 × 0.8 = 0.6.
        QTest::newRow("sizes") << 0 << qint64(1) << qint64(2) << "Matching sizes" << 0.025 << "";
        QTest::newRow("checking") << 1 << qint64(1) << qint64(2) << "Checking clones" << 0.075 << "";
        QTest::newRow("edges") << 2 << qint64(1) << qint64(2) << "Comparing starts and ends" << 0.15 << "";
        QTest::newRow("hashing") << 3 << qint64(500'000) << qint64(1'000'000) << "Comparing contents" << 0.6
                                 << "500.0 KB of 1.00 MB";
        // A total of 0 must not be divided by: the bar stays at the start of the stage, 0.2, and
        // the counter is left empty.
        QTest::newRow("hashing without a total") << 3 << qint64(0) << qint64(0) << "Comparing contents" << 0.2 << "";
        // 9 of 3 is held at the end of its stage, 0.2, so the bar does not run into the next one.
        QTest::newRow("done above total") << 2 << qint64(9) << qint64(3) << "Comparing starts and ends" << 0.2 << "";
    }
    void progressByStage() {
        QFETCH(int, stage);
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(double, fraction);
        // The rows carry the stage as a plain number, so they depend on the order of the
        // enumerators; reordering those would check the wrong titles.
        const auto shown = progress(DuplicateSearchProgress{DuplicateSearchProgress::Stage(stage), done, total});
        QTEST(QString::fromStdString(shown.title), "title");
        QCOMPARE(shown.loaderLabel, shown.title);
        QVERIFY(qAbs(shown.fraction - fraction) < 1e-9);
        QTEST(QString::fromStdString(shown.counter), "counter");
    }

    void progressBeforeTheFirstReport() {
        const auto shown = progress(std::nullopt);
        QCOMPARE(shown.title, std::string("Reading the scan"));
        QCOMPARE(shown.loaderLabel, std::string("Reading"));
        QVERIFY(shown.counter.empty());
        // The width is never below 6, so the starting fraction can be at most 6 / 400 = 0.015 for
        // this to hold. The upper bound is the card's width: 1.5 × 400 would be 600 and is cut to
        // 400.
        QCOMPARE(barWidth(shown.fraction, 400), 6.0);
        QCOMPARE(barWidth(0.5, 400), 200.0);
        QCOMPARE(barWidth(0.5, 4), 6.0);  // a narrow card still shows the capsule
        QCOMPARE(barWidth(1.5, 400), 400.0);
    }

    void countsInTheirNumber() {
        QCOMPARE(groupsLine(1), std::string("1 group"));
        QCOMPARE(groupsLine(1234), std::string("1,234 groups"));
        QCOMPARE(groupsLine(0), std::string("0 groups"));
        QCOMPARE(selectionCounts(1, 1), std::string("· 1 copy in 1 group"));
        // Copies and groups choose singular or plural separately, and zero takes the plural.
        QCOMPARE(selectionCounts(2, 1), std::string("· 2 copies in 1 group"));
        QCOMPARE(selectionCounts(5, 3), std::string("· 5 copies in 3 groups"));
        QCOMPARE(leftOutCount(7), std::string("7 left out"));
    }

    void leftOutLines() {
        const std::vector<DuplicatePlan::Refusal> refusals{
            {"/home/u/top.bin", "In use by Slack"},
            {"/home/u/Documents/deep/a.bin", "In use by Code"},
            {"/srv/b.bin", "In use by Slack"},
            {"/home/u/c.bin", "in use by Mail"}};
        // Holders are named once each, in the order first met, so the second Slack is dropped. The
        // match is case-sensitive: the lower-case "in use by Mail" is not taken as a holder.
        QCOMPARE(holdersLine(refusals), std::string("Quit Slack, Code and search again."));
        QVERIFY(holdersLine({{"/a", "in use by Mail"}, {"/b", "A hard link"}}).empty());
        const auto rows = leftOutRows(refusals, "/home/u");
        // Unlike the holders line, the rows keep every refusal in its order, whatever its reason
        // says.
        QCOMPARE(rows.size(), 4u);
        QCOMPARE(rows[0].name, std::string("top.bin"));
        // A file directly in the home folder gets "~" alone; a folder outside home keeps its full
        // path, as /srv does below. The path field is not shortened.
        QCOMPARE(rows[0].folder, std::string("~"));
        QCOMPARE(rows[1].folder, std::string("~/Documents/deep"));
        QCOMPARE(rows[1].path, std::string("/home/u/Documents/deep/a.bin"));
        QCOMPARE(rows[2].folder, std::string("/srv"));
        QCOMPARE(rows[3].reason, std::string("in use by Mail"));
    }

    void swapRowsByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("help");
        const QString back = QStringLiteral("Opens the plan to put it back. Nothing moves until you confirm.");
        const QString trash = QStringLiteral("Opens the plan. Nothing moves until you confirm.");
        QTest::newRow("original") << int(DuplicateLeftover::Kind::original) << "Original, clone in place" << "Put back" << back;
        QTest::newRow("orphan") << int(DuplicateLeftover::Kind::orphan) << "Original, place empty" << "Put back" << back;
        QTest::newRow("stray clone") << int(DuplicateLeftover::Kind::strayClone) << "Leftover clone" << "Move to Trash" << trash;
        QTest::newRow("unknown") << int(DuplicateLeftover::Kind::unknown) << "Not matched" << "Move to Trash" << trash;
    }
    void swapRowsByKind() {
        QFETCH(int, kind);
        const DuplicateLeftover leftover{"/home/u/Movies/.trip.mov.velmora-swap", "/home/u/Movies/trip.mov",
                                         DuplicateLeftover::Kind(kind), 5};
        const auto row = swapRow(leftover, "/home/u");
        QTEST(QString::fromStdString(row.label), "label");
        QTEST(QString::fromStdString(row.button), "button");
        QTEST(QString::fromStdString(row.help), "help");
        // The name and folder come from the place the file belongs to, not from the hidden swap
        // file, whose own path is kept apart in hiddenPath.
        QCOMPARE(row.name, std::string("trip.mov"));
        QCOMPARE(row.folder, std::string("~/Movies"));
        QCOMPARE(row.hiddenPath, leftover.path);
    }

    // A swap left over under a name that shows something else: its name,
    // folder and the folder's tooltip (the swap file's path) written out.
    void aSwapRowShowsItsNamesWrittenOut() {
        for (const auto& planted : plantedNames()) {
            const std::string folder = "/home/u/" + planted.name;
            const DuplicateLeftover leftover{folder + "/." + planted.name + ".velmora-swap",
                                             folder + "/" + planted.name, DuplicateLeftover::Kind::orphan, 5};
            const auto row = swapRow(leftover, "/home/u");
            // The planted name is used for both the folder and the file, so each field has to
            // write it out. The "~/" is put in front of the written-out folder name, and the swap
            // path is written out as a whole.
            QCOMPARE(row.name, VisibleName::of(planted.name));
            QCOMPARE(row.folder, "~/" + VisibleName::of(planted.name));
            QCOMPARE(row.hiddenPath, VisibleName::of(leftover.path));
        }
    }

    void headerTextsNameWhatLinuxHas() {
        QCOMPARE(headerInfo(),
                 std::string(
                     "Files of 1 MB or more from your newest scan with exactly the same content: same size, then the "
                     "first and last 64 KB, then a SHA-256 of the whole file. Files that are already clones of each "
                     "other share their blocks, so they count as one copy. \"Frees\" is what the copies really hold "
                     "on disk, read from the file system, not their size. Replace with clone keeps every file where "
                     "it is, with its name, permissions, extended attributes and modification time, as a clone of "
                     "the kept copy; the copy itself goes to the Trash. Backup tools see the replaced file as new "
                     "and copy it once more. The file manager's own restore does not work for a replaced copy; put "
                     "it back from Velmora's Trash page or History. Apps, Photos and Music libraries, git's object "
                     "store, the Trash and system folders are never listed. Each file is checked again right before "
                     "anything runs."));
        QVERIFY(headerInfo(PlatformWords::macOS()).find("Finder's own Put Back") != std::string::npos);
        const auto figures = hero(duplicateResult("A", {}), {});
        QCOMPARE(figures.savingsHelp, std::string("What the extra copies hold on disk, read from the file system"));
        QCOMPARE(figures.cloneHelp, std::string("Files that are clones of each other share their blocks. The file manager "
                                                "adds each one's size, so totals count this more than once."));
        QVERIFY(swapsParagraph().find("(Velmora quit or the computer lost power)") != std::string::npos);
        QVERIFY(swapsParagraph(PlatformWords::macOS()).find("the Mac lost power") != std::string::npos);
    }
};

}  // namespace velmora::test

// The class is declared in a .cpp file with Q_OBJECT, so the moc include after this line has to
// stay; without it the meta-object that Qt Test reads the slots from is not defined.
VELMORA_APP_TEST("DuplicatesPageTexts", velmora::test::DuplicatesPageTextsTests)
#include "DuplicatesPageTextsTests.moc"
