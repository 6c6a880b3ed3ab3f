// The used, free and total space of one disk, and how full it is, read as df
// reads them in every view that shows them: the Overview's hero, the
// sidebar's volume card, the disk watch card (through a sample taken as the
// disk watch takes it) and the tray panel's percentage and meter. The
// expected figures are what `df -B1` prints for the statvfs figures of each
// row (Size, Used, Avail, Use%), not the code's own arithmetic; one test runs
// the real df on a real folder and compares.
#include <cmath>
#include <sstream>

#include <QTest>

#include <fmt/format.h>

#include "AppTestRegistry.hpp"
#include "DiskWatch/MenuBarCopy.hpp"
#include "DiskWatch/SystemVolumeReader.hpp"
#include "Features/DiskWatch/DiskWatchCard.hpp"
#include "Features/Overview/OverviewHeroContent.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/ShortBytes.hpp"
#include "OneDiskMounts.hpp"
#include "Shell/TrayPanel/MenuBarPanelRules.hpp"
#include "State/VolumeCardFigures.hpp"
#include "TestSupport.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora::test {

namespace {

// One line of `df -B1 --output=size,used,avail,pcent`, read into numbers.
struct DfLine {
    std::int64_t size = 0;
    std::int64_t used = 0;
    std::int64_t avail = 0;
    std::string percent;  // "74%", or "-" when df has no share
};

std::optional<DfLine> dfOf(const std::string& folder) {
    const auto result = runProgram("/usr/bin/df", {"-B1", "--output=size,used,avail,pcent", folder});
    if (result.exitCode != 0) return std::nullopt;
    std::istringstream lines(result.out);
    std::string header;
    std::getline(lines, header);
    DfLine line;
    if (!(lines >> line.size >> line.used >> line.avail >> line.percent)) return std::nullopt;
    return line;
}

}  // namespace

class DiskFiguresAcrossViewsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: a disk's statvfs figures (blocks of 4096 bytes) and the line
    // df -B1 prints for them. df's Use% is used ÷ (used + available) rounded
    // up to a whole percent: the blocks reserved for the administrator are
    // neither used nor available, and a share just past a whole percent
    // reads the next one.
    void everyViewReadsTheDiskAsDfDoes() {
        constexpr std::int64_t block = 4096;
        struct Row {
            const char* name;
            std::int64_t blocks, freeBlocks, availableBlocks;  // f_blocks, f_bfree, f_bavail
            DfLine df;
        };
        const std::vector<Row> rows{
            {"no reserve", 1'000'000, 400'000, 400'000, {4'096'000'000, 2'457'600'000, 1'638'400'000, "60%"}},
            {"ext4's 5 % reserve",
             26'214'400,
             16'214'400,
             14'903'680,
             {107'374'182'400, 40'960'000'000, 61'045'473'280, "41%"}},
            {"a huge reserve",
             66'053'021,
             47'583'149,
             6'614'425,
             {270'553'174'016, 75'652'595'712, 27'092'684'800, "74%"}},
            {"99.4 % rounds up", 1000, 6, 6, {4'096'000, 4'071'424, 24'576, "100%"}},
            {"100 %, the reserve left", 1'000'000, 50'000, 0, {4'096'000'000, 3'891'200'000, 0, "100%"}},
            {"an empty disk", 1'000'000, 1'000'000, 950'000, {4'096'000'000, 0, 3'891'200'000, "0%"}},
            {"one block used", 1'000'000, 999'999, 949'999, {4'096'000'000, 4'096, 3'891'195'904, "1%"}},
        };
        // What each view shows of a row, in one line, so that every row that
        // differs from df is reported, not only the first.
        const auto shown = [](int card, double bar, const std::string& tray, double meter,
                              const std::string& capacity, const std::string& used, const std::string& free) {
            return fmt::format("card {}%, bar {}%, tray {}, meter {}%, \"{}\", used {}, free {}", card,
                               std::lround(bar * 100), tray, std::lround(meter), capacity, used, free);
        };
        std::string differences;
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
            const auto& df = row.df;
            const int percent = std::stoi(df.percent);
            const std::int64_t reserved = df.size - df.used - df.avail;
            // The reserve is said, so that used, free and reserved make the whole.
            const std::string capacity = "of " + GrowthExplainer::shortBytes(df.size) +
                                         (reserved > 0 ? ", " + GrowthExplainer::shortBytes(reserved) +
                                                             " reserved for the administrator"
                                                       : "");
            const std::string expected =
                shown(percent, percent / 100.0, df.percent, percent, capacity,
                      ByteUnits::format(df.used, " "), ByteUnits::format(df.avail, " "));

            const auto card = VolumeCardFigures::make(volume, std::nullopt);
            OverviewHeroContent::Inputs inputs;
            inputs.volume = volume;
            const auto hero = OverviewHeroContent::make(inputs);
            // The tray panel's percentage and its meter, on a track of 100.
            const std::string seen = shown(card.percentage.value_or(-1), hero.usedFraction,
                                           MenuBarCopy::usedPercent(df.used, df.avail),
                                           MenuBarPanelRules::meterFill(df.used, df.avail, 100),
                                           hero.capacityText, card.usedText, card.freeText);
            if (seen != expected) {
                qWarning("%s: df -B1 %lld %lld %lld %s\n  expected %s\n  shown    %s", row.name,
                         static_cast<long long>(df.size), static_cast<long long>(df.used),
                         static_cast<long long>(df.avail), df.percent.c_str(), expected.c_str(),
                         seen.c_str());
                differences += differences.empty() ? row.name : std::string(", ") + row.name;
            }
            QVERIFY2(std::abs(card.usedFraction - hero.usedFraction) < 1e-12, row.name);
            QVERIFY2(hero.usedText == GrowthExplainer::shortBytes(df.used), row.name);
            QVERIFY2(hero.freeText == GrowthExplainer::shortBytes(df.avail), row.name);

            const SystemVolumeReader reader(mounts, nullptr);
            const auto sample =
                VolumeSample::take("/home/ada", VolumeSampleSource::timer, std::nullopt, Date{}, reader);
            QVERIFY2(sample.has_value(), row.name);
            QVERIFY2(
                DiskWatchCard::subtitle(sample, std::nullopt) == "Used " + ByteUnits::format(df.used, " "),
                row.name);
            QVERIFY2(sample->figures() == volume->figures(), row.name);
        }
        QVERIFY2(differences.empty(), ("rows shown otherwise than df prints them: " + differences).c_str());
    }

    // The real df on a real folder, against the application's own reading
    // of the same volume. The disk may change between the two reads (other
    // programs write to it), so the volume is read before and after df and
    // the comparison waits for two readings of one share.
    void theRealDfAgreesOnARealFolder() {
        const TempDir folder;
        const std::string path = folder.path().string();
        for (int attempt = 0; attempt < 20; ++attempt) {
            const auto before = VolumeCapacity::current(path);
            const auto df = dfOf(path);
            const auto after = VolumeCapacity::current(path);
            QVERIFY(before && after);
            QVERIFY2(df.has_value(), "df -B1 gave no line");
            const auto first = VolumeCardFigures::make(before, std::nullopt);
            const auto second = VolumeCardFigures::make(after, std::nullopt);
            if (first.percentage != second.percentage) continue;
            QVERIFY(first.percentage.has_value());
            qInfo("df -B1: %lld %lld %lld %s; Velmora: %d%% (%s used, %s free)",
                  static_cast<long long>(df->size), static_cast<long long>(df->used),
                  static_cast<long long>(df->avail), df->percent.c_str(), *first.percentage,
                  first.usedText.c_str(), first.freeText.c_str());
            QCOMPARE(std::to_string(*first.percentage) + "%", df->percent);
            QCOMPARE(before->totalBytes, df->size);
            const auto tray = MenuBarCopy::usedPercent(df->used, df->avail);
            QCOMPARE(tray, df->percent);
            return;
        }
        QFAIL("the disk's used share changed on every reading");
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskFiguresAcrossViews", velmora::test::DiskFiguresAcrossViewsTests)
#include "DiskFiguresAcrossViewsTests.moc"
