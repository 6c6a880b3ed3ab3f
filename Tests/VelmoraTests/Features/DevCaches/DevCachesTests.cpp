// The Dev Caches page's derived values: the subtitle over every detector, the
// rows of model stores that are no single model listed in their groups, the
// groups by total and rows by size with stable ties, the model signature, and
// which content the page's card shows; the model library's rules over rows
// with weights that Ollama and Hugging Face both store.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DevCacheRows.hpp"
#include "Features/DevCaches/DevCachesFigures.hpp"
#include "Features/DevCaches/ModelLibraryFigures.hpp"
#include "Model/PlatformWords.hpp"
#include "ModelLibraryRows.hpp"
#include "Platform/Calendar.hpp"

namespace velmora::test {

namespace {

// Builds a row with safety "auto" and sets its label afterwards, because devCacheRow takes only
// detector, path, safety and size. The label matters here: rows of one model tool can be a single
// model or some other leftover.
DevCacheRecord labelled(std::string detector, std::string path, std::int64_t size, std::string label) {
    auto row = devCacheRow(std::move(detector), std::move(path), "auto", size);
    row.label = std::move(label);
    return row;
}

// Reduces rows to their paths in the given order and keeps duplicates, so one comparison checks
// which rows came back and how they were sorted.
std::vector<std::string> paths(const std::vector<DevCacheRecord>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.path);
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. The class has no members and every slot
// builds its own records, so the slots can be reordered or run singly.
class DevCachesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The subtitle and the list deliberately disagree. Docker, Ollama and Xcode make the count 3,
    // yet only Xcode's row is listed: the Docker row and the single model llama3 are left out.
    void subtitleCountsEveryDetector() {
        const std::vector<DevCacheRecord> rows = {
            devCacheRow("Docker", "docker://images", "confirm", 10),
            labelled("Ollama", "/h/.ollama/models/manifests/llama3", 40, "llama3"),
            devCacheRow("Xcode", "/h/Library/Developer/Xcode/DerivedData", "auto", 5)};
        QCOMPARE(DevCachesFigures::subtitle(rows), std::string("Found by 3 detectors."));
        QCOMPARE(paths(DevCachesFigures::listRecords(rows)),
                 std::vector<std::string>{"/h/Library/Developer/Xcode/DerivedData"});
        // With no rows the subtitle is a general description instead of a count of 0.
        QCOMPARE(DevCachesFigures::subtitle({}),
                 std::string("Developer tool, agent and local model leftovers."));
    }

    // The detector name alone can't decide what is a model: two rows carry the name Ollama, but
    // only llama3 counts as one. The blobs and the app cache must reach the list, or their space
    // would show up in neither place.
    void storeRowsThatAreNoModelAreListed() {
        const std::vector<DevCacheRecord> rows = {
            labelled("Ollama", "/h/.ollama/models/blobs", 9, "Unreferenced blobs"),
            labelled("Ollama", "/h/.ollama/models/manifests/llama3", 40, "llama3"),
            labelled("LMStudio", "/h/.cache/lm-studio", 3, "App cache"),
            labelled("HuggingFace", "/h/.cache/huggingface/hub/models--org--m", 30, "m")};
        const auto listed = DevCachesFigures::listRecords(rows);
        QCOMPARE(paths(listed), (std::vector<std::string>{"/h/.ollama/models/blobs", "/h/.cache/lm-studio"}));
        // The groups are made from the listed rows, not from all of them, so Ollama's total here
        // is the 9 bytes of blobs without llama3's 40. It still comes before LMStudio's 3.
        const auto groups = DevCachesFigures::grouped(listed);
        QCOMPARE(groups.size(), std::size_t(2));
        QCOMPARE(groups[0].detectorName, std::string("Ollama"));
        QCOMPARE(groups[1].detectorName, std::string("LMStudio"));
        // The two rows missing from the list, llama3 and m, are exactly the ones counted as
        // models, so the four rows split without overlap.
        QCOMPARE(DevCachesFigures::modelRows(rows).size(), std::size_t(2));
    }

    // npm's rows are interleaved with other detectors' to show that grouping doesn't need sorted
    // input. Its three rows add up to 5 + 7 + 5 = 17, which puts it between Gradle with 30 and
    // Cargo with 1, although npm comes first in the input.
    void groupsByTotalRowsBySizeWithStableTies() {
        const std::vector<DevCacheRecord> rows = {
            devCacheRow("npm", "/p/a", "auto", 5), devCacheRow("Gradle", "/p/g1", "auto", 30),
            devCacheRow("npm", "/p/b", "auto", 7), devCacheRow("npm", "/p/c", "auto", 5),
            devCacheRow("Cargo", "/p/cargo", "auto", 1)};
        const auto groups = DevCachesFigures::grouped(rows);
        QCOMPARE(groups.size(), std::size_t(3));
        QCOMPARE(groups[0].detectorName, std::string("Gradle"));
        QCOMPARE(groups[1].detectorName, std::string("npm"));
        QCOMPARE(groups[1].totalBytes, std::int64_t(17));
        // Rows of equal size keep the rows' order.
        QCOMPARE(paths(groups[1].records), (std::vector<std::string>{"/p/b", "/p/a", "/p/c"}));
        QCOMPARE(groups[2].detectorName, std::string("Cargo"));
    }

    // The signature is path:size for each model row, sorted by path and joined with "|". The input
    // has b before a, so the expected text also proves the sorting: the same models in another
    // order give the same signature.
    void modelSignatureFollowsOnlyModelRows() {
        std::vector<DevCacheRecord> rows = {labelled("Ollama", "/h/.ollama/models/manifests/b", 40, "b"),
                                            labelled("Ollama", "/h/.ollama/models/manifests/a", 20, "a"),
                                            devCacheRow("npm", "/p/.npm", "auto", 5)};
        const auto signature = DevCachesFigures::modelSignature(rows);
        QCOMPARE(signature, std::string("/h/.ollama/models/manifests/a:20|/h/.ollama/models/manifests/b:40"));
        // A hundredfold change of the npm row leaves the signature alone, while a single byte on a
        // model row, 40 to 41, changes it.
        rows[2].sizeBytes = 500;
        QCOMPARE(DevCachesFigures::modelSignature(rows), signature);
        rows[0].sizeBytes = 41;
        QVERIFY(DevCachesFigures::modelSignature(rows) != signature);
        QCOMPARE(DevCachesFigures::modelSignature({rows[2]}), std::string());
    }

    // The consequence depends on the row's safety: "destructive" adds a second paragraph, "auto"
    // adds none. Only its presence is checked, so its wording can change without breaking this
    // test.
    void rowInfoHasTheNoteThenTheConsequence() {
        auto row = devCacheRow("Xcode", "/h/Library/Developer/CoreSimulator", "destructive", 5);
        row.note = "Simulators for 3 runtimes.";
        const auto both = DevCachesFigures::rowInfoParagraphs(row);
        QCOMPARE(both.size(), std::size_t(2));
        QCOMPARE(both[0], std::string("Simulators for 3 runtimes."));
        QVERIFY(!both[1].empty());
        auto plain = devCacheRow("npm", "/p/.npm", "auto", 5);
        plain.note = "";
        // An empty note gives no paragraph at all, not an empty one.
        QVERIFY(DevCachesFigures::rowInfoParagraphs(plain).empty());
    }

    // The cases fix an order of precedence. A running scan wins even when rows exist, and
    // refreshing matters only while there are none, so a re-read doesn't replace groups already on
    // screen. Rows that all belong elsewhere, Docker's or the models', give none, which is
    // distinct from empty.
    void theContentCardsCase() {
        using DevCachesFigures::Content;
        const auto docker = devCacheRow("Docker", "docker://images", "confirm", 10);
        const auto npm = devCacheRow("npm", "/p/.npm", "auto", 5);
        const auto model = labelled("Ollama", "/h/.ollama/models/manifests/a", 20, "a");
        const struct {
            const char* name;
            std::vector<DevCacheRecord> rows;
            bool scanning;
            bool refreshing;
            bool library;
            Content content;
        } cases[] = {
            {"a scan runs", {npm}, true, false, false, Content::scanning},
            {"re-reading, no rows", {}, false, true, false, Content::skeleton},
            {"no rows", {}, false, false, false, Content::empty},
            {"only Docker", {docker}, false, false, false, Content::none},
            {"only models", {model}, false, false, true, Content::none},
            {"Docker and one other", {docker, npm}, false, false, false, Content::groups},
            {"re-reading with rows", {npm}, false, true, false, Content::groups},
        };
        for (const auto& test : cases) {
            // The case's name is the failure message, as the line number is the same for the whole
            // table. A failed check leaves the slot, so later cases don't run.
            QVERIFY2(DevCachesFigures::content(test.rows, test.scanning, test.refreshing, test.library) ==
                         test.content,
                     test.name);
        }
    }
    void theLibraryCountsSharedWeightsOnce() {
        const ModelLibraryRows fixture{"/h"};
        const auto library = ModelLibrary::build(fixture.rows(), {});
        QCOMPARE(library.entries.size(), std::size_t(4));
        QCOMPARE(library.duplicateBytes(), 4 * ModelLibraryRows::GB);
        QCOMPARE(ModelLibraryFigures::duplicatePill(library.duplicateBytes()),
                 std::string("4.00 GB duplicate"));
        // The plain sum of the four rows is 11 GB. The 4 GB that two tools both store are
        // subtracted once, which leaves 7 GB.
        QCOMPARE(library.totalBytes(), 11 * ModelLibraryRows::GB - 4 * ModelLibraryRows::GB);
        // Without shared weights: no pill, the plain sum.
        const auto single = ModelLibrary::build({fixture.rows()[2], fixture.rows()[3]}, {});
        QCOMPARE(ModelLibraryFigures::duplicatePill(single.duplicateBytes()), std::string());
        QCOMPARE(single.totalBytes(), 3 * ModelLibraryRows::GB);
        // The badge names the other tools only.
        const auto& ollama = *std::find_if(library.entries.begin(), library.entries.end(),
                                           [&](const auto& entry) { return entry.path == fixture.ollama(); });
        const auto group = library.group(ollama);
        // Must come before the badge check: a failure returns from the slot, so the empty optional
        // is never dereferenced below.
        QVERIFY(group.has_value());
        QCOMPARE(ModelLibraryFigures::badgeLabel(ollama, *group), std::string("Also in Hugging Face"));
        QCOMPARE(ModelLibraryFigures::keepTitle(ModelTool::huggingFace), std::string("Keep in Hugging Face"));
        // The last entry shares its weights with no other, so it has no group.
        QVERIFY(!library.group(library.entries.back()).has_value());
    }

    void keepingOneCopyTicksOnlyTheCopiesThatCanGo() {
        using Selection = ModelLibraryFigures::Selection;
        const ModelLibraryRows fixture{"/h"};
        const auto library = ModelLibrary::build(fixture.rows(), {});
        // Relies on the fixture's first entry being one of the two shared copies; the optional is
        // dereferenced without a check.
        const auto group = *library.group(library.entries.front());
        // Starts with the copy to be kept already ticked, so the first call has to remove that
        // tick as well as add the other one.
        const Selection before = {fixture.huggingFace(), fixture.lmStudio()};
        // Hugging Face's copy stays: Ollama's is ticked, the tick outside the group stays.
        QCOMPARE(ModelLibraryFigures::keptIn(before, library, group, ModelTool::huggingFace, {}),
                 (Selection{fixture.ollama(), fixture.lmStudio()}));
        // Keeping Ollama's copy instead gives back the starting selection, since Hugging Face's
        // copy was ticked already.
        QCOMPARE(ModelLibraryFigures::keptIn(before, library, group, ModelTool::ollama, {}),
                 (Selection{fixture.huggingFace(), fixture.lmStudio()}));
        // The other copy locked: nothing of the group is ticked.
        QCOMPARE(
            ModelLibraryFigures::keptIn(before, library, group, ModelTool::huggingFace, {fixture.ollama()}),
            (Selection{fixture.lmStudio()}));
    }

    void theSelectionCountsLockedAndStrayPathsButReviewsOnlyUnlockedOnes() {
        using Selection = ModelLibraryFigures::Selection;
        const ModelLibraryRows fixture{"/h"};
        const auto library = ModelLibrary::build(fixture.rows(), {});
        // The predicate is asked per entry and the matching paths come back as a set, which the
        // calls below take as their locked paths.
        const auto locked = ModelLibraryFigures::lockedPaths(
            library, [&](const ModelLibraryEntry& entry) { return entry.path == fixture.mlx(); });
        QCOMPARE(locked, Selection{fixture.mlx()});
        const Selection ticked = {fixture.mlx(), fixture.lmStudio(), "/h/gone"};
        // A stray path adds no bytes; the locked one still counts.
        QCOMPARE(ModelLibraryFigures::selectedBytes(library, ticked), 3 * ModelLibraryRows::GB);
        // Only locked paths are taken out. The stray one passes through, because this step
        // compares with the locked set and not with the library's rows; dropping strays is the
        // work of pruned.
        QCOMPARE(ModelLibraryFigures::reviewPaths(ticked, locked),
                 (Selection{"/h/gone", fixture.lmStudio()}));
        QCOMPARE(ModelLibraryFigures::reviewPaths({fixture.mlx()}, locked), Selection{});
        // A locked tick cannot be changed; an unlocked one toggles.
        QCOMPARE(ModelLibraryFigures::toggled({fixture.mlx()}, fixture.mlx(), true),
                 Selection{fixture.mlx()});
        QCOMPARE(ModelLibraryFigures::toggled({}, fixture.lmStudio(), false), Selection{fixture.lmStudio()});
        QCOMPARE(ModelLibraryFigures::toggled({fixture.lmStudio()}, fixture.lmStudio(), false), Selection{});
        // Pruning keeps only the rows' paths.
        QCOMPARE(ModelLibraryFigures::pruned(ticked, fixture.rows()),
                 (Selection{fixture.mlx(), fixture.lmStudio()}));
    }

    void theDateColumnAndTheRevealTitle() {
        // A fixed zone keeps the expected day independent of the machine: the instant is 22:13:20
        // UTC, so two hours further east it would already be November 15.
        const Calendar utc("UTC", 1);
        QCOMPARE(ModelLibraryFigures::dateText(std::nullopt, utc, "en_US"), std::string("-"));
        const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
        QCOMPARE(ModelLibraryFigures::dateText(when, utc, "en_US"), std::string("Nov 14, 2023"));
        QCOMPARE(ModelLibraryFigures::dateText(when, utc, "de_DE"), std::string("14. Nov. 2023"));
        QCOMPARE(ModelLibraryFigures::revealTitle(PlatformWords::system()),
                 std::string("Reveal in the file manager"));
        // Asking for the macOS words by name checks the Finder title on other systems too.
        QCOMPARE(ModelLibraryFigures::revealTitle(PlatformWords::macOS()), std::string("Reveal in Finder"));
    }
};

}  // namespace velmora::test

// Stands outside the namespace, hence the qualified class name. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
VELMORA_APP_TEST("DevCaches", velmora::test::DevCachesTests)
#include "DevCachesTests.moc"
