// Scrolling to a watch rule's tool on the state's test clock: the focus
// source is cleared at once and the scroll comes 150 ms later; a second
// request during the wait scrolls again, separately, 150 ms after it;
// nothing scrolls without a focus source.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"
#include "Services/Watch/WatchRuleFocus.hpp"
#include "Services/Watch/WatchRulesModel.hpp"

namespace velmora::test {

using namespace std::chrono_literals;

class WatchRuleFocusTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachRequestScrollsOnce150msAfterIt() {
        DiskWatchWorld w;
        auto& rules = w.watch().rules();
        WatchRuleFocus focus;
        focus.componentComplete();
        focus.setAppState(w.state.get());
        QSignalSpy scrolls(&focus, &WatchRuleFocus::scrollTo);
        w.advance(1s);
        QCOMPARE(scrolls.count(), 0);

        rules.setFocusSource(std::string("Docker"));
        QVERIFY(!rules.focusSource());
        w.advance(100ms);
        rules.setFocusSource(std::string("Node"));
        w.advance(49ms);
        QCOMPARE(scrolls.count(), 0);
        w.advance(1ms);
        QCOMPARE(scrolls.count(), 1);
        QCOMPARE(scrolls[0][0].toString(), QStringLiteral("watch-rule-Docker"));
        w.advance(99ms);
        QCOMPARE(scrolls.count(), 1);
        w.advance(1ms);
        QCOMPARE(scrolls.count(), 2);
        QCOMPARE(scrolls[1][0].toString(), QStringLiteral("watch-rule-Node"));
        w.advance(1s);
        QCOMPARE(scrolls.count(), 2);
    }

    void aSourceSetBeforeThePageIsMadeScrollsOnceItIs() {
        DiskWatchWorld w;
        w.watch().rules().setFocusSource(std::string("Xcode"));
        WatchRuleFocus focus;
        focus.setAppState(w.state.get());
        QSignalSpy scrolls(&focus, &WatchRuleFocus::scrollTo);
        focus.componentComplete();
        QVERIFY(!w.watch().rules().focusSource());
        w.advance(150ms);
        QCOMPARE(scrolls.count(), 1);
        QCOMPARE(scrolls[0][0].toString(), QStringLiteral("watch-rule-Xcode"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WatchRuleFocus", velmora::test::WatchRuleFocusTests)
#include "WatchRuleFocusTests.moc"
