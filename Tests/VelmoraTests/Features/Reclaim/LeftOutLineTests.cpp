// The review's line of what a plan leaves out, without a window: nothing for
// a plan that left nothing out or has nothing left to run; protected items, never-reclaimed places and
// refused picks counted once each, named under their reasons (the first two
// reasons, two names each); Docker's parts by their labels; every item with
// its reason in the help, fifty at most; and the sheet model hands the line
// to the view.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Reclaim/LeftOutLine.hpp"
#include "Features/Reclaim/ReclaimSheetModel.hpp"
#include "Platform/HomeFolder.hpp"
#include "ReclaimFakes.hpp"
#include "State/ReclaimSession.hpp"
#include "ToolbarFakes.hpp"

namespace velmora::test {

namespace {

// Shared by several entries on purpose: items with the same sentence are gathered under it, and
// the line then states it once after their names.
const std::string modelBlob = "Part of an Ollama model. Remove the model in Dev Caches.";
const std::string dockerOff = "Docker Desktop is not running.";
const std::string heldBack = "In your protected list";

// Fills the plan by position, with the items in fourth place. The tests set the three lists of
// left out things afterwards, since those decide what the line says.
ReclaimPlan leftOutPlanOf(std::vector<ReclaimPlanItem> items) {
    return ReclaimPlan{"5E000000-0000-4000-8000-0000000000D1", "S", {}, std::move(items), {}, {}};
}

}  // namespace

class LeftOutLineTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each case is tried on two plans with the same lists, one with a file to run and one without.
    void theLineNamesWhatWasLeftOutAndWhy() {
        // LeftOutLine::of() takes no home folder, so the paths are built from the real one. That
        // way "~" is expected whichever user runs the test.
        const std::string home = HomeFolder::path();
        const auto file = trashItem(home + "/Videos/a.mkv", 1000);
        // The line names the item itself, "taxes", and not the Documents path given beside it.
        const ProtectedPlanItem taxes(trashItem(home + "/Documents/taxes", 90), home + "/Documents",
                                      heldBack);
        const LeftOutPath blob1{home + "/.ollama/models/blobs/sha256-1", modelBlob};
        const LeftOutPath blob2{home + "/.ollama/models/blobs/sha256-2", modelBlob};
        const LeftOutPath blob3{home + "/.ollama/models/blobs/sha256-3", modelBlob};
        // Not a file path: the text shows the label "Unused images", while the help keeps the
        // location as written.
        const LeftOutPath prune{"docker://local/images", dockerOff};
        const struct {
            const char* name;
            std::vector<ProtectedPlanItem> protectedItems;
            std::vector<LeftOutPath> neverReclaimed;
            // These come last in the line, after the protected and the never reclaimed items. In
            // the mixed case the lists hold 1 + 1 + 4 entries, but taxes is in two of them, so the
            // line says 5 and gives taxes the reason of the list that comes first.
            std::vector<LeftOutPath> leftOut;
            // Three reasons in the mixed case leave "1 more reason" after the first two, so the
            // blobs are counted but not named. Three blobs under one reason become "sha256-1,
            // sha256-2 and 1 more".
            std::string text;
            // One line per item with its own reason, in the same order as the text but without its
            // limits on names and reasons.
            std::string help;
        } cases[] = {
            {"nothing left out", {}, {}, {}, "", ""},
            {"two model blobs beside a file",
             {},
             {},
             {blob1, blob2},
             "2 items left out: sha256-1, sha256-2: " + modelBlob,
             "~/.ollama/models/blobs/sha256-1: " + modelBlob +
                 "\n~/.ollama/models/blobs/sha256-2: " + modelBlob},
            {"one engine that is off, by its part's label",
             {},
             {prune},
             {},
             "1 item left out: Unused images: " + dockerOff,
             "docker://local/images: " + dockerOff},
            // A protected pick the page also refused counts once, under the
            // protection's reason.
            {"a protected pick, three blobs and a prune",
             {taxes},
             {prune},
             {{home + "/Documents/taxes", "Protected. Unprotect it to reclaim."}, blob1, blob2, blob3},
             "5 items left out: taxes: " + heldBack + " \u00b7 Unused images: " + dockerOff +
                 " \u00b7 1 more reason",
             "~/Documents/taxes: " + heldBack + "\ndocker://local/images: " + dockerOff + "\n" +
                 "~/.ollama/models/blobs/sha256-1: " + modelBlob + "\n~/.ollama/models/blobs/sha256-2: " +
                 modelBlob + "\n~/.ollama/models/blobs/sha256-3: " + modelBlob},
            {"three names under one reason",
             {},
             {},
             {blob1, blob2, blob3},
             "3 items left out: sha256-1, sha256-2 and 1 more: " + modelBlob,
             "~/.ollama/models/blobs/sha256-1: " + modelBlob + "\n~/.ollama/models/blobs/sha256-2: " +
                 modelBlob + "\n~/.ollama/models/blobs/sha256-3: " + modelBlob},
        };
        for (const auto& each : cases) {
            auto plan = leftOutPlanOf({file});
            // With nothing left to run, the rows and sections name them all.
            auto nothingToRun = leftOutPlanOf({});
            // Gets the same lists as the plan below, so the missing item to run is the only thing
            // that can make its line empty.
            nothingToRun.protectedItems = each.protectedItems;
            nothingToRun.neverReclaimed = each.neverReclaimed;
            nothingToRun.leftOut = each.leftOut;
            QVERIFY2(LeftOutLine::of(nothingToRun).empty(), each.name);
            plan.protectedItems = each.protectedItems;
            plan.neverReclaimed = each.neverReclaimed;
            plan.leftOut = each.leftOut;
            const auto line = LeftOutLine::of(plan);
            // The text that came out is added to the message because QVERIFY2 prints only the
            // description it is given, not the values compared.
            QVERIFY2(line.text == each.text, (std::string(each.name) + ": " + line.text).c_str());
            QVERIFY2(line.help == each.help, (std::string(each.name) + ": " + line.help).c_str());
            // empty() has to agree with the text, in the case with nothing left out as in the
            // others.
            QVERIFY2(line.empty() == each.text.empty(), each.name);
        }
    }

    // Uses 52 items, two above the limit, so that the line for the rest has something to count.
    void theHelpListsFiftyItemsAndALineForTheRest() {
        auto plan = leftOutPlanOf({trashItem("/data/kept.bin", 1)});
        // The numbers double as file names and start at 0, so the fiftieth item is called 49.
        for (int i = 0; i < 52; ++i) plan.leftOut.push_back({"/data/blobs/" + std::to_string(i), modelBlob});
        const auto line = LeftOutLine::of(plan);
        // The limit applies to the help alone. The text counts all 52 and names two, which leaves
        // 50 more.
        QCOMPARE(line.text, "52 items left out: 0, 1 and 50 more: " + modelBlob);
        const auto lines = QString::fromStdString(line.help).split(QLatin1Char('\n'));
        // Fifty items and the closing line. The check also keeps the index 49 below within range.
        QCOMPARE(lines.size(), qsizetype(51));
        QCOMPARE(lines[49].toStdString(), "/data/blobs/49: " + modelBlob);
        QCOMPARE(lines.back(), QStringLiteral("+2 more items"));
    }

    void theSheetModelHandsTheLineToTheView() {
        ToolbarWorld world;
        // The item to run is needed here as well, since a plan without one gives no line to hand
        // over.
        auto plan = leftOutPlanOf({trashItem(HomeFolder::path() + "/Videos/a.mkv", 1000)});
        plan.leftOut = {{"/data/blobs/sha256-1", modelBlob}};
        auto session = ReclaimSession::make(plan);
        ReclaimSheetModel model;
        model.setAppState(world.state.get());
        model.setSession(session.get());
        // The review is a map read by key, so the key names are part of what is tested. The path
        // lies outside the home folder and therefore stays unshortened in the help.
        QCOMPARE(model.review().value(QStringLiteral("leftOutText")).toString().toStdString(),
                 "1 item left out: sha256-1: " + modelBlob);
        QCOMPARE(model.review().value(QStringLiteral("leftOutHelp")).toString().toStdString(),
                 "/data/blobs/sha256-1: " + modelBlob);
        // Left out entries do not stop the plan from having items: the one video still counts.
        QCOMPARE(model.review().value(QStringLiteral("hasItems")).toBool(), true);

        auto plain =
            ReclaimSession::make(leftOutPlanOf({trashItem(HomeFolder::path() + "/Videos/b.mkv", 1)}));
        // The model is used again on purpose: the line from the first session must be gone once
        // another is set.
        model.setSession(plain.get());
        QVERIFY(model.review().value(QStringLiteral("leftOutText")).toString().isEmpty());
        world.settle();
    }
};

}  // namespace velmora::test

// The name given here is the one the test is registered under.
VELMORA_APP_TEST("LeftOutLine", velmora::test::LeftOutLineTests)
#include "LeftOutLineTests.moc"
