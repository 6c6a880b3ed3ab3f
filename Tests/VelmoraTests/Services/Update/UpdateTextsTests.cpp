// The update views' texts: the banner's titles by phase and form, the
// status line without updates, the detail line's check time, and the tab's
// help texts in the macOS words and in this system's.
#include <QDateTime>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Model/PlatformWords.hpp"
#include "Services/Update/UpdateTexts.hpp"

namespace velmora::test {

// Compares the strings UpdateTexts produces for the update banner and the update tab with fixed
// expectations. Phases come in as plain names, and the flags choose between the short and long
// form or between a build that updates itself and one that does not. The current time is passed
// in, so the line with the last check does not depend on the real clock. The platform's words are
// set on the object and can be swapped, after which the same calls return the other system's
// wording.
class UpdateTextsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBannerTitles_data() {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("longTitle");
        QTest::addColumn<QString>("shortTitle");
        QTest::addColumn<QString>("action");
        QTest::newRow("available") << "available" << "Velmora 2.0 is available" << "2.0 is available" << "Update";
        QTest::newRow("downloading") << "downloading" << "Downloading Velmora 2.0" << "Downloading 2.0" << "";
        // The plain literals become QString values when streamed into a row, which matches the
        // column types. An empty action stands for a phase with nothing to press.
        QTest::newRow("ready") << "ready" << "Velmora 2.0 is ready" << "2.0 is ready" << "Restart";
        // A failed or running check gives no banner text, exactly like a name the class does not
        // know.
        QTest::newRow("failed") << "failed" << "" << "" << "";
        QTest::newRow("checking") << "checking" << "" << "" << "";
        QTest::newRow("an unknown name") << "later" << "" << "" << "";
    }
    void theBannerTitles() {
        QFETCH(QString, phase);
        QFETCH(QString, longTitle);
        QFETCH(QString, shortTitle);
        QFETCH(QString, action);
        UpdateTexts texts;
        QCOMPARE(texts.bannerTitle(phase, QStringLiteral("2.0"), false), longTitle);
        QCOMPARE(texts.bannerTitle(phase, QStringLiteral("2.0"), true), shortTitle);
        QCOMPARE(texts.bannerAction(phase), action);
        // Help text exists exactly where an action does: downloading has a title but neither
        // action nor help.
        QCOMPARE(texts.bannerHelp(phase).isEmpty(), action.isEmpty());
    }

    void theStatusAndDetailLines() {
        UpdateTexts texts;
        // The last argument outranks the phase: with false, even a ready version reports that
        // updates are off.
        QCOMPARE(texts.status(QStringLiteral("ready"), QStringLiteral("2.0"), false),
                 QStringLiteral("Updates are off in this build"));
        QCOMPARE(texts.status(QStringLiteral("ready"), QStringLiteral("2.0"), true),
                 QStringLiteral("Velmora 2.0 is ready to install"));
        const auto now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
        // A null date means no check has been made, so the line stops after the version.
        QCOMPARE(texts.detail(QStringLiteral("0.1.0"), QDateTime(), true, now), QStringLiteral("Version 0.1.0"));
        // 300 s before now is five minutes. The checks pin the start of the line and the digit 5,
        // not the wording of the relative time; the fixed start holds no 5, so the digit must come
        // from the time.
        const auto detail = texts.detail(QStringLiteral("0.1.0"), now.addSecs(-300), true, now);
        QVERIFY2(detail.startsWith(QStringLiteral("Version 0.1.0 · Checked ")), qPrintable(detail));
        QVERIFY2(detail.contains(QLatin1Char('5')), qPrintable(detail));
        // The date is the same as above, but without updates the check time is left out.
        QCOMPARE(texts.detail(QStringLiteral("0.1.0"), now.addSecs(-300), false, now), QStringLiteral("Version 0.1.0"));
    }

    void theHelpTextsNameTheTray() {
        UpdateTexts texts;
        texts.setWords(PlatformWords::macOS());
        const QString mac = texts.info(true);
        QCOMPARE(mac, QStringLiteral("Velmora checks for a new version every time it opens and about once an hour "
                                     "while it runs.\n\nWith automatic installs on, a new version downloads in the "
                                     "background. It installs when you press Restart, when you quit, or by itself "
                                     "while Velmora sits in the menu bar with no window open and no scan or cleanup "
                                     "running."));
        QVERIFY(texts.automaticHelp().contains(QStringLiteral("sits in the menu bar with nothing running")));
        // The same object gets other words, so the texts must be built from the current words at
        // each call and not kept from the first one. The lines below expect a system whose words
        // say tray.
        texts.setWords(PlatformWords::system());
        QVERIFY(texts.info(true).contains(QStringLiteral("sits in the tray with no window open")));
        QVERIFY(texts.automaticHelp().contains(QStringLiteral("sits in the tray with nothing running")));
        // Without updates of its own the app names the package manager instead, in the info text
        // and in the subtitle alike.
        QCOMPARE(texts.info(false),
                 QStringLiteral("This build is updated by your system's package manager, not by Velmora."));
        QCOMPARE(texts.subtitle(false), QStringLiteral("Updated by your package manager"));
        QCOMPARE(texts.subtitle(true), QStringLiteral("Velmora keeps itself up to date"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("UpdateTexts", velmora::test::UpdateTextsTests)

#include "UpdateTextsTests.moc"
