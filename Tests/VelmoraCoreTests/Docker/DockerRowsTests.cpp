// Prune kinds and the rows built from Docker's disk image and engine state.
#include <gtest/gtest.h>

#include "Docker/DockerPruneKind.hpp"
#include "Docker/DockerRows.hpp"
#include "Docker/DockerUsage.hpp"

namespace velmora {
namespace {

using Args = std::vector<std::string>;

// Every part has reclaimable bytes, so a test gets four rows unless the API version rules a part
// out. In each entry the first number is the total, the second the number in use and the fourth
// the reclaimable bytes.
DockerEngine engine(std::string api, std::string platform = "Docker Desktop 4.30", bool buildx = false) {
    DockerEngine e;
    e.executable = "/usr/bin/docker";
    e.host = "unix:///h/.docker/run/docker.sock";
    e.version.serverAPIVersion = std::move(api);
    e.version.platformName = std::move(platform);
    e.usage.images = DockerUsageEntry{5, 2, 100, 40};
    e.usage.containers = DockerUsageEntry{3, 1, 10, 1};
    // More volumes in use than exist: the count of unused ones has to stop at 0 instead of showing
    // -1, and the row is still made because 20 bytes are reclaimable.
    e.usage.volumes = DockerUsageEntry{2, 3, 50, 20};
    e.usage.buildCache = DockerUsageEntry{4, 0, 70, 70};
    e.buildx = buildx;
    return e;
}

// The two sizes differ so that a row shows which one it took: the whole-image row must report
// 20'000, not 100'000.
VMDiskImage image() { return {VMDiskImage::Engine::dockerDesktop, "/h/Docker.raw", 100'000, 20'000, "Docker Desktop"}; }

TEST(DockerPruneKindArgs, ByAPIVersion) {
    struct Case {
        DockerPruneKind kind;
        const char* api;
        bool buildx;
        std::optional<Args> expected;
    };
    // The versions sit around the points where the arguments change: images go from no command at
    // 1.24 to one at 1.25, volumes gain `-a` at 1.42, and the build cache gets a command at 1.39.
    // Having buildx doesn't lift that limit, so 1.38 with it still gives nullopt; from 1.39 on it
    // only changes which command is used.
    const std::vector<Case> cases = {
        {DockerPruneKind::images, "1.25", false, Args{"image", "prune", "-a", "-f"}},
        {DockerPruneKind::images, "1.24", false, std::nullopt},
        {DockerPruneKind::containers, "1.45", false, Args{"container", "prune", "-f"}},
        {DockerPruneKind::volumes, "1.41", false, Args{"volume", "prune", "-f"}},
        {DockerPruneKind::volumes, "1.42", false, Args{"volume", "prune", "-a", "-f"}},
        {DockerPruneKind::volumes, "1.24", false, std::nullopt},
        {DockerPruneKind::buildCache, "1.38", true, std::nullopt},
        {DockerPruneKind::buildCache, "1.39", false, Args{"builder", "prune", "-a", "-f"}},
        {DockerPruneKind::buildCache, "1.39", true, Args{"buildx", "prune", "--builder=default", "-a", "-f"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.kind.args(c.api, c.buildx), c.expected) << c.kind.rawValue() << " " << c.api;
    }
}

TEST(DockerPruneKindPaths, StoredPathsAndURLs) {
    EXPECT_EQ(DockerPruneKind(DockerPruneKind::buildCache).storedPath(), "docker://build-cache");
    EXPECT_EQ(DockerPruneKind::fromStoredPath("docker://build-cache"), DockerPruneKind::buildCache);
    // The match is exact: these fail for a camel-case name, a single slash, a lacking scheme, a
    // capital letter and empty text.
    for (const char* bad : {"docker://buildCache", "docker:/build-cache", "build-cache", "docker://Images", ""}) {
        EXPECT_FALSE(DockerPruneKind::fromStoredPath(bad)) << bad;
    }
    // The URL form differs from the stored path: it has a `local` host before the kind, as the
    // paths of the split rows do.
    EXPECT_EQ(DockerPruneKind::fromURL("docker://local/volumes"), DockerPruneKind::volumes);
    // Each of these ends in a valid kind name, so the name alone is not enough: the scheme must be
    // exactly `docker`.
    for (const char* bad : {"file:///h/volumes", "docker-image://local/volumes", "/docker/volumes", "volumes"}) {
        EXPECT_FALSE(DockerPruneKind::fromURL(bad)) << bad;
    }
}

// Only the first two numbers, total and in use, shape the text: 5 and 2 give "3 of 5". Volumes
// with 2 and 3 would give -1, which is held at 0. The build cache names a count only when
// something is in use.
TEST(DockerPruneKindDetail, Lines) {
    EXPECT_EQ(DockerPruneKind(DockerPruneKind::images).detail({5, 2, 0, 0}), "3 of 5 not used by a container");
    EXPECT_EQ(DockerPruneKind(DockerPruneKind::volumes).detail({2, 3, 0, 0}), "0 of 2 not used by a container");
    EXPECT_EQ(DockerPruneKind(DockerPruneKind::containers).detail({3, 1, 0, 0}), "2 of 3 stopped");
    EXPECT_EQ(DockerPruneKind(DockerPruneKind::buildCache).detail({4, 0, 0, 0}), "Rebuilt on the next build");
    EXPECT_EQ(DockerPruneKind(DockerPruneKind::buildCache).detail({4, 2, 0, 0}), "2 in use, kept");
}

TEST(DockerRowsSplit, OneRowPerReclaimablePartWithItsPrune) {
    // With API 1.41 all four parts qualify, but the volume prune has no `-a` yet. Rows are read by
    // position below: 2 is volumes, 3 is the build cache.
    auto rows = DockerRows::split(engine("1.41"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].path, "docker://local/volumes");
    EXPECT_EQ(rows[2].safety, ReclaimSafety::destructive);
    // The row's size is the reclaimable 20 bytes of the volumes entry, not its third number, 50.
    EXPECT_EQ(rows[2].sizeBytes, 20);
    EXPECT_EQ(rows[2].note, "0 of 2 not used by a container");
    // `-H` and the host come before the subcommand, as docker expects of a global option, so the
    // prune goes to the engine that was measured.
    EXPECT_EQ(rows[2].cleanCommand,
              CleanCommand::shellCommand("/usr/bin/docker",
                                         {"-H", "unix:///h/.docker/run/docker.sock", "volume", "prune", "-f"}));
    EXPECT_EQ(rows[3].safety, ReclaimSafety::auto_);
    EXPECT_EQ(rows[3].cleanCommand.args.back(), "-f");
    // Places 0 and 1 hold `-H` and the host, so the subcommand starts at 2.
    EXPECT_EQ(rows[3].cleanCommand.args[2], "builder");
}

TEST(DockerRowsSplit, OldEnginesAndEmptyParts) {
    EXPECT_EQ(DockerRows::split(engine("1.38")).size(), 3u);  // no build-cache row
    EXPECT_TRUE(DockerRows::split(engine("1.24")).empty());
    auto client = engine("1.41");
    // A client at 1.43 would allow `-a` for volumes, but the server is still at 1.41, so the
    // arguments must stay without it.
    client.version.clientAPIVersion = "1.43";
    EXPECT_EQ(DockerRows::split(client)[2].cleanCommand.args, (Args{"-H", client.host, "volume", "prune", "-f"}));
    auto nothing = engine("1.45");
    for (auto kind : DockerPruneKind::allCases()) {
        // entry() gives a read-only reference. Casting the const away is allowed because `nothing`
        // itself is not const, and the dereference needs engine() to have filled all four entries.
        const_cast<std::optional<DockerUsageEntry>&>(nothing.usage.entry(kind))->reclaimableBytes = 0;
    }
    EXPECT_TRUE(DockerRows::split(nothing).empty());
    // One byte is enough to bring a row back, so the limit is above zero and not some minimum
    // size.
    nothing.usage.images->reclaimableBytes = 1;
    ASSERT_EQ(DockerRows::split(nothing).size(), 1u);
    EXPECT_EQ(DockerRows::split(nothing)[0].sizeBytes, 1);
}

TEST(DockerRowsLocations, RunningEngines) {
    // A running Docker Desktop brings its own host, so no fallback host is needed to get the split
    // rows.
    EXPECT_EQ(DockerRows::locations(image(), DockerEngineState::running(engine("1.45")), std::nullopt).size(), 4u);
    // The platform name is matched without regard to case or to the version after it.
    EXPECT_EQ(
        DockerRows::locations(image(), DockerEngineState::running(engine("1.45", "DOCKER DESKTOP 4.1")), "unix:///x")
            .size(),
        4u);
    // A running engine that is not Docker Desktop gives no rows at all, not even the whole-image
    // row, although a fallback host is passed.
    EXPECT_TRUE(
        DockerRows::locations(image(), DockerEngineState::running(engine("1.45", "Docker Engine - Community")),
                              "unix:///x")
            .empty());
}

TEST(DockerRowsLocations, WholeImageRowByState) {
    DockerVersion desktop{std::nullopt, std::nullopt, std::nullopt, "1.45", "Docker Desktop"};
    DockerVersion other{std::nullopt, std::nullopt, std::nullopt, "1.45", "Podman"};
    struct Case {
        DockerEngineState state;
        std::string executable;
        std::string host;
        std::string note;
    };
    const std::vector<Case> cases = {
        {DockerEngineState::daemonDown("/d"), "/d", "unix:///fallback",
         "Docker is not running. Start Docker to see what is inside and clean it in parts."},
        {DockerEngineState::cannotStart("/d"), "/d", "unix:///fallback",
         "docker could not start, so Velmora cannot look inside."},
        {DockerEngineState::otherEngine("/d", "OrbStack"), "/d", "unix:///fallback",
         "The docker command answers for OrbStack, not Docker Desktop. Start Docker Desktop to see inside."},
        {DockerEngineState::noBreakdown("/d", "unix:///answered", desktop, "Too slow."), "/d", "unix:///answered",
         "Too slow."},
        {DockerEngineState::noBreakdown("/d", "unix:///answered", other, "Other."), "/d", "unix:///fallback", "Other."},
        {DockerEngineState::notInstalled(), "docker", "unix:///fallback",
         "docker is not installed, so Velmora cannot look inside or clean it."},
    };
    for (const auto& c : cases) {
        auto rows = DockerRows::locations(image(), c.state, "unix:///fallback");
        ASSERT_EQ(rows.size(), 1u) << c.note;
        EXPECT_EQ(rows[0].path, "/h/Docker.raw");
        EXPECT_EQ(rows[0].sizeBytes, 20'000);
        EXPECT_EQ(rows[0].label, "Docker.raw");
        EXPECT_EQ(rows[0].note, c.note);
        // This command clears everything unused at once, yet the row asks for confirm, unlike the
        // volumes row, which is destructive.
        EXPECT_EQ(rows[0].safety, ReclaimSafety::confirm);
        EXPECT_EQ(rows[0].cleanCommand,
                  CleanCommand::shellCommand(c.executable,
                                             {"-H", c.host, "system", "prune", "-a", "--volumes", "-f"}));
    }
    // Without a fallback host there is nothing to aim the prune at, so no row is made. The next
    // check still gets one, because its state carries the host Docker Desktop answered on.
    EXPECT_TRUE(DockerRows::locations(image(), DockerEngineState::daemonDown("/d"), std::nullopt).empty());
    EXPECT_EQ(
        DockerRows::locations(image(), DockerEngineState::noBreakdown("/d", "unix:///a", desktop, "r"), std::nullopt)
            .size(),
        1u);
}

}  // namespace
}  // namespace velmora
