// The host guard with a recording fake runner, and socket identity on real
// socket files in a temporary home.
#include <gtest/gtest.h>

#include <filesystem>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Docker/DockerHostGuard.hpp"
#include "Docker/DockerSocketIdentity.hpp"
#include "FakeDockerEngine.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// A version answer that passes the guard's recheck: exit status 0 aside, the platform name is what
// marks the engine as Docker Desktop.
const char* kDesktopVersion = R"({"Server":{"ApiVersion":"1.45","Platform":{"Name":"Docker Desktop 4.30"}}})";

// Fixture around a runner that gives the same `answer` to whatever command the guard sends and
// records the arguments. Tests use it in two ways: they change `answer` to steer the recheck, or
// they assert that `calls` is empty to prove that a refusal came before any command.
class DockerHostGuardTest : public ::testing::Test {
protected:
    // The own socket exists from the start, so a test that wants a missing or foreign one has to
    // name another path.
    void SetUp() override {
        fs::create_directories(home.path() / ".docker/run");
        fs::create_directories(container);
        own = (home.path() / ".docker/run/docker.sock").string();
        test::leaveDeadSocket(own);
    }

    // The runner reads `answer` when it is called, so a test may change it between checks. The
    // timeout is ignored, as nothing really waits.
    DockerHostGuard guard() {
        return DockerHostGuard(
            home.path().string(),
            [this](const std::string&, const Args& args, double) {
                calls.push_back(args);
                return answer;
            },
            4, 15);
    }

    // The error text of a refused check, or "accepted".
    std::string refusal(const Args& args, const std::string& url = "") {
        try {
            // The checked arguments are dropped, since these tests care only whether the guard
            // throws. An exception of another type is not caught and fails the test.
            guard().checkedArgs("/usr/bin/docker", args, url);
            return "accepted";
        } catch (const CleanCommandExecutorError& error) {
            return error.what();
        }
    }

    test::TempDir home;
    // Built from `home`, so it must stay declared after it: members are initialised in the order
    // of declaration.
    fs::path container = home.path() / "Library/Containers/com.docker.docker";
    std::string own;
    std::vector<Args> calls;
    // Starts as a good Docker Desktop answer, so a test that leaves it alone gets past the version
    // recheck.
    std::optional<DockerCommandOutput> answer = DockerCommandOutput{0, kDesktopVersion, "", false};
};

// Compares the whole set, so adding, dropping or reordering an argument in a list breaks this
// test. That is wanted, because these lists decide which prune commands can run against a pinned
// host.
TEST_F(DockerHostGuardTest, AllowedPinnedArgsAreTheSevenLists) {
    const std::set<Args> expected = {
        {"system", "prune", "-a", "--volumes", "-f"},
        {"image", "prune", "-a", "-f"},
        {"container", "prune", "-f"},
        {"volume", "prune", "-f"},
        {"volume", "prune", "-a", "-f"},
        {"builder", "prune", "-a", "-f"},
        {"buildx", "prune", "--builder=default", "-a", "-f"},
    };
    EXPECT_EQ(DockerHostGuard::allowedPinnedArgs(), expected);
}

// The version recheck and the command handed back must name the same resolved socket, so that the
// engine that was checked is the one that gets the prune.
TEST_F(DockerHostGuardTest, PinsTheRealPathOfDockerDesktopsSocket) {
    auto checked =
        guard().checkedArgs("/usr/bin/docker", {"-H", "unix://" + own, "image", "prune", "-a", "-f"}, "");
    // Resolved here as well, because the temporary folder may itself lie behind a link, as on
    // macOS where /var points to /private/var.
    const std::string real = fs::canonical(own).string();
    EXPECT_EQ(checked, (Args{"-H", "unix://" + real, "image", "prune", "-a", "-f"}));
    EXPECT_EQ(calls, (std::vector<Args>{{"-H", "unix://" + real, "version", "--format", "{{json .}}"}}));
}

// The shape of the arguments is judged before the socket. A bad list or host is refused with the
// command's text, a missing socket counts as not running, and a socket that is not Docker
// Desktop's counts as changed.
TEST_F(DockerHostGuardTest, RefusalsBeforeAnyCommand) {
    const std::string host = "unix://" + own;
    // `image prune -f` is refused because the allowed list for images has "-a" in it; the match is
    // exact, not by meaning.
    EXPECT_EQ(refusal({"-H", host, "image", "prune", "-f"}),
              "Refused to run docker -H " + host + " image prune -f");
    EXPECT_EQ(refusal({"-H", "tcp://1.2.3.4:2375", "image", "prune", "-a", "-f"}),
              "Refused to run docker -H tcp://1.2.3.4:2375 image prune -a -f");
    // A lone "-H" has neither host nor command after it, so the guard must not read past the end
    // of the list.
    EXPECT_EQ(refusal({"-H"}), "Refused to run docker -H");
    // From here on the arguments are an allowed list, so the refusal can only come from the
    // socket.
    EXPECT_EQ(refusal({"-H", "unix://" + (home.path() / "gone.sock").string(), "container", "prune", "-f"}),
              DockerHostGuard::notRunningMessage);
    // A socket outside Docker Desktop's folders belongs to another engine.
    const std::string foreign = (home.path() / "other.sock").string();
    test::leaveDeadSocket(foreign);
    EXPECT_EQ(refusal({"-H", "unix://" + foreign, "container", "prune", "-f"}),
              DockerHostGuard::changedMessage);
    EXPECT_TRUE(calls.empty());
}

// The command and socket stay valid throughout, so the version answer alone decides each outcome.
TEST_F(DockerHostGuardTest, VersionRecheckOutcomes) {
    const Args prune = {"-H", "unix://" + own, "volume", "prune", "-f"};
    struct Case {
        std::optional<DockerCommandOutput> answer;
        std::string expected;
    };
    // The timed-out case carries a perfectly good Docker Desktop answer and is still refused:
    // output counts only after a normal exit with status 0. No usable engine gives the not-running
    // message, while an answer that is unreadable or names another platform gives the changed
    // message.
    const std::vector<Case> cases = {
        {std::nullopt, "The command could not start: docker could not start."},
        {DockerCommandOutput{-1, kDesktopVersion, "", true}, DockerHostGuard::notRunningMessage},
        {DockerCommandOutput{1, "Cannot connect", "", false}, DockerHostGuard::notRunningMessage},
        {DockerCommandOutput{0, "garbage", "", false}, DockerHostGuard::changedMessage},
        {DockerCommandOutput{0, R"({"Server":{"ApiVersion":"1.45","Platform":{"Name":"Podman"}}})", "",
                             false},
         DockerHostGuard::changedMessage},
        {DockerCommandOutput{0, kDesktopVersion, "", false}, "accepted"},
    };
    for (const auto& c : cases) {
        answer = c.answer;
        EXPECT_EQ(refusal(prune), c.expected);
    }
}

// Normally the guard pins the real path. When that path is too long for a socket address it keeps
// the link as given, after the link's target has been found to be in Docker Desktop's folder.
TEST_F(DockerHostGuardTest, ALongRealPathKeepsTheGivenSocketPath) {
    // A link with a short name to a socket whose real path is 104 bytes or more.
    fs::path deep = container;
    while (deep.string().size() < 100) deep /= "dddddddddd";
    fs::create_directories(deep);
    const std::string socket = (deep / "docker.sock").string();
    ASSERT_GE(socket.size(), 104u);
    ASSERT_EQ(::symlink(socket.c_str(), (home.path() / "s").c_str()), 0);
    // A socket path that long cannot be bound, so a regular file stands in:
    // identity looks at paths only.
    test::writeFile(socket, "");
    const std::string link = (home.path() / "s").string();
    auto checked =
        guard().checkedArgs("/usr/bin/docker", {"-H", "unix://" + link, "container", "prune", "-f"}, "");
    EXPECT_EQ(checked[1], "unix://" + link);
}

// Removing a model is judged by its arguments alone, with no command run. The "--" is required,
// and a name is refused if it begins with a dash or holds a control character.
TEST_F(DockerHostGuardTest, ModelRemoval) {
    EXPECT_EQ(refusal({"model", "rm", "--", "ai/llama3"}), "accepted");
    EXPECT_EQ(refusal({"model", "rm", "--", "-rf"}), "Refused to run docker model rm -- -rf");
    EXPECT_EQ(refusal({"model", "rm", "--", "a\nb"}), "Refused to run docker model rm -- a\nb");
    // The bytes C2 85 are U+0085, a control character outside ASCII. The literal is split because
    // a hex escape takes as many hex digits as follow, and "b" is one.
    EXPECT_EQ(refusal({"model", "rm", "--",
                       "a\xC2\x85"
                       "b"}),
              "Refused to run docker model rm -- a\xC2\x85"
              "b");
    EXPECT_EQ(refusal({"model", "rm", "ai/llama3"}), "Refused to run docker model rm ai/llama3");
    EXPECT_TRUE(calls.empty());
}

// The URL carries the start of the image id that was chosen. Before a removal the guard inspects
// the references together and demands one id per reference, each beginning with that text, so a
// tag that has moved to another image is not removed.
TEST_F(DockerHostGuardTest, ImageRemovalChecksEveryReference) {
    const std::string url = "docker-image://local/abcdef012345";
    const std::string id = "sha256:abcdef0123456789";
    // Blank lines and surrounding blanks are dropped, which leaves two ids for the two references.
    answer = DockerCommandOutput{0, "\n  " + id + "\t\n\n" + id + "\n", "", false};
    EXPECT_EQ(refusal({"image", "rm", "app:1", "registry:5000/team/app:2"}, url), "accepted");
    EXPECT_EQ(calls.back(),
              (Args{"image", "inspect", "--format", "{{.Id}}", "app:1", "registry:5000/team/app:2"}));

    // One id for two references: the count does not match, so one reference is unaccounted for and
    // the whole removal is refused.
    answer = DockerCommandOutput{0, id + "\n", "", false};
    EXPECT_EQ(refusal({"image", "rm", "app:1", "app:2"}, url), DockerHostGuard::changedMessage);
    // "abcdef999999" parts from the expected "abcdef012345" after the sixth digit.
    answer = DockerCommandOutput{0, "sha256:abcdef999999\n", "", false};
    EXPECT_EQ(refusal({"image", "rm", "app:1"}, url), DockerHostGuard::changedMessage);
    // The id matches here, but the inspect command failed, and its output does not count then.
    answer = DockerCommandOutput{1, id, "", false};
    EXPECT_EQ(refusal({"image", "rm", "app:1"}, url), DockerHostGuard::changedMessage);

    // Cleared so that the last check proves that the refusals below are made from the arguments
    // and the URL alone.
    calls.clear();
    // The colon belongs to the registry's port, so the reference has no tag.
    EXPECT_EQ(refusal({"image", "rm", "registry:5000/app"}, url),
              "Refused to run docker image rm registry:5000/app");
    EXPECT_EQ(refusal({"image", "rm", "app:1"}, "file:///x"), "Refused to run docker image rm app:1");
    // The id part "abc" is too short to tell images apart.
    EXPECT_EQ(refusal({"image", "rm", "app:1"}, "docker-image://local/abc"),
              "Refused to run docker image rm app:1");
    EXPECT_EQ(refusal({"image", "rm"}, url), "Refused to run docker image rm");
    EXPECT_EQ(refusal({"image", "prune"}, url), "Refused to run docker image prune");
    EXPECT_TRUE(calls.empty());
}

TEST(DockerHostGuardReference, Table) {
    // A reference needs an explicit tag or digest after its last slash, so "registry:5000/app"
    // fails although it has a colon. A tag of 129 characters is over Docker's limit of 128. The
    // name may not begin with a dash, which docker would read as an option, nor hold letters
    // outside ASCII.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"app:1", true},
        {"registry.example.com:5000/team/app:2.1", true},
        {"app@sha256:abc", true},
        {"sha256:" + std::string(64, 'A'), true},  // a name "sha256" with a tag
        {"app", false},
        {"registry:5000/app", false},
        {"app:", false},
        {"-app:1", false},
        {"äpp:1", false},
        {"app:" + std::string(129, 't'), false},
        {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DockerHostGuard::isReference(text), expected) << text;
}

// Docker Desktop's own socket and container folder in one table's places.
struct IdentityPlaces {
    // Becomes part of the test's name, where GoogleTest accepts no blanks or punctuation, and must
    // be unique among the rows.
    std::string name;
    const PlatformPathRules* rules;
    std::string socket;     // its own socket, under the home folder
    std::string container;  // its container folder, under the home folder
};

// Runs the same cases once for each row of places at the end of this suite.
class DockerSocketIdentityTest : public ::testing::TestWithParam<IdentityPlaces> {};

// The steps share one home and build on each other: the own path is first empty, then a link, then
// a real socket. Moving a step changes what the later ones see.
TEST_P(DockerSocketIdentityTest, Cases) {
    const auto& places = GetParam();
    test::TempDir home;
    const fs::path own = home.path() / places.socket;
    const fs::path container = home.path() / places.container;
    fs::create_directories(own.parent_path());
    const std::string h = home.path().string();
    using Kind = DockerSocketIdentity::Kind;
    auto identify = [&](const std::string& path) {
        return DockerSocketIdentity::identify(path, h, *places.rules);
    };

    EXPECT_EQ(identify(h + "/nothing.sock").kind, Kind::missing);

    const std::string outside = h + "/outside.sock";
    test::leaveDeadSocket(outside);
    // Outside the container folder: any socket that is not the own one is elsewhere.
    EXPECT_EQ(identify(outside), (DockerSocketIdentity{Kind::elsewhere, outside}));
    // A link at the own place pointing at the socket does not make it Docker Desktop's.
    fs::create_symlink(outside, own);
    EXPECT_EQ(identify(outside).kind, Kind::elsewhere);
    // Asked by its own path, the link is judged by its target, and the identity reports the
    // target's path.
    EXPECT_EQ(identify(own.string()), (DockerSocketIdentity{Kind::elsewhere, outside}));
    // The link has to go before a real socket can take its place.
    fs::remove(own);

    test::leaveDeadSocket(own.string());
    EXPECT_EQ(identify(own.string()), (DockerSocketIdentity{Kind::desktop, own.string()}));

    // In the Linux row the container folder is the own socket's parent and exists already;
    // create_directories accepts that.
    fs::create_directories(container / "Data");
    const std::string inside = (container / "Data/backend.sock").string();
    test::leaveDeadSocket(inside);
    EXPECT_EQ(identify(inside).kind, Kind::desktop);
    // Reached through a link: the real path decides.
    fs::create_symlink(inside, home.path() / "via-link.sock");
    EXPECT_EQ(identify(h + "/via-link.sock"), (DockerSocketIdentity{Kind::desktop, inside}));

    // A name that only begins like the container folder is no folder boundary.
    const fs::path sibling = container.string() + "-evil";
    fs::create_directories(sibling);
    test::leaveDeadSocket((sibling / "s.sock").string());
    EXPECT_EQ(identify((sibling / "s.sock").string()).kind, Kind::elsewhere);
}

// The system table appears twice, once with the macOS places and once with the Linux ones, because
// it has to accept both.
INSTANTIATE_TEST_SUITE_P(
    Places, DockerSocketIdentityTest,
    ::testing::Values(IdentityPlaces{"macOS", &PlatformPathRules::macOS(), ".docker/run/docker.sock",
                                     "Library/Containers/com.docker.docker"},
                      IdentityPlaces{"LinuxMacPlaces", &PlatformPathRules::system(),
                                     ".docker/run/docker.sock", "Library/Containers/com.docker.docker"},
                      IdentityPlaces{"Linux", &PlatformPathRules::system(), ".docker/desktop/docker.sock",
                                     ".docker/desktop"}),
    [](const auto& info) { return info.param.name; });

// The same file is judged by two tables, so only the table can explain the difference. The macOS
// one answers elsewhere and not missing, because the socket does exist.
TEST(DockerSocketIdentityTablesTest, TheMacOSTableKnowsNoLinuxPlace) {
    test::TempDir home;
    const std::string h = home.path().string();
    const fs::path linuxSocket = home.path() / ".docker/desktop/docker.sock";
    fs::create_directories(linuxSocket.parent_path());
    test::leaveDeadSocket(linuxSocket.string());
    using Kind = DockerSocketIdentity::Kind;
    EXPECT_EQ(DockerSocketIdentity::identify(linuxSocket.string(), h).kind, Kind::desktop);
    EXPECT_EQ(DockerSocketIdentity::identify(linuxSocket.string(), h, PlatformPathRules::macOS()).kind,
              Kind::elsewhere);
    // Another Linux socket in Docker Desktop's folder is its own too.
    const std::string backend = (home.path() / ".docker/desktop/backend.sock").string();
    test::leaveDeadSocket(backend);
    EXPECT_EQ(DockerSocketIdentity::identify(backend, h).kind, Kind::desktop);
}

}  // namespace
}  // namespace velmora
