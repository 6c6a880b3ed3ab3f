/*
 * Checks how the expected size of a scan is chosen from earlier scans, the disk's capacity and a
 * mounted drive. The tests build these inputs by hand and compare the whole estimate, its kind
 * included. An earlier scan of the same roots gives records and bytes; without one the used space
 * may serve, depending on which root is scanned, and otherwise the size is unknown.
 */
#include <gtest/gtest.h>

#include "Workflow/ScanSizeEstimate.hpp"

namespace velmora {
namespace {

constexpr std::int64_t GB = 1'000'000'000;

Date at(long long seconds) {
    return Date{std::chrono::seconds{seconds}};
}

// Bytes follow from the record count at 1,000 each, so an expected estimate also tells which scan
// was picked: 6 records go with 6,000 bytes.
ScanSummary scan(std::string id, std::vector<std::string> roots, long long records,
                 std::optional<Date> created, std::optional<Date> completed) {
    return ScanSummary{std::move(id), created, std::move(roots), records, records * 1000, completed};
}

// A disk without a reserve: its free blocks are what a user has available.
VolumeCapacity capacity(std::int64_t total, std::int64_t available) {
    return VolumeCapacity{"Disk", total, available, available};
}

TEST(ScanSizeEstimate, NothingKnownIsUnknown) {
    EXPECT_EQ(ScanSizeEstimate::make({"/home/a"}, {}, std::nullopt, "/home/a", std::nullopt),
              ScanSizeEstimate::unknown());
}

TEST(ScanSizeEstimate, PreviousScanOfTheSameRoots) {
    // Three scans drop out although they are newer: one has no records, one never completed and
    // one covers other roots. Of the two left the later created wins. Roots match in any order and
    // with or without a trailing slash.
    const std::vector<ScanSummary> scans{
        scan("empty", {"/Applications", "/Users/a"}, 0, at(50), at(60)),
        scan("running", {"/Applications", "/Users/a"}, 9, at(90), std::nullopt),
        scan("other", {"/Users/a"}, 7, at(95), at(96)),
        scan("old", {"/Users/a", "/Applications"}, 5, at(10), at(20)),
        scan("new", {"/Applications", "/Users/a/"}, 6, at(30), at(40)),
    };
    EXPECT_EQ(
        ScanSizeEstimate::make({"/Users/a/", "/Applications"}, scans, std::nullopt, "/Users/a", std::nullopt),
        ScanSizeEstimate::previousScan(6, 6000));
}

TEST(ScanSizeEstimate, EqualDatesTakeTheFirstListed) {
    const std::vector<ScanSummary> scans{scan("first", {"/a"}, 3, at(10), at(11)),
                                         scan("second", {"/a"}, 4, at(10), at(12))};
    // Both were created at 10, and the second completed later, yet the first in the list is taken:
    // the completion time does not break the tie.
    EXPECT_EQ(ScanSizeEstimate::make({"/a"}, scans, std::nullopt, "/home/a", std::nullopt).records, 3);
}

TEST(ScanSizeEstimate, VolumeAndDriveRules) {
    const auto volume = capacity(800 * GB, 300 * GB);
    EXPECT_EQ(ScanSizeEstimate::make({"/"}, {}, volume, "/Users/a", std::nullopt),
              ScanSizeEstimate::volumeBytes(500 * GB));
    // The whole disk counts its used 500 GB. The home folder, or the folder holding it, counts
    // four fifths of that, 400 GB. A folder inside the home gets no figure from the disk.
    EXPECT_EQ(ScanSizeEstimate::make({"/Users/a"}, {}, volume, "/Users/a", std::nullopt),
              ScanSizeEstimate::volumeBytes(400 * GB));
    EXPECT_EQ(ScanSizeEstimate::make({"/Users"}, {}, volume, "/Users/a", std::nullopt),
              ScanSizeEstimate::volumeBytes(400 * GB));
    EXPECT_EQ(ScanSizeEstimate::make({"/Users/a/Music"}, {}, volume, "/Users/a", std::nullopt),
              ScanSizeEstimate::unknown());
    // Nothing is used on this disk, and zero used bytes count as unknown, not as a size of zero.
    EXPECT_EQ(ScanSizeEstimate::make({"/"}, {}, capacity(100, 100), "/Users/a", std::nullopt),
              ScanSizeEstimate::unknown());

    MountedVolume drive;
    drive.path = "/media/a/Stick";
    drive.totalBytes = 64 * GB;
    drive.availableBytes = 4 * GB;
    EXPECT_EQ(ScanSizeEstimate::make({"/media/a/Stick/"}, {}, volume, "/Users/a", drive),
              ScanSizeEstimate::volumeBytes(60 * GB));
    // Once a drive is given, the disk's capacity is not used for a root other than the drive's.
    EXPECT_EQ(ScanSizeEstimate::make({"/"}, {}, volume, "/Users/a", drive), ScanSizeEstimate::unknown());
}

}  // namespace
}  // namespace velmora
