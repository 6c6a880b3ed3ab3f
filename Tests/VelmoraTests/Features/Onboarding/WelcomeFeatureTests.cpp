// The welcome tour's features: their order and raw values (3 names none),
// and their texts under this computer's words and the macOS table.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Onboarding/Illustrations/WelcomeFeature.hpp"

namespace velmora::test {

// Ties raw integers, list positions and enum values together, then reads the texts through that
// same raw lookup. The data table hands a feature over as an integer, so texts() relies on
// fromRaw() accepting 0 to 2, which orderAndRawValues() checks separately. The title and the
// detail take a word table as well as the feature, while the line takes the feature alone.
class WelcomeFeatureTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orderAndRawValues() {
        QCOMPARE(WelcomeFeatures::allCases().size(), std::size_t(3));
        // Position, enum value and raw number must stay one and the same: for raw 2, the third
        // entry casts to 2 and fromRaw(2) gives that entry back. Reordering the list alone would
        // break this.
        for (int raw = 0; raw < 3; ++raw) {
            QCOMPARE(static_cast<int>(WelcomeFeatures::allCases()[static_cast<std::size_t>(raw)]), raw);
            QCOMPARE(WelcomeFeatures::fromRaw(raw), std::optional(WelcomeFeatures::allCases()[raw]));
        }
        // The first value past the end and the first below 0 both give an empty optional, not the
        // nearest feature.
        QVERIFY(!WelcomeFeatures::fromRaw(3).has_value());
        QVERIFY(!WelcomeFeatures::fromRaw(-1).has_value());
    }

    void texts_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("detail");
        const QString preview =
            QStringLiteral("Each reclaim is a plan you review first: every path, its size and its safety tier.");
        const QString trash =
            QStringLiteral("Items go to the Trash, not straight to deletion, and every reclaim is logged in History.");
        // %1 stays open here; arg() returns a new string, so one template serves both rows for
        // this feature.
        const QString local = QStringLiteral(
            "Scans and the index stay on this %1. Velmora goes online only when you send a problem report or use "
            "an AI service you set up.");
        // The first two features read the same under both word tables, so the loop adds four rows;
        // the third names the machine and gets its two rows by hand.
        for (const bool mac : {false, true}) {
            const char* words = mac ? "macOS" : "linux";
            QTest::addRow("preview, %s", words) << 0 << mac << "Preview first" << "Sizes shown first" << preview;
            QTest::addRow("trash, %s", words) << 1 << mac << "Trash, with undo" << "Undo any reclaim" << trash;
        }
        QTest::newRow("local, linux") << 2 << false << "Stays on this computer" << "Nothing is uploaded"
                                      << local.arg(QStringLiteral("computer"));
        QTest::newRow("local, macOS") << 2 << true << "Stays on this Mac" << "Nothing is uploaded"
                                      << local.arg(QStringLiteral("Mac"));
    }
    void texts() {
        QFETCH(int, raw);
        QFETCH(bool, mac);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(QString, detail);
        // Dereferenced without a check, so a new row must keep raw within 0 to 2.
        const auto feature = *WelcomeFeatures::fromRaw(raw);
        // The rows labelled linux use system(), so their expected texts hold where that table says
        // "computer".
        const PlatformWords& words = mac ? PlatformWords::macOS() : PlatformWords::system();
        QCOMPARE(QString::fromStdString(WelcomeFeatures::title(feature, words)), title);
        QCOMPARE(QString::fromStdString(WelcomeFeatures::line(feature)), line);
        QCOMPARE(QString::fromStdString(WelcomeFeatures::detail(feature, words)), detail);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WelcomeFeature", velmora::test::WelcomeFeatureTests)

#include "WelcomeFeatureTests.moc"
