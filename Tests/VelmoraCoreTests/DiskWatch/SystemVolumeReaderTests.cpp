/*
 * Checks how a mounted volume becomes a disk watch reading, first against the live system and then
 * with fixed figures. The live test samples the home folder's volume and compares it with what df
 * and findmnt report. The others inject a fixed volume list and a stub event history into
 * SystemVolumeReader, so identity, used space and the newest event id can be checked exactly. Only
 * the live test depends on the machine it runs on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "DiskWatch/SystemVolumeReader.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "Platform/HomeFolder.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

std::string firstLine(const std::string& text) {
    auto all = lines(text);
    return all.empty() ? std::string() : all.front();
}

// Text of nothing but blanks ends up empty: the final search then returns npos, and adding one
// wraps it to 0, so everything is erased. Newlines are stripped only at the end.
std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(" \n") + 1);
    return text;
}

TEST(SystemVolumeReader, ALiveSampleOfTheHomeVolumeMatchesDfAndFindmnt) {
    const std::string home = SystemVolumeReader::watchedPath();
    EXPECT_EQ(home, HomeFolder::path());
    SystemVolumeReader reader;
    auto sample = VolumeSample::take(home, VolumeSampleSource::launch, std::nullopt, Date{}, reader);
    ASSERT_TRUE(sample) << "the home folder's volume could not be read";

    auto df = runProgram("df", {"-B1", "--output=size,used,avail", home});
    ASSERT_EQ(df.exitCode, 0) << df.err;
    auto figures = lines(df.out);
    // The first row is df's heading, so the figures are in the second.
    ASSERT_GE(figures.size(), 2u);
    long long size = 0, used = 0, avail = 0;
    ASSERT_EQ(std::sscanf(figures[1].c_str(), "%lld %lld %lld", &size, &used, &avail), 3) << figures[1];
    EXPECT_EQ(sample->totalBytes, size);
    // Other programs can write to the disk between the sample and the df run, so available and
    // used space may differ by one percent of the volume's size. The total does not move and must
    // match exactly.
    EXPECT_NEAR(static_cast<double>(sample->availableImportant), static_cast<double>(avail), 0.01 * size);
    EXPECT_NEAR(static_cast<double>(sample->usedImportant()), static_cast<double>(used), 0.01 * size);
    EXPECT_EQ(sample->availableRaw, sample->availableImportant);  // no purgeable space on Linux
    EXPECT_EQ(sample->purgeable(), 0);

    auto findmnt = runProgram("findmnt", {"-no", "UUID", "--target", home});
    const std::string uuid = trimmed(firstLine(findmnt.out));
    // Some file systems have no UUID for findmnt to print. The sample must still name its volume
    // somehow, so only a non-empty value is required then.
    if (!uuid.empty()) {
        EXPECT_EQ(sample->volumeUUID, uuid);
    } else {
        EXPECT_FALSE(sample->volumeUUID.empty());
    }
}

// The id stays writable after the reader has taken the shared pointer, so a test can move the
// history forward under an existing reader. Opening a stream throws, so a test that tried to
// replay events would fail.
class FixedHistory : public FileEventHistory {
public:
    std::uint64_t id = 0;
    std::uint64_t currentEventId() override { return id; }
    std::optional<std::string> historyId(const std::string&) override { return std::nullopt; }
    std::unique_ptr<FileEventStream> openStream(const std::vector<std::string>&, std::uint64_t, std::uint32_t,
                                                Handler) override {
        throw FileEventHistoryError("no history");
    }
};

// A 1000-byte volume at "/" with 250 bytes available and free.
MountedVolume fixedVolume() {
    MountedVolume volume;
    volume.path = "/";
    volume.name = "Computer";
    volume.uuid = "0b1c-uuid";
    volume.totalBytes = 1000;
    volume.availableBytes = 250;
    volume.freeBytes = 250;
    return volume;
}

TEST(SystemVolumeReader, ReadsTheVolumeThatHoldsThePathAndTheJournalsNewestId) {
    auto volume = fixedVolume();
    auto history = std::make_shared<FixedHistory>();
    SystemVolumeReader reader(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}),
                              history);
    // Used space is the total less the free bytes, 1000 - 250 = 750. The volume is mounted at "/",
    // which holds the path asked for.
    EXPECT_EQ(reader.read("/home/u"), (VolumeReadout{"0b1c-uuid", "Computer", 1000, 250, 250, 750}));
    // Without the free blocks the used figure is left unknown, not guessed.
    auto unknownFree = volume;
    unknownFree.freeBytes.reset();
    EXPECT_EQ(SystemVolumeReader(
                  std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{unknownFree}), history)
                  .read("/home/u"),
              (VolumeReadout{"0b1c-uuid", "Computer", 1000, 250, 250, std::nullopt}));
    EXPECT_FALSE(reader.currentEventId());  // an empty journal has no newest id
    // This id is above the largest signed 64-bit value, so it would turn negative if it passed
    // through a signed integer. The same reader also has to see the change, which shows that it
    // asks the history on each call.
    history->id = (std::uint64_t{1} << 63) + 3;
    EXPECT_EQ(reader.currentEventId(), history->id);

    // Without a UUID of its device the volume is named by its file-system id,
    // and without either it cannot be told apart.
    volume.uuid.reset();
    volume.fileSystemId = 0x1234abcdULL;
    SystemVolumeReader noUUID(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}),
                              history);
    auto readout = noUUID.read("/home/u");
    ASSERT_TRUE(readout);
    // The fallback name is the file-system id in lowercase hexadecimal behind a prefix that sets
    // it apart from a device UUID.
    EXPECT_EQ(readout->volumeUUID, "fsid-1234abcd");
    volume.fileSystemId.reset();
    EXPECT_FALSE(
        SystemVolumeReader(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}), history)
            .read("/home/u"));

    volume.totalBytes = 0;
    SystemVolumeReader empty(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}),
                             history);
    EXPECT_FALSE(empty.read("/home/u"));
}

// Used space follows df: blocks not free are used, so the blocks reserved
// for root count as neither used nor free.
TEST(SystemVolumeReader, UsedSpaceIsWhatDfCallsUsed) {
    auto volume = fixedVolume();
    // Free now exceeds the 250 available bytes, so the two ways of computing used space give
    // different results.
    volume.freeBytes = 300;  // 50 reserved for root
    SystemVolumeReader reader(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}),
                              std::make_shared<FixedHistory>());
    const auto sample =
        VolumeSample::take("/home/u", VolumeSampleSource::timer, std::nullopt, Date{}, reader);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->totalBytes, 1000);
    EXPECT_EQ(sample->availableImportant, 250);
    // 1000 - 300 free gives 700; subtracting the available bytes would give 750. Used and
    // available therefore add up to 950, not to the total.
    EXPECT_EQ(sample->usedImportant(), 700);
}

}  // namespace
