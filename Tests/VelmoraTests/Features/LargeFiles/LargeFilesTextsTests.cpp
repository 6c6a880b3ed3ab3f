// The Large Files page's texts: the totals line at 120, 500 and 1,200
// files, the show-more button as the hidden count falls, the empty list's
// four lines in their order, the menus' values, a folder's display name,
// the folder menu's candidates that exist, the refusal list of three picks,
// and the row's age help and reveal texts in both word tables.
#include <filesystem>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/LargeFileRowFacts.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/LargeFiles/LargeFilesTexts.hpp"
#include "Model/Date.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Calls the text functions directly with plain values, with no application state, scan or thread
// pool. Only the folder test touches the disk; the other paths are just strings and need not
// exist.
class LargeFilesTextsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totalsAndShowMore() {
        // At 500 the list has reached its limit, so the line adds that these are the largest ones;
        // below that the count stands alone, and a single file takes the singular.
        QCOMPARE(LargeFilesTexts::totalsCount(500), std::string("in 500 files, the largest 500"));
        QCOMPARE(LargeFilesTexts::totalsCount(120), std::string("in 120 files"));
        QCOMPARE(LargeFilesTexts::totalsCount(1), std::string("in 1 file"));
        // 350 rows shown 100, 200, 300, then all.
        const std::vector<std::pair<std::int64_t, std::string>> more{{250, "Show 100 more"},
                                                                     {150, "Show 100 more"},
                                                                     {50, "Show 50 more"},
                                                                     {20, "Show 20 more"},
                                                                     {0, ""},
                                                                     {-3, ""}};
        // The button offers the smaller of 100 and the hidden count: 150 hidden gives 100, 50
        // gives 50. Zero or a negative count gives an empty text, so there is nothing to show.
        for (const auto& [hidden, text] : more) QCOMPARE(LargeFilesTexts::showMore(hidden), text);
    }

    // The second argument says whether the load failed. A failure outranks every filter, so its
    // line is the same with the default filter and with an age set.
    void emptyLinesInTheirOrder() {
        auto filter = LargeFilesFilter::defaultFilter();
        QCOMPARE(LargeFilesTexts::emptyLine(filter, false), std::string("No files this large."));
        QCOMPARE(LargeFilesTexts::emptyLine(filter, true),
                 std::string("Could not read the scan. Try again after the next scan."));
        // The default filter goes by Date Added, so an age alone leads to the hint about scans
        // without that date, ahead of the general line about filters.
        filter.age = LargeFileAge::year1;
        QCOMPARE(LargeFilesTexts::emptyLine(filter, false),
                 std::string("Older scans have no Date Added. Rescan, or use Modified."));
        QCOMPARE(LargeFilesTexts::emptyLine(filter, true),
                 std::string("Could not read the scan. Try again after the next scan."));
        // By Date Modified alone still counts as filtered.
        filter.age = LargeFileAge::any;
        filter.dateField = FileDateField::modified;
        QVERIFY(filter.isFiltered());
        QCOMPARE(LargeFilesTexts::emptyLine(filter, false), std::string("Nothing matches these filters."));
        // Starts from the default again, so that the kind is the only thing changed and the age
        // and date field set above play no part.
        filter = LargeFilesFilter::defaultFilter();
        filter.kind = LargeFileKind::archive;
        QCOMPARE(LargeFilesTexts::emptyLine(filter, false), std::string("Nothing matches these filters."));
    }

    void menuValues() {
        // The value is the short form for the closed menu and the item the longer one inside it,
        // hence "500 MB+" beside "1 GB or more".
        QCOMPARE(LargeFilesTexts::sizeValue(LargeFileMinSize::mb500), std::string("500 MB+"));
        QCOMPARE(LargeFilesTexts::sizeItem(LargeFileMinSize::gb1), std::string("1 GB or more"));
        QCOMPARE(LargeFilesTexts::ageValue(LargeFileAge::any), std::string("Any age"));
        QCOMPARE(LargeFilesTexts::ageValue(LargeFileAge::year1), std::string("Over 1 year"));
        QCOMPARE(LargeFilesTexts::ageValue(LargeFileAge::months6), std::string("Over 6 months"));
        QCOMPARE(LargeFilesTexts::ageTitle(FileDateField::added), std::string("Added"));
        QCOMPARE(LargeFilesTexts::ageTitle(FileDateField::modified), std::string("Modified"));
        // No kind at all means that the list is not narrowed by type.
        QCOMPARE(LargeFilesTexts::kindValue(std::nullopt), std::string("All types"));
        QCOMPARE(LargeFilesTexts::kindValue(LargeFileKind::diskImage),
                 std::string("Disk images and installers"));
        QCOMPARE(LargeFilesTexts::scopeLabel(LargeFilesScope::everywhere()), std::string("Everywhere"));
        QCOMPARE(LargeFilesTexts::scopeLabel(LargeFilesScope::folder("/home/u/Downloads")),
                 std::string("Downloads"));
        // The slash at the end is dropped and the "|" is kept as an ordinary character of the
        // name. The root has no last part to show, so its whole path is the label.
        QCOMPARE(LargeFilesTexts::scopeLabel(LargeFilesScope::folder("/home/u/a|b/")), std::string("a|b"));
        QCOMPARE(LargeFilesTexts::scopeLabel(LargeFilesScope::folder("/")), std::string("/"));
    }

    void homeFoldersThatExist() {
        TempDir home;
        // "Elsewhere" exists but is no candidate, so it must be missing from the result: the menu
        // offers known names, not whatever the home holds.
        for (const char* name : {"Music", "Downloads", "Videos", "Elsewhere"}) {
            std::filesystem::create_directories(home.path() / name);
        }
        // A file (or a dangling link) at the name counts as there.
        writeFile(home.path() / "Developer", "x");
        // The target "gone" is never made. A check that follows links would report nothing there,
        // so Desktop appears only if the link itself is looked at.
        std::filesystem::create_symlink(home.path() / "gone", home.path() / "Desktop");
        const std::string h = home.path().string();
        // The order is the menu's own, neither alphabetical nor the order in which the folders
        // were made.
        const std::vector<std::string> expected{h + "/Downloads", h + "/Desktop", h + "/Videos", h + "/Music",
                                                h + "/Developer"};
        QCOMPARE(LargeFilesTexts::homeFolders(h), expected);
        // A home that does not exist gives an empty list, not an error.
        QVERIFY(LargeFilesTexts::homeFolders(h + "/none").empty());
    }

    void refusalListAndSummary() {
        // Three picks refused for three different reasons: inside an app, inside a library, and
        // gone from the disk.
        const std::vector<LargeFilesPlan::Refusal> refused{
            {"/home/u/Apps/Tool.app/big.bin", LargeFilesRefusal::app()},
            {"/home/u/Pictures/Photos Library.photoslibrary/db", LargeFilesRefusal::library()},
            {"/home/u/gone.iso", LargeFilesRefusal::item(SingleItemRefusal::missing())}};
        const std::string help = LargeFilesTexts::refusalHelp(refused);
        // One line for each refusal, the last part of the path and then its reason, with line
        // breaks only between them. The third reason is taken from message(), so a change of its
        // wording does not break this test.
        QCOMPARE(
            help,
            "big.bin: An app: remove it from Apps.\ndb: A library: manage it in its own app.\ngone.iso: " +
                SingleItemRefusal::missing().message());
        QVERIFY(!help.ends_with('\n'));
        QCOMPARE(LargeFilesTexts::refusalHelp({}), std::string());
        QCOMPARE(LargeFilesTexts::skippedCount(3), std::string("3 skipped"));
        // Every pick skipped: the one shared reason is said, several are not.
        const std::vector<LargeFilesPlan::Refusal> twoBlobs{
            {"/home/u/.ollama/models/blobs/sha256-a", LargeFilesRefusal::item(SingleItemRefusal::missing())},
            {"/home/u/.ollama/models/blobs/sha256-b", LargeFilesRefusal::item(SingleItemRefusal::missing())}};
        // Both files are refused for the same reason, so it is added once after the general
        // sentence. The list of three above has differing reasons, and there the sentence stands
        // alone.
        QCOMPARE(LargeFilesTexts::nothingToReview(twoBlobs),
                 "Nothing to review: every selected file was skipped. " + SingleItemRefusal::missing().message());
        QCOMPARE(LargeFilesTexts::nothingToReview(refused),
                 std::string("Nothing to review: every selected file was skipped."));
        QCOMPARE(LargeFilesTexts::selectedCount(1200), std::string("· 1,200 selected"));
    }

    void rowAgeHelpAndRevealTexts() {
        // Only the size and later the added date are set; the missing modified date is what makes
        // the first check fall back to the added one.
        LargeFileRow row{"/home/u/Movies/trip.mov", 2'000'000'000};
        row.addedAt = dateFromUnix(1'700'000'000, 0);
        // By Date Modified, a file with only an added date: the word follows the field.
        QCOMPARE(LargeFileRowFacts::dateHelp(row, FileDateField::modified),
                 "Modified " + formatShortDate(*row.addedAt));
        QCOMPARE(LargeFileRowFacts::dateHelp(LargeFileRow{"/x", 1}, FileDateField::added),
                 std::string("No date in this scan"));
        // A row without dates has no age to count, whatever the current time passed in, so a dash
        // takes its place.
        QCOMPARE(LargeFileRowFacts::ageText(LargeFileRow{"/x", 1}, FileDateField::added, row.addedAt.value()),
                 std::string("-"));

        // The second argument is the largest size in the list. With 0 there the fraction is 0,
        // where a plain division of 2,000,000,000 by 0 would give infinity. The added date also
        // serves as the current time, so the result does not depend on the clock.
        const auto linux = LargeFileRowFacts::row(row, 0, FileDateField::added, false, std::nullopt,
                                                  *row.addedAt, "/home/u", PlatformWords::system());
        QCOMPARE(linux.value(QStringLiteral("revealHelp")).toString(), QStringLiteral("Reveal in the file manager"));
        QCOMPARE(linux.value(QStringLiteral("revealLabel")).toString(),
                 QStringLiteral("Reveal trip.mov in the file manager"));
        QCOMPARE(linux.value(QStringLiteral("quickLookLabel")).toString(),
                 QStringLiteral("Preview trip.mov"));
        QCOMPARE(linux.value(QStringLiteral("folder")).toString(), QStringLiteral("~/Movies"));
        QCOMPARE(linux.value(QStringLiteral("fraction")).toDouble(), 0.0);
        // The row is twice the given largest size, 2,000,000,000 against 1,000,000,000, and the
        // fraction is held at 1 instead of reaching 2.
        const auto mac = LargeFileRowFacts::row(row, 1'000'000'000, FileDateField::added, false, std::nullopt,
                                                *row.addedAt, "/home/u", PlatformWords::macOS());
        QCOMPARE(mac.value(QStringLiteral("revealHelp")).toString(), QStringLiteral("Reveal in Finder"));
        QCOMPARE(mac.value(QStringLiteral("revealLabel")).toString(), QStringLiteral("Reveal trip.mov in Finder"));
        QCOMPARE(mac.value(QStringLiteral("fraction")).toDouble(), 1.0);
        // A name holding the Mac's word keeps it.
        const LargeFileRow named{"/home/u/Finder notes.txt", 1};
        // The word table is left to its default, which gives the file manager wording here. The
        // name has to come through untouched even though it contains "Finder".
        QCOMPARE(LargeFileRowFacts::row(named, 1, FileDateField::added, false, std::nullopt, *row.addedAt,
                                        "/home/u")
                     .value(QStringLiteral("revealLabel"))
                     .toString(),
                 QStringLiteral("Reveal Finder notes.txt in the file manager"));
    }
};

}  // namespace velmora::test

// Registers the suite under its own name, apart from the page's suite, so each can be told from
// the other in the results.
VELMORA_APP_TEST("LargeFilesTexts", velmora::test::LargeFilesTextsTests)
#include "LargeFilesTextsTests.moc"
