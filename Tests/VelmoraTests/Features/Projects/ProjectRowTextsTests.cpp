// A project row's texts as pure functions of its record: why it cannot be
// picked, the pills under its name, the branch line, the folder and detail
// lines of its panel, and the figures of its age, size and build columns.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Projects/ProjectDetails.hpp"
#include "Features/Projects/ProjectPills.hpp"
#include "Features/Projects/ProjectRowFacts.hpp"
#include "Features/Projects/ProjectRowText.hpp"
#include "Model/ByteUnits.hpp"
#include "ProjectRecords.hpp"

namespace velmora::test {

namespace {

using Status = ProjectBuildFolder::Status;
using Phase = ProjectRecord::Phase;

// A fixed instant instead of the system clock, so ages and dates come out the same on every run.
// It lies on a whole day: 20000 times 24 hours after the epoch, which lets tests step back by full
// days without a remainder.
const UnusedDate now = UnusedDate{std::chrono::hours{24 * 20000}};

// The date formatter handed to infoLines and row. It turns a date into its day number since the
// epoch, so expected texts depend on neither locale nor time zone: three days before now is 19997
// * 24 hours, and dividing by 24 gives "19997".
std::string day(UnusedDate date) {
    return std::to_string(std::chrono::duration_cast<std::chrono::hours>(date.time_since_epoch()).count() /
                          24);
}

// Expected sizes go through ByteUnits::format too, so a test pins which figure stands in which
// column and leaves the number format itself out of the comparison.
QString bytes(std::int64_t value) {
    return QString::fromStdString(ByteUnits::format(value, " "));
}

// Keeps the order of the pills, so comparing the result with a list checks their sequence as well
// as their wording.
QStringList pillTexts(const ProjectRecord& record) {
    QStringList texts;
    for (const auto& pill : ProjectPills::of(record).pills) texts << QString::fromStdString(pill.text);
    return texts;
}

// Returns the first pill with exactly this text, or nullptr when there is none. The pointer leads
// into the list's own storage, so the caller has to keep the list in a variable for as long as it
// uses the pill; a temporary list would leave it dangling.
const UnusedPill* pillNamed(const ProjectPills::List& list, const std::string& text) {
    for (const auto& pill : list.pills)
        if (pill.text == text) return &pill;
    return nullptr;
}

}  // namespace

// In the table-driven tests the _data slot names the expectations and the test slot builds the
// records, tied together only by the index "which". A record inserted or moved in one of those
// vectors therefore needs the same change in the row numbers, or rows are checked against the
// wrong record.
class ProjectRowTextsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix an order of precedence. An unfinished phase wins over everything, then missing
    // verification, then the folders' own state. "Open by" lists each name once across folders, so
    // A, B and B, C give A, B, C. One folder in use beside a tracked one is not enough for that
    // text, and tracked output alone reads the same as having no folders.
    void notSelectableNamesTheFirstReasonThatApplies_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("still sizing, with build output") << 0 << "Still checking";
        QTest::newRow("checking") << 1 << "Still checking";
        QTest::newRow("unverified, in use") << 2 << "git is not installed";
        QTest::newRow("both folders in use by A B and B C") << 3 << "Open by A, B, C";
        QTest::newRow("one of two folders in use, nothing freeable") << 4 << "Nothing git ignores to free";
        QTest::newRow("only tracked output") << 5 << "No build output";
        QTest::newRow("no folders") << 6 << "No build output";
        QTest::newRow("unchecked folders") << 7 << "Nothing git ignores to free";
    }
    void notSelectableNamesTheFirstReasonThatApplies() {
        QFETCH(int, which);
        QFETCH(QString, text);
        // Rows 2 and 3 share these folders and differ only in whether git was verified, which
        // proves that the git reason is reported ahead of the names holding the folders.
        const std::vector<ProjectBuildFolder> bothInUse{
            buildFolder("/r/node_modules", 10, Status::inUse({"A", "B"})),
            buildFolder("/r/dist", 5, Status::inUse({"B", "C"}))};
        // The position in this list is the row's "which". The first two records have a freeable
        // folder, so only their phase can be what makes them unselectable.
        const std::vector<ProjectRecord> records{
            inPhase(projectRecord("/r", {buildFolder("/r/node_modules", 10)}), Phase::sizing),
            inPhase(projectRecord("/r", {buildFolder("/r/node_modules", 10)}), Phase::checking),
            unverified(projectRecord("/r", bothInUse)),
            projectRecord("/r", bothInUse),
            projectRecord("/r", {buildFolder("/r/node_modules", 10, Status::inUse({"A"})),
                                 buildFolder("/r/dist", 5, Status::tracked())}),
            projectRecord("/r", {buildFolder("/r/dist", 5, Status::tracked())}),
            projectRecord("/r"),
            projectRecord("/r", {buildFolder("/r/dist", 5, Status::unchecked())}),
        };
        QCOMPARE(QString::fromStdString(ProjectRowText::notSelectable(records.at(which))), text);
    }

    // The in-use pill drops its count when every folder is in use and shows one otherwise, hence
    // "In use" for two of two but "1 in use" for one of two. The folder pill shows at most two
    // distinct names and counts the rest: a, b, a, c make three names, so "a, b +1". The tracked
    // folder d is left out, or the count would be 2.
    void pillsFollowTheGitLabelsThenInUseThenBuildFolders_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("clean, one folder") << 0 << strings({"Clean", "node_modules"});
        QTest::newRow("both in use") << 1 << strings({"Clean", "In use", "a, b"});
        QTest::newRow("one of two in use") << 2 << strings({"Clean", "1 in use", "a, b"});
        QTest::newRow("three names, one repeated") << 3 << strings({"Clean", "a, b +1"});
        QTest::newRow("tracked only, no git facts yet") << 4 << QStringList{};
        QTest::newRow("changes and no remote") << 5 << strings({"1 change", "No remote"});
    }
    void pillsFollowTheGitLabelsThenInUseThenBuildFolders() {
        QFETCH(int, which);
        QFETCH(QStringList, texts);
        // Starts from a default state instead of cleanGit, so upstream and hasRemote keep their
        // defaults; that is what the "No remote" label in row 5 rests on. The count of 1 also
        // checks the singular "1 change".
        ProjectGitState changed;
        changed.branch = "main";
        changed.changes = 1;
        auto withChanges = projectRecord("/r");
        withChanges.git = changed;
        const std::vector<ProjectRecord> records{
            projectRecord("/r", {buildFolder("/r/node_modules", 10)}),
            projectRecord("/r", {buildFolder("/r/a", 1, Status::inUse({"A"})),
                                 buildFolder("/r/b", 1, Status::inUse({"B"}))}),
            projectRecord("/r", {buildFolder("/r/a", 1, Status::inUse({"A"})), buildFolder("/r/b", 1)}),
            projectRecord("/r", {buildFolder("/r/a", 1), buildFolder("/r/b", 1), buildFolder("/r/x/a", 1),
                                 buildFolder("/r/c", 1), buildFolder("/r/d", 1, Status::tracked())}),
            inPhase(projectRecord("/r", {buildFolder("/r/dist", 1, Status::tracked())}), Phase::sizing),
            withChanges,
        };
        QCOMPARE(pillTexts(records.at(which)), texts);
        // Record 4 is the only one without git facts, because inPhase resets them for a phase
        // other than ready. The flag tells its empty pill list apart from one that is final.
        QCOMPARE(ProjectPills::of(records.at(which)).gitPending, which == 4);
    }

    // Two of the four folders are in use, so one record yields a counted in-use pill, a folder
    // pill with an overflow count, and tooltips longer than the pill texts.
    void pillTonesSymbolsAndTooltips() {
        const auto record =
            projectRecord("/r", {buildFolder("/r/node_modules", 1, Status::inUse({"node (12)", "vite (13)"})),
                                 buildFolder("/r/dist", 1, Status::inUse({"vite (13)"})),
                                 buildFolder("/r/.next", 1), buildFolder("/r/target", 1)});
        const auto list = ProjectPills::of(record);
        const auto* clean = pillNamed(list, "Clean");
        // A failed QVERIFY returns from the test, so the lines below never follow a null pointer
        // when the pill is absent.
        QVERIFY(clean);
        QCOMPARE(clean->tone, std::string("ok"));
        QCOMPARE(clean->symbol, std::string("checkmark"));
        QCOMPARE(clean->help, std::string("Committed and pushed"));
        const auto* inUse = pillNamed(list, "2 in use");
        QVERIFY(inUse);
        QCOMPARE(inUse->tone, std::string("grey"));
        QCOMPARE(inUse->symbol, std::string("terminal"));
        // The tooltip has one line for each folder in use and leaves out the two free ones. Names
        // are not merged across folders here: vite (13) holds both and appears on both lines,
        // unlike in the "Open by" text.
        QCOMPARE(inUse->help, std::string("node_modules: node (12), vite (13)\ndist: vite (13)"));
        const auto* names = pillNamed(list, "node_modules, dist +2");
        QVERIFY(names);
        QCOMPARE(names->tone, std::string("purple"));
        QCOMPARE(names->symbol, std::string("hammer"));
        // The pill has room for two names, but its tooltip spells out all four, in the order of
        // the record's folders.
        QCOMPARE(names->help, std::string("node_modules, dist, .next, target"));

        // An unverified pill explains itself with the record's reason.
        const auto unsafe = unverified(projectRecord("/r"), "Repo config not safe to read");
        // Copies the pill rather than referring to it, since the list it is taken from is not kept
        // beyond this statement.
        const auto pill = ProjectPills::of(unsafe).pills.at(0);
        QCOMPARE(pill.text, std::string("Unverified"));
        QCOMPARE(pill.tone, std::string("warn"));
        QCOMPARE(pill.symbol, std::string("questionmark.circle"));
        QCOMPARE(pill.help, std::string("Repo config not safe to read"));
        // Without the record's reason the label's own help stands.
        QCOMPARE(ProjectPills::pill(ProjectGitLabel::unverified(), projectRecord("/r")).help,
                 std::string("Not checked, so nothing is offered."));

        // The label is passed separately from the record, so each symbol can be checked against
        // the clean record above without building a git state that would produce that label.
        const auto symbolOf = [&](ProjectGitLabel label) { return ProjectPills::pill(label, record).symbol; };
        QCOMPARE(symbolOf(ProjectGitLabel::changes(2)), std::string("pencil"));
        QCOMPARE(symbolOf(ProjectGitLabel::unpushed(2)), std::string("arrow.up.circle"));
        // Shares its symbol with unpushed commits, so the two labels differ in text and not in
        // icon.
        QCOMPARE(symbolOf(ProjectGitLabel::notPushed()), std::string("arrow.up.circle"));
        QCOMPARE(symbolOf(ProjectGitLabel::noRemote()), std::string("icloud.slash"));
    }

    // A null QString means the field stays unset. Without an upstream, the remote flag decides the
    // wording: false gives "no remote", true gives "no upstream". With an upstream the line shows
    // an arrow instead, and a missing branch reads "detached" in either form.
    void branchLine_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("upstream");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("line");
        QTest::newRow("detached, no remote") << QString() << QString() << false << "detached, no remote";
        QTest::newRow("remote without upstream") << "main" << QString() << true << "main, no upstream";
        QTest::newRow("tracking") << "main"
                                  << "origin/main" << true << "main → origin/main";
        QTest::newRow("detached, tracking") << QString() << "origin/x" << true << "detached → origin/x";
    }
    void branchLine() {
        QFETCH(QString, branch);
        QFETCH(QString, upstream);
        QFETCH(bool, remote);
        QFETCH(QString, line);
        ProjectGitState git;
        // Tests for null and not for empty: an empty string would set the branch to "" where the
        // row means no branch at all.
        if (!branch.isNull()) git.branch = branch.toStdString();
        if (!upstream.isNull()) git.upstream = upstream.toStdString();
        git.hasRemote = remote;
        QCOMPARE(QString::fromStdString(ProjectDetails::branchLine(git)), line);
    }

    // One folder for each status, listed in the order the lines must keep. The paths cover a
    // nested folder, direct children of the root and one outside it.
    void folderLinesGiveStatusSymbolWordAndPathBelowTheRoot() {
        const auto record = projectRecord(
            "/r", {buildFolder("/r/web/node_modules", 3), buildFolder("/r/dist", 2, Status::tracked()),
                   buildFolder("/r/build", 2, Status::pending()),
                   buildFolder("/elsewhere/out", 1, Status::unchecked()),
                   buildFolder("/r/target", 1, Status::inUse({"cargo (7)", "rust-analyzer (8)"})),
                   buildFolder("/r/out", 1, Status::notIgnored())});
        const auto lines = ProjectDetails::folderLines(record);
        QCOMPARE(lines.size(), 6u);
        // The inner parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces. The last two values say that the
        // folder can be freed and holds 3 bytes.
        QCOMPARE(lines[0], (ProjectDetails::FolderLine{"/r/web/node_modules", "web/node_modules",
                                                       "checkmark.circle", "ignored by git", true, 3}));
        // Joining symbol and word checks both in one comparison, and a failure prints the pair.
        QCOMPARE(lines[1].symbol + "|" + lines[1].word, std::string("lock|tracked by git, kept"));
        QCOMPARE(lines[2].symbol + "|" + lines[2].word, std::string("clock|checking"));
        // /elsewhere/out does not lie below /r, so there is no relative path to show and the
        // folder's own name is used.
        QCOMPARE(lines[3].relative, std::string("out"));
        QCOMPARE(lines[3].symbol + "|" + lines[3].word, std::string("questionmark.circle|not checked, kept"));
        QCOMPARE(lines[4].word, std::string("in use by cargo (7), rust-analyzer (8)"));
        QVERIFY(!lines[4].freeable);
        // A folder git neither ignores nor tracks is kept, and not called tracked.
        QCOMPARE(lines[5].symbol + "|" + lines[5].word, std::string("lock|not ignored by git, kept"));
        QVERIFY(!lines[5].freeable);
    }

    // Goes from all facts present to none: git, a date and freeable bytes give three lines, an
    // unverified record without date or folders gives one, and a record still being sized gives an
    // empty list.
    void infoLinesDependOnTheGitFactsTheDateAndFreeableBytes() {
        // Takes the record by value and returns it with a commit three days before now, leaving
        // its phase, git facts and folders as they were.
        const auto dated = [](ProjectRecord record) {
            record.lastCommit = now - std::chrono::hours{24 * 3};
            return record;
        };
        const auto lines =
            ProjectDetails::infoLines(dated(projectRecord("/r", {buildFolder("/r/node_modules", 1)})), day);
        QCOMPARE(lines.size(), 3u);
        QCOMPARE(lines[0], (ProjectDetails::InfoLine{"Branch", "main → origin/main", true, "fg2"}));
        QCOMPARE(lines[1],
                 (ProjectDetails::InfoLine{"Commit", day(now - std::chrono::hours{24 * 3}), false, "fg2"}));
        QCOMPARE(lines[2],
                 (ProjectDetails::InfoLine{
                     "Goes to", "the Trash, logged in History. Undo any time. Source and .git stay.", false,
                     "fg2"}));

        // The git state exists here but is unverified, so its reason replaces the branch line.
        // With no commit date and no folders, neither of the other two lines can appear.
        const auto unchecked = ProjectDetails::infoLines(unverified(projectRecord("/r")), day);
        QCOMPARE(unchecked.size(), 1u);
        QCOMPARE(unchecked[0],
                 (ProjectDetails::InfoLine{"Not checked", "git is not installed", false, "warnText"}));
        QVERIFY(ProjectDetails::infoLines(inPhase(projectRecord("/r"), Phase::sizing), day).empty());
    }

    // The bar's scale is the total when known and the build bytes otherwise, so 2 GB without a
    // total fills the bar at 2e9 of 2e9. With no bytes at all the scale becomes 1.0 and the value
    // 0.0, which keeps the range from being empty, while the tooltip still says zero of zero.
    void rowColumns_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("ageKind");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("build");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("barHelp");
        const QString two = bytes(2'000'000'000), five = bytes(5'000'000'000), zero = bytes(0);
        QTest::newRow("2 GB of 5 GB, dated")
            << 0 << "text"
            << "3 days" << five << two << 5e9 << 2e9
            << two + QStringLiteral(" of ") + five + QStringLiteral(" is build output");
        QTest::newRow("no total: the output fills the bar")
            << 1 << "noCommits"
            << "No commits"
            << "" << two << 2e9 << 2e9
            << two + QStringLiteral(" of ") + two + QStringLiteral(" is build output");
        QTest::newRow("nothing at all")
            << 2 << "noCommits"
            << "No commits"
            << ""
            << "None" << 1.0 << 0.0
            << zero + QStringLiteral(" of ") + zero + QStringLiteral(" is build output");
        // An undated record reads "No commits" only if git was verified. Here nothing is known
        // about commits, so the age stays blank.
        QTest::newRow("unverified without a date")
            << 3 << "empty"
            << ""
            << ""
            << "None" << 1.0 << 0.0
            << zero + QStringLiteral(" of ") + zero + QStringLiteral(" is build output");
        // The build figure and the bar already show the 2 GB found so far, while the age is still
        // a placeholder and the total column is blank.
        QTest::newRow("sizing") << 4 << "shimmer"
                                << ""
                                << "" << two << 2e9 << 2e9
                                << two + QStringLiteral(" of ") + two + QStringLiteral(" is build output");
    }
    void rowColumns() {
        QFETCH(int, which);
        QFETCH(QString, ageKind);
        QFETCH(QString, age);
        QFETCH(QString, total);
        QFETCH(QString, build);
        QFETCH(double, scale);
        QFETCH(double, value);
        QFETCH(QString, barHelp);
        auto dated = projectRecord("/home/u/p/app",
                                   {buildFolder("/home/u/p/app/node_modules", 2'000'000'000)}, 5'000'000'000);
        dated.lastCommit = now - std::chrono::hours{24 * 3};
        const std::vector<ProjectRecord> records{
            dated,
            projectRecord("/home/u/p/app", {buildFolder("/home/u/p/app/node_modules", 2'000'000'000)}),
            projectRecord("/home/u/p/app"),
            unverified(projectRecord("/home/u/p/app")),
            inPhase(
                projectRecord("/home/u/p/app", {buildFolder("/home/u/p/app/node_modules", 2'000'000'000)}),
                Phase::sizing),
        };
        // Both now and the home folder are passed in, so "3 days" is measured against the fixed
        // instant and /home/u/p/app shortens to ~/p/app on whatever machine runs the test.
        const auto row = ProjectRowFacts::row(records.at(which), now, "/home/u", day);
        QCOMPARE(at(row, "ageKind").toString(), ageKind);
        QCOMPARE(at(row, "age").toString(), age);
        QCOMPARE(at(row, "total").toString(), total);
        QCOMPARE(at(row, "build").toString(), build);
        QCOMPARE(at(row, "barScale").toDouble(), scale);
        QCOMPARE(at(row, "barValue").toDouble(), value);
        QCOMPARE(at(row, "barHelp").toString(), barHelp);
        QCOMPARE(at(row, "folder").toString(), QStringLiteral("~/p/app"));
    }

    // Builds two rows from nearly the same record. The phase changes the help texts and the
    // opacity, and the lower-bound flag changes only the help of the total.
    void selectabilityDrivesTheHelpAndTheBarOpacity() {
        auto ready = projectRecord("/r", {buildFolder("/r/node_modules", 10)}, 20);
        auto row = ProjectRowFacts::row(ready, now, "/home/u", day);
        QVERIFY(at(row, "selectable").toBool());
        QCOMPARE(at(row, "markHelp").toString(), QStringLiteral("Click the row to select its build folders"));
        QCOMPARE(at(row, "hint").toString(), QStringLiteral("Click to select its build folders"));
        QCOMPARE(at(row, "barOpacity").toDouble(), 0.9);
        QCOMPARE(at(row, "totalHelp").toString(), QStringLiteral("Whole repo, source and history included"));

        ready.sizeIsLowerBound = true;
        // inPhase works on a copy and drops its git facts, which is why gitPending is expected to
        // be true at the end.
        const auto sizing = ProjectRowFacts::row(inPhase(ready, Phase::sizing), now, "/home/u", day);
        QVERIFY(!at(sizing, "selectable").toBool());
        QCOMPARE(at(sizing, "markHelp").toString(), QStringLiteral("Still checking"));
        QCOMPARE(at(sizing, "hint").toString(), QStringLiteral("Still checking"));
        QCOMPARE(at(sizing, "barOpacity").toDouble(), 0.4);
        QCOMPARE(at(sizing, "totalHelp").toString(),
                 QStringLiteral("At least this much (the walk stopped early)"));
        QVERIFY(at(sizing, "gitPending").toBool());
    }
};

}  // namespace velmora::test

// The .moc include that follows belongs in this file because the Q_OBJECT class is defined in a
// .cpp; it supplies the meta-object through which Qt Test finds the slots.
VELMORA_APP_TEST("ProjectRowTexts", velmora::test::ProjectRowTextsTests)
#include "ProjectRowTextsTests.moc"
