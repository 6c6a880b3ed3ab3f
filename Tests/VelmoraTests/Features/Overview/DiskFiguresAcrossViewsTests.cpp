// The used, free and total space of one disk read the same in every view
// that shows it: the Overview's hero, the sidebar's volume card, the disk
// watch card (through a sample taken as the disk watch takes it) and the tray
// panel's meter, for statvfs figures with blocks reserved for root, without a
// reserve and of a full disk. Used is df's (blocks not free), free is what a
// user can still write, and the bar is the used share of the whole disk.
#include <cmath>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/SystemVolumeReader.hpp"
#include "Features/DiskWatch/DiskWatchCard.hpp"
#include "Features/Overview/OverviewHeroContent.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/ShortBytes.hpp"
#include "OneDiskMounts.hpp"
#include "Shell/TrayPanel/MenuBarPanelRules.hpp"
#include "State/VolumeCardFigures.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora::test {

class DiskFiguresAcrossViewsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyViewReadsTheDiskAsDfDoes() {
        constexpr std::int64_t block = 4096;
        struct Row {
            const char* name;
            std::int64_t blocks, freeBlocks, availableBlocks;
            std::int64_t used, free;  // in blocks, as df -B4096 prints them
            int percent;
        };
        const std::vector<Row> rows{
            // The figures of the report: 271 GB, 53 GB available, 50 GB used;
            // the rest is reserved for root and is neither.
            {"reserved blocks", 66'053'021, 53'838'000, 12'939'000, 12'215'021, 12'939'000, 18},
            {"none reserved", 1'000'000, 400'000, 400'000, 600'000, 400'000, 60},
            {"a full disk with its reserve left", 1'000'000, 50'000, 0, 950'000, 0, 95},
            {"a full disk", 1'000'000, 0, 0, 1'000'000, 0, 100},
        };
        for (const auto& row : rows) {
            FileSystemSpace space;
            space.totalBytes = row.blocks * block;
            space.freeBytes = row.freeBlocks * block;
            space.availableBytes = row.availableBlocks * block;
            space.fileSystemId = 0x5eed;  // the disk watch tells volumes apart by it
            const auto mounts = std::make_shared<LiveMountedVolumes>(std::make_shared<OneDisk>(space),
                                                                     std::make_shared<PlainDevices>());
            const auto volume = mounts->capacity("/home/ada");
            QVERIFY2(volume.has_value(), row.name);
            const std::int64_t used = row.used * block, free = row.free * block, total = row.blocks * block;
            const double fraction = static_cast<double>(row.used) / static_cast<double>(row.blocks);

            OverviewHeroContent::Inputs inputs;
            inputs.volume = volume;
            const auto hero = OverviewHeroContent::make(inputs);
            QVERIFY2(hero.usedText == GrowthExplainer::shortBytes(used), row.name);
            QVERIFY2(hero.freeText == GrowthExplainer::shortBytes(free), row.name);
            QVERIFY2(hero.capacityText == "of " + GrowthExplainer::shortBytes(total), row.name);
            QVERIFY2(std::abs(hero.usedFraction - fraction) < 1e-12, row.name);

            const auto card = VolumeCardFigures::make(volume, std::nullopt);
            QVERIFY2(card.usedText == ByteUnits::format(used, " "), row.name);
            QVERIFY2(card.freeText == ByteUnits::format(free, " "), row.name);
            QVERIFY2(card.usedFraction == hero.usedFraction, row.name);
            QVERIFY2(card.percentage == row.percent, row.name);

            const SystemVolumeReader reader(mounts, nullptr);
            const auto sample =
                VolumeSample::take("/home/ada", VolumeSampleSource::timer, std::nullopt, Date{}, reader);
            QVERIFY2(sample.has_value(), row.name);
            QVERIFY2(DiskWatchCard::subtitle(sample, std::nullopt) == "Used " + ByteUnits::format(used, " "),
                     row.name);
            QVERIFY2(sample->figures() == volume->figures(), row.name);
            QVERIFY2(sample->figures().reservedBytes == total - used - free, row.name);

            QVERIFY2(std::abs(MenuBarPanelRules::meterFill(volume->usedBytes(), volume->totalBytes, 1.0) -
                              hero.usedFraction) < 1e-12,
                     row.name);
        }
    }

    // Figures a reader should never give still make one consistent set:
    // nothing above the total, free within what used leaves, no negative
    // reserve.
    void oddFiguresStayWithinTheTotal() {
        struct Row {
            const char* name;
            std::int64_t total, available;
            std::optional<std::int64_t> used;
            DiskFigures figures;
        };
        const std::vector<Row> rows{
            {"no total", 0, 10, 5, {}},
            {"more available than total", 100, 150, std::nullopt, {100, 0, 100, 0, 0}},
            {"used and available above the total", 100, 60, 70, {100, 70, 30, 0, 0.7}},
            {"negative available", 100, -5, std::nullopt, {100, 100, 0, 0, 1}},
            {"used above the total", 100, 0, 120, {100, 100, 0, 0, 1}},
        };
        for (const auto& row : rows)
            QVERIFY2(DiskFigures::make(row.total, row.available, row.used) == row.figures, row.name);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskFiguresAcrossViews", velmora::test::DiskFiguresAcrossViewsTests)
#include "DiskFiguresAcrossViewsTests.moc"
