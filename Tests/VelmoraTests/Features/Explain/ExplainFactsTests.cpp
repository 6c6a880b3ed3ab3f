// The facts of a path on a scanned fixture home and the texts made of them,
// as tables: "/" and a trailing "/", a path inside a developer-cache row, an
// exact signature with an unused item, a path inside the user's own folder,
// no context, a file without dates, a
// folder's line with its family and age parts (rounding halves away from
// zero), plans of none, one and two items, refusals and their pills, the
// size's sources, an unknown detector, and the never-touched row of a
// coding agent's folder in the temporary home.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Ask/AskIndexFixture.hpp"
#include "Features/Explain/ExplainFacts.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// A fixed clock for the age texts, so the results do not change with the day the tests run.
const Date now = dateFromUnix(1'718'445'600, 0);  // 2024-06-15

// The home is a parameter because the fixture and the temporary directory each have their own.
// Time and user are fixed for all tests.
ExplainFacts::Environment explainFactsEnvironment(const std::string& home) {
    ExplainFacts::Environment made;
    made.home = home;
    made.now = now;
    made.userID = 501;
    return made;
}

// The row carries the fixture's scan id, but it is passed straight to load and not written to the
// store. Tests choose the path and the detector, the two values that the lines below depend on.
DevCacheRecord cacheRow(const std::string& path, const std::string& detector) {
    DevCacheRecord row;
    row.scanId = AskIndexFixture::scanId;
    row.detectorName = detector;
    row.path = path;
    row.safety = "auto";
    return row;
}

// Holds a single signal with the verdict unused. Its detail is the text that comes back in the
// "Unused" row, and its kind can serve as the path's name in whatLine.
UnusedItem unusedItem(const std::string& path) {
    UnusedItem item;
    item.path = path;
    item.kind = UnusedKind::inactiveProjectBuild;
    UnusedSignal idle;
    idle.verdict = UnusedVerdict::unused;
    idle.detail = "untouched for 9 months";
    item.signals = {idle};
    return item;
}

// Returns the first row with this label. An empty optional means that there is no such row, which
// differs from a row with empty text, so tests can check that a row is left out.
std::optional<std::string> value(const std::vector<ExplainFacts::Row>& rows, const std::string& label) {
    for (const auto& [name, text] : rows)
        if (name == label) return text;
    return std::nullopt;
}

// The plan item holds its path in the form that fileURL makes, so the plain path has to be
// converted here and cannot be assigned directly.
ReclaimPlanItem planItem(const std::string& path, std::int64_t bytes) {
    ReclaimPlanItem item;
    item.path = ReclaimPlanItem::fileURL(path);
    item.sizeBytes = bytes;
    return item;
}

// Builds the facts by hand around a finished plan, without load, store or scan. Context, cache row
// and unused item stay empty, so what the tests read comes from the plan or from the defaults.
ExplainFacts planned(std::vector<ReclaimPlanItem> items) {
    ExplainFacts facts;
    facts.path = "/home/u/x";
    ReclaimPlan plan;
    plan.items = std::move(items);
    facts.planResult = SingleItemPlanResult::planned(plan, SingleItemRoute{});
    return facts;
}

}  // namespace

// Two kinds of tests share this class. Some run ExplainFacts::load on the scanned fixture to check
// how a path is matched to its context, cache row and unused item. The others fill the facts by
// hand to check the texts made of them, which allows states that the fixture does not have.
class ExplainFactsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRootAndATrailingSlash() {
        // The root is the one path whose slash has to stay, since removing it would leave an empty
        // string.
        QCOMPARE(ExplainFacts::normalized("/"), std::string("/"));
        QCOMPARE(ExplainFacts::normalized("/home/u/x/"), std::string("/home/u/x"));
        QCOMPARE(ExplainFacts::normalized("/home/u/x"), std::string("/home/u/x"));

        AskIndexFixture index;
        const std::string cache = index.home + "/.npm/_cacache";
        // The cache row and the unused item are given without the slash and the path with it, so
        // both are found only if load compares normalized paths. No size is passed, so it is taken
        // from the context's bytes.
        const auto facts = ExplainFacts::load(cache + "/", std::nullopt, index.store,
                                              std::string(AskIndexFixture::scanId), {cacheRow(cache, "Node")},
                                              {unusedItem(cache)}, explainFactsEnvironment(index.home));
        QCOMPARE(facts.path, cache + "/");  // kept as given
        QVERIFY(facts.devCache);
        QCOMPARE(facts.devCache->path, cache);
        QVERIFY(facts.unused);
        QVERIFY(facts.context);
        QVERIFY(facts.context->isIndexed);
        QCOMPARE(facts.sizeBytes, std::optional<std::int64_t>(facts.context->bytes));
        // The unused item's kind names it (npm's curated entry is the folder above).
        QCOMPARE(facts.whatLine(), displayName(UnusedKind::inactiveProjectBuild));
    }

    void aPathInsideACacheRow() {
        AskIndexFixture index;
        const std::string cache = index.home + "/.npm/_cacache";
        const auto env = explainFactsEnvironment(index.home);
        // The asked path lies one level below the row. The row still applies, and "Inside" then
        // names the last part of the row's path, "_cacache", not the full path.
        const auto facts = ExplainFacts::load(cache + "/index", std::nullopt, index.store,
                                              std::string(AskIndexFixture::scanId), {cacheRow(cache, "Node")}, {}, env);
        QVERIFY(facts.devCache);
        QCOMPARE(facts.devCache->path, cache);
        const auto rows = facts.whatDetails(env);
        QCOMPARE(value(rows, "Inside"), std::optional<std::string>("_cacache"));
        // The text is the detector's name followed by "detector", while "Owner" shows the name
        // alone.
        QCOMPARE(value(rows, "Found by"), std::optional<std::string>("Node detector"));
        QCOMPARE(value(rows, "Owner"), std::optional<std::string>("Node"));
        QCOMPARE(facts.whatLine(), std::string("npm, Yarn and pnpm package caches."));

        // An unknown detector is named as it is stored.
        const auto unknown = ExplainFacts::load(cache, std::nullopt, index.store, std::string(AskIndexFixture::scanId),
                                                {cacheRow(cache, "SomeNewTool")}, {}, env);
        QCOMPARE(value(unknown.whatDetails(env), "Found by"), std::optional<std::string>("SomeNewTool detector"));
        QVERIFY(!value(unknown.whatDetails(env), "Inside"));  // the row is the path itself
    }

    void anExactSignatureWithAnUnusedItem() {
        AskIndexFixture index;
        const std::string caches = index.home + "/.gradle/caches";
        const auto env = explainFactsEnvironment(index.home);
        const auto facts = ExplainFacts::load(caches, std::nullopt, index.store, std::string(AskIndexFixture::scanId),
                                              {}, {unusedItem(caches)}, env);
        QVERIFY(facts.context);
        QVERIFY(facts.context->signature);
        QVERIFY(facts.context->signature->isExact);
        // An exact signature wins over the unused item for the line, even though both are present.
        // In the first test the signature is not exact for the path itself, and there the unused
        // item's kind gives the line.
        QCOMPARE(facts.whatLine(), std::string("Gradle's shared cache of dependencies, plugins and build outputs."));
        const auto rows = facts.whatDetails(env);
        // The "Purpose" row repeats the line here, and the unused item's detail gets its own row,
        // so neither source hides the other.
        QCOMPARE(value(rows, "Purpose"), std::optional<std::string>(facts.whatLine()));
        QCOMPARE(value(rows, "Source"), std::optional<std::string>("Velmora's curated path table"));
        QCOMPARE(value(rows, "Unused"), std::optional<std::string>("untouched for 9 months"));
        QCOMPARE(value(facts.safeDetails(), "If removed"),
                 std::optional<std::string>("Dependencies download again and the next builds are slower."));
        // Without the unused item the purpose is the line, not a row.
        const auto alone = ExplainFacts::load(caches, std::nullopt, index.store, std::string(AskIndexFixture::scanId),
                                              {}, {}, env);
        QVERIFY(!value(alone.whatDetails(env), "Purpose"));
    }

    // Inside one of the user's own folders the line names the folder alone:
    // its curated owner is the user ("You"), not a tool.
    void insideTheUsersOwnFolder() {
        AskIndexFixture index;
        const auto env = explainFactsEnvironment(index.home);
        const auto facts = ExplainFacts::load(index.home + "/Downloads/batch", std::nullopt, index.store,
                                              std::string(AskIndexFixture::scanId), {}, {}, env);
        // The signature belongs to the folder above, so isExact is false. The line is then built
        // from that folder's name and not from the signature's purpose.
        QVERIFY(facts.context && facts.context->signature && !facts.context->signature->isExact);
        QCOMPARE(facts.whatLine(), std::string("Inside Downloads"));
    }

    void withoutAScan() {
        AskIndexFixture index;
        const auto env = explainFactsEnvironment(index.home);
        // The store is the scanned one, but no scan id is given. That alone leaves the context
        // empty and makes the plan a refusal of kind noScan.
        const auto facts = ExplainFacts::load(index.home + "/misc.bin", std::nullopt, index.store, std::nullopt, {},
                                              {}, env);
        QVERIFY(!facts.context);
        QCOMPARE(facts.whatLine(), std::string("A folder"));  // even for a file
        QCOMPARE(facts.insideLine(), std::string("Not in this scan"));
        QVERIFY(facts.planResult.refusal());
        QCOMPARE(facts.planResult.refusal()->kind(), SingleItemRefusal::Kind::noScan);
        QCOMPARE(pillLabel(*facts.planResult.refusal()), std::string("No scan"));
        QCOMPARE(facts.safeLine(), std::string("Scan first."));
        // A refused path has no tier, so the source text is empty and the "Tier" row is left out,
        // not shown blank.
        QCOMPARE(facts.tierSource(), std::string());
        QVERIFY(!value(facts.safeDetails(), "Tier"));
        QVERIFY(!facts.sizeBytes);  // a refusal leaves it empty
        // A given size stands without an indexed context.
        const auto sized = ExplainFacts::load(index.home + "/misc.bin", 4096, index.store, std::nullopt, {}, {}, env);
        QCOMPARE(sized.sizeBytes, std::optional<std::int64_t>(4096));
    }

    void insideLines() {
        // Filled by hand: isDirectory keeps its default here, which gives "File". The count and
        // the percentages appear for folders only.
        ExplainFacts file;
        file.context = PathContext{};
        file.context->isIndexed = true;
        QCOMPARE(file.insideLine(), std::string("File"));
        QCOMPARE(file.whatLine(), std::string("A file"));

        ExplainFacts folder;
        folder.context = PathContext{};
        folder.context->isIndexed = true;
        folder.context->isDirectory = true;
        folder.context->fileCount = 1204;
        FolderInvestigation investigation;
        // The second value is the bytes of the family: 62 of the 100 covered bytes give "62%
        // video". The share of FileTypeFamily::other is not named in the line.
        investigation.typeMix = {{FileTypeFamily::video, 62, 10}, {FileTypeFamily::other, 38, 5}};
        investigation.coverage.bytes = 100;
        // The age part adds up the buckets beyond six months: lastYear with 30 and older with 10
        // are 40 of 100 bytes, so "40%". The 60 in last30Days count only towards the total.
        investigation.added = AgeProfile(FileDateField::added, {{AgeBucket::last30Days, 60, 1}, {AgeBucket::lastYear, 30, 1},
                                                                 {AgeBucket::older, 10, 1}});
        folder.investigation = investigation;
        QCOMPARE(folder.insideLine(), std::string("1,204 files \u00B7 62% video \u00B7 40% added over 6 months ago"));
        // No covered bytes: no family part; the age part stays.
        folder.investigation->coverage.bytes = 0;
        QCOMPARE(folder.insideLine(), std::string("1,204 files \u00B7 40% added over 6 months ago"));
        // Without Date Added the modification dates count, and the line says so.
        folder.investigation->added = AgeProfile::empty(FileDateField::added);
        folder.investigation->modified = AgeProfile(FileDateField::modified, {{AgeBucket::last30Days, 68, 1},
                                                                              {AgeBucket::older, 32, 1}});
        QCOMPARE(folder.insideLine(), std::string("1,204 files \u00B7 32% modified over 6 months ago"));
        // Halves away from zero: 1 of 8 is 13; 1 of 3 is 33.
        folder.investigation->coverage.bytes = 8;
        folder.investigation->typeMix = {{FileTypeFamily::video, 1, 1}};
        // Both profiles are emptied, as one alone would bring the other into the line. With
        // neither, the age part and its separator disappear.
        folder.investigation->added = AgeProfile::empty(FileDateField::added);
        folder.investigation->modified = AgeProfile::empty(FileDateField::modified);
        QCOMPARE(folder.insideLine(), std::string("1,204 files \u00B7 13% video"));
        // 1 of 3 is 33.3, which rounds down. Beside the 12.5 above, this shows rounding to the
        // nearest and not always upwards.
        folder.investigation->coverage.bytes = 3;
        QCOMPARE(folder.insideLine(), std::string("1,204 files \u00B7 33% video"));
    }

    void plansOfNoneOneAndTwoItems() {
        // A plan without items is still a plan and not a refusal, so the line falls back to the
        // general sentence about the Trash, with no action and no "Items" row.
        const auto none = planned({});
        QCOMPARE(none.safeLine(), std::string("Moves it to the Trash."));
        QVERIFY(!none.action());
        QVERIFY(!value(none.safeDetails(), "Warning"));
        QVERIFY(!value(none.safeDetails(), "Items"));
        QCOMPARE(none.tierSource(), std::string("No detector covers this, so Velmora asks first"));

        const auto one = planned({planItem("/home/u/x/a", 1'000'000'000)});
        QVERIFY(one.action());
        // With an item in the plan the line is taken from the action's own text, so the panel and
        // the action say the same thing.
        QCOMPARE(one.safeLine(), one.action()->does);
        // A single item needs no summary: the "Items" row starts with the second one.
        QVERIFY(!value(one.safeDetails(), "Items"));

        const auto two = planned({planItem("/home/u/x/a", 1'000'000'000), planItem("/home/u/x/b", 200'000'000)});
        // The sizes are added up before they are formatted: 1,000,000,000 + 200,000,000 =
        // 1,200,000,000 bytes, shown in decimal units with two places as "1.20 GB".
        QCOMPARE(value(two.safeDetails(), "Items"), std::optional<std::string>("2 items, 1.20 GB"));
        QCOMPARE(value(two.safeDetails(), "Tier"), std::optional<std::string>(two.tierSource()));
    }

    // The kind goes through the table as an int and is cast back in refusalPills. Several kinds
    // share a pill: two read "Not offered" and four read "Protected", so the label alone does not
    // tell which refusal it was.
    void refusalPills_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        using Kind = SingleItemRefusal::Kind;
        QTest::newRow("missing") << int(Kind::missing) << QStringLiteral("Gone");
        QTest::newRow("noScan") << int(Kind::noScan) << QStringLiteral("No scan");
        QTest::newRow("inTrash") << int(Kind::inTrash) << QStringLiteral("In Trash");
        QTest::newRow("blocked") << int(Kind::blocked) << QStringLiteral("Blocked");
        QTest::newRow("unreadable") << int(Kind::unreadable) << QStringLiteral("Not offered");
        QTest::newRow("insideAgentModelRow") << int(Kind::insideAgentModelRow) << QStringLiteral("Not offered");
        QTest::newRow("protectedPlace") << int(Kind::protectedPlace) << QStringLiteral("Protected");
        QTest::newRow("userProtected") << int(Kind::userProtected) << QStringLiteral("Protected");
        QTest::newRow("holdsProtected") << int(Kind::holdsProtected) << QStringLiteral("Protected");
        QTest::newRow("protectionUnreadable") << int(Kind::protectionUnreadable) << QStringLiteral("Protected");
    }
    void refusalPills() {
        QFETCH(int, kind);
        QFETCH(QString, label);
        using Kind = SingleItemRefusal::Kind;
        // Refusals are made by their factories, some of which need a text such as a path or a
        // reason, so the table names the kind and this map supplies the object. A row added to the
        // table needs an entry here as well, because at() throws for a kind it does not find.
        const std::map<Kind, SingleItemRefusal> refusals{
            {Kind::missing, SingleItemRefusal::missing()},
            {Kind::noScan, SingleItemRefusal::noScan()},
            {Kind::inTrash, SingleItemRefusal::inTrash()},
            {Kind::blocked, SingleItemRefusal::blocked("in use")},
            {Kind::unreadable, SingleItemRefusal::unreadable()},
            {Kind::insideAgentModelRow, SingleItemRefusal::insideAgentModelRow("ClaudeCode")},
            {Kind::protectedPlace, SingleItemRefusal::protectedPlace("/usr")},
            {Kind::userProtected, SingleItemRefusal::userProtected("/home/u/Projects")},
            {Kind::holdsProtected, SingleItemRefusal::holdsProtected("/home/u/Projects/a")},
            {Kind::protectionUnreadable, SingleItemRefusal::protectionUnreadable()}};
        QCOMPARE(QString::fromStdString(pillLabel(refusals.at(Kind(kind)))), label);
    }

    void neverTouchedInTheAgentsFolder() {
        // The temporary directory is removed with this object, so it has to live until the last
        // check that uses the home path.
        TempDir dir;
        const std::string home = dir.path().string();
        const auto env = explainFactsEnvironment(home);
        ExplainFacts agent;
        // Only the path is set: neverTouched works from the path and the environment's home,
        // without a scan, a context or a plan.
        agent.path = home + "/.claude/projects";
        const auto labels = agent.neverTouched(env);
        QVERIFY(labels);
        QVERIFY(!labels->empty());
        // The row shows exactly the text that neverTouched returns, so the two cannot drift apart.
        QCOMPARE(value(agent.whatDetails(env), "Never touched"), labels);
        // Outside the agent's folder the result is an empty optional and not an empty string, and
        // whatDetails then leaves the row out.
        ExplainFacts elsewhere;
        elsewhere.path = home + "/Documents";
        QVERIFY(!elsewhere.neverTouched(env));
        QVERIFY(!value(elsewhere.whatDetails(env), "Never touched"));
    }
};

}  // namespace velmora::test

// The first argument names this group of tests, and the second is the fully qualified class, since
// this line stands outside the namespace.
VELMORA_APP_TEST("ExplainFacts", velmora::test::ExplainFactsTests)
#include "ExplainFactsTests.moc"
