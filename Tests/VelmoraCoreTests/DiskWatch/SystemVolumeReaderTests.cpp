#include <gtest/gtest.h>

#include <cstdlib>

#include "DiskWatch/SystemVolumeReader.hpp"
#include "Model/VolumeSample.hpp"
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

    auto df = runProgram("df", {"-B1", "--output=size,avail", home});
    ASSERT_EQ(df.exitCode, 0) << df.err;
    auto figures = lines(df.out);
    ASSERT_GE(figures.size(), 2u);
    long long size = 0, avail = 0;
    ASSERT_EQ(std::sscanf(figures[1].c_str(), "%lld %lld", &size, &avail), 2) << figures[1];
    EXPECT_EQ(sample->totalBytes, size);
    EXPECT_NEAR(static_cast<double>(sample->availableImportant), static_cast<double>(avail), 0.01 * size);
    EXPECT_EQ(sample->availableRaw, sample->availableImportant);  // no purgeable space on Linux
    EXPECT_EQ(sample->purgeable(), 0);

    auto findmnt = runProgram("findmnt", {"-no", "UUID", "--target", home});
    const std::string uuid = trimmed(firstLine(findmnt.out));
    if (!uuid.empty()) {
        EXPECT_EQ(sample->volumeUUID, uuid);
    } else {
        EXPECT_FALSE(sample->volumeUUID.empty());
    }
}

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

TEST(SystemVolumeReader, ReadsTheVolumeThatHoldsThePathAndTheJournalsNewestId) {
    MountedVolume volume;
    volume.path = "/";
    volume.name = "Computer";
    volume.uuid = "0b1c-uuid";
    volume.totalBytes = 1000;
    volume.availableBytes = 250;
    auto history = std::make_shared<FixedHistory>();
    SystemVolumeReader reader(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}),
                              history);
    EXPECT_EQ(reader.read("/home/u"), (VolumeReadout{"0b1c-uuid", "Computer", 1000, 250, 250}));
    EXPECT_FALSE(reader.currentEventId());  // an empty journal has no newest id
    history->id = (std::uint64_t{1} << 63) + 3;
    EXPECT_EQ(reader.currentEventId(), history->id);

    // Without a UUID of its device the volume is named by its file-system id.
    volume.uuid.reset();
    SystemVolumeReader noUUID(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}),
                              history);
    auto readout = noUUID.read("/home/u");
    ASSERT_TRUE(readout);
    EXPECT_TRUE(readout->volumeUUID.starts_with("fsid-")) << readout->volumeUUID;

    volume.totalBytes = 0;
    SystemVolumeReader empty(std::make_shared<FixedMountedVolumes>(std::vector<MountedVolume>{volume}),
                             history);
    EXPECT_FALSE(empty.read("/home/u"));
}

}  // namespace
