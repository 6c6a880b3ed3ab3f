// The Apps table's order over the state's order (largest total first):
// the first opening by total, a click on a column and on it again, equal
// keys kept one way and reversed the other, names differing in case or
// accent only keep their order, an unreadable breakdown sorts as binary 0,
// and the bar scale.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Apps/AppSort.hpp"

namespace velmora::test {

namespace {

AppRollup app(const char* id, const char* name, std::int64_t total, const char* breakdown) {
    return AppRollup{std::nullopt, "S", id, name, total, breakdown};
}

// The state keeps its rollups largest total first.
const std::vector<AppRollup>& state() {
    static const std::vector<AppRollup> rollups{
        app("c", "cal", 5000, R"({"binary":100})"),
        app("z", "Zed", 3000, R"({"binary":2500})"),
        app("b", "Beta", 3000, R"({"binary":900})"),
        app("B", "beta", 1000, "not json"),
        app("e", "Épée", 800, R"({"binary":800})"),
    };
    return rollups;
}

QString ids(const std::vector<AppRollup>& rollups) {
    QString text;
    for (const auto& rollup : rollups) text += QString::fromStdString(rollup.bundleId);
    return text;
}

}  // namespace

class AppSortTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOrders() {
        const struct {
            const char* name;
            AppSort sort;
            const char* order;
        } cases[] = {
            // Equal totals (z, b): reversed when descending, the state's order ascending.
            {"by total, largest first", {SortKey::size, false}, "cbzBe"},
            {"by total, smallest first", {SortKey::size, true}, "eBzbc"},
            // "Beta" and "beta" compare equal and keep the state's order; É sorts with E.
            {"by name, A to Z", {SortKey::name, true}, "bBcez"},
            {"by name, Z to A", {SortKey::name, false}, "zecBb"},
            // The unreadable breakdown is binary 0.
            {"by binary, largest first", {SortKey::binary, false}, "zbecB"},
        };
        for (const auto& c : cases) QVERIFY2(ids(sortedApps(state(), c.sort)) == QLatin1String(c.order), c.name);
    }

    void clickingTheColumnTitles() {
        const AppSort first;
        QCOMPARE(first, (AppSort{SortKey::size, false}));
        const AppSort byName = first.clicked(SortKey::name);
        QCOMPARE(byName, (AppSort{SortKey::name, true}));
        QCOMPARE(byName.clicked(SortKey::name), (AppSort{SortKey::name, false}));
        QCOMPARE(byName.clicked(SortKey::name).clicked(SortKey::binary), (AppSort{SortKey::binary, false}));
        QCOMPARE(first.clicked(SortKey::size), (AppSort{SortKey::size, true}));
    }

    void theBarScale() {
        QCOMPARE(barScale(state()), 5000.0);
        QCOMPARE(barScale({}), 1.0);
        QCOMPARE(barScale({app("x", "X", 0, "{}")}), 1.0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppSort", velmora::test::AppSortTests)
#include "AppSortTests.moc"
