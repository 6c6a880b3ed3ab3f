/*
 * Checks running a command line through a login shell with a time limit, and picking the PATH out
 * of what the shell prints. Many tests put a small script in the shell's place, so that noise,
 * exit status and delay are under their control; others use the real /bin/sh. LoginShellPath gets
 * its runner as a callback, filled here with a canned answer or with LoginShell::run, so the
 * parser also meets output that went through a real process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>

#include "Platform/LoginShell.hpp"
#include "Platform/LoginShellPath.hpp"
#include "TestSupport.hpp"

using velmora::LoginShell;
using velmora::LoginShellPath;
using velmora::test::TempDir;

namespace {

// Writes an executable script that stands in for the user's login shell.
std::string fakeShell(const TempDir& dir, const std::string& body) {
    // The name is fixed, so a second call with the same folder replaces the first script.
    const auto path = dir / "fake-shell";
    velmora::test::writeFile(path, "#!/bin/sh\n" + body);
    // Without the execute bit the script could not be started as a shell.
    chmod(path.c_str(), 0755);
    return path.string();
}

}  // namespace

TEST(LoginShellPath, LastMarkerWinsAndOnlyAbsoluteEntriesStay) {
    // The second marker counts although it stands in mid-line. The text from there to the end of
    // its line, "/usr/bin::rel:/opt/x", is split at the colons; the empty and the relative entry
    // drop out, and so does the "trailer" line.
    EXPECT_EQ(
        LoginShellPath::parse("profile noise\n__M__/old\nmore __M__/usr/bin::rel:/opt/x\ntrailer", "__M__"),
        (std::vector<std::string>{"/usr/bin", "/opt/x"}));
    EXPECT_TRUE(LoginShellPath::parse("no marker here", "__M__").empty());
    EXPECT_TRUE(LoginShellPath::parse("__M__", "__M__").empty());
    // Line breaks directly after the marker are skipped, so the list may start on a later line.
    EXPECT_EQ(LoginShellPath::parse("__M__\n\n/a:/b", "__M__"), (std::vector<std::string>{"/a", "/b"}));
}

TEST(LoginShellPath, CapturesOnceAndKeepsAnEmptyAnswer) {
    std::atomic<int> runs = 0;
    // The answer holds no marker, so the parsed list is empty. The count shows that an empty list
    // is remembered as an answer and does not start the shell again.
    LoginShellPath path([&](const std::string&, double) {
        ++runs;
        return std::string("Welcome!");
    });
    EXPECT_TRUE(path.directories().empty());
    EXPECT_TRUE(path.directories().empty());
    EXPECT_EQ(runs, 1);
}

TEST(LoginShell, FakeShellWithNoiseAndTwoMarkers) {
    TempDir dir;
    // The fake shell runs its command line the way a login shell would, after
    // printing noise and an earlier marker of its own.
    const auto shell = fakeShell(dir,
                                 "[ \"$1\" = -lc ] || exit 9\n"
                                 "echo 'motd: hello'\n"
                                 "echo '__VELMORA_PATH__/stale/bin'\n"
                                 "PATH=/login/bin:relative:/usr/bin:/login/bin\n"
                                 "eval \"$2\"\n"
                                 "echo\n");
    // The script exits with 9 unless its first argument is "-lc". Otherwise it evaluates the
    // command given here under its own PATH, so the last marker is the one that command prints,
    // and "/stale/bin" loses.
    LoginShellPath path([&](const std::string& command, double timeout) {
        return LoginShell::run(command, timeout, shell).stdout;
    });
    // The relative entry is gone but the second "/login/bin" stays: duplicates are not removed at
    // this stage.
    EXPECT_EQ(path.directories(), (std::vector<std::string>{"/login/bin", "/usr/bin", "/login/bin"}));
}

TEST(LoginShell, CollectsTrimmedOutputStatusAndEnvironment) {
    TempDir dir;
    const auto shell =
        fakeShell(dir, "printf '  out\\n\\n'; printf ' err \\377\\n' >&2; echo \"$PATH\"; exit 3\n");
    velmora::test::ScopedEnv env("PATH", "/first:/usr/bin");
    const auto output = LoginShell::run("ignored", 5.0, shell);
    EXPECT_EQ(output.status, 3);
    EXPECT_FALSE(output.timedOut);
    // The script prints the PATH it was given. The inherited folders come first in their order,
    // and /usr/bin, being there already, is not added again. The leading spaces of "  out" are
    // trimmed, the blank line inside stays.
    EXPECT_TRUE(output.stdout.starts_with("out\n\n/first:/usr/bin:/bin:/usr/sbin:/sbin:/opt/homebrew/bin:"))
        << output.stdout;
    EXPECT_EQ(output.stderr, "err \xef\xbf\xbd");
}

TEST(LoginShell, TimeOutStopsTheShellAndCachesNothing) {
    TempDir dir;
    // The marker is printed before the wait, so there is a usable-looking partial output when the
    // time runs out. The exec makes sleep take over the shell's process.
    const auto shell = fakeShell(dir, "echo '__VELMORA_PATH__/early'\nexec sleep 30\n");
    const auto output = LoginShell::run("x", 0.2, shell);
    EXPECT_TRUE(output.timedOut);
    EXPECT_EQ(output.status, -1);

    LoginShellPath path(
        [&](const std::string& command, double timeout) {
            const auto out = LoginShell::run(command, timeout, shell);
            // Partial output is thrown away here; otherwise "/early" would be parsed as the login
            // shell's PATH.
            return out.timedOut ? std::string() : out.stdout;
        },
        0.2);
    EXPECT_TRUE(path.directories().empty());
}

TEST(LoginShell, AShellThatCannotStartReportsWhy) {
    const auto output = LoginShell::run("x", 1.0, "/nonexistent/shell");
    // The status is -1 here as after a time-out, so timedOut is what tells the two apart, and the
    // reason is in the error text.
    EXPECT_EQ(output.status, -1);
    EXPECT_FALSE(output.timedOut);
    EXPECT_TRUE(output.stdout.empty());
    EXPECT_FALSE(output.stderr.empty());
}

TEST(LoginShell, APrintedWordComesBackAloneWithStatusZero) {
    // The real /bin/sh as a login shell, reading the profile files of the test's HOME.
    const auto output = LoginShell::run("printf '\\n  word\\n\\n'", 10.0, "/bin/sh");
    EXPECT_EQ(output, (LoginShell::Output{0, "word", "", false}));
    // Confirms that timedOut takes part in the comparison, without which the check above would say
    // less than it seems to.
    EXPECT_NE(output, (LoginShell::Output{0, "word", "", true}));
}

TEST(LoginShell, TrimsUnicodeSpacesAndLineBreaksButNotInnerOnes) {
    TempDir dir;
    // NBSP, NEL, LINE SEPARATOR and an ideographic space around the text.
    const auto shell = fakeShell(dir, "printf '\\302\\240\\302\\205a \\342\\200\\250b\\343\\200\\200\\n'\n");
    // The literal is in two pieces because a hex escape takes in as many hex digits as follow:
    // written together, "\xA8b" would be read as one escape.
    EXPECT_EQ(LoginShell::run("x", 5.0, shell).stdout, "a \xE2\x80\xA8" "b");
}

TEST(LoginShell, ATimedOutShellIsStoppedNotLeftRunning) {
    TempDir dir;
    const auto pidFile = dir / "pid";
    // $$ is the shell's process id, and exec keeps that id, so the file names the very process
    // that is sleeping when the time runs out.
    const auto output = LoginShell::run("echo $$ > '" + pidFile.string() + "'; exec sleep 30", 0.3, "/bin/sh");
    EXPECT_EQ(output.status, -1);
    EXPECT_TRUE(output.timedOut);
    // Without the file there would be no process to ask about, and the next check would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(pidFile));
    EXPECT_FALSE(velmora::test::processRuns(pidFile));
}

TEST(LoginShell, TenMegabytesOnBothStreamsNeverBlock) {
    // Standard error is filled first: a runner that read only standard output
    // until its end would wait forever on a child blocked on a full pipe.
    const auto output = LoginShell::run(
        "head -c 10485760 /dev/zero | tr '\\000' e >&2; head -c 10485760 /dev/zero | tr '\\000' o", 120.0,
        "/bin/sh");
    EXPECT_FALSE(output.timedOut);
    EXPECT_EQ(output.status, 0);
    // The kept text stops at the limit, but reading goes on: the pipes must be drained to the end
    // for the child to finish with status 0.
    EXPECT_EQ(output.stdout.size(), LoginShell::outputLimit);
    EXPECT_EQ(output.stderr.size(), LoginShell::outputLimit);
    EXPECT_EQ(output.stdout.find_first_not_of('o'), std::string::npos);
    EXPECT_EQ(output.stderr.find_first_not_of('e'), std::string::npos);
}

TEST(LoginShell, SearchPATHKeepsInheritedOrderAddsFixedAndToolFoldersOnce) {
    const std::string tools =
        "/opt/homebrew/bin:/home/linuxbrew/.linuxbrew/bin:/usr/local/bin:/home/ann/.volta/bin:/home/ann/"
        "Library/pnpm:/home/ann/.local/share/pnpm:"
        "/home/ann/.bun/bin:/home/ann/.asdf/shims:/home/ann/.local/share/mise/shims:/home/ann/.local/bin:"
        "/usr/local/go/bin:/Applications/Docker.app/Contents/Resources/bin:/Applications/Ollama.app/Contents/"
        "Resources:"
        "/home/ann/.claude/local";
    // Expected order: inherited folders, then these system folders, then the tool folders, with a
    // folder listed at its first appearance alone. In the last case /usr/local/bin and /sbin are
    // inherited and so move to the front, which is why the expected text leaves them out further
    // on and resumes at the first "/home/ann/" of tools.
    const std::string fixed = "/usr/bin:/bin:/usr/sbin:/sbin:";
    const struct {
        // Optional, to tell an unset PATH from an empty one; both give the same result.
        std::optional<std::string_view> inherited;
        std::string expected;
    } cases[] = {
        {"/a::/b:/a:relative", "/a:/b:" + fixed + tools},
        {std::nullopt, fixed + tools},
        {"", fixed + tools},
        {".:bin:/usr/local/bin:/sbin",
         "/usr/local/bin:/sbin:/usr/bin:/bin:/usr/sbin:/opt/homebrew/bin:/home/linuxbrew/.linuxbrew/bin:" +
             tools.substr(tools.find("/home/ann/"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoginShell::searchPATH(c.inherited, "/home/ann"), c.expected) << c.inherited.value_or("(none)");
    }
}

TEST(LoginShell, CommandExistsFindsARealCommandAndNotAMissingOne) {
    EXPECT_TRUE(LoginShell::commandExists("sh"));
    EXPECT_TRUE(LoginShell::commandExists("sh", "/bin/sh"));
    EXPECT_FALSE(LoginShell::commandExists("velmora-no-such-command-4d1f", "/bin/sh"));
}

TEST(LoginShell, CommandExistsAsksTheShellOnlyForPlainNames) {
    TempDir dir;
    const auto asked = dir / "asked";
    // The fake shell records the command line it was given and finds everything.
    const auto shell = fakeShell(dir, "printf '%s\\n' \"$2\" >> '" + asked.string() + "'\necho /bin/found\n");
    // These names are refused before a shell is involved: empty, a dot name, or holding a space,
    // slash, quote, shell sign, control character or a byte that is not UTF-8.
    for (const std::string name : {"", "a b", ".", "..", "./claude", "/bin/sh", "it's", "a\"b", "a;b", "$(id)",
                                   "a`b`", "a\tb", "a\nb", "\xff"}) {
        EXPECT_FALSE(LoginShell::commandExists(name, shell)) << name;
    }
    // The script creates this file whenever it runs, so its absence shows that no name above got
    // as far as a shell.
    EXPECT_FALSE(std::filesystem::exists(asked)) << "a shell was started";

    EXPECT_TRUE(LoginShell::commandExists("claude", shell));
    EXPECT_TRUE(LoginShell::commandExists("node_20-x", shell));
    EXPECT_TRUE(LoginShell::commandExists("caf\xC3\xA9", shell));
    // Plain ASCII names go into the command line as they are, while the accented one is put in
    // single quotes. The script appends, so the three lines also show one shell run per question.
    EXPECT_EQ(velmora::test::readFile(asked),
              "command -v claude\ncommand -v node_20-x\ncommand -v 'caf\xC3\xA9'\n");
}

TEST(LoginShell, CommandExistsIsFalseOnFailureEmptyOutputOrTimeOut) {
    TempDir dir;
    // A command counts as found when the shell ends in time, with status 0 and some output; each
    // row breaks one of these conditions.
    const struct {
        const char* body;
        double timeout;
    } cases[] = {
        {"echo /bin/x; exit 1\n", 5.0},
        {"exit 0\n", 5.0},
        {"exec sleep 30\n", 0.2},
    };
    for (const auto& c : cases) {
        const auto shell = fakeShell(dir, c.body);
        EXPECT_FALSE(LoginShell::commandExists("claude", shell, c.timeout)) << c.body;
    }
}
