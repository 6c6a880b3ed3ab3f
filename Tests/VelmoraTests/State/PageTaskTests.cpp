// When a page's task is due: on each show, and on a key change while the
// page is shown; a change while it is away is only recorded, so the same key
// seen again after the show is no change; showing or hiding twice is no change.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "State/PageTask.hpp"

namespace velmora::test {

class PageTaskTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aKeyChangeIsDueOnlyWhileShown() {
        PageTask task;
        QVERIFY(!task.shown());
        QVERIFY(!task.keyChanged("scan-1|false"));
        QVERIFY(task.setShown(true));
        QVERIFY(task.shown());
        QVERIFY(!task.keyChanged("scan-1|false"));
        QVERIFY(task.keyChanged("scan-1|true"));
        QVERIFY(!task.keyChanged("scan-1|true"));
        QVERIFY(task.keyChanged("scan-2|false"));
    }

    void aChangeWhileAwayIsRecordedNotDue() {
        PageTask task;
        QVERIFY(task.setShown(true));
        QVERIFY(task.keyChanged("scan-1"));
        QVERIFY(task.setShown(false));
        QVERIFY(!task.keyChanged("scan-2"));
        // The show runs the task with the new key; seeing it again is no change.
        QVERIFY(task.setShown(true));
        QVERIFY(!task.keyChanged("scan-2"));
        // Back to the key before: a change.
        QVERIFY(task.keyChanged("scan-1"));
    }

    void showingTwiceIsNoChange() {
        PageTask task;
        QVERIFY(!task.setShown(false));
        QVERIFY(task.setShown(true));
        QVERIFY(!task.setShown(true));
        QVERIFY(task.setShown(false));
        QVERIFY(!task.setShown(false));
    }

    // The first key differs from none, but an empty key is the one before any.
    void theFirstKeyIsAChange() {
        PageTask task;
        task.setShown(true);
        QVERIFY(!task.keyChanged(""));
        QVERIFY(task.keyChanged("|false|false"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PageTask", velmora::test::PageTaskTests)

#include "PageTaskTests.moc"
