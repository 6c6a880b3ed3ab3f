// The stored growth explanation document: its exact text, the reading rules,
// the subjects built from events and periods, and storing on an event.
#include <gtest/gtest.h>

#include "DiskWatch/DiskWatchStore.hpp"
#include "Investigation/GrowthExplainer.hpp"
#include "Investigation/GrowthExplanationDocument.hpp"
#include "Model/StoredDateCodec.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Checks the JSON text in which a growth explanation is stored. An explanation is encoded,
// sometimes edited as text, and decoded again, which shows what is written, what a reader accepts
// and what makes it refuse the whole document. Further tests build subjects from events and put a
// document on an event row in a temporary database. Most start from one shared sample, and several
// edit its exact text, so changing a value there means changing those edits too.
const Date march1 = Date{std::chrono::seconds(1'740'787'200)};  // 2025-03-01T00:00:00Z

// The values agree with each other (3,000 explained + 2,000 unexplained = 5,000), and optional
// fields appear both set and unset. The start has a fraction of 250 ms on purpose: it is the one
// value that does not survive writing.
GrowthExplanation sample() {
    GrowthExplanation e;
    e.subject = GrowthSubject::event(42, 5'000);
    e.subject.start = march1 + 9h + 30min + 250ms;
    e.subject.end = march1 + 10h;
    e.subject.indexedAt = march1 - 24h;
    e.headline = "Mostly Downloads (3 KB)";
    e.facts = {"No known source: 2 KB"};
    e.groups = {{"Downloads", 3'000, GrowthExplanationSource::hotFolder, 1}};
    e.items = {{"/h/Downloads", 3'000, "Downloads", GrowthExplanationSource::hotFolder, std::nullopt, "Other"},
               {"/h/x", 2'000, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    e.reclaimable = {{"/h/.npm", "npm", 100, ReclaimSafety::confirm, ReclaimableSource::devCache, "NPM", "/h/.npm"}};
    e.totalBytes = 5'000;
    e.explainedBytes = 3'000;
    e.unexplainedBytes = 2'000;
    e.sources = {GrowthExplanationSource::hotFolder, GrowthExplanationSource::devCache};
    e.snapshotCount = 2;
    return e;
}

TEST(GrowthExplanationDocumentTests, PeriodSubjectWritesOnlyItsFourKeysInOrder) {
    GrowthExplanation e;
    e.subject = GrowthSubject::period(DateInterval{march1, march1 + 24h}, FileDateField::modified);
    const auto text = GrowthExplanationDocument::encode(e);
    ASSERT_TRUE(text);
    // The offset 10 is the length of the searched key with its quotes and colon, so the rest
    // begins at the subject's opening brace. A subject holds no nested object, so the first
    // closing brace after it is its own.
    const auto subject = text->substr(text->find("\"subject\":") + 10);
    EXPECT_EQ(subject.substr(0, subject.find('}') + 1),
              R"({"dateField":"modified","end":"2025-03-02T00:00:00Z","kind":"period","start":"2025-03-01T00:00:00Z"})");
    // Keys are in alphabetical order, and unset optional values, such as the snapshot count, are
    // left out instead of written as null. Empty lists are written, because a reader requires
    // them.
    EXPECT_EQ(*text,
              R"({"explainedBytes":0,"facts":[],"groups":[],"headline":"","items":[],"reclaimable":[],"sources":[],)"
              R"("subject":{"dateField":"modified","end":"2025-03-02T00:00:00Z","kind":"period",)"
              R"("start":"2025-03-01T00:00:00Z"},"totalBytes":0,"unexplainedBytes":0})");
    EXPECT_EQ(GrowthSubject::period(DateInterval{march1, march1}, FileDateField::added).dateField, "added");
}

TEST(GrowthExplanationDocumentTests, ReadsBackEqualButForFractionsOfSeconds) {
    const auto original = sample();
    const auto text = GrowthExplanationDocument::encode(original);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("start":"2025-03-01T09:30:00Z")"), std::string::npos);
    const auto read = GrowthExplanationDocument::decode(*text);
    ASSERT_TRUE(read);
    // Shows that the fraction really is lost; without this check the comparison below could not
    // tell a dropped fraction from one that was never there.
    EXPECT_NE(*read, original);
    auto whole = original;
    whole.subject.start = march1 + 9h + 30min;
    EXPECT_EQ(*read, whole);
}

TEST(GrowthExplanationDocumentTests, ReadingRules) {
    const std::string text = *GrowthExplanationDocument::encode(sample());
    // Edits the first match in a copy, so each row differs from the written text in one place. If
    // the text to replace is missing, the check fails and replace then throws on the npos
    // position, which ends the test before an unedited document can pass as a case.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        auto copy = text;
        const auto at = copy.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return copy.replace(at, from.size(), to);
    };
    // A required value that is missing or null refuses the document, as do an unknown name, a
    // wrong type and a fraction where whole bytes belong. An optional value may be missing or
    // null, and unknown keys are ignored. Within one document the dates must share one form, so a
    // single number among texts fails.
    const struct {
        const char* name;
        std::string document;
        bool reads;
    } cases[] = {
        {"as written", text, true},
        {"no facts", replaced(R"("facts":["No known source: 2 KB"],)", ""), false},
        {"null facts", replaced(R"(["No known source: 2 KB"])", "null"), false},
        {"unknown source", replaced(R"("sources":["hotFolder","devCache"])", R"("sources":["hotFolder","disk"])"), false},
        {"unknown tier", replaced(R"("tier":"confirm")", R"("tier":"maybe")"), false},
        {"unknown kind", replaced(R"("kind":"growthEvent")", R"("kind":"event")"), false},
        {"null label", replaced(R"("label":"Downloads","path")", R"("label":null,"path")"), true},
        {"label of the wrong type", replaced(R"("label":"Downloads","path")", R"("label":7,"path")"), false},
        {"no snapshot count", replaced(R"(,"snapshotCount":2)", ""), true},
        {"extra keys", replaced(R"("headline":)", R"("extra":{"a":[1]},"headline":)"), true},
        {"bytes as a fraction", replaced(R"("totalBytes":5000)", R"("totalBytes":5000.5)"), false},
        {"mixed date forms", replaced(R"("end":"2025-03-01T10:00:00Z")", R"("end":762516000)"), false},
        {"not JSON", "{", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrowthExplanationDocument::decode(c.document).has_value(), c.reads) << c.name;
    }
    // Cases are picked by position, 6 for the null label and 8 for the missing snapshot count, so
    // a row inserted above them shifts these numbers.
    const auto nullLabel = GrowthExplanationDocument::decode(cases[6].document);
    ASSERT_TRUE(nullLabel);
    EXPECT_FALSE(nullLabel->items[0].label);
    EXPECT_FALSE(GrowthExplanationDocument::decode(cases[8].document)->snapshotCount);
}

TEST(GrowthExplanationDocumentTests, DatesAsSecondsSince2001AndTheirLimits) {
    std::string text = *GrowthExplanationDocument::encode(sample());
    const auto put = [&](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    // All three dates have to change, since mixed forms are refused. 762516000 + 978307200 =
    // 1740823200, which is March 1, 10:00 UTC. Unlike the written text, a number keeps its
    // fraction, here the half second of the start.
    put(R"("end":"2025-03-01T10:00:00Z")", R"("end":762516000)");
    put(R"("indexedAt":"2025-02-28T00:00:00Z")", R"("indexedAt":762393600)");
    put(R"("start":"2025-03-01T09:30:00Z")", R"("start":762514200.5)");
    const auto read = GrowthExplanationDocument::decode(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->subject.end, march1 + 10h);
    EXPECT_EQ(read->subject.indexedAt, march1 - 24h);
    EXPECT_EQ(read->subject.start, march1 + 9h + 30min + 500ms);

    auto huge = text;
    // The number is valid JSON but far beyond what a date can hold, so it must be refused instead
    // of overflowing in the conversion.
    huge.replace(huge.find("762516000"), 9, "1e300");
    EXPECT_FALSE(GrowthExplanationDocument::decode(huge));

    // Seconds since 1970 only where the reader asks for them too.
    auto epoch1970 = *GrowthExplanationDocument::encode(sample());
    const auto swap = [&](const std::string& from, const std::string& to) {
        epoch1970.replace(epoch1970.find(from), from.size(), to);
    };
    swap(R"("end":"2025-03-01T10:00:00Z")", R"("end":1740823200)");
    swap(R"("indexedAt":"2025-02-28T00:00:00Z")", R"("indexedAt":1740700800)");
    swap(R"("start":"2025-03-01T09:30:00Z")", R"("start":1740821400)");
    const auto asReference = GrowthExplanationDocument::decode(epoch1970);
    ASSERT_TRUE(asReference);  // numbers read first as seconds since 2001
    // The 1970 value is taken as counted from 2001, which puts the date 978,307,200 seconds too
    // late, in 2056. That is still a valid date, so the first reading succeeds and the wider
    // setting below gives the same result.
    EXPECT_EQ(asReference->subject.end, Date{std::chrono::seconds(1'740'823'200LL + 978'307'200LL)});
    EXPECT_EQ(GrowthExplanationDocument::decode(epoch1970, GrowthExplanationDocument::DateForms::storedOrUnix),
              asReference);
}

TEST(GrowthExplanationDocumentTests, EventSubjectComesFromTheEventAndItsSamples) {
    GrowthEvent event;
    event.id = 9;
    event.openedAt = march1;
    event.deltaBytes = 7'000;
    GrowthAttribution stored;
    stored.indexedAt = march1 - 48h;
    event.attributionJSON = stored.jsonString();

    // With no samples the start falls back to the time the event opened and the end stays unset.
    // The scan date comes from the attribution stored on the event, since none is passed in.
    auto subject = GrowthSubject::event(event, std::nullopt);
    EXPECT_EQ(subject.start, march1);
    EXPECT_FALSE(subject.end);
    EXPECT_EQ(subject.deltaBytes, 7'000);
    EXPECT_EQ(subject.indexedAt, march1 - 48h);
    EXPECT_FALSE(subject.dateField);

    VolumeSample baseline;
    baseline.takenAt = march1 - 1h;
    VolumeSample latest;
    latest.takenAt = march1 + 1h;
    event.baseline = baseline;
    event.latest = latest;
    GrowthAttribution given;
    given.indexedAt = march1 - 24h;
    // Samples take precedence over the opening time, and an attribution passed in over the stored
    // one: the result is 24 hours before March 1, not the stored 48.
    subject = GrowthSubject::event(event, given);
    EXPECT_EQ(subject.start, march1 - 1h);
    EXPECT_EQ(subject.end, march1 + 1h);
    EXPECT_EQ(subject.indexedAt, march1 - 24h);

    // An attribution that cannot be read costs only the scan date; the subject is still built and
    // can be encoded.
    event.attributionJSON = "{not json";
    EXPECT_FALSE(GrowthSubject::event(event, std::nullopt).indexedAt);
    GrowthExplanation withEvent;
    withEvent.subject = GrowthSubject::event(event, std::nullopt);
    const auto text = *GrowthExplanationDocument::encode(withEvent);
    EXPECT_EQ(text.find("dateField"), std::string::npos);
}

// Gives each test its own database file. The directory is declared before the store because the
// store's path is built from it, and members are destroyed in reverse order, so the store goes
// first.
class GrowthExplanationStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    IndexStore store{dir / "index.sqlite"};

    // Writes a bare event row with SQL and returns its row id, read inside the same write so that
    // it belongs to this insert. The explanation column is not set, so a later value can only come
    // from storing a document.
    std::int64_t insertEvent() {
        return store.write([&](SQLiteDatabase& db) {
            db.run(
                "INSERT INTO growth_events (volumeUUID, kind, openedAt, baselineSampleId, latestSampleId, "
                "deltaBytes, thresholdBytes, attributionState) VALUES ('V', 'growth', ?, 1, 2, 5000, 1, 'pending')",
                StoredDateCodec::text(march1));
            return db.lastInsertRowId();
        });
    }
};

TEST_F(GrowthExplanationStoreTest, StoredOnTheEventAndReadBack) {
    const auto id = insertEvent();
    ASSERT_TRUE(GrowthExplanationDocument::store(store, id, sample()));
    const auto event = DiskWatchStore::growthEvent(store, id);
    ASSERT_TRUE(event && event->explanationJSON);
    auto expected = sample();
    // Only the fraction of the start is lost. The subject keeps the sample's id 42 whatever id the
    // row was given, as the document is stored without being adapted to its row.
    expected.subject.start = march1 + 9h + 30min;
    EXPECT_EQ(GrowthExplanationDocument::decode(*event->explanationJSON), expected);
}

TEST_F(GrowthExplanationStoreTest, AnInvalidNameStoresNothing) {
    const auto id = insertEvent();
    auto bad = sample();
    // The bytes FF and FE never occur in UTF-8, so the path cannot be written as JSON text.
    // Encoding returns nothing, storing reports false, and the event is left without a document.
    bad.items[1].path = "/h/\xff\xfe";
    EXPECT_FALSE(GrowthExplanationDocument::encode(bad));
    EXPECT_FALSE(GrowthExplanationDocument::store(store, id, bad));
    EXPECT_FALSE(DiskWatchStore::growthEvent(store, id)->explanationJSON);
}

TEST(GrowthExplanationDocumentTests, LongLabelsAreCutByCharactersNotBytes) {
    std::string label;
    // Each character takes four bytes, so the label has 30 characters in 120 bytes. A cut after 25
    // bytes would keep six characters and one stray byte, which is invalid UTF-8 and could not be
    // encoded; counting characters gives 25 whole ones.
    for (int i = 0; i < 30; ++i) label += "\xF0\x9F\x98\x80";  // U+1F600
    std::string cut;
    for (int i = 0; i < 25; ++i) cut += "\xF0\x9F\x98\x80";
    const std::vector<GrowthLabelGroup> groups{{label, 9, GrowthExplanationSource::hotFolder, 1}};
    const std::vector<GrowthExplainedItem> items{{"/a", 9, label, GrowthExplanationSource::hotFolder, std::nullopt,
                                                  std::nullopt}};
    EXPECT_EQ(GrowthExplainer::headline(groups, items, 10, "/h"), "Mostly " + cut + "... (9 B)");
    GrowthExplanation e;
    e.headline = GrowthExplainer::headline(groups, items, 10, "/h");
    EXPECT_TRUE(GrowthExplanationDocument::decode(*GrowthExplanationDocument::encode(e)));
}

}  // namespace
}  // namespace velmora
