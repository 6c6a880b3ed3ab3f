// The Apps page's model over an application state: the card's state in its
// order (a running scan over loaded rollups, a refresh with none, the table,
// the empty state) with the header's "Reading" and total; a binary of 0
// reads "-" and gives the explain button no size; the installed bundle a
// row explains is the first whose id matches ignoring ASCII case; the
// column titles and their arrows as the clicks change the order.
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/Apps/AppsPageModel.hpp"
#include "StateWorld.hpp"

namespace velmora::test {

namespace {

AppRollup appsPageModelApp(const std::string& id, const std::string& name, std::int64_t total,
                           const std::string& breakdown) {
    return AppRollup{std::nullopt, "scan", id, name, total, breakdown};
}

QString rowValue(const AppsPageModel& model, int index, const char* key) {
    return model.rows().at(index).toMap().value(QString::fromLatin1(key)).toString();
}

}  // namespace

class AppsPageModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statesRowsAndInstalledBundles() {
        StateWorld world;
        VelmoraAppState& state = *world.state;
        AppsPageModel model;
        model.setInstalledRead([](const std::string&) {
            return std::vector<InstalledApp>{{"/home/u/Applications/Foo.app", "ORG.Foo", "Foo"},
                                             {"/opt/second/Foo.app", "org.foo", "Foo again"}};
        });
        model.setAppState(&state);

        QCOMPARE(model.content(), QStringLiteral("empty"));
        QCOMPARE(model.trailingText(), QString());
        state.setIsRefreshing(true);
        state.setRefreshingParts({RefreshPart::apps});
        QCOMPARE(model.content(), QStringLiteral("skeleton"));
        QVERIFY(model.reading());
        state.setAppRollups(
            {appsPageModelApp("org.foo", "Foo", 2'000'000'000, R"({"binary":1000000000,"cache":1000000000})"),
             appsPageModelApp("org.bar", "Bar", 1'100'000'000, R"({"cache":1100000000})")});
        // A refresh with the old rollups keeps the table; the header reads.
        QCOMPARE(model.content(), QStringLiteral("table"));
        QVERIFY(model.reading());
        QCOMPARE(model.trailingText(), QStringLiteral("2 apps · 3.10 GB"));
        state.setWorkflow(WorkflowState::running({}));
        QCOMPARE(model.content(), QStringLiteral("running"));
        QCOMPARE(model.trailingText(), QStringLiteral("2 apps · 3.10 GB"));
        state.setWorkflow(WorkflowState::idle());
        state.setIsRefreshing(false);
        state.setRefreshingParts({});
        QVERIFY(!model.reading());

        QCOMPARE(rowValue(model, 1, "binaryText"), QStringLiteral("-"));
        QCOMPARE(model.rows().at(1).toMap().value(QStringLiteral("binaryBytes")).toDouble(), 0.0);
        QCOMPARE(model.scale(), 2'000'000'000.0);
        // No installed bundle read yet: no explain buttons.
        QCOMPARE(rowValue(model, 0, "appPath"), QString());
        model.appear();
        QVERIFY(QTest::qWaitFor([&] { return !rowValue(model, 0, "appPath").isEmpty(); }, 10000));
        QCOMPARE(rowValue(model, 0, "appPath"), QStringLiteral("/home/u/Applications/Foo.app"));
        QCOMPARE(rowValue(model, 1, "appPath"), QString());

        // The first opening: by total, "chevron.down" on Total only.
        const auto symbolOf = [&](int column) {
            return model.columns().at(column).toMap().value(QStringLiteral("symbol")).toString();
        };
        QCOMPARE(symbolOf(2), QStringLiteral("chevron.down"));
        QCOMPARE(symbolOf(0), QString());
        QCOMPARE(model.columns().at(0).toMap().value(QStringLiteral("tooltip")).toString(),
                 QStringLiteral("Sort by app"));
        model.sortBy(QStringLiteral("name"));
        QCOMPARE(symbolOf(0), QStringLiteral("chevron.up"));
        QCOMPARE(rowValue(model, 0, "name"), QStringLiteral("Bar"));
        // A row opens the state's rollup at its own index, whatever the order.
        model.open(model.rows().at(0).toMap().value(QStringLiteral("index")).toInt());
        QVERIFY(state.activeSheet().has_value());
        QCOMPARE(std::get<ActiveSheet::App>(state.activeSheet()->value).app.bundleId, std::string("org.bar"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppsPageModel", velmora::test::AppsPageModelTests)

#include "AppsPageModelTests.moc"
