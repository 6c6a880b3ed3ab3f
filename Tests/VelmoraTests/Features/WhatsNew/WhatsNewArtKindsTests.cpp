// The table of highlight drawings: every kind's scene, rest pose, stop time
// and sentence; a kind without a scene of its own draws as the generic one;
// the QML form by raw value; the sentences in the Mac's and this system's
// words.
#include <QFile>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/Art/WhatsNewArtKinds.hpp"

namespace velmora::test {

// The expected table is written out here by hand and compared with the one in the code, once
// through the typed lookup and once through the map that QML receives. A new kind needs a row in
// both.
class WhatsNewArtKindsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachKind_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<double>("rest");
        QTest::addColumn<double>("stop");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("here");  // the sentence in this system's words
        // The last argument may be left out when the sentence reads the same on every system. The
        // null pointer then makes the common sentence the expected one here too.
        const auto row = [](const char* raw, const char* scene, double rest, double stop,
                            const char* sentence, const char* here = nullptr) {
            QTest::newRow(raw) << QString::fromLatin1(raw) << QString::fromLatin1(scene) << rest << stop
                               << QString::fromUtf8(sentence) << QString::fromUtf8(here ? here : sentence);
        };
        row("storage", "Features/WhatsNew/Art/StorageArt.qml", 3.2, 21.2,
            "A storage map fills in, and a magnifier opens Explain on a build cache.");
        row("unused", "Features/WhatsNew/Art/UnusedArt.qml", 3.3, 23.3,
            "Unused items each get two checks, including a stale worktree.");
        row("devcaches", "Features/WhatsNew/Art/DevCachesArt.qml", 2.6, 22.6,
            "Developer cache folders stack up and their sizes add up.");
        row("reclaim", "Features/WhatsNew/Art/ReclaimArt.qml", 2.9, 22.9,
            "Items move to the Trash, then come back with undo.");
        // This row gives both wordings, because its sentence names the menu bar, which is called
        // the tray here.
        row("watch", "Features/WhatsNew/Art/WatchArt.qml", 2.9, 22.9,
            "A free space chart falls toward its floor while the menu bar icon fills.",
            "A free space chart falls toward its floor while the tray icon fills.");
        row("ai", "Features/WhatsNew/Art/AIArt.qml", 3.0, 23.0,
            "An AI agent asks a question and Velmora answers with a small chart.");
        row("support", "Features/WhatsNew/Art/SupportArt.qml", 2.9, 22.9,
            "A problem report is sent and checked off.");
        // The generic scene lies one folder above the others. Its path and sentence are also what
        // an unknown raw value must give.
        row("generic", "Features/WhatsNew/GenericArt.qml", 1.0, 20.2, "The Velmora mark.");
    }
    void eachKind() {
        QFETCH(QString, raw);
        QFETCH(QString, scene);
        QFETCH(double, rest);
        QFETCH(double, stop);
        QFETCH(QString, sentence);
        QFETCH(QString, here);
        const auto art = ReleaseArts::fromRaw(raw.toStdString());
        // A raw value that names no kind gives an empty result. The check ends the test before the
        // lines below read through it.
        QVERIFY(art);
        const auto& kind = WhatsNewArtKinds::of(*art);
        QCOMPARE(kind.art, *art);
        // The scene is a view with a length of its own, so the size is passed along and no
        // terminating zero is relied on.
        QCOMPARE(QString::fromLatin1(kind.scene.data(), static_cast<qsizetype>(kind.scene.size())), scene);
        // The same path is used in two forms: QFile reads built-in resources under ":/", while QML
        // loads them under "qrc:/". The file check catches a scene that is in the table but was
        // not built into the resources.
        QVERIFY2(QFile::exists(QStringLiteral(":/Velmora/") + scene), qPrintable(scene));
        QCOMPARE(kind.timing.rest(), rest);
        QCOMPARE(kind.timing.stop(), stop);
        QCOMPARE(WhatsNewArtKinds::sentence(kind, PlatformWords::macOS()), sentence);
        QCOMPARE(WhatsNewArtKinds::sentence(kind), here);

        const QVariantMap map = WhatsNewArtKinds().kind(raw);
        QCOMPARE(map.value(QStringLiteral("scene")).toString(), QStringLiteral("qrc:/Velmora/") + scene);
        // QML gets the rest time in two parts, the entrance that runs once and the rest point
        // inside the loop. Their sum must be the rest time the table gives.
        QCOMPARE(map.value(QStringLiteral("entrance")).toDouble() +
                     map.value(QStringLiteral("restLoop")).toDouble(),
                 rest);
        QCOMPARE(map.value(QStringLiteral("period")).toDouble(), kind.timing.period);
        QCOMPARE(map.value(QStringLiteral("sentence")).toString(), here);
    }

    // Each case of the enum must find a row carrying its own value. A case without a row would
    // come back as another kind's row and fail the first comparison.
    void everyKindHasARowAndTheRowsAreDistinct() {
        for (const auto art : ReleaseArts::allCases) {
            const auto& kind = WhatsNewArtKinds::of(art);
            QCOMPARE(kind.art, art);
            QVERIFY(!kind.sentence.empty());
            // The drawing has to run for at least 20 s before it stops. With a period of 4 and a
            // rest at 2.9, four loops would end at 18.9, too early, so the fifth gives 22.9.
            QVERIFY(kind.timing.stop() >= 20);
        }
        const auto table = WhatsNewArtKinds::table();
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Each pair is compared once, since j starts after i. With a duplicate row, one of the
            // two could never be reached by its kind.
            for (std::size_t j = i + 1; j < table.size(); ++j) QVERIFY(table[i].art != table[j].art);
        }
    }

    // The match is exact, including case: "Storage" is as unknown as "fireworks". None of these
    // may give QML an empty map, which would leave the card without a drawing.
    void anUnknownRawValueDrawsTheGenericMark_data() {
        QTest::addColumn<QString>("raw");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("fireworks");
        QTest::newRow("not lower-cased") << QStringLiteral("Storage");
    }
    void anUnknownRawValueDrawsTheGenericMark() {
        QFETCH(QString, raw);
        const QVariantMap map = WhatsNewArtKinds().kind(raw);
        QCOMPARE(map.value(QStringLiteral("sentence")).toString(), QStringLiteral("The Velmora mark."));
        QCOMPARE(map.value(QStringLiteral("scene")).toString(),
                 QStringLiteral("qrc:/Velmora/Features/WhatsNew/GenericArt.qml"));
    }

    void aSentenceNamingTheMenuBarNamesTheTrayHere() {
        // The kind is built by hand, so the wording is tested apart from the table: the sentence
        // must be changed by the words passed in, not picked by kind. The scene name is not
        // loaded.
        const WhatsNewArtKinds::Kind watch{
            ReleaseArt::watch,
            "x.qml",
            {0, 4.0, 2.9},
            "A free space chart falls toward its floor while the menu bar icon fills."};
        QCOMPARE(WhatsNewArtKinds::sentence(watch),
                 QStringLiteral("A free space chart falls toward its floor while the tray icon fills."));
        QCOMPARE(WhatsNewArtKinds::sentence(watch, PlatformWords::macOS()),
                 QStringLiteral("A free space chart falls toward its floor while the menu bar icon fills."));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WhatsNewArtKinds", velmora::test::WhatsNewArtKindsTests)

#include "WhatsNewArtKindsTests.moc"
