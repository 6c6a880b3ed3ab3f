/*
 * Starts real child processes through SystemProcessRunner and checks what each run gives back,
 * mostly with /bin/sh one-liners and small echo tools. A run yields no value when nothing was
 * started, and otherwise an output with a status, raw stdout bytes and decoded stderr. The echo
 * tools print their arguments, a marker line and their environment, and the helpers below split
 * that text so a test can see what the runner added or removed. Later tests cover how a deadline
 * or a stop token ends a child, and how its streams are drained. The last test covers
 * isPermissionError on its own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "Platform/GitHardening.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::ScopedEnv;
using test::TempDir;
using test::writeFile;

// A script that prints each argument on its own line, then "--env--" and the environment.
std::string makeEchoTool(const TempDir& dir, const std::string& name) {
    auto path = dir / name;
    writeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\necho --env--\nenv\n");
    // Without the execute bit the runner would start nothing, as the 0644 file in the first test
    // shows.
    chmod(path.c_str(), 0755);
    return path.string();
}

// A closing newline adds no empty last line, but a blank line in the middle stays: "a\n\nb\n"
// gives "a", "", "b". Text without a final newline still yields its last piece, because end is set
// to the size and the next start lies past it.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// An argument that holds a newline would come back as two entries, so the tests pass single-line
// arguments.
std::vector<std::string> argsOf(const std::string& output) {
    auto all = lines(output);
    std::vector<std::string> args;
    for (const auto& line : all) {
        if (line == "--env--") break;
        args.push_back(line);
    }
    return args;
}

// The search begins at the marker, so an argument that looks like NAME=value is not mistaken for a
// variable. The whole line must match; output without a marker gives false.
bool envHas(const std::string& output, const std::string& entry) {
    auto all = lines(output);
    auto marker = std::find(all.begin(), all.end(), "--env--");
    return std::find(marker, all.end(), entry) != all.end();
}

// The "=" is part of the prefix, so GIT_DIR does not match a longer name such as GIT_DIRECTORY.
bool envHasName(const std::string& output, const std::string& name) {
    auto all = lines(output);
    auto marker = std::find(all.begin(), all.end(), "--env--");
    return std::any_of(marker, all.end(), [&](const std::string& l) { return l.rfind(name + "=", 0) == 0; });
}

TEST(SystemProcessRunner, NothingStartsForMissingFoldersAndNonExecutables) {
    TempDir dir;
    writeFile(dir / "plain", "#!/bin/sh\necho hi\n");
    chmod((dir / "plain").c_str(), 0644);
    SystemProcessRunner runner;
    // No value means that no child ran. A child that ran and failed still gives an output with its
    // status, so callers can tell the two apart.
    for (const auto& path : {(dir / "missing").string(), dir.path().string(), (dir / "plain").string(),
                             std::string("relative-name")}) {
        EXPECT_FALSE(runner.run(path, {}, 5).has_value()) << path;
    }
}

TEST(SystemProcessRunner, ReturnsStatusExactStdoutAndDecodedStderr) {
    SystemProcessRunner runner;
    // The shell's printf turns \377 into the single byte 0xFF, which is not valid UTF-8. It must
    // survive in stdout, while stderr gets U+FFFD (EF BF BD) in its place.
    auto out = runner.run("/bin/sh", {"-c", "printf 'a\\377b'; printf 'x\\377y' >&2; exit 3"}, 10);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 3);
    // The literal is split because "\xffb" would be read as one longer hex escape.
    EXPECT_EQ(out->stdout, std::string("a\xff"
                                       "b"));
    EXPECT_EQ(out->stderr, "x\xEF\xBF\xBDy");
    EXPECT_EQ(out->stdoutText(),
              "a\xEF\xBF\xBD"
              "b");
    auto empty = runner.run("/bin/true", {}, 10);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, (ProcessOutput{0, "", ""}));
    EXPECT_EQ(empty->stdoutText(), "");
}

TEST(SystemProcessRunner, StandardInputIsTheNullDevice) {
    SystemProcessRunner runner;
    // cat returns only at end of input. With an open terminal or pipe as its input it would wait
    // until the deadline, and "end" would not be printed.
    auto out = runner.run("/bin/sh", {"-c", "cat; echo end"}, 10);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->stdout, "end\n");
}

TEST(SystemProcessRunner, GitNamedProgramsAreHardenedByFileNameOnly) {
    TempDir dir;
    ScopedEnv gitDir("GIT_DIR", "/somewhere/else");
    ScopedEnv configKey("GIT_CONFIG_KEY_0", "core.pager");
    ScopedEnv configValue("GIT_CONFIG_VALUE_0", "evil");
    ScopedEnv pager("PAGER", "less");
    SystemProcessRunner runner;

    auto git = runner.run(makeEchoTool(dir, "git"), {"status", "--short"}, 10);
    ASSERT_TRUE(git);
    // The hardening arguments come first and the caller's own follow in their order.
    auto expected = GitHardening::arguments();
    // The expected list comes from the same function the runner is checked against, so the
    // comparison alone would not notice a lost argument. The fixed count does, and must change
    // along with the list.
    ASSERT_EQ(expected.size(), 36u);
    expected.push_back("status");
    expected.push_back("--short");
    EXPECT_EQ(argsOf(git->stdout), expected);
    EXPECT_FALSE(envHasName(git->stdout, "GIT_DIR"));
    EXPECT_FALSE(envHasName(git->stdout, "GIT_CONFIG_KEY_0"));
    EXPECT_FALSE(envHasName(git->stdout, "GIT_CONFIG_VALUE_0"));
    for (const char* entry :
         {"GIT_CONFIG_NOSYSTEM=1", "GIT_ATTR_NOSYSTEM=1", "GIT_NO_LAZY_FETCH=1", "GIT_OPTIONAL_LOCKS=0",
          "GIT_TERMINAL_PROMPT=0", "GIT_PAGER=cat", "PAGER=cat"}) {
        EXPECT_TRUE(envHas(git->stdout, entry)) << entry;
    }

    // The match is on the exact, case-sensitive file name: other spellings, version suffixes and
    // helper programs keep their arguments and environment as they were.
    for (const char* name : {"Git", "git2.39", "git-lfs"}) {
        auto other = runner.run(makeEchoTool(dir, name), {"status"}, 10);
        ASSERT_TRUE(other) << name;
        EXPECT_EQ(argsOf(other->stdout), std::vector<std::string>{"status"}) << name;
        EXPECT_TRUE(envHas(other->stdout, "GIT_DIR=/somewhere/else")) << name;
        EXPECT_TRUE(envHas(other->stdout, "PAGER=less")) << name;
    }
}

TEST(SystemProcessRunner, DockerNeverSeesRedirectingVariables) {
    TempDir dir;
    ScopedEnv host("DOCKER_HOST", "tcp://attacker:2375");
    ScopedEnv context("DOCKER_CONTEXT", "remote");
    ScopedEnv builder("BUILDX_BUILDER", "remote-builder");
    SystemProcessRunner runner;
    auto docker = runner.run(makeEchoTool(dir, "docker"), {"images"}, 10);
    ASSERT_TRUE(docker);
    for (const char* name : {"DOCKER_HOST", "DOCKER_CONTEXT", "BUILDX_BUILDER"}) {
        EXPECT_FALSE(envHasName(docker->stdout, name)) << name;
    }
    // The same variables reach a tool with another name, which shows that the removal depends on
    // the name "docker".
    auto other = runner.run(makeEchoTool(dir, "podman"), {}, 10);
    ASSERT_TRUE(other);
    EXPECT_TRUE(envHas(other->stdout, "DOCKER_HOST=tcp://attacker:2375"));
    EXPECT_TRUE(envHas(other->stdout, "BUILDX_BUILDER=remote-builder"));
}

TEST(SystemProcessRunner, EveryChildGetsTheGitLockAndPromptVariables) {
    ScopedEnv locks("GIT_OPTIONAL_LOCKS", "1");
    SystemProcessRunner runner;
    auto out = runner.run("/usr/bin/env", {}, 10);
    ASSERT_TRUE(out);
    // env is run directly, so there is no marker line and the whole output is environment.
    auto all = lines(out->stdout);
    EXPECT_NE(std::find(all.begin(), all.end(), "GIT_OPTIONAL_LOCKS=0"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "GIT_TERMINAL_PROMPT=0"), all.end());
}

TEST(SystemProcessRunner, TimeOutEndsTheChildWithTheTerminationRequest) {
    // Ended by SIGTERM (status 15), so the request, not the kill, ended it.
    SystemProcessRunner runner;
    // The status is the bare signal number, not the shell's 128 + 15 = 143.
    auto out = runner.run("/bin/sleep", {"30"}, 0.3);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 15);

    // A limit of zero is a deadline that has already passed, not a run without limit.
    auto zero = runner.run("/bin/sleep", {"30"}, 0);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->status, 15);
}

TEST(SystemProcessRunner, AChildThatIgnoresTheRequestIsKilledAfterItsGrace) {
    // Ended by SIGKILL (status 9): the request was ignored, the kill was not.
    SystemProcessRunner runner;
    // An ignored signal stays ignored across exec, so sleep inherits the trap and runs on under
    // the shell's process id.
    auto out = runner.run("/bin/sh", {"-c", "trap '' TERM; exec sleep 30"}, 0.2);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 9);
}

TEST(SystemProcessRunner, AStopEndsTheChildAtOnce) {
    // The stop comes from another thread once the child runs; a child that
    // closed its streams but keeps running is ended as well. Status 15: the
    // termination request ended it, long before its 30 seconds.
    SystemProcessRunner runner;
    TempDir dir;
    for (const std::string redirect : {"", " >/dev/null 2>&1"}) {
        // The length of the redirect, 0 or 16, keeps the two file names apart. With a shared name
        // the second round would find the first round's file and stop before its own child had
        // started.
        const auto pidFile = dir / ("child" + std::to_string(redirect.size()) + ".pid");
        // $$ is the shell's process id and exec keeps it, so the file names the very process that
        // processRuns looks for afterwards.
        const std::string script = "echo $$ > '" + pidFile.string() + "'; exec sleep 30" + redirect;
        std::stop_source stop;
        std::thread stopper([&] {
            // The shell creates the file before echo fills it, hence the wait for a size above
            // zero. EXPECT rather than ASSERT lets the thread go on to request the stop even if
            // the wait fails, so the run need not last its full 60 seconds.
            EXPECT_TRUE(test::eventually([&] {
                std::error_code error;
                const auto size = std::filesystem::file_size(pidFile, error);
                return !error && size > 0;
            }));
            stop.request_stop();
        });
        auto out = runner.run("/bin/sh", {"-c", script}, 60, stop.get_token());
        // Join before any ASSERT: a failed one returns from the test, and destroying a thread that
        // is still joinable ends the program.
        stopper.join();
        ASSERT_TRUE(out) << script;
        EXPECT_EQ(out->status, 15) << script;
        EXPECT_FALSE(test::processRuns(pidFile)) << script;
    }
    // A token stopped before the call starts nothing.
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(runner.run("/bin/true", {}, 10, stopped.get_token()));
}

TEST(SystemProcessRunner, AStreamHeldOpenByALeftoverProcessContributesNothing) {
    // The leftover holds both streams past the deadline and the grace: the
    // child's own status stays, the unfinished streams are dropped whole.
    SystemProcessRunner runner;
    // The 4 seconds must outlast the 0.3 second limit plus the grace. If the leftover ended
    // sooner, both streams would reach their end and "early" would be kept.
    auto out = runner.run("/bin/sh", {"-c", "sleep 4 & echo early; echo err >&2; exit 7"}, 0.3);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 7);
    EXPECT_EQ(out->stdout, "");
    EXPECT_EQ(out->stderr, "");
}

TEST(SystemProcessRunner, FiveMegabytesOnBothStreamsAtOnceDoNotDeadlock) {
    SystemProcessRunner runner;
    // Each stream far exceeds a pipe's buffer, so reading one to its end before the other would
    // leave a writer blocked. wait holds the shell until the background head is done. Zero bytes
    // are valid UTF-8, so decoding leaves the size of stderr unchanged.
    auto out =
        runner.run("/bin/sh", {"-c", "head -c 5000000 /dev/zero >&2 & head -c 5000000 /dev/zero; wait"}, 30);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 0);
    EXPECT_EQ(out->stdout.size(), 5000000u);
    EXPECT_EQ(out->stderr.size(), 5000000u);
}

TEST(PermissionError, RecognisesRefusedReadsAtAnyDepth) {
    auto posix = [](int code) { return std::system_error(code, std::generic_category()); };
    EXPECT_TRUE(isPermissionError(posix(EACCES)));
    EXPECT_TRUE(isPermissionError(posix(EPERM)));
    EXPECT_FALSE(isPermissionError(posix(ENOENT)));
    // Only the error code counts, not the wording of the message.
    EXPECT_FALSE(isPermissionError(std::runtime_error("denied")));
    EXPECT_TRUE(isPermissionError(
        std::filesystem::filesystem_error("list", "/x", std::make_error_code(std::errc::permission_denied))));

    std::exception_ptr nested;
    try {
        try {
            throw posix(EACCES);
        } catch (...) {
            // The outer error has no code of its own, so the EACCES is found only by following the
            // nested exception.
            std::throw_with_nested(std::runtime_error("could not read the folder"));
        }
    } catch (...) {
        nested = std::current_exception();
    }
    EXPECT_TRUE(isPermissionError(nested));
    // Rethrowing a null exception_ptr is undefined, so null has to be answered before the pointer
    // is used.
    EXPECT_FALSE(isPermissionError(std::exception_ptr()));
}

}  // namespace
}  // namespace velmora
