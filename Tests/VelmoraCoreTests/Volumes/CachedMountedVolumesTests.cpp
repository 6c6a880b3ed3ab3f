// The kept copy of the volumes: read once while the mount table is quiet and
// the copy young, read again at once after a mount or unmount, after its
// age runs out, and after a reading that failed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Volumes/CachedMountedVolumes.hpp"

using namespace velmora;

namespace {

using Clock = CachedMountedVolumes::Clock;

// Volumes at mount points the test sets, counting its readings.
class CountingVolumes final : public MountedVolumeReading {
public:
    std::vector<std::string> paths;
    mutable int readings = 0;
    bool failing = false;

    std::vector<MountedVolume> volumes() const override {
        ++readings;
        if (failing) throw std::runtime_error("mount table unreadable");
        std::vector<MountedVolume> out;
        for (const auto& path : paths) {
            MountedVolume volume;
            volume.path = path;
            out.push_back(volume);
        }
        return out;
    }
    std::optional<MountedVolume> volume(const std::string& containing) const override {
        MountedVolume volume;
        volume.path = containing;
        return volume;
    }
};

std::vector<std::string> paths(const std::vector<MountedVolume>& volumes) {
    std::vector<std::string> out;
    for (const auto& v : volumes) out.push_back(v.path);
    return out;
}

struct Fixture {
    std::shared_ptr<CountingVolumes> source = std::make_shared<CountingVolumes>();
    bool changed = false;
    Clock::time_point now{};
    CachedMountedVolumes cache{source,
                               [this] {
                                   const bool was = changed;
                                   changed = false;
                                   return was;
                               },
                               std::chrono::milliseconds(1000), [this] { return now; }};
};

TEST(CachedMountedVolumes, AQuietTableIsReadOnceAndAMountOrUnmountAtOnce) {
    Fixture f;
    f.source->paths = {"/", "/media/a"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(paths(f.cache.volumes()), (std::vector<std::string>{"/", "/media/a"}));
    EXPECT_EQ(f.source->readings, 1);

    // A drive mounted: the next call has it.
    f.source->paths = {"/", "/media/a", "/media/b"};
    f.changed = true;
    EXPECT_EQ(paths(f.cache.volumes()), (std::vector<std::string>{"/", "/media/a", "/media/b"}));
    // Unmounted again.
    f.source->paths = {"/"};
    f.changed = true;
    EXPECT_EQ(paths(f.cache.volumes()), (std::vector<std::string>{"/"}));
    EXPECT_EQ(paths(f.cache.volumes()), (std::vector<std::string>{"/"}));
    EXPECT_EQ(f.source->readings, 3);
}

TEST(CachedMountedVolumes, ACopyOlderThanItsAgeIsReadAgain) {
    Fixture f;
    f.source->paths = {"/"};
    f.cache.volumes();
    f.source->paths = {"/", "/media/renamed"};  // changed without a mount event
    f.now += std::chrono::milliseconds(999);
    EXPECT_EQ(paths(f.cache.volumes()), (std::vector<std::string>{"/"}));
    f.now += std::chrono::milliseconds(1);
    EXPECT_EQ(paths(f.cache.volumes()), (std::vector<std::string>{"/", "/media/renamed"}));
    EXPECT_EQ(f.source->readings, 2);
}

TEST(CachedMountedVolumes, AFailedReadingKeepsNoCopyAndLosesNoChange) {
    Fixture f;
    f.source->paths = {"/"};
    f.cache.volumes();
    f.source->paths = {"/", "/media/b"};
    f.source->failing = true;
    f.changed = true;
    EXPECT_THROW(f.cache.volumes(), std::runtime_error);
    // The change was taken by the failed reading; the next call reads anyway.
    f.source->failing = false;
    EXPECT_EQ(paths(f.cache.volumes()), (std::vector<std::string>{"/", "/media/b"}));
    EXPECT_EQ(f.source->readings, 3);
}

TEST(CachedMountedVolumes, TheVolumeOfAPathIsAlwaysReadFromTheSource) {
    Fixture f;
    EXPECT_EQ(f.cache.volume("/media/x")->path, "/media/x");
    EXPECT_EQ(f.cache.volume("/media/y")->path, "/media/y");
    EXPECT_EQ(f.source->readings, 0);
}

}  // namespace
