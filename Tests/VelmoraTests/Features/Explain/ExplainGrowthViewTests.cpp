// What identifies a growth subject for reloading and how its explanation is
// made: the event and period keys (grapheme clusters counted, seconds in
// their shortest fixed form), a stored explanation read in both stored date
// forms and returned as it is (summed again for an event that has grown
// since), a malformed one explained afresh from the
// attribution, an event without one explaining to nothing, and a period
// without a scan refused with "No scan loaded.".
#include <QTest>

#include <nlohmann/json.hpp>

#include "AppTestRegistry.hpp"
#include "DateRange/DateSeconds.hpp"
#include "Features/Explain/ExplainGrowthError.hpp"
#include "Features/Explain/ExplainGrowthView.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Investigation/GrowthExplanationDocument.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// Seconds from 1970 to 2001-01-01.
constexpr double referenceOffset = 978'307'200;

GrowthExplainSubject explainGrowthViewPeriod(double start, double end, FileDateField field,
                                             std::optional<std::string> root) {
    return GrowthExplainSubject::forPeriod({dateFromSeconds(start), dateFromSeconds(end)}, field,
                                           std::move(root));
}

GrowthExplanation storedExplanation() {
    GrowthExplanation explanation;
    explanation.subject = GrowthSubject::event(std::optional<std::int64_t>(7), 2'000'000'000);
    explanation.subject.start = dateFromSeconds(1'772'000'000);
    explanation.headline = "Mostly Xcode build products";
    explanation.facts = {"One fact"};
    explanation.totalBytes = 2'000'000'000;
    explanation.unexplainedBytes = 2'000'000'000;
    return explanation;
}

GrowthEvent eventWithRow(const std::string& path) {
    GrowthAttributionRow row;
    row.path = path;
    row.deltaBytes = 1'500'000'000;
    GrowthEvent event;
    event.id = 7;
    event.deltaBytes = 2'000'000'000;
    event.attributionState = AttributionState::complete;
    event.attributionJSON =
        GrowthAttribution(AttributionState::complete, {row}, 2'000'000'000, dateFromSeconds(1'772'000'000))
            .jsonString();
    return event;
}

}  // namespace

class ExplainGrowthViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keys() {
        GrowthEvent event;
        event.id = 7;
        event.deltaBytes = -2048;
        event.attributionState = AttributionState::partial;
        QCOMPARE(GrowthExplainSubject::forEvent(event).key(), std::string("e|7|-2048|partial|0"));
        // "é" written as e and a combining accent is one character.
        event.attributionJSON = "{\"p\":\"e\xCC\x81\"}";
        QCOMPARE(GrowthExplainSubject::forEvent(event).key(), std::string("e|7|-2048|partial|9"));

        const std::vector<std::pair<GrowthExplainSubject, std::string>> periods{
            {explainGrowthViewPeriod(0, 86'400, FileDateField::added, std::nullopt), "p|0.0|86400.0|added|"},
            {explainGrowthViewPeriod(0, 86'400, FileDateField::modified, "/Volumes/Data"),
             "p|0.0|86400.0|modified|/Volumes/Data"},
            {explainGrowthViewPeriod(1'700'000'000.5, 1'700'086'400, FileDateField::added, std::nullopt),
             "p|1700000000.5|1700086400.0|added|"},
        };
        for (const auto& [subject, key] : periods) QCOMPARE(subject.key(), key);
    }

    void storedExplanationsAreReadInBothDateForms() {
        TempDir dir;
        IndexStore store(dir.path() / "index.sqlite");
        const GrowthExplanation stored = storedExplanation();
        const std::string iso = *GrowthExplanationDocument::encode(stored);
        auto document = nlohmann::json::parse(iso);
        document["subject"]["start"] = 1'772'000'000 - referenceOffset;
        const std::string reference = document.dump();
        QVERIFY(reference != iso);
        for (const std::string& text : {iso, reference}) {
            GrowthEvent event = eventWithRow("/data/Movies");
            event.explanationJSON = text;
            const auto subject = GrowthExplainSubject::forEvent(event);
            QCOMPARE(ExplainGrowthView::explain(subject, store, std::nullopt), stored);
            // With a scan the stored one is still returned, the index unread.
            QCOMPARE(ExplainGrowthView::explain(subject, store, std::string("no-such-scan")), stored);
        }
    }

    // Saved when the event had grown 11.04 GB (8.19 KB of it in Caches), read
    // when it has grown 15.50 GB: every figure for 15.50 GB, the parts
    // adding up to it, and the headline not "Partly Caches (8.2 KB)".
    void aStoredExplanationAnswersForTheEventsSizeNow() {
        TempDir dir;
        IndexStore store(dir.path() / "index.sqlite");
        GrowthExplanation stored = storedExplanation();
        stored.subject.deltaBytes = 11'040'000'000;
        stored.groups = {GrowthLabelGroup{"Caches", 8'190, GrowthExplanationSource::hotFolder, 1}};
        stored.items = {GrowthExplainedItem{"/home/u/.cache/x", 8'190, "Caches",
                                            GrowthExplanationSource::hotFolder, std::nullopt, std::nullopt}};
        stored.headline = "Partly Caches (8.2 KB)";
        stored.totalBytes = 11'040'000'000;
        stored.explainedBytes = 8'190;
        stored.unexplainedBytes = 11'040'000'000 - 8'190;
        GrowthEvent event = eventWithRow("/home/u/.cache/x");
        event.deltaBytes = 15'500'000'000;
        event.explanationJSON = GrowthExplanationDocument::encode(stored);
        const auto shown =
            ExplainGrowthView::explain(GrowthExplainSubject::forEvent(event), store, std::nullopt);
        QCOMPARE(shown.totalBytes, std::int64_t(15'500'000'000));
        QCOMPARE(shown.explainedBytes, std::int64_t(8'190));
        QCOMPARE(shown.explainedBytes + shown.unexplainedBytes, shown.totalBytes);
        QCOMPARE(shown.headline, std::string("Mostly no known source (15 GB)"));
        QCOMPARE(shown.facts, std::vector<std::string>{"No known source: 15 GB"});
        QCOMPARE(shown.groups, stored.groups);
    }

    void computedWhenNothingIsStored() {
        TempDir dir;
        IndexStore store(dir.path() / "index.sqlite");
        // A malformed stored explanation counts as none: the attribution's rows are explained.
        GrowthEvent event = eventWithRow("/data/Movies");
        event.explanationJSON = "{\"headline\": 3";
        const auto computed =
            ExplainGrowthView::explain(GrowthExplainSubject::forEvent(event), store, std::nullopt);
        QCOMPARE(computed.items.size(), std::size_t(1));
        QCOMPARE(computed.items.front().path, std::string("/data/Movies"));
        QCOMPARE(computed.items.front().deltaBytes, std::int64_t(1'500'000'000));
        QVERIFY(!computed.headline.empty());

        GrowthEvent bare;
        bare.id = 8;
        bare.deltaBytes = 1'000;
        const auto nothing =
            ExplainGrowthView::explain(GrowthExplainSubject::forEvent(bare), store, std::nullopt);
        QVERIFY(nothing.items.empty());
        QCOMPARE(nothing.explainedBytes, std::int64_t(0));
    }

    void periodWithoutScanIsRefused() {
        TempDir dir;
        IndexStore store(dir.path() / "index.sqlite");
        try {
            ExplainGrowthView::explain(explainGrowthViewPeriod(0, 86'400, FileDateField::added, std::nullopt),
                                       store, std::nullopt);
            QFAIL("a period without a scan explained");
        } catch (const ExplainGrowthError& error) {
            QCOMPARE(error.kind(), ExplainGrowthError::Kind::noScan);
            QCOMPARE(std::string(error.what()), std::string("No scan loaded."));
        }
    }
};

}  // namespace velmora::test

#include "ExplainGrowthViewTests.moc"

VELMORA_APP_TEST("ExplainGrowthView", velmora::test::ExplainGrowthViewTests)
