// The reclaim sheet's section of items left out as never reclaimed, without a
// window: no section without them; the caption with their number, each
// location with the home folder as "~", its full path and its sentence, in
// plan order; fifty rows at most with a line for the rest; and the sheet
// model hands the section to the view.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Reclaim/NeverReclaimedSectionContent.hpp"
#include "Features/Reclaim/ReclaimSheetModel.hpp"
#include "Platform/HomeFolder.hpp"
#include "ReclaimFakes.hpp"
#include "State/ReclaimSession.hpp"
#include "ToolbarFakes.hpp"

namespace velmora::test {

namespace {

// Each entry carries its own sentence and the section repeats it on every row, with no grouping by
// reason.
const std::string ownIndex = "Velmora's own index is never reclaimed by Velmora.";
const std::string inTrash = "What is in the Trash is never reclaimed by Velmora.";

// Makes entries under the real home folder, so their locations are expected to start with "~". The
// names count from 0, which makes the last of fifty "49". A count of 0 gives an empty list.
std::vector<LeftOutPath> manyLeftOut(std::size_t count) {
    std::vector<LeftOutPath> all;
    for (std::size_t i = 0; i < count; ++i)
        all.push_back({HomeFolder::path() + "/.velmora/run/" + std::to_string(i), ownIndex});
    return all;
}

}  // namespace

// The first two tests call make() directly, and the last goes through a session and the sheet
// model.
class NeverReclaimedSectionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Compares every field of the section for an empty list and for a list with one path outside
    // the home folder and one inside it.
    void theSectionListsEachItemWithItsSentence() {
        const std::string home = HomeFolder::path();
        const struct {
            const char* name;
            std::vector<LeftOutPath> leftOut;
            std::string caption;
            // The fields are location, help and message, in that order. For a path outside the
            // home folder the first two are equal; inside it only the location is shortened.
            std::vector<NeverReclaimedSectionContent::Row> rows;
            // Stays empty as long as all the rows fit.
            std::string moreText;
        } cases[] = {
            {"none", {}, "", {}, ""},
            {"the index outside the home folder and a Trash file",
             {{"/data/velmora/index.sqlite-wal", ownIndex},
              {home + "/.local/share/Trash/files/old-backup.tar", inTrash}},
             "Never reclaimed, left out: 2",
             {{"/data/velmora/index.sqlite-wal", "/data/velmora/index.sqlite-wal", ownIndex},
              {"~/.local/share/Trash/files/old-backup.tar", home + "/.local/share/Trash/files/old-backup.tar",
               inTrash}},
             ""},
        };
        for (const auto& each : cases) {
            // No home folder is passed, so the expected paths have to be built from
            // HomeFolder::path() as well.
            const auto content = NeverReclaimedSectionContent::make(each.leftOut);
            QVERIFY2(content.caption == each.caption, each.name);
            // Checked before the loop, so that indexing both lists by the same number stays in
            // range.
            QVERIFY2(content.rows.size() == each.rows.size(), each.name);
            for (std::size_t i = 0; i < each.rows.size(); ++i) {
                QVERIFY2(content.rows[i].location == each.rows[i].location, each.name);
                QVERIFY2(content.rows[i].help == each.rows[i].help, each.name);
                QVERIFY2(content.rows[i].message == each.rows[i].message, each.name);
            }
            QVERIFY2(content.moreText == each.moreText, each.name);
            // A section counts as empty exactly when it has no rows, which is the case for the
            // first entry of the table.
            QVERIFY2(content.empty() == each.rows.empty(), each.name);
        }
    }

    // Tests both sides of the limit: exactly fifty entries fit without an extra line, and 52 do
    // not.
    void fiftyRowsAtMostAndALineForTheRest() {
        const auto fifty = NeverReclaimedSectionContent::make(manyLeftOut(50));
        QCOMPARE(fifty.rows.size(), std::size_t(50));
        QCOMPARE(fifty.moreText, std::string());
        const auto more = NeverReclaimedSectionContent::make(manyLeftOut(52));
        // The caption counts all the entries, not just the rows shown.
        QCOMPARE(more.caption, std::string("Never reclaimed, left out: 52"));
        QCOMPARE(more.rows.size(), std::size_t(50));
        // The first fifty are kept in plan order and the end is cut off, so the last row is number
        // 49.
        QCOMPARE(more.rows.back().location, std::string("~/.velmora/run/49"));
        // 52 entries less the 50 rows shown.
        QCOMPARE(more.moreText, std::string("+2 more items"));
    }

    // A plan whose items were all left out: the review says why, with no
    // item rows and nothing to run.
    void theSheetModelShowsThePlansLeftOutItems() {
        ToolbarWorld world;
        // The plan has no items at all, and the one entry added below is all the review has to
        // show.
        ReclaimPlan plan{"5E000000-0000-4000-8000-0000000000C1", "S", {}, {}, {}, {}};
        plan.neverReclaimed = {{"/data/velmora/index.sqlite-wal", ownIndex}};
        auto session = ReclaimSession::make(plan);
        ReclaimSheetModel model;
        model.setAppState(world.state.get());
        model.setSession(session.get());
        const auto review = model.review();
        // These are the rows of the items to reclaim. The section has a list of its own, also
        // called "rows", inside the "neverReclaimed" map.
        QVERIFY(review.value(QStringLiteral("rows")).toList().isEmpty());
        // An entry that is never reclaimed does not count as an item to run.
        QCOMPARE(review.value(QStringLiteral("hasItems")).toBool(), false);
        // A key that is not in the map reads as an empty value, so a renamed key shows up below as
        // an empty caption.
        const auto section = review.value(QStringLiteral("neverReclaimed")).toMap();
        QCOMPARE(section.value(QStringLiteral("caption")).toString(),
                 QStringLiteral("Never reclaimed, left out: 1"));
        const auto rows = section.value(QStringLiteral("rows")).toList();
        // Has to hold before rows[0] is read.
        QCOMPARE(rows.size(), qsizetype(1));
        QCOMPARE(rows[0].toMap().value(QStringLiteral("location")).toString(),
                 QStringLiteral("/data/velmora/index.sqlite-wal"));
        QCOMPARE(rows[0].toMap().value(QStringLiteral("message")).toString(),
                 QString::fromStdString(ownIndex));

        // A second plan with nothing left out, given to the same model to show that the section of
        // the first one does not linger.
        auto plain =
            ReclaimSession::make(ReclaimPlan{"5E000000-0000-4000-8000-0000000000C2", "S", {}, {}, {}, {}});
        model.setSession(plain.get());
        // Asks only for an empty list of rows, so a section without rows and no section at all
        // both pass.
        QVERIFY(model.review()
                    .value(QStringLiteral("neverReclaimed"))
                    .toMap()
                    .value(QStringLiteral("rows"))
                    .toList()
                    .isEmpty());
        world.settle();
    }
};

}  // namespace velmora::test

// Makes the class known to the test registry under this name.
VELMORA_APP_TEST("NeverReclaimedSection", velmora::test::NeverReclaimedSectionTests)
#include "NeverReclaimedSectionTests.moc"
