// The real docker client against a fake Engine API on a Unix socket: the
// detector's rows, the guard's pinned host and a prune reaching that socket.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "Docker/DockerDetector.hpp"
#include "Docker/DockerHostGuard.hpp"
#include "Docker/DockerRows.hpp"
#include "FakeDockerEngine.hpp"
#include "Platform/DockerCommand.hpp"
#include "Platform/ToolLocator.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Tries three fixed folders in order and ignores PATH, so the first executable found there is the
// client every test uses. An empty result makes SetUp skip the test.
std::optional<std::string> dockerClient() {
    for (const char* folder : {"/usr/local/bin", "/usr/bin", "/bin"}) {
        std::string path = std::string(folder) + "/docker";
        if (ToolLocator::isExecutableFile(path)) return path;
    }
    return std::nullopt;
}

// Where Docker Desktop keeps its socket and disk image under the home folder.
struct DesktopPlaces {
    std::string name;
    const PlatformPathRules* rules;
    // Both this path and the image path are relative; SetUp joins them to the temporary home.
    std::string socket;
    std::string image;
};

// Runs each test once per Docker Desktop folder layout, inside a temporary home. SetUp prepares
// the disk image and the socket's folder but starts no engine: each test puts a fake engine, a
// dead socket or a link in place first, and then builds a detector or guard. Those helpers return
// a new object on each call, all using the layout's path rules.
class DockerClientTest : public ::testing::TestWithParam<DesktopPlaces> {
protected:
    void SetUp() override {
        docker = dockerClient();
        // GTEST_SKIP returns from SetUp and GoogleTest then leaves out the test body, so the tests
        // can dereference docker without checking it.
        if (!docker) GTEST_SKIP() << "the docker command-line client is not installed";
        socket = (home.path() / GetParam().socket).string();
        // Only the parent folder is made. The socket path itself must stay free, since a test
        // binds or links it.
        fs::create_directories(fs::path(socket).parent_path());
        // A sparse disk image: 1 GB apparent, one 4 KiB block written.
        image = home.path() / GetParam().image;
        fs::create_directories(image.parent_path());
        {
            // The enclosing block closes the stream, and so flushes the 4096 bytes, before
            // resize_file extends the file to its apparent size.
            std::ofstream out(image, std::ios::binary);
            out << std::string(4096, 'x');
        }
        fs::resize_file(image, 1'000'000'000);
    }

    ToolLocator locator() const {
        // The locator's search list holds just the folder where the client was found. The lambda
        // captures the string by value because it is used after this function has returned.
        const std::string folder = fs::path(*docker).parent_path().string();
        return ToolLocator(
            home.path().string(), [folder] { return std::vector<std::string>{folder}; },
            &ToolLocator::isExecutableFile);
    }

    DockerDetector detector() const {
        // The shared socket path points at a file in the temporary home that is not created, so an
        // engine already running on the test machine cannot answer in place of the fake one.
        DockerEngineProbe probe(home.path().string(), locator(), DockerCommand::system(),
                                (home.path() / "no-shared.sock").string(), 20, 20,
                                DockerEngineProbe::defaultSocketExists, rules());
        return DockerDetector(home.path().string(), locator(), probe, rules());
    }

    DockerHostGuard guard() const {
        // Copied into the lambda, which lives on inside the returned guard. The guard's checks
        // thus run the real client through DockerCommand, with the same tool lookup as the
        // detector.
        auto locate = locator();
        return DockerHostGuard(
            home.path().string(),
            [locate](const std::string& executable, const std::vector<std::string>& args, double timeout) {
                return DockerCommand::run(executable, args, timeout, locate);
            },
            20, 20, rules());
    }

    const PlatformPathRules& rules() const { return *GetParam().rules; }

    test::TempHome home;
    std::optional<std::string> docker;
    std::string socket;
    fs::path image;
};

TEST_P(DockerClientTest, DockerDesktopEngineGivesOnePruneRowPerPart) {
    // The platform name is what makes this engine count as Docker Desktop; the test below uses the
    // same socket with another name and gets no rows.
    test::FakeDockerEngine engine(socket, "Docker Desktop 4.30.0 (149282)");
    test::ScopedEnv redirect("DOCKER_HOST", "tcp://127.0.0.1:1");  // must not reach the child
    auto inspection = detector().inspect();

    ASSERT_EQ(inspection.state.kind, DockerEngineState::Kind::running) << inspection.state.reason;
    const auto& running = *inspection.state.engine();
    EXPECT_EQ(running.host, "unix://" + socket);
    EXPECT_EQ(running.version.serverAPIVersion, "1.45");
    EXPECT_EQ(running.version.effectiveAPIVersion(), "1.45");
    EXPECT_TRUE(engine.received("GET /version"));
    EXPECT_TRUE(engine.received("GET /system/df"));

    // buildx is an optional client plugin, so the expected build cache command depends on the
    // machine. Asking the same client here keeps the expectation in step: with buildx the prune
    // names the default builder, without it the plain builder prune is expected.
    const auto buildx = DockerCommand::run(*docker, {"buildx", "version"}, 20, locator());
    const bool hasBuildx = buildx && buildx->status == 0;
    const std::vector<std::string> buildPrune =
        hasBuildx ? std::vector<std::string>{"buildx", "prune", "--builder=default", "-a", "-f"}
                  : std::vector<std::string>{"builder", "prune", "-a", "-f"};
    struct Expected {
        std::string path;
        int64_t size;
        ReclaimSafety safety;
        std::vector<std::string> prune;
        std::string label;
        std::string note;
    };
    const std::vector<Expected> expected = {
        {"docker://local/images",
         2'000'000'000,
         ReclaimSafety::confirm,
         {"image", "prune", "-a", "-f"},
         "Unused images",
         "1 of 1 not used by a container"},
        {"docker://local/containers",
         5'000'000,
         ReclaimSafety::confirm,
         {"container", "prune", "-f"},
         "Stopped containers",
         "1 of 1 stopped"},
        {"docker://local/volumes",
         300'000'000,
         ReclaimSafety::destructive,
         {"volume", "prune", "-a", "-f"},
         "Unused volumes",
         "1 of 1 not used by a container"},
        {"docker://local/build-cache", 1'500'000'000, ReclaimSafety::auto_, buildPrune, "Build cache",
         "Rebuilt on the next build"},
    };
    // An assertion that ends the test, because the loop below indexes the rows by the expected
    // list and would run past a shorter one.
    ASSERT_EQ(inspection.locations.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& row = inspection.locations[i];
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(row.path, expected[i].path);
        EXPECT_EQ(row.sizeBytes, expected[i].size);
        EXPECT_EQ(row.safety, expected[i].safety);
        EXPECT_EQ(row.detectorName, "Docker");
        EXPECT_EQ(row.label, expected[i].label);
        EXPECT_EQ(row.note, expected[i].note);
        std::vector<std::string> args = {"-H", "unix://" + socket};
        args.insert(args.end(), expected[i].prune.begin(), expected[i].prune.end());
        EXPECT_EQ(row.cleanCommand, CleanCommand::shellCommand(*docker, args));
    }
}

TEST_P(DockerClientTest, PlainEngineOnTheDesktopSocketGivesNoPartRows) {
    test::FakeDockerEngine engine(socket, "Docker Engine - Community");
    auto inspection = detector().inspect();
    EXPECT_EQ(inspection.state, DockerEngineState::otherEngine(*docker, "Docker Engine - Community"));
    // Another engine on Docker Desktop's own socket: no host is trusted for the image row.
    EXPECT_TRUE(inspection.locations.empty());
    // The version answer alone settles the matter: the detector does not go on to ask this engine
    // for its disk usage.
    EXPECT_FALSE(engine.received("GET /system/df"));
}

TEST_P(DockerClientTest, GuardPinsTheResolvedSocketAndThePruneReachesIt) {
    test::FakeDockerEngine engine(socket, "Docker Desktop 4.30.0");
    // The plan names the socket through a link; the guard pins its real path.
    const auto link = home.path() / "sock-link";
    fs::create_symlink(socket, link);
    const std::vector<std::string> planned = {"-H", "unix://" + link.string(), "image", "prune", "-a", "-f"};
    // checkedArgs returns the arguments to run instead of the planned ones. Only the host differs:
    // the link is replaced by the path it resolves to, so changing the link afterwards cannot
    // redirect the prune.
    auto checked = guard().checkedArgs(*docker, planned, "docker://local/images");
    // Resolved here too, because the temporary folder may itself lie behind a link, as /var does
    // on macOS.
    const std::string real = fs::canonical(socket).string();
    EXPECT_EQ(checked, (std::vector<std::string>{"-H", "unix://" + real, "image", "prune", "-a", "-f"}));
    EXPECT_TRUE(engine.received("GET /version"));
    // Checking must not prune: up to this point the engine has been asked for its version but not
    // for a deletion.
    EXPECT_FALSE(engine.received("POST /images/prune"));

    // Runs the checked arguments, not the planned ones, to show that the pinned path still leads
    // to the same engine.
    auto output = DockerCommand::run(*docker, checked, 20, locator());
    ASSERT_TRUE(output);
    EXPECT_EQ(output->status, 0) << output->stderr;
    EXPECT_TRUE(engine.received("POST /images/prune"));
}

TEST_P(DockerClientTest, GuardRefusesAPlainEngineAndUnlistedPrunes) {
    {
        // This engine lives only inside the block, so it is gone before the second one is created
        // on the same socket path.
        test::FakeDockerEngine engine(socket, "Docker Engine - Community");
        try {
            guard().checkedArgs(*docker, {"-H", "unix://" + socket, "image", "prune", "-a", "-f"}, "");
            FAIL() << "a plain engine was accepted";
        } catch (const CleanCommandExecutorError& error) {
            EXPECT_STREQ(error.what(), "Docker changed since the check; check again.");
        }
    }
    test::FakeDockerEngine engine(socket, "Docker Desktop 4.30.0");
    try {
        // Differs from the accepted image prune only by the missing -a. The guard compares the
        // whole command, so a narrower prune is refused as well.
        guard().checkedArgs(*docker, {"-H", "unix://" + socket, "image", "prune", "-f"}, "");
        FAIL() << "an unlisted prune was accepted";
    } catch (const CleanCommandExecutorError& error) {
        EXPECT_EQ(std::string(error.what()), "Refused to run docker -H unix://" + socket + " image prune -f");
    }
    // The refusal comes before any contact: the Docker Desktop engine was listening and received
    // nothing, not even a version request.
    EXPECT_TRUE(engine.requests().empty());
}

TEST_P(DockerClientTest, StoppedEngineWithItsSocketLeftGivesTheImageRowAndTheGuardRefuses) {
    // The socket file exists but nothing answers on it, which must read as a stopped engine and
    // not as Docker being absent.
    test::leaveDeadSocket(socket);
    auto inspection = detector().inspect();
    EXPECT_EQ(inspection.state, DockerEngineState::daemonDown(*docker));
    ASSERT_EQ(inspection.locations.size(), 1u);
    const auto& row = inspection.locations[0];
    EXPECT_EQ(row.path, image.string());
    EXPECT_EQ(row.label, "Docker.raw");
    // The row uses the allocated size. SetUp made the file 1 GB long but wrote only 4 KiB, so the
    // apparent size would promise space that deleting it could not free.
    EXPECT_EQ(row.sizeBytes, static_cast<int64_t>(inspection.image->allocatedBytes));
    EXPECT_LT(row.sizeBytes, 1'000'000'000);  // allocated, not apparent
    EXPECT_EQ(row.note, "Docker is not running. Start Docker to see what is inside and clean it in parts.");
    std::vector<std::string> args = {"-H", "unix://" + socket};
    args.insert(args.end(), DockerRows::fallbackArgs().begin(), DockerRows::fallbackArgs().end());
    EXPECT_EQ(row.cleanCommand, CleanCommand::shellCommand(*docker, args));

    try {
        // The row's own command is passed unchanged, so the refusal comes from the stopped engine
        // and not from an unlisted prune.
        guard().checkedArgs(*docker, args, row.path);
        FAIL() << "a prune against a stopped engine was accepted";
    } catch (const CleanCommandExecutorError& error) {
        EXPECT_STREQ(error.what(), "Docker Desktop is not running. Start it, then check again.");
    }
}

TEST_P(DockerClientTest, NoDiskImageRunsNoDockerCommand) {
    test::FakeDockerEngine engine(socket, "Docker Desktop 4.30.0");
    // The engine keeps listening while the image is removed, so the missing file alone leads to
    // notInstalled, and the empty request list shows the engine was not contacted.
    fs::remove(image);
    auto inspection = detector().inspect();
    EXPECT_EQ(inspection.state, DockerEngineState::notInstalled());
    EXPECT_TRUE(inspection.locations.empty());
    EXPECT_TRUE(engine.requests().empty());
}

// Docker Desktop for Linux: a prune planned against its socket is refused once
// that socket is swapped for a link to a system engine's socket.
TEST_P(DockerClientTest, GuardRefusesASocketSwappedForAnotherEngines) {
    const fs::path system = home.path() / "var/run/docker.sock";
    fs::create_directories(system.parent_path());
    // It reports itself as Docker Desktop, so the refusal cannot come from the name; it has to
    // come from where the socket really lies.
    test::FakeDockerEngine other(system.string(), "Docker Desktop 4.30.0");
    const std::vector<std::string> planned = {"-H", "unix://" + socket, "image", "prune", "-a", "-f"};
    // This works because SetUp left the socket path itself empty.
    fs::create_symlink(system, socket);
    // Tries both ways to reach the other engine: through the link at Docker Desktop's usual path,
    // and by naming the target directly. Both end outside Docker Desktop's folders and get the
    // same message.
    for (const auto& args : {planned, std::vector<std::string>{"-H", "unix://" + system.string(), "image",
                                                               "prune", "-a", "-f"}}) {
        try {
            guard().checkedArgs(*docker, args, "docker://local/images");
            FAIL() << "a socket outside Docker Desktop's folders was accepted";
        } catch (const CleanCommandExecutorError& error) {
            EXPECT_STREQ(error.what(), "Docker changed since the check; check again.");
        }
    }
    EXPECT_TRUE(other.requests().empty());
}

// Each prune's item frees what the client says the engine freed, not its
// planned size: the executor runs the real client and reads its figure (the
// client counts nothing when nothing was deleted, except for build caches).
TEST_P(DockerClientTest, EachPruneFreesWhatTheEngineReported) {
    struct Case {
        std::optional<long long>
            answered;  // every prune deletes one thing and answers this; nothing: deletes nothing
        std::vector<int64_t> freed;  // images, containers, volumes, build cache
    };
    // A reported 0 and no deletion are different cases. For the build cache the first frees 0,
    // while the second still gives the 1,500,000,000 bytes the client counts. In the second case
    // all four items free 1,250,000,000, which matches none of the planned sizes, so a planned
    // size used by mistake would show up.
    for (const auto& c : {Case{0, {0, 0, 0, 0}},
                          Case{1'250'000'000, {1'250'000'000, 1'250'000'000, 1'250'000'000, 1'250'000'000}},
                          Case{std::nullopt, {0, 0, 0, 1'500'000'000}}}) {
        SCOPED_TRACE(c.answered.value_or(-1));
        test::FakeDockerEngine engine(socket, "Docker Desktop 4.30.0 (149282)");
        // Tests whether a value is present, not whether it is nonzero, so an answer of 0 is still
        // set on the engine.
        if (c.answered) engine.setSpaceReclaimed(*c.answered);
        const auto inspection = detector().inspect();
        ASSERT_EQ(inspection.locations.size(), c.freed.size()) << inspection.state.reason;
        CleanCommandExecutor executor(nullptr, nullptr, OllamaRemoval::system(), locator(), 60, nullptr,
                                      guard());
        // The rows come in the order images, containers, volumes, build cache, which is the order
        // of the figures in freed.
        for (std::size_t i = 0; i < c.freed.size(); ++i) {
            const auto& row = inspection.locations[i];
            SCOPED_TRACE(row.path);
            const auto result = executor.execute(row.cleanCommand, row.path);
            // get_if gives null when the result holds another alternative, so a command that did
            // not run to an exit stops the test before the figure is read.
            const auto* exited = std::get_if<CleanCommandResult::ShellExited>(&result.value);
            ASSERT_NE(exited, nullptr);
            EXPECT_EQ(exited->reportedFreedBytes, c.freed[i]);
        }
    }
}

// The last argument names each run after its layout, giving test names that end in /macOS and
// /Linux. GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, DockerClientTest,
    ::testing::Values(DesktopPlaces{"macOS", &PlatformPathRules::macOS(), ".docker/run/docker.sock",
                                    "Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw"},
                      DesktopPlaces{"Linux", &PlatformPathRules::system(), ".docker/desktop/docker.sock",
                                    ".docker/desktop/vms/0/data/Docker.raw"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora
