// A group of connections to one source: every listed signal calls in, and
// after clear() (another source set) or the group's end the old source no
// longer does, while connections made outside the group stay.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "State/ConnectionGroup.hpp"

namespace velmora::test {

class ConnectionGroupTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySignalCallsInUntilCleared() {
        QObject source;
        QObject receiver;
        int calls = 0;
        ConnectionGroup group;
        QVERIFY(group.empty());
        group.connect(&source, {&QObject::objectNameChanged}, &receiver, [&calls] { ++calls; });
        QVERIFY(!group.empty());
        int outside = 0;
        QObject::connect(&source, &QObject::objectNameChanged, &receiver, [&outside] { ++outside; });

        source.setObjectName(QStringLiteral("a"));
        QCOMPARE(calls, 1);
        group.clear();
        QVERIFY(group.empty());
        source.setObjectName(QStringLiteral("b"));
        QCOMPARE(calls, 1);
        QCOMPARE(outside, 2);
    }

    void theGroupsEndDisconnects() {
        QObject source;
        QObject receiver;
        int calls = 0;
        {
            ConnectionGroup group;
            group.connect(&source, {&QObject::objectNameChanged}, &receiver, [&calls] { ++calls; });
            source.setObjectName(QStringLiteral("a"));
        }
        source.setObjectName(QStringLiteral("b"));
        QCOMPARE(calls, 1);
    }

    // A source that went first leaves nothing to disconnect.
    void aSourceGoneBeforeTheClear() {
        QObject receiver;
        ConnectionGroup group;
        {
            QObject source;
            group.connect(&source, {&QObject::objectNameChanged, &QObject::objectNameChanged}, &receiver, [] {});
        }
        group.clear();
        QVERIFY(group.empty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ConnectionGroup", velmora::test::ConnectionGroupTests)

#include "ConnectionGroupTests.moc"
