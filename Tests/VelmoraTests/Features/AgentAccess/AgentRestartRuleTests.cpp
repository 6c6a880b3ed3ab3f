// The restart rule over instance start times: it holds while any instance
// started at or before the edit, and clears once every instance started
// strictly after it, or none runs.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/AgentAccess/AgentRestartRule.hpp"

namespace velmora::test {

class AgentRestartRuleTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rule_data() {
        QTest::addColumn<QList<double>>("starts");
        QTest::addColumn<bool>("needed");
        QTest::newRow("none running") << QList<double>{} << false;
        QTest::newRow("started before") << QList<double>{90.0} << true;
        QTest::newRow("started at the edit") << QList<double>{100.0} << true;
        QTest::newRow("started after") << QList<double>{100.01} << false;
        QTest::newRow("one on each side") << QList<double>{120.0, 80.0} << true;
        QTest::newRow("the older one gone") << QList<double>{120.0} << false;
    }
    void rule() {
        QFETCH(QList<double>, starts);
        QFETCH(bool, needed);
        QCOMPARE(AgentRestartRule::stillNeeded(100.0, std::vector<double>(starts.begin(), starts.end())),
                 needed);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AgentRestartRule", velmora::test::AgentRestartRuleTests)

#include "AgentRestartRuleTests.moc"
