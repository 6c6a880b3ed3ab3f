// The Docker panel's meter and row figures without a window: the meter's
// follow-up line in both word tables (the computer here, the Mac in the
// macOS texts), a meter over an empty image, the tier pill of every stored
// safety text, and a part whose reclaimable bytes pass its size.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/DevCaches/DiskImageMeterFigures.hpp"
#include "Features/DevCaches/DockerRowFigures.hpp"

namespace velmora::test {

class DockerRowFiguresTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFollowUpLineNamesTheComputerOrTheMac() {
        const VMDiskImage image{VMDiskImage::Engine::dockerDesktop, "/h/Docker.raw", 64'000'000'000,
                                20'000'000'000, ""};
        const struct {
            DockerFollowUp followUp;
            const char* linux;
            const char* mac;
        } cases[] = {
            {{5, 5, {}, true}, "Nothing back on the computer yet", "Nothing back on the Mac yet"},
            {{5, 5, {}, false}, "No space back on the computer yet", "No space back on the Mac yet"},
            {{2'000'000'000, 1'500'000'000, {}, false},
             "500.0 MB back on the computer",
             "500.0 MB back on the Mac"},
        };
        for (const auto& c : cases) {
            QCOMPARE(DiskImageMeterFigures::of(image, 0, c.followUp).followUp->text, std::string(c.linux));
            QCOMPARE(DiskImageMeterFigures::of(image, 0, c.followUp, PlatformWords::macOS()).followUp->text,
                     std::string(c.mac));
        }
        QVERIFY(DiskImageMeterFigures::infoParagraphs()[0].find("back to the computer within") !=
                std::string::npos);
        QVERIFY(DiskImageMeterFigures::infoParagraphs(PlatformWords::macOS())[0].find(
                    "back to the Mac within") != std::string::npos);
    }

    void anEmptyImageDrawsAnEmptyTrack() {
        const auto figures = DiskImageMeterFigures::of(VMDiskImage{}, 5, std::nullopt);
        QCOMPARE(figures.scale, 1.0);
        QCOMPARE(figures.prunePart, std::int64_t(0));
        QCOMPARE(figures.inUse, std::int64_t(0));
        QVERIFY(!figures.showsPrune);
        QVERIFY(!figures.followUp);
    }

    void theTierPills() {
        const struct {
            const char* stored;
            SafetyTierPill pill;
        } cases[] = {{"auto", {"auto", "ok"}},
                     {"confirm", {"confirm", "warn"}},
                     {"destructive", {"destructive", "danger"}},
                     {"Auto", {"confirm", "warn"}},
                     {"", {"confirm", "warn"}}};
        for (const auto& c : cases) QCOMPARE(SafetyTierPill::of(c.stored), c.pill);
    }

    void morePrunableThanThePartScalesToIt() {
        const auto row = DockerRowFigures::partRow(DockerPruneKind::images, {3, 0, 1'000, 4'000}, true, true);
        QCOMPARE(row.trackScale, 4000.0);
        QCOMPARE(row.trackValue, 4000.0);
        QCOMPARE(row.trackHelp, std::string("4.00 KB of 1.00 KB can go"));
        QVERIFY(row.review == DockerRowFigures::Review::button);
        // A scan there and nothing reclaimable, or a scan and no record: nothing to remove.
        QCOMPARE(
            DockerRowFigures::partRow(DockerPruneKind::images, {3, 0, 1'000, 4'000}, false, true).reviewText,
            std::string("Nothing to remove"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DockerRowFigures", velmora::test::DockerRowFiguresTests)

#include "DockerRowFiguresTests.moc"
