// Where the tray icon's menu opens: beside the icon, on the screen, never over it.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Platform/TrayIcon.hpp"

namespace velmora::test {

namespace {

class TrayIconTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMenuOpensBesideTheIcon_data() {
        QTest::addColumn<QRect>("icon");
        QTest::addColumn<bool>("below");
        // A 1600 by 1000 screen whose panel keeps the top 24 pixels.
        QTest::newRow("top right") << QRect(1568, 24, 32, 32) << true;
        QTest::newRow("top left") << QRect(0, 24, 32, 32) << true;
        QTest::newRow("top middle") << QRect(800, 24, 24, 24) << true;
        QTest::newRow("bottom right") << QRect(1568, 968, 32, 32) << false;
        QTest::newRow("bottom left") << QRect(0, 968, 32, 32) << false;
    }

    void theMenuOpensBesideTheIcon() {
        QFETCH(QRect, icon);
        QFETCH(bool, below);
        const QRect screen(0, 24, 1600, 976);
        const QSize size(220, 300);
        const QRect menu(TrayIcon::menuPosition(icon, size, screen), size);
        QVERIFY2(screen.contains(menu), qPrintable(QStringLiteral("%1,%2").arg(menu.x()).arg(menu.y())));
        QVERIFY(!menu.intersects(icon));
        // Against the icon's edge and under or over its columns, not
        // somewhere else on the screen.
        QCOMPARE(below ? menu.top() : menu.bottom(), below ? icon.bottom() + 1 : icon.top() - 1);
        QVERIFY(menu.left() <= icon.right() && menu.right() >= icon.left());
    }

    // A menu taller than the room beside the icon still stays on the screen.
    void aTallMenuStaysOnTheScreen() {
        const QRect screen(0, 0, 800, 400);
        const QSize size(200, 380);
        for (const QRect& icon : {QRect(768, 0, 32, 32), QRect(768, 368, 32, 32)}) {
            const QRect menu(TrayIcon::menuPosition(icon, size, screen), size);
            QVERIFY(screen.contains(menu));
        }
    }
};

}  // namespace

VELMORA_APP_TEST("TrayIcon", TrayIconTests)

}  // namespace velmora::test

#include "TrayIconTests.moc"
