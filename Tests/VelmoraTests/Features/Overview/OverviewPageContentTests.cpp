// The Overview page's decisions without a window: the mode (a running scan
// wins over a current scan, a current id missing from the scans still shows
// results), the header's subtitle and info texts, the kind phrase of a scan
// as a table, and the wide layout's threshold.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Overview/OverviewPageContent.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

namespace {

using Mode = OverviewPageContent::Mode;
// The upper-case id is deliberate: the expected texts below carry "1a2b3c4d", so the short form
// shown to the user is the first eight characters in lower case.
const std::string id = "1A2B3C4D-0000-4000-8000-000000000001";

// With dated false createdAt stays unset, which is how a test reaches the info text that has no
// date in its brackets.
ScanSummary scan(std::vector<std::string> roots, bool dated = true) {
    ScanSummary summary;
    summary.scanId = id;
    summary.rootPaths = std::move(roots);
    if (dated) summary.createdAt = dateFromUnix(1'800'000'000, 0);
    return summary;
}

// The scans stay empty here, so current true on its own describes a current id that no summary
// matches; a test that wants a match fills scans itself. Home and the quick roots are injected,
// which keeps the results independent of the machine's own home folder.
OverviewPageContent::Inputs inputs(bool running, bool current) {
    OverviewPageContent::Inputs in;
    in.running = running;
    if (current) in.currentScanId = id;
    in.volumeName = "Computer";
    in.home = "/home/u";
    in.quickRoots = std::vector<std::string>{"/home/u", "/Applications"};
    return in;
}

}  // namespace

// The slots build Inputs by hand and compare what the static functions return, so no application
// state or event loop takes part. Where a slot has a twin ending in _data, Qt Test runs it once
// for each row of that twin.
class OverviewPageContentTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modeAndHeader() {
        const auto none = OverviewPageContent::make(inputs(false, false));
        QCOMPARE(none.mode, Mode::empty);
        QCOMPARE(none.subtitle, std::string("No scan yet"));
        QCOMPARE(none.info, std::string("Run a quick scan to see where your bytes live on Computer."));

        // Both flags are set here: the scan under way decides the mode even though a current id is
        // present too.
        const auto scanning = OverviewPageContent::make(inputs(true, true));
        QCOMPARE(scanning.mode, Mode::scanning);
        QCOMPARE(scanning.subtitle, std::string("Indexing Computer \u00B7 scan 1a2b3c4d"));
        QCOMPARE(
            scanning.info,
            std::string("Indexing Computer as scan 1a2b3c4d. Results appear here when the scan finishes."));
        QCOMPARE(OverviewPageContent::make(inputs(true, false)).mode, Mode::scanning);

        // The id has no summary to take a kind or a date from, so the info text ends right after
        // the short id, with no brackets.
        const auto missing = OverviewPageContent::make(inputs(false, true));
        QCOMPARE(missing.mode, Mode::results);
        QCOMPARE(missing.subtitle, std::string("Computer \u00B7 scan 1a2b3c4d"));
        QCOMPARE(missing.info, std::string("Where your bytes live on Computer, from scan 1a2b3c4d."));

        auto found = inputs(false, true);
        found.scans = {scan({"/home/u", "/Applications"})};
        const auto content = OverviewPageContent::make(found);
        // The text between the kind and the closing bracket comes from createdAt, so the two ends
        // are compared and the date's format stays free to change.
        QVERIFY(
            content.info.starts_with("Where your bytes live on Computer, from scan 1a2b3c4d (quick scan, "));
        QVERIFY(content.info.ends_with(")."));
        // Without a date the separating comma goes as well: "(quick scan)" rather than "(quick
        // scan, )".
        found.scans = {scan({"/home/u", "/Applications"}, false)};
        QCOMPARE(OverviewPageContent::make(found).info,
                 std::string("Where your bytes live on Computer, from scan 1a2b3c4d (quick scan)."));
    }

    void scanKind_data() {
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QString>("kind");
        QTest::newRow("the quick set")
            << QStringList{QStringLiteral("/home/u"), QStringLiteral("/Applications")}
            << QStringLiteral("quick scan");
        // The roots count as a set: neither their order nor the second "/home/u" makes this a scan
        // of three roots.
        QTest::newRow("in the other order, repeated")
            << QStringList{QStringLiteral("/Applications"), QStringLiteral("/home/u"),
                           QStringLiteral("/home/u")}
            << QStringLiteral("quick scan");
        QTest::newRow("no roots") << QStringList{} << QStringLiteral("legacy scan");
        // This path is the one of the volume that scanKind() mounts, so the drive phrase wins over
        // the folder phrase.
        QTest::newRow("a drive") << QStringList{QStringLiteral("/media/u/Data")}
                                 << QStringLiteral("scan of the drive Data");
        QTest::newRow("one folder") << QStringList{QStringLiteral("/home/u/Projects")}
                                    << QStringLiteral("folder scan of ~/Projects");
        // The injected quick set has two roots, so home alone does not match it and is shortened
        // to "~". Under the application's own rule the same root is a quick scan, see
        // theRealQuickSet().
        QTest::newRow("home alone with the injected set")
            << QStringList{QStringLiteral("/home/u")} << QStringLiteral("folder scan of ~");
        // Several roots that are not the quick set are merely counted.
        QTest::newRow("three roots") << QStringList{QStringLiteral("/a"), QStringLiteral("/b"),
                                                    QStringLiteral("/c")}
                                     << QStringLiteral("3 roots");
    }
    void scanKind() {
        QFETCH(QStringList, roots);
        QFETCH(QString, kind);
        auto in = inputs(false, true);
        // The volume is mounted for every row, so the folder rows also show that a mounted drive
        // changes nothing for roots that lie elsewhere.
        MountedVolume data;
        data.path = "/media/u/Data";
        data.name = "Data";
        data.isEjectable = true;
        data.totalBytes = 1000;
        in.mountedVolumes = {data};
        std::vector<std::string> paths;
        for (const auto& root : roots) paths.push_back(root.toStdString());
        QCOMPARE(QString::fromStdString(OverviewPageContent::scanKind(scan(paths), in)), kind);
    }

    void theRealQuickSet() {
        auto in = inputs(false, true);
        // Clearing the injected set makes scanKind() fall back to the application's own rule. That
        // rule knows the real home folder, which is why home is replaced as well.
        in.quickRoots.reset();
        in.home = HomeFolder::path();
        QCOMPARE(OverviewPageContent::scanKind(scan({HomeFolder::path()}), in), std::string("quick scan"));
        QCOMPARE(OverviewPageContent::scanKind(scan(VelmoraAppState::quickScanRoots()), in),
                 std::string("quick scan"));
    }

    // The bound is inclusive: 940 is already wide, 939 is not.
    void wideFrom940() {
        QVERIFY(OverviewPageContent::isWide(940));
        QVERIFY(!OverviewPageContent::isWide(939));
    }
};

}  // namespace velmora::test

// The moc output is included below because a Q_OBJECT class declared in a source file needs its
// generated code in that same file.
VELMORA_APP_TEST("OverviewPageContent", velmora::test::OverviewPageContentTests)

#include "OverviewPageContentTests.moc"
