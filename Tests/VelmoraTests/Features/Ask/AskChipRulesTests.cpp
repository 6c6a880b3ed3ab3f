// The chip views' rules as tables: symbols by clause and origin, tooltips and
// what assistive tools read by origin, and the preview of a parse.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Ask/AskChipRules.hpp"

namespace velmora::test {

namespace {

const Date day = dateFromUnix(1'718'445'600, 0);  // 2024-06-15

AskFilterChip chip(AskFilterClause clause, AskFilterOrigin origin = AskFilterOrigin::parsed,
                   std::string phrase = "big ones") {
    return AskFilterChip{std::move(clause), origin, std::move(phrase)};
}

}  // namespace

class AskChipRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void symbolsByClauseAndOrigin() {
        const struct {
            AskFilterClause clause;
            const char* symbol;
        } cases[] = {
            {AskFilterClause::minSize(1), "scalemass"},
            {AskFilterClause::maxSize(1), "scalemass"},
            {AskFilterClause::date(AskDateField::opened, {std::nullopt, day}), "eye"},
            {AskFilterClause::date(AskDateField::modified, {std::nullopt, day}), "calendar"},
            {AskFilterClause::date(AskDateField::added, {day, std::nullopt}), "calendar"},
            {AskFilterClause::neverOpened(), "eye"},
            {AskFilterClause::kind(AskFileKind::video), "doc"},
            {AskFilterClause::fileExtension("mov"), "doc"},
            {AskFilterClause::folder("~/Downloads"), "folder"},
            {AskFilterClause::category(Category::media), "square.grid.2x2"},
        };
        for (const auto& one : cases) {
            QCOMPARE(AskChipRules::symbol(chip(one.clause)), std::string(one.symbol));
            QCOMPARE(AskChipRules::symbol(chip(one.clause, AskFilterOrigin::implicit)),
                     std::string(one.symbol));
            QCOMPARE(AskChipRules::symbol(chip(one.clause, AskFilterOrigin::appleIntelligence)),
                     std::string("sparkles"));
        }
    }

    void tooltipsAndWhatAssistiveToolsRead() {
        const auto size = AskFilterClause::minSize(1'000'000'000);
        QCOMPARE(AskChipRules::help(chip(size)), std::string("From \u201Cbig ones\u201D"));
        QCOMPARE(AskChipRules::help(chip(size, AskFilterOrigin::parsed, "")),
                 std::string("From \u201C\u201D"));
        QCOMPARE(AskChipRules::help(chip(size, AskFilterOrigin::appleIntelligence)),
                 std::string("Added by Apple Intelligence from \u201Cbig ones\u201D"));
        QCOMPARE(AskChipRules::help(chip(size, AskFilterOrigin::implicit, "ignored")),
                 std::string("Added so the search stays fast. Remove it to read every file."));
        QCOMPARE(AskChipRules::accessibleName(chip(size), "Over 1 GB"), std::string("Over 1 GB"));
        QCOMPARE(AskChipRules::accessibleName(chip(size, AskFilterOrigin::appleIntelligence), "Over 1 GB"),
                 std::string("Over 1 GB, added by AI"));

        const Calendar calendar("UTC", 1);
        const QVariantMap model =
            AskChipRules::chip(chip(size, AskFilterOrigin::appleIntelligence), calendar, "en_US");
        QCOMPARE(model.value(QStringLiteral("origin")).toString(), QStringLiteral("appleIntelligence"));
        QCOMPARE(model.value(QStringLiteral("aiMark")).toBool(), true);
        QCOMPARE(model.value(QStringLiteral("id")).toString(), QString::fromStdString(size.slot()));
        QCOMPARE(model.value(QStringLiteral("label")).toString(),
                 QString::fromStdString(chip(size).label(calendar, "en_US")));
        QCOMPARE(AskChipRules::chip(chip(size), calendar, "en_US").value(QStringLiteral("aiMark")).toBool(),
                 false);
    }

    void thePreviewOfAParse() {
        const Calendar calendar("UTC", 1);
        const AskFilterParse parse{
            "videos from the trip twice",
            {chip(AskFilterClause::kind(AskFileKind::video), AskFilterOrigin::parsed, "videos")},
            {"from the trip", "from the trip"}};
        const QVariantMap preview = AskChipRules::preview(parse, calendar, "en_US");
        QCOMPARE(preview.value(QStringLiteral("chips")).toList().size(), 1);
        QCOMPARE(preview.value(QStringLiteral("unparsed")).toStringList(),
                 (QStringList{QStringLiteral("from the trip"), QStringLiteral("from the trip")}));
        const QVariantMap empty = AskChipRules::preview(AskFilterParse{}, calendar, "en_US");
        QVERIFY(empty.value(QStringLiteral("chips")).toList().isEmpty());
        QVERIFY(empty.value(QStringLiteral("unparsed")).toStringList().isEmpty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AskChipRules", velmora::test::AskChipRulesTests)
#include "AskChipRulesTests.moc"
