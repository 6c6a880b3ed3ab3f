// What the answer views are handed of each answer block: file details, the
// folder meters, category order, scale and shares, the application block's
// parts, verdict and notice looks, the tool call card, and the result of a
// tool call as a block.
#include <QColor>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/Ask/AnswerBlockRules.hpp"
#include "ScopedTimeZone.hpp"

namespace velmora::test {

namespace {

using Rules = QVariantMap;

// The size is fixed at 100 bytes and the category at media, so tests vary only the path and the
// dates. Rows built from these files are therefore expected in the media colour unless the block
// sets its own.
QueryFileRow file(std::string path, std::optional<Date> added, std::optional<Date> modified) {
    return QueryFileRow{std::move(path), 100, added, modified, Category::media};
}

// A missing key or a value that is not a list gives an empty list, so check the key's spelling
// when a list is unexpectedly empty. Callers that index with at(0) need at least one element.
QVariantList list(const QVariantMap& map, const char* key) {
    return map.value(QString::fromLatin1(key)).toList();
}

// Takes a QVariant because the elements of a QVariantList are variants that wrap maps. A missing
// key reads as an empty string.
QString text(const QVariant& value, const char* key) {
    return value.toMap().value(QString::fromLatin1(key)).toString();
}

// The last value is fixed at 1, so only the category and its bytes vary between rows.
CategoryRollupRow category(Category c, std::int64_t bytes) {
    return CategoryRollupRow{c, bytes, 1};
}

}  // namespace

// The slots mostly hand an AnswerBlock to AnswerBlockRules::block and read the returned
// QVariantMap by string keys. A renamed key therefore still compiles and shows up here as an empty
// or null value.
class AnswerBlockRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected text is built with formatShortDate, so the slot fixes the words, their order
    // and the separator but not the date format itself.
    void fileDetails() {
        // The zone object must live until the slot ends, because the dates are formatted in the
        // checks below and a local zone could move them to another day.
        const ScopedTimeZone zone("UTC");
        // The two times fall on different days, with the added one earlier, so a mix-up of the two
        // would show in the text.
        const Date a = dateFromUnix(1'709'640'000, 0);
        const Date m = dateFromUnix(1'712'000'000, 0);
        // With neither date the result is nullopt, not an empty string, which lets the row carry a
        // null detail.
        QCOMPARE(AnswerBlockRules::fileDetail(file("/x", std::nullopt, std::nullopt)),
                 std::optional<std::string>());
        QCOMPARE(AnswerBlockRules::fileDetail(file("/x", std::nullopt, m)),
                 std::optional<std::string>("modified " + formatShortDate(m)));
        QCOMPARE(AnswerBlockRules::fileDetail(file("/x", a, m)),
                 std::optional<std::string>("added " + formatShortDate(a) + " \u00B7 modified " +
                                            formatShortDate(m)));
        // The range block's files show one date only.
        QCOMPARE(AnswerBlockRules::rangeFileDetail(file("/x", a, m)),
                 std::optional<std::string>("added " + formatShortDate(a)));
        QCOMPARE(AnswerBlockRules::rangeFileDetail(file("/x", std::nullopt, m)),
                 std::optional<std::string>("modified " + formatShortDate(m)));
        QCOMPARE(AnswerBlockRules::rangeFileDetail(file("/x", std::nullopt, std::nullopt)),
                 std::optional<std::string>());
    }

    // File and folder blocks produce rows with the same keys, such as detail, color and
    // hasFraction. The slot changes one input at a time and rebuilds the block, since each
    // returned map is a snapshot of the values passed in.
    void pathRowsOfFilesAndFolders() {
        const std::string home = "/home/ada";
        FileSearchResult result;
        result.files = {file("/home/ada/Movies/trip.mp4", std::nullopt, std::nullopt)};
        auto files = AnswerBlockRules::block(AnswerBlock::files(result));
        QCOMPARE(files.value(QStringLiteral("kind")).toString(), QStringLiteral("files"));
        QVERIFY(!files.value(QStringLiteral("notApplied")).toBool());
        const auto row = list(files, "rows").at(0).toMap();
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("trip.mp4"));
        QCOMPARE(row.value(QStringLiteral("path")).toString(), QStringLiteral("/home/ada/Movies/trip.mp4"));
        // The file has no dates, so its detail is a null variant rather than an empty text.
        QVERIFY(row.value(QStringLiteral("detail")).isNull());
        QVERIFY(row.value(QStringLiteral("hasBytes")).toBool());
        QVERIFY(!row.value(QStringLiteral("hasFraction")).toBool());
        QCOMPARE(row.value(QStringLiteral("color")).value<QColor>(),
                 Theme::color(std::optional<Category>(Category::media)));
        // The row takes the Linux wording, while the Mac's wording is asked for directly from
        // revealHelp.
        QCOMPARE(row.value(QStringLiteral("revealHelp")).toString(),
                 QStringLiteral("Reveal in the file manager"));
        QCOMPARE(QString::fromStdString(AnswerBlockRules::revealHelp(PlatformWords::macOS())),
                 QStringLiteral("Reveal in Finder"));
        // One unsupported filter is enough to set notApplied, and its camel-case name is spelled
        // out: "neverOpened" reads "never opened".
        result.unsupportedFilters = {"neverOpened"};
        files = AnswerBlockRules::block(AnswerBlock::files(result));
        QVERIFY(files.value(QStringLiteral("notApplied")).toBool());
        QCOMPARE(files.value(QStringLiteral("notAppliedText")).toString(),
                 QStringLiteral("not applied: never opened"));

        // The first child is a folder with 12 files and a category; the second is a single file
        // with none. The flag decides the detail, so the second reads "file" and not a count of 1.
        FolderListing listing{
            "/r", 0, 0, {{"/r/a", "a", 50, 12, true, Category::media}, {"/r/b", "b", 5, 1, false, {}}}};
        auto folders = list(AnswerBlockRules::block(AnswerBlock::folders(listing)), "rows");
        QCOMPARE(text(folders.at(0), "detail"), QStringLiteral("12 files"));
        QCOMPARE(text(folders.at(1), "detail"), QStringLiteral("file"));
        QVERIFY(
            !folders.at(0).toMap().value(QStringLiteral("hasFraction")).toBool());  // rootBytes 0: no meters
        // A child without a category takes the colour that Theme gives for an empty optional.
        QCOMPARE(folders.at(1).toMap().value(QStringLiteral("color")).value<QColor>(),
                 Theme::color(std::optional<Category>()));
        // With a root of 200 bytes the child of 50 gets a meter of 50 / 200 = 0.25.
        listing.rootBytes = 200;
        folders = list(AnswerBlockRules::block(AnswerBlock::folders(listing)), "rows");
        QVERIFY(folders.at(0).toMap().value(QStringLiteral("hasFraction")).toBool());
        QCOMPARE(folders.at(0).toMap().value(QStringLiteral("fraction")).toDouble(), 0.25);
        // Whether a meter shows depends on the root's size and not on the child's: 0 / 200 still
        // has a fraction, which is 0.
        listing.children[0].bytes = 0;
        folders = list(AnswerBlockRules::block(AnswerBlock::folders(listing)), "rows");
        QVERIFY(folders.at(0).toMap().value(QStringLiteral("hasFraction")).toBool());  // an empty meter
        QCOMPARE(folders.at(0).toMap().value(QStringLiteral("fraction")).toDouble(), 0.0);

        // A trailing slash does not count as an empty last part, so "/a/b/" gives "b". The root
        // alone stays "/", and a path without slashes is its own name.
        const struct {
            const char* path;
            const char* name;
        } names[] = {{"/a/b/c", "c"}, {"/a/b/", "b"}, {"/", "/"}, {"plain", "plain"}};
        for (const auto& n : names) QCOMPARE(AnswerBlockRules::pathName(n.path), std::string(n.name));
    }

    // The names, segments and shares all follow the sorted order, so the indexes below refer to
    // that order and not to the order of the input.
    void categoryBars() {
        // Given smallest first: listed and stacked largest first, equal sizes in their order.
        const auto block = AnswerBlockRules::block(
            AnswerBlock::categories({category(Category::other, 10), category(Category::media, 50),
                                     category(Category::apps, 25), category(Category::documents, 25)}));
        const auto rows = list(block, "rows");
        QStringList names;
        for (const auto& row : rows) names << text(row, "name");
        QCOMPARE(names, (QStringList{QStringLiteral("Media"), QStringLiteral("Apps"),
                                     QStringLiteral("Documents"), QStringLiteral("Other")}));
        QCOMPARE(text(list(block, "segments").at(0), "id"), QStringLiteral("Media"));
        // The scale is the sum of the sizes, 10 + 50 + 25 + 25 = 110. Media's share is then 50 /
        // 110, about 45.5 percent before rounding down to 45%, and Other's is 10 / 110, about 9.1
        // percent.
        QCOMPARE(block.value(QStringLiteral("scale")).toDouble(), 110.0);
        QCOMPARE(text(rows.at(0), "share"), QStringLiteral("45%"));
        QCOMPARE(text(rows.at(3), "share"), QStringLiteral("9%"));

        const auto zero = AnswerBlockRules::block(
            AnswerBlock::categories({category(Category::media, 0), category(Category::apps, 0)}));
        // The sizes sum to 0, so the scale is held at 1 and the shares become 0% instead of a
        // division by zero. An empty list gets the same scale.
        QCOMPARE(zero.value(QStringLiteral("scale")).toDouble(), 1.0);
        QCOMPARE(text(list(zero, "rows").at(0), "share"), QStringLiteral("0%"));
        QCOMPARE(AnswerBlockRules::categoryScale({}), 1.0);

        // Shares round as the one share formatter does: a half to the even neighbour.
        const auto half = AnswerBlockRules::block(
            AnswerBlock::categories({category(Category::media, 125), category(Category::apps, 875)}));
        // Apps sorts first with 875, so Media is at index 1. Its share is 125 / 1000 = 12.5
        // percent, an exact half that goes to the even 12.
        QCOMPARE(text(list(half, "rows").at(1), "share"), QStringLiteral("12%"));
        QCOMPARE(formatShare(12.5, 0), std::string("12%"));
        QCOMPARE(formatShare(13.5, 0), std::string("14%"));
        // Without a second argument one decimal is kept. 12.25 is exact in binary, so this is a
        // true tie and goes to the even digit 2.
        QCOMPARE(formatShare(12.25), std::string("12.2%"));
        // NaN is turned into 0% instead of being printed as text.
        QCOMPARE(formatShare(std::numeric_limits<double>::quiet_NaN(), 0), std::string("0%"));
    }

    // The lookup holds an optional app, its files and the candidates. The cases leave these empty
    // in turn, because each part of the block has to cope with the others being absent.
    void applicationBlocks() {
        const AppCost editor{"org.x.editor", "Editor", 3000, {{"binary", 2000}, {"cache", 1000}}};
        const AppCost bare{"org.x.bare", "Bare", 10, {}};
        auto found = AnswerBlockRules::block(AnswerBlock::app(
            AppCostLookup{editor, {file("/Applications/Editor.app/x", std::nullopt, std::nullopt)}, {bare}},
            "Editor"));
        QVERIFY(found.value(QStringLiteral("hasApp")).toBool());
        // Breakdown keys become labels and the sizes use decimal units, so 2000 bytes read 2.00
        // KB.
        QCOMPARE(list(found, "chips"),
                 (QVariantList{QStringLiteral("App binary 2.00 KB"), QStringLiteral("Caches 1.00 KB")}));
        QCOMPARE(list(found, "items").size(), 1);
        // The helper made this file with the media category, yet the item is drawn in the colour
        // of apps: the application block sets its own colour.
        QCOMPARE(list(found, "items").at(0).toMap().value(QStringLiteral("color")).value<QColor>(),
                 Theme::color(std::optional<Category>(Category::apps)));
        // The candidates' title depends on whether an app was found: "Other matches" beside a
        // found app, plain "Matches" when candidates are all there is.
        QCOMPARE(found.value(QStringLiteral("candidatesTitle")).toString(), QStringLiteral("Other matches"));

        const auto candidatesOnly =
            AnswerBlockRules::block(AnswerBlock::app(AppCostLookup{{}, {}, {editor}}, "Ed"));
        QVERIFY(!candidatesOnly.value(QStringLiteral("hasApp")).toBool());
        QCOMPARE(candidatesOnly.value(QStringLiteral("candidatesTitle")).toString(),
                 QStringLiteral("Matches"));
        QCOMPARE(text(list(candidatesOnly, "candidates").at(0), "bundleId"), QStringLiteral("org.x.editor"));

        // An app with an empty breakdown is still a found app; it just has no chips.
        const auto noBreakdown =
            AnswerBlockRules::block(AnswerBlock::app(AppCostLookup{bare, {}, {}}, "Bare"));
        QVERIFY(list(noBreakdown, "chips").isEmpty());
        const auto nothing = AnswerBlockRules::block(AnswerBlock::app(AppCostLookup{}, "zzz"));
        QVERIFY(!nothing.value(QStringLiteral("hasApp")).toBool());
        QVERIFY(list(nothing, "items").isEmpty() && list(nothing, "candidates").isEmpty() &&
                list(nothing, "chips").isEmpty());
    }

    // The tone is a name that several looks can share: rebuildable and lowRisk are both "ok" and
    // are told apart by their symbols.
    void verdictsTiersAndNotices() {
        using Level = PathVerdict::Level;
        const struct {
            Level level;
            const char* symbol;
            const char* tone;
        } looks[] = {{Level::rebuildable, "arrow.triangle.2.circlepath", "ok"},
                     {Level::lowRisk, "checkmark.shield", "ok"},
                     {Level::review, "eye", "warn"},
                     {Level::losesData, "exclamationmark.triangle.fill", "danger"},
                     {Level::keep, "lock.fill", "purple"},
                     {Level::unknown, "questionmark", "grey"}};
        for (const auto& l : looks)
            QCOMPARE(AnswerBlockRules::verdictLook(l.level), (AnswerBlockRules::Look{l.symbol, l.tone}));

        PathVerdict verdict;
        verdict.path = "/home/ada/.cache";
        verdict.level = Level::rebuildable;
        // Size and count are filled in below on purpose: for a path that is not indexed they must
        // read "-" and hasBytes must be false, even though the verdict holds 5000 bytes and 7
        // files.
        verdict.isIndexed = false;
        verdict.bytes = 5000;
        verdict.fileCount = 7;
        verdict.purpose = "Caches of tools";
        verdict.whatBreaks = "Nothing";
        verdict.regenerable = Regenerable::partial;
        auto shown = AnswerBlockRules::block(AnswerBlock::verdict(verdict));
        const auto tiles = list(shown, "tiles");
        QCOMPARE(text(tiles.at(0), "label"), QStringLiteral("Size"));
        QCOMPARE(text(tiles.at(0), "value"), QStringLiteral("-"));
        QCOMPARE(text(tiles.at(1), "value"), QStringLiteral("-"));
        QCOMPARE(text(tiles.at(2), "value"), QStringLiteral("-"));
        QCOMPARE(text(tiles.at(3), "value"), QStringLiteral("-"));
        QVERIFY(!shown.value(QStringLiteral("hasBytes")).toBool());  // no size to explain
        QVERIFY(shown.value(QStringLiteral("source")).isNull());
        QCOMPARE(shown.value(QStringLiteral("regenerates")).toString(), QStringLiteral("partly regenerates"));
        // The help joins the purpose and what breaks with a line break, in that order.
        QCOMPARE(shown.value(QStringLiteral("purposeHelp")).toString(),
                 QStringLiteral("Caches of tools\nNothing"));
        // The same verdict is reused with only the indexed flag and the owner changed, so the size
        // and count that now appear were there before and were held back by the flag.
        verdict.isIndexed = true;
        verdict.owner = "pip";
        shown = AnswerBlockRules::block(AnswerBlock::verdict(verdict));
        QCOMPARE(text(list(shown, "tiles").at(0), "value"), QStringLiteral("5.00 KB"));
        QCOMPARE(text(list(shown, "tiles").at(1), "value"), QStringLiteral("7"));
        QCOMPARE(text(list(shown, "tiles").at(2), "value"), QStringLiteral("pip"));
        QVERIFY(shown.value(QStringLiteral("hasBytes")).toBool());

        // The enumerator ends in an underscore because auto is a C++ keyword; the label shown has
        // none.
        QCOMPARE(AnswerBlockRules::tier(ReclaimSafety::auto_), (AnswerBlockRules::Tier{"auto", "ok"}));
        QCOMPARE(AnswerBlockRules::tier(ReclaimSafety::confirm), (AnswerBlockRules::Tier{"confirm", "warn"}));
        QCOMPARE(AnswerBlockRules::tier(ReclaimSafety::destructive),
                 (AnswerBlockRules::Tier{"destructive", "danger"}));
        DevCacheSummary caches;
        caches.totalBytes = 999;
        caches.locations = {{"npm", "/home/ada/.npm", 400, ReclaimSafety::auto_}};
        const auto location =
            list(AnswerBlockRules::block(AnswerBlock::devCaches(caches)), "rows").at(0).toMap();
        QCOMPARE(location.value(QStringLiteral("help")).toString(), QStringLiteral("Tier from npm detector"));
        QCOMPARE(text(location.value(QStringLiteral("row")), "detail"), QStringLiteral("npm"));
        // The location holds 400 bytes, but its row reports no size. The row is nested under its
        // own key, with the tier's help beside it in the outer map.
        QVERIFY(!location.value(QStringLiteral("row")).toMap().value(QStringLiteral("hasBytes")).toBool());
        // A detector goes by the name the Dev Caches page shows.
        caches.locations = {{"Cargo+Go", "/home/ada/.cargo/registry", 400, ReclaimSafety::auto_}};
        // The shown name has to replace "Cargo+Go" in both places, the row's detail and the tier's
        // help, or the two would disagree.
        const auto cargo = list(AnswerBlockRules::block(AnswerBlock::devCaches(caches)), "rows").at(0).toMap();
        QCOMPARE(text(cargo.value(QStringLiteral("row")), "detail"), QStringLiteral("Cargo and Go"));
        QCOMPARE(cargo.value(QStringLiteral("help")).toString(), QStringLiteral("Tier from Cargo and Go detector"));

        // A null button means that the block must have no button key at all. The tab of 0 in those
        // rows is only a filler, since the tab is compared only when there is a button.
        const struct {
            AnswerNotice notice;
            const char* symbol;
            const char* button;
            int tab;
        } notices[] = {
            {AnswerNotice::unusedNotRun, "info.circle", "Open Unused", static_cast<int>(AppTab::unused)},
            {AnswerNotice::needsRescanForDates, "info.circle", "Open Overview",
             static_cast<int>(AppTab::overview)},
            {AnswerNotice::empty, "tray", nullptr, 0},
            {AnswerNotice::notIndexed, "info.circle", nullptr, 0},
            {AnswerNotice::noOpenedDates, "info.circle", nullptr, 0}};
        for (const auto& n : notices) {
            const auto block = AnswerBlockRules::block(AnswerBlock::notice(n.notice));
            QCOMPARE(block.value(QStringLiteral("symbol")).toString(), QString::fromLatin1(n.symbol));
            QCOMPARE(block.value(QStringLiteral("text")).toString(),
                     QString::fromStdString(AnswerNotices::text(n.notice)));
            QCOMPARE(block.contains(QStringLiteral("button")), n.button != nullptr);
            if (n.button) {
                QCOMPARE(block.value(QStringLiteral("button")).toString(), QString::fromLatin1(n.button));
                QCOMPARE(block.value(QStringLiteral("tab")).toInt(), n.tab);
            }
        }
    }

    // Follows a result from AskResult through block() to the card that toolCard builds. A failure
    // has no block and a success has no failure text, so a card shows one or the other.
    void toolCallsAndTheirBlocks() {
        const AskResult failure{AskFailure{"The index is locked."}};
        QVERIFY(!failure.block());
        RangeSummary range;
        range.field = FileDateField::modified;
        range.inRangeBytes = 2000;
        range.outsideBytes = 10;
        range.undatedBytes = 5;
        QCOMPARE(AskResult{range}.block(), std::optional<AnswerBlock>(AnswerBlock::range(range)));
        // A lookup that found nothing still gives a block, which keeps the query "zzz"; only a
        // failure gives none.
        QCOMPARE((AskResult{AppAnswer{{}, "zzz"}}.block()),
                 std::optional<AnswerBlock>(AnswerBlock::app({}, "zzz")));

        const auto failed =
            AnswerBlockRules::toolCard(AskToolEvent{"id", "topApps", "Apps by size", {}, failure});
        QVERIFY(failed.value(QStringLiteral("block")).isNull());
        QCOMPARE(failed.value(QStringLiteral("failure")).toString(), QStringLiteral("The index is locked."));
        QVERIFY(failed.value(QStringLiteral("chips")).toList().isEmpty());

        const auto ranged = AnswerBlockRules::toolCard(
            AskToolEvent{"id", "changesInRange", "Date range", {"before: 2024-05-01"}, {range}});
        const auto block = ranged.value(QStringLiteral("block")).toMap();
        QCOMPARE(block.value(QStringLiteral("kind")).toString(), QStringLiteral("range"));
        // The label follows the summary's field, which is set to modified above.
        QCOMPARE(text(list(block, "tiles").at(0), "label"), QStringLiteral("Modified in range"));
        // The third tile adds the bytes outside the range and the undated ones: 10 + 5 = 15 B.
        QCOMPARE(text(list(block, "tiles").at(2), "value"), QStringLiteral("15 B"));
        QCOMPARE(ranged.value(QStringLiteral("failure")).toString(), QString());

        // A cloud call with the same block gives the same card.
        const auto cloud = AnswerBlockRules::toolCard(
            AskToolCall("changesInRange", "Date range", {"before: 2024-05-01"}, AnswerBlock::range(range)));
        // The whole maps are compared, so a key added to the card of one overload has to be added
        // to the other as well. The cloud call is built without the event's "id", so the card
        // cannot carry that id either.
        QCOMPARE(cloud, ranged);
    }
};

}  // namespace velmora::test

// The registration names the suite, and the moc output included after it supplies the meta-object
// that lets QTest find the private slots.
VELMORA_APP_TEST("AnswerBlockRules", velmora::test::AnswerBlockRulesTests)
#include "AnswerBlockRulesTests.moc"
