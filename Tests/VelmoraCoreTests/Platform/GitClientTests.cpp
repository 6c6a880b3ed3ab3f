/*
 * Checks how a git process's result becomes an answer, and which environment git is run with. A
 * scripted runner takes the place of real processes: it returns a fixed output and logs the call,
 * so one table row drives the client's three ways of asking and then shows what was passed on. The
 * hardening checks call the static functions directly, as the client itself neither adds arguments
 * nor touches the environment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/GitClient.hpp"
#include "Platform/GitHardening.hpp"

namespace velmora {
namespace {

// A runner that answers every call with one scripted output and records the call.
class ScriptedRunner : public UnusedProcessRunning {
public:
    explicit ScriptedRunner(std::optional<ProcessOutput> answer) : answer_(std::move(answer)) {}
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout, std::stop_token = {}) const override {
        // Logged before answering, so a call that "did not start" (nullopt) is counted too.
        calls.push_back({executable, args, timeout});
        return answer_;
    }
    struct Call {
        std::string executable;
        std::vector<std::string> args;
        double timeout;
    };
    // Mutable because run is const in the interface, yet has to record the call.
    mutable std::vector<Call> calls;

private:
    std::optional<ProcessOutput> answer_;
};

TEST(GitClient, TextAndSucceedsReadTheExitStatus) {
    // Empty text and no text differ: status 0 with no output gives "", while another status or a
    // process that did not start gives nullopt, even if something was printed. Trimming also
    // removes the no-break space (C2 A0), and a byte that is not UTF-8, such as FF, becomes U+FFFD
    // (EF BF BD).
    const struct {
        const char* name;
        std::optional<ProcessOutput> answer;
        std::optional<std::string> text;
        bool succeeds;
    } cases[] = {
        {"only a newline", ProcessOutput{0, "\n", ""}, "", true},
        {"no output", ProcessOutput{0, "", ""}, "", true},
        {"trimmed both ends", ProcessOutput{0, " \t\n main \xC2\xA0\r\n", ""}, "main", true},
        {"inner lines kept", ProcessOutput{0, "a\nb\n", ""}, "a\nb", true},
        {"bad bytes repaired", ProcessOutput{0, "x\xff\n", ""}, "x\xEF\xBF\xBD", true},
        {"status 1 with output", ProcessOutput{1, "printed\n", "fatal"}, std::nullopt, false},
        {"terminated at the time-out", ProcessOutput{15, "partial", ""}, std::nullopt, false},
        {"not started", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        auto runner = std::make_shared<ScriptedRunner>(c.answer);
        const GitClient git{runner, "/usr/bin/git", 7.5};
        EXPECT_EQ(git.text({"-C", "/r", "rev-parse"}), c.text) << c.name;
        EXPECT_EQ(git.succeeds({"-C", "/r", "rev-parse"}), c.succeeds) << c.name;
        EXPECT_EQ(git.run({"x"}), c.answer) << c.name;
        // One process per question: text, succeeds and run keep no answer from one another.
        ASSERT_EQ(runner->calls.size(), 3u);
        // The client passes the caller's arguments only; the runner hardens.
        EXPECT_EQ(runner->calls[0].args, (std::vector<std::string>{"-C", "/r", "rev-parse"}));
        EXPECT_EQ(runner->calls[0].executable, "/usr/bin/git");
        EXPECT_EQ(runner->calls[0].timeout, 7.5);
    }
}

TEST(GitHardening, IsGitByTheExactLastComponent) {
    for (const char* yes : {"/usr/bin/git", "git", "/opt/homebrew/bin/git", "./git"})
        EXPECT_TRUE(GitHardening::isGit(yes)) << yes;
    // A trailing slash leaves an empty last component, so "/usr/bin/git/" does not count as git,
    // and the comparison respects case.
    for (const char* no : {"/usr/bin/git-lfs", "/usr/bin/Git", "/usr/bin/git/", "", "/usr/bin/xgit", "gitk"})
        EXPECT_FALSE(GitHardening::isGit(no)) << no;
}

TEST(GitHardening, ApplyKeepsOnlyWhatIsNotGitsToRedirect) {
    // GIT_CONFIG_KEY_X has no number, so it shows that variables go by their GIT_ prefix and not
    // by a list of well-formed names.
    ProcessEnvironment env = {{"GIT_CONFIG_COUNT", "1"},      {"GIT_CONFIG_KEY_0", "core.pager"},
                              {"GIT_CONFIG_VALUE_0", "evil"}, {"GIT_DIR", "/x"},
                              {"HOME", "/home/me"},           {"PAGER", "less"},
                              {"GIT_SSH_COMMAND", "evil"},    {"GIT_CONFIG_KEY_X", "y"}};
    GitHardening::apply(env);
    // Inherited GIT_ variables go first and the fixed ones are set afterwards; the other way round
    // would wipe the new settings. PAGER is overwritten from "less" to "cat", and HOME passes
    // through untouched.
    EXPECT_EQ(env, (ProcessEnvironment{{"HOME", "/home/me"},
                                       {"GIT_CONFIG_NOSYSTEM", "1"},
                                       {"GIT_ATTR_NOSYSTEM", "1"},
                                       {"GIT_NO_LAZY_FETCH", "1"},
                                       {"GIT_OPTIONAL_LOCKS", "0"},
                                       {"GIT_TERMINAL_PROMPT", "0"},
                                       {"GIT_PAGER", "cat"},
                                       {"PAGER", "cat"}}));
}

}  // namespace
}  // namespace velmora
