// The Docker image collector: its parsers as tables, and the real docker
// client at the fixed paths against the fake Engine API, reached through a
// context made current in the temporary home folder's docker configuration.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FakeDockerEngine.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/DockerCollector.hpp"
#include "Unused/UnusedRule.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

const UnusedDate dockerNow = UnusedDate(std::chrono::seconds(1'709'294'400));  // 2024-03-01 12:00:00 UTC

// Milliseconds are added separately, so expected dates can state a fraction:
// `unixTime(1'685'613'600, 500)` is half a second past that time.
UnusedDate unixTime(long long seconds, long long milliseconds = 0) {
    return UnusedDate(std::chrono::seconds(seconds)) + std::chrono::milliseconds(milliseconds);
}

// Units are decimal, so 72.8kB is 72,800 bytes, and half a byte rounds up to 1. Text without a
// unit must be a whole number: "100" is read, "1.5" gives 0. The largest 64 bit value must come
// back exactly, which a detour through a double would not allow. Malformed, infinite or
// overflowing sizes give 0.
TEST(DockerCollector, ParsesDockerSizes) {
    const struct {
        const char* text;
        std::int64_t bytes;
    } cases[] = {
        {"1.5GB", 1'500'000'000},
        {"1 GB", 1'000'000'000},
        {"72.8kB", 72'800},
        {"72.8KB", 72'800},
        {"512B", 512},
        {"2TB", 2'000'000'000'000},
        {"3.4MB", 3'400'000},
        {" 7MB\t", 7'000'000},
        {"0.5B", 1},
        {"100", 100},
        {"-5", -5},
        {"+5", 5},
        {"abcMB", 0},
        {"", 0},
        {"MB", 0},
        {"1.5", 0},
        {"1e30GB", 0},
        {"infGB", 0},
        {"nanMB", 0},
        {"9223372036854775807", INT64_MAX},
        {"1.5 G B", 0},
        {"12x", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DockerCollector::parseSize(c.text), c.bytes) << c.text;
}

// An offset is taken off to reach UTC: +01:00 subtracts 3,600 seconds and -02:30 adds 9,000.
// Fractions keep their milliseconds. Go's zero time in year 1 means no date, whereas a second
// before 1970 is still a valid one.
TEST(DockerCollector, ParsesEngineDatesAndGoTimes) {
    const struct {
        const char* text;
        std::optional<UnusedDate> date;
    } dates[] = {
        {"2024-03-02T10:11:12Z", unixTime(1'709'374'272)},
        {"2024-03-02T10:11:12.123456789Z", unixTime(1'709'374'272, 123)},
        {"2024-03-02T10:11:12.5+01:00", unixTime(1'709'374'272 - 3600, 500)},
        {"2024-03-02T10:11:12-02:30", unixTime(1'709'374'272 + 9000)},
        {"2024-02-30T10:11:12Z", std::nullopt},
        {"0001-01-01T00:00:00Z", std::nullopt},
        {"1969-12-31T23:59:59Z", unixTime(-1)},
        {"2024-03-02 10:11:12Z", std::nullopt},
        {"2024-03-02T10:11:12", std::nullopt},
        {"2024-03-02T10:11:12.Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : dates) EXPECT_EQ(DockerCollector::parseDate(c.text), c.date) << c.text;

    // The space-separated form is read as UTC and loses its fraction, so 12.5 seconds becomes 12.
    // Unlike the parser above, this one also treats the start of 1970 as no date.
    const struct {
        const char* text;
        std::optional<UnusedDate> date;
    } goTimes[] = {
        {"2024-03-02 10:11:12.5", unixTime(1'709'374'272)},
        {"2024-03-02 10:11:12", unixTime(1'709'374'272)},
        {"2024-03-02 10:11:12.123456789", unixTime(1'709'374'272)},
        {"0001-01-01 00:00:00", std::nullopt},
        {"1970-01-01 00:00:00", std::nullopt},
        {"2024-03-02T10:11:12", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : goTimes) EXPECT_EQ(DockerCollector::parseGoTime(c.text), c.date) << c.text;
}

// Only the ID is required; other missing fields stay empty. A known field that is not a string
// rejects the whole line, while an unknown key such as "Extra" is ignored whatever its type.
TEST(DockerCollector, DecodesImageLinesOfStringsOnly) {
    EXPECT_EQ(
        DockerCollector::ImageRow::decode(
            R"({"ID":"sha256:ab","Repository":"app","Tag":"1","Size":"1GB","Containers":"N/A","Extra":3})"),
        (DockerCollector::ImageRow{"sha256:ab", "app", "1", "1GB", "N/A"}));
    EXPECT_EQ(
        DockerCollector::ImageRow::decode(R"({"ID":"sha256:ab"})"),
        (DockerCollector::ImageRow{"sha256:ab", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_FALSE(DockerCollector::ImageRow::decode(R"({"ID":"sha256:ab","Containers":2})"));
    EXPECT_FALSE(DockerCollector::ImageRow::decode(R"({"Repository":"app"})"));
    EXPECT_FALSE(DockerCollector::ImageRow::decode("not json"));
}

// The live file system without docker at any fixed path.
class NoDockerFileSystem : public SystemFileSystem {
public:
    // Hides the client by exact path and passes every other question to the live file system, so a
    // missing client is the only difference from a normal run.
    bool fileExists(const std::string& path) const override {
        for (const auto& docker : DockerCollector::dockerPaths()) {
            if (path == docker) return false;
        }
        return SystemFileSystem::fileExists(path);
    }
};

// Repeating one digit makes the shortened ID easy to foresee: `imageId('a')` appears in a
// candidate's path as twelve times "a".
std::string imageId(char digit) {
    return "sha256:" + std::string(64, digit);
}

// Joins the docker client to a fake engine over a Unix socket. Each test starts the engine, or
// leaves a dead socket, at `socket_` before it calls `collect()`.
class DockerCollectorOnEngine : public ::testing::Test {
protected:
    void SetUp() override {
        bool found = false;
        for (const auto& path : DockerCollector::dockerPaths())
            found = found || ChildProcess::isExecutableFile(path);
        // Skipping in SetUp also keeps the test body from running, so the tests can count on a
        // client and on a filled `socket_`.
        if (!found) GTEST_SKIP() << "no docker client at the fixed paths";
        socket_ = (dir_ / "engine.sock").string();
        // The context the client finds in the home folder; the environment
        // names another engine, which the runner must not let through.
        test::writeFile(home_.path() / ".docker/config.json", R"({"currentContext":"fake"})");
        // The "Name" here must equal `currentContext` in config.json, and "Host" must point at
        // `socket_`. If either differs, the client does not reach the fake engine.
        test::writeFile(home_.path() /
                            ".docker/contexts/meta/"
                            "b5d54c39e66671c9731b9f471e585d8262cd4f54963f0c93082d8dcf334d4c78/meta.json",
                        R"({"Name":"fake","Metadata":{},"Endpoints":{"docker":{"Host":"unix://)" + socket_ +
                            R"(","SkipTLSVerify":false}}})");
    }

    // The default argument is evaluated at each call, so runs share no file system object. Only
    // the last step of the stopped-engine test passes another one.
    UnusedCollection collect(
        std::shared_ptr<const UnusedFileSystem> fileSystem = std::make_shared<SystemFileSystem>()) {
        // Just the clock, file system, process runner and home folder are filled in; the Docker
        // collection in these tests uses no index.
        UnusedContext context;
        context.env.clock = std::make_shared<FixedClock>(dockerNow);
        context.env.fileSystem = std::move(fileSystem);
        context.env.process = std::make_shared<SystemProcessRunner>();
        context.env.homeDirectory = home_.path().string();
        return DockerCollector().collect(context);
    }

    test::TempDir dir_;
    test::TempHome home_;
    // A passed-on DOCKER_HOST would send the client to a socket that does not exist, and
    // DOCKER_CONTEXT would override the context in config.json. The tests succeed only if neither
    // reaches the client.
    test::ScopedEnv dockerHost_{"DOCKER_HOST", "unix:///nonexistent/docker.sock"};
    test::ScopedEnv dockerContext_{"DOCKER_CONTEXT", "default"};
    // Unset, so that the client falls back to the .docker folder in the home folder.
    test::ScopedEnv dockerConfig_{"DOCKER_CONFIG", std::nullopt};
    std::string socket_;
};

TEST_F(DockerCollectorOnEngine, ProposesImagesNoContainerUses) {
    test::FakeDockerEngine engine(socket_, "Docker Engine - Community");
    // One image for each outcome: untagged, two tags with an old pull, one tag with a recent pull,
    // and one in use. The last field is the time of the last tagging, empty where there was none.
    engine.setImages({
        {imageId('a'), {}, 72'800, -1, "2023-01-01T00:00:00.123456789Z", ""},
        {imageId('b'),
         {"app:1", "app:2"},
         1'500'000'000,
         -1,
         "2023-01-01T00:00:00Z",
         "2023-06-01T10:00:00.5Z"},
        {imageId('c'), {"web:3"}, 3'400'000, -1, "2023-01-01T00:00:00Z", "2024-02-25T12:00:00Z"},
        {imageId('d'), {"db:1"}, 1'000, -1, "2023-01-01T00:00:00Z", ""},
    });
    // Refers to image d by its full ID, which takes that image out of the result and leaves three
    // of four.
    engine.setContainers({{std::string(64, 'f'), imageId('d'), "db:1"}});
    const auto collection = collect();
    EXPECT_TRUE(collection.notes.empty());
    ASSERT_EQ(collection.candidates.size(), 3u);

    // After a failed lookup it still has to return a reference, so it falls back to the first
    // candidate. That is valid only because the size was asserted above.
    auto byPath = [&](const std::string& path) -> const UnusedCandidate& {
        for (const auto& c : collection.candidates) {
            if (c.path == path) return c;
        }
        ADD_FAILURE() << "no candidate " << path;
        return collection.candidates.front();
    };
    const auto& dangling = byPath("docker-image://aaaaaaaaaaaa");
    EXPECT_EQ(dangling.path, "docker-image://aaaaaaaaaaaa");
    EXPECT_EQ(dangling.title, "<none> (aaaaaaaaaaaa)");
    EXPECT_EQ(dangling.allocSize, 72'800);
    EXPECT_EQ(dangling.kind, UnusedKind::unreferencedDockerImage);
    // An image without tags can be removed only by ID, and the action uses the full one, not the
    // twelve digits shown in the title.
    EXPECT_EQ(dangling.action, UnusedAction::shell("/usr/local/bin/docker", {"image", "rm", imageId('a')}));
    ASSERT_EQ(dangling.signals.size(), 3u);
    EXPECT_EQ(dangling.signals[0].detail, "No container uses it");
    EXPECT_EQ(dangling.signals[1].detail, "Untagged (dangling)");
    EXPECT_EQ(dangling.signals[2].detail, "Pulled Jan 2023");  // never tagged: the creation time
    EXPECT_EQ(dangling.signals[2].verdict, UnusedVerdict::unused);
    EXPECT_TRUE(UnusedRule::evaluate(dangling));

    // "Pulled" takes the last tagging when there is one: this image was created in January 2023
    // but reads June.
    const auto& twoTags = byPath("docker-image://bbbbbbbbbbbb");
    EXPECT_EQ(twoTags.path, "docker-image://bbbbbbbbbbbb");
    EXPECT_EQ(twoTags.title, "app:1, app:2");
    EXPECT_EQ(twoTags.allocSize, 1'500'000'000);
    // docker refuses to remove an image by ID while several tags point at it, unless forced.
    // Naming each tag removes them in turn, and the image goes with the last.
    EXPECT_EQ(twoTags.action,
              UnusedAction::shell("/usr/local/bin/docker", {"image", "rm", "app:1", "app:2"}));
    ASSERT_EQ(twoTags.signals.size(), 2u);
    EXPECT_EQ(twoTags.signals[1].detail, "Pulled Jun 2023");
    // This client prints the last-tag time in RFC 3339, fraction and all.
    EXPECT_EQ(twoTags.signals[1].date, unixTime(1'685'613'600, 500));

    const auto& recent = byPath("docker-image://cccccccccccc");
    EXPECT_EQ(recent.title, "web:3");
    // A single tag does not stand in the way of removal by ID, so the ID is used here.
    EXPECT_EQ(recent.action, UnusedAction::shell("/usr/local/bin/docker", {"image", "rm", imageId('c')}));
    ASSERT_EQ(recent.signals.size(), 2u);
    // 25 February to 1 March is five days in the leap year 2024. That makes the pull an active
    // signal, which outweighs the lack of containers, so the rule proposes nothing.
    EXPECT_EQ(recent.signals[1].verdict, UnusedVerdict::active);
    EXPECT_EQ(recent.signals[1].detail, "Pulled 5 days ago");
    EXPECT_FALSE(UnusedRule::evaluate(recent));

    // Confirms that the answers came from the fake engine and that containers were asked for as
    // well as images.
    EXPECT_TRUE(engine.received("GET /images/json"));
    EXPECT_TRUE(engine.received("GET /containers/json"));
}

TEST_F(DockerCollectorOnEngine, AStoppedEngineOrNoClientGivesANoteOrNothing) {
    // Leaves a socket nobody answers on, so the client is found and runs but cannot connect.
    test::leaveDeadSocket(socket_);
    // A client without Docker Desktop has no engine the user could start.
    EXPECT_EQ(collect(), UnusedCollection{});
    // This folder is the sign of Docker Desktop. The engine is just as unreachable as before, but
    // now there is something the user can start, so the same failure yields a note.
    fs::create_directories(home_.path() / ".docker/desktop");
    const auto stopped = collect();
    EXPECT_TRUE(stopped.candidates.empty());
    ASSERT_EQ(stopped.notes.size(), 1u);
    EXPECT_EQ(stopped.notes[0], (UnusedSourceNote{"Docker", UnusedSourceNote::Status::unavailable,
                                                  "Docker is not running, so images were not checked. Start "
                                                  "Docker and refresh."}));
    // The desktop folder is still there, yet nothing is reported: without a client the collector
    // has no result and no note.
    EXPECT_EQ(collect(std::make_shared<NoDockerFileSystem>()), UnusedCollection{});
}

}  // namespace
}  // namespace velmora
