/*
 * Canned readouts go through a fake reader into VolumeSample::take, and the tests check which
 * readouts are refused, how the kept figures are clamped and in what order the reader is asked.
 * The remaining tests build samples directly and check the figures worked out from the stored
 * bytes, then the JSON form in both directions. No real volume is read, so the results depend on
 * the numbers written here alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatchFixtures.hpp"

using namespace velmora;
using velmora::test::GB;

namespace {

// Answers with whatever the test put in its fields and logs the calls in order. The log is mutable
// because the overridden methods are const.
class FixedReader : public VolumeReading {
public:
    std::optional<VolumeReadout> readout;
    std::optional<std::uint64_t> eventId;
    mutable std::vector<std::string> calls;

    std::optional<VolumeReadout> read(const std::string& path) const override {
        calls.push_back("read " + path);
        return readout;
    }
    std::optional<std::uint64_t> currentEventId() const override {
        calls.push_back("eventId");
        return eventId;
    }
};

const Date kTakenAt = Date{std::chrono::seconds{1'772'000'000}};

TEST(VolumeSample, TakeChecksAndClampsTheReadout) {
    struct Case {
        const char* name;
        std::int64_t total, important, raw;
        std::optional<std::pair<std::int64_t, std::int64_t>> expected;  // important, raw
    };
    // An important figure of 0 is taken as unknown and replaced by raw, so 0 and 40 GB give 40 GB
    // twice. Otherwise both figures are held within 0 and the total: 600 GB of 500 GB becomes 500
    // GB, and -1 becomes 0.
    const Case cases[] = {
        {"plain figures", 500 * GB, 60 * GB, 40 * GB, std::pair{60 * GB, 40 * GB}},
        {"no important figure falls back to raw", 500 * GB, 0, 40 * GB, std::pair{40 * GB, 40 * GB}},
        {"important above the total is clamped", 500 * GB, 600 * GB, 40 * GB, std::pair{500 * GB, 40 * GB}},
        {"negative raw is clamped", 500 * GB, 60 * GB, -1, std::pair{60 * GB, std::int64_t{0}}},
        {"negative both", 500 * GB, -5, -5, std::pair{std::int64_t{0}, std::int64_t{0}}},
        {"no total gives no sample", 0, 60 * GB, 40 * GB, std::nullopt},
        {"a negative total gives no sample", -1, 60 * GB, 40 * GB, std::nullopt},
    };
    for (const auto& c : cases) {
        FixedReader reader;
        reader.readout = VolumeReadout{"U-1", "Disk", c.total, c.important, c.raw};
        reader.eventId = 77;
        auto sample = VolumeSample::take("/home/u", VolumeSampleSource::scanEnd, "scan-1", kTakenAt, reader);
        // A mismatch has to end the test here, since the checks below dereference the optional.
        ASSERT_EQ(sample.has_value(), c.expected.has_value()) << c.name;
        if (!sample) continue;
        EXPECT_EQ(sample->availableImportant, c.expected->first) << c.name;
        EXPECT_EQ(sample->availableRaw, c.expected->second) << c.name;
        EXPECT_EQ(sample->totalBytes, c.total);
        EXPECT_FALSE(sample->id);
        EXPECT_EQ(sample->scanId, "scan-1");
        EXPECT_EQ(sample->source, VolumeSampleSource::scanEnd);
        EXPECT_EQ(sample->fsEventId, 77u);
        EXPECT_EQ(sample->takenAt, kTakenAt);
        EXPECT_EQ(reader.calls,
                  (std::vector<std::string>{"read /home/u", "eventId"}));  // the id after the read
    }
    // Without a readout there is nothing to clamp, so take gives no sample.
    FixedReader none;
    EXPECT_FALSE(VolumeSample::take("/", VolumeSampleSource::timer, std::nullopt, kTakenAt, none));

    // The used figure is kept within 0...total; without one, none is stored.
    for (const auto& [used, kept] :
         {std::pair<std::int64_t, std::int64_t>{450 * GB, 450 * GB}, {600 * GB, 500 * GB}, {-1, 0}}) {
        FixedReader reader;
        reader.readout = VolumeReadout{"U-1", "Disk", 500 * GB, 40 * GB, 40 * GB, used};
        EXPECT_EQ(VolumeSample::take("/", VolumeSampleSource::timer, std::nullopt, kTakenAt, reader)->usedBytes,
                  kept);
    }
    FixedReader unknown;
    unknown.readout = VolumeReadout{"U-1", "Disk", 500 * GB, 40 * GB, 40 * GB};
    EXPECT_FALSE(VolumeSample::take("/", VolumeSampleSource::timer, std::nullopt, kTakenAt, unknown)->usedBytes);
}

TEST(VolumeSample, DerivedFigures) {
    // The trailing used figure is left out and so starts empty; the first checks therefore count
    // used space from the total.
    VolumeSample s{std::nullopt, "U",    kTakenAt,         100 * GB,
                   10 * GB,      4 * GB, std::nullopt, VolumeSampleSource::timer,
                   std::nullopt};
    // Purgeable is important minus raw: 10 - 4 = 6 GB. Used space is the total less the matching
    // free figure: 100 - 10 = 90 and 100 - 4 = 96.
    EXPECT_EQ(s.purgeable(), 6 * GB);
    EXPECT_EQ(s.usedImportant(), 90 * GB);
    EXPECT_EQ(s.usedRaw(), 96 * GB);
    EXPECT_DOUBLE_EQ(s.freeFraction(), 0.1);
    // A stored used figure (df's) wins; purgeable space still counts in raw.
    s.usedBytes = 85 * GB;
    EXPECT_EQ(s.usedImportant(), 85 * GB);
    // The stored 85 GB plus the 6 GB of purgeable space.
    EXPECT_EQ(s.usedRaw(), 91 * GB);
    s.usedBytes.reset();
    std::swap(s.availableImportant, s.availableRaw);
    // With raw above important the difference would be -6 GB; it is held at 0.
    EXPECT_EQ(s.purgeable(), 0);
    s.totalBytes = 0;
    // A total of 0 must not be divided by.
    EXPECT_EQ(s.freeFraction(), 0);
    for (auto source : allVolumeSampleSources) EXPECT_EQ(volumeSampleSourceFromRaw(rawValue(source)), source);
    // Raw names are matched with their case, so a capital letter makes the name unknown.
    EXPECT_FALSE(volumeSampleSourceFromRaw("Timer"));
}

}  // namespace

TEST(VolumeSample, TravelsAsJSONWithOptionalKeysOnlyWhenPresent) {
    // The 678 ms show that the time keeps its milliseconds in the JSON text.
    VolumeSample s{std::nullopt,
                   "U",
                   kTakenAt + std::chrono::milliseconds(678),
                   100 * GB,
                   10 * GB,
                   4 * GB,
                   std::nullopt,
                   VolumeSampleSource::wake,
                   std::nullopt};
    auto object = s.toJSON();
    EXPECT_EQ(object.dump(),
              "{\"availableImportant\":10000000000,\"availableRaw\":4000000000,\"source\":\"wake\","
              "\"takenAt\":\"2026-02-25T06:13:20.678Z\",\"totalBytes\":100000000000,\"volumeUUID\":\"U\"}");
    EXPECT_EQ(VolumeSample::fromJSON(object), s);
    s.id = 4;
    // The largest 64-bit value would not survive a detour through a signed integer or a double.
    s.fsEventId = ~std::uint64_t{0};
    s.scanId = "scan";
    s.usedBytes = 88 * GB;
    EXPECT_EQ(s.toJSON()["usedBytes"], 88 * GB);
    EXPECT_EQ(VolumeSample::fromJSON(s.toJSON()), s);
    object["source"] = "cron";
    // An unknown source makes the whole sample unreadable instead of falling back to some default.
    EXPECT_ANY_THROW(VolumeSample::fromJSON(object));
}
