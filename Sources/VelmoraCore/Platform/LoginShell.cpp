// The login-shell runner over ChildProcess and two PipeCollectors.
#include "Platform/LoginShell.hpp"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Platform/ChildProcess.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/PipeCollector.hpp"
#include "Platform/ShellCommand.hpp"
#include "Platform/TextDecoding.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

// kCloseWait bounds the draining of both pipes together; kStopGrace is what the stop of a
// timed-out shell is given.
constexpr auto kCloseWait = std::chrono::seconds(1);
constexpr auto kStopGrace = std::chrono::seconds(1);

// Cutting at the byte limit can split a character; the decoder then replaces the broken remainder,
// so the result is still valid UTF-8.
std::string trimmedText(std::string bytes) {
    if (bytes.size() > LoginShell::outputLimit) bytes.resize(LoginShell::outputLimit);
    return std::string(trimmingSpacesAndLineBreaks(decodeUTF8Replacing(bytes)));
}

Clock::duration secondsToDuration(double seconds) {
    // Written as a negation so that NaN also gives zero. The cap of 365 days below keeps huge or
    // infinite values from overflowing the cast.
    if (!(seconds > 0)) return Clock::duration::zero();
    seconds = std::min(seconds, 365.0 * 86400.0);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool isCshLike(const std::string& shell) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole string is the name.
    const auto name = shell.substr(shell.rfind('/') + 1);
    return name == "csh" || name == "tcsh";
}

}  // namespace

std::string LoginShell::userShell() {
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_shell != nullptr && found->pw_shell[0] == '/') {
        std::string shell = found->pw_shell;
        if (!isCshLike(shell)) return shell;
    }
    return "/bin/sh";
}

// The first occurrence decides a folder's place. "/opt/a:bin::/bin" drops "bin" and the empty
// entry, and the result starts "/opt/a:/bin:/usr/bin:/usr/sbin:/sbin".
std::string LoginShell::searchPATH(std::optional<std::string_view> inheritedPATH, const std::string& home) {
    std::vector<std::string> entries;
    if (inheritedPATH) {
        size_t start = 0;
        // At start == size the rest is empty and adds nothing; the next start lies past the end
        // and finishes the loop.
        while (start <= inheritedPATH->size()) {
            size_t end = inheritedPATH->find(':', start);
            if (end == std::string_view::npos) end = inheritedPATH->size();
            if (end > start) entries.emplace_back(inheritedPATH->substr(start, end - start));
            start = end + 1;
        }
    }
    for (const char* fixed : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}) entries.emplace_back(fixed);
    const ToolLocator locator(home, {}, ToolLocator::isExecutableFile);
    const auto common = locator.commonDirectories();
    entries.insert(entries.end(), common.begin(), common.end());
    entries.push_back(home + "/.claude/local");

    std::string path;
    std::set<std::string> seen;
    for (const auto& e : entries) {
        // A relative entry would make the shell look in whatever folder it runs in.
        if (!e.starts_with('/') || !seen.insert(e).second) continue;
        if (!path.empty()) path += ':';
        path += e;
    }
    return path;
}

// "git-lfs" passes; "a b", "a/b" and "node.js" do not, because spaces, slashes and dots are
// neither letters nor numbers.
bool LoginShell::isCommandName(std::string_view name) {
    if (name.empty()) return false;
    const auto* data = reinterpret_cast<const uint8_t*>(name.data());
    const auto length = static_cast<int32_t>(name.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(data, at, length, c);
        if (c < 0) return false;  // not UTF-8
        if (c == '-' || c == '_') continue;
        if ((U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) == 0) return false;
    }
    return true;
}

bool LoginShell::commandExists(std::string_view name, const std::string& shell, double timeoutSeconds) {
    if (!isCommandName(name)) return false;
    // Letters and numbers mean nothing to a shell; a non-ASCII name is quoted all the same.
    const auto output = run("command -v " + ShellCommand::quoteIfNeeded(name), timeoutSeconds, shell);
    // A time-out or a failed start leaves the status at -1, so both read as not found.
    return output.status == 0 && !output.stdout.empty();
}

// Failures are reported in the result: a failed start leaves its reason in `stderr`, and a
// time-out sets `timedOut` but keeps the output collected so far. Any other ending carries the
// status from reap().
LoginShell::Output LoginShell::run(const std::string& commandLine, double timeoutSeconds,
                                   const std::string& shell) {
    Output output;
    ProcessEnvironment environment = ChildProcess::currentEnvironment();
    const auto inherited = environment.find("PATH");
    environment["PATH"] = searchPATH(
        inherited == environment.end() ? std::nullopt : std::optional<std::string_view>(inherited->second),
        HomeFolder::path());
    ChildProcess::Request request{shell,        {"-lc", commandLine},       std::move(environment),
                                  std::nullopt, ChildProcess::Output::pipe, ChildProcess::Output::pipe};
    std::optional<ChildProcess> child;
    try {
        // Nothing has been started when this throws, so there is no child to stop and no pipe to
        // drain.
        child.emplace(request);
    } catch (const std::system_error& e) {
        output.stderr = e.code().message();
        return output;
    }

    // Both collectors have to exist before the wait: a shell that fills a pipe nobody reads would
    // block until its time ran out.
    PipeCollector out(child->takeStandardOutput(), outputLimit);
    PipeCollector err(child->takeStandardError(), outputLimit);
    // Rounding up keeps a tiny positive limit from becoming no wait at all: 0.0004 seconds waits 1
    // millisecond.
    if (child->waitForExit(std::chrono::ceil<std::chrono::milliseconds>(secondsToDuration(timeoutSeconds)))) {
        output.status = child->reap();
    } else {
        output.timedOut = true;
        ChildProcess::stop(*child, kStopGrace);
        // The stopped child is still reaped so that it does not stay a zombie; its status is
        // dropped, which leaves -1 in the output.
        child->reap();
    }
    // What is still in the pipes is read for a short while at most: a
    // background process the shell started may hold them open.
    const auto closeDeadline = Clock::now() + kCloseWait;
    // Both streams share one deadline, so time spent draining the first is taken from the second.
    // Each is closed before its data is read.
    out.close(closeDeadline);
    const std::string outBytes = out.data();
    err.close(closeDeadline);
    const std::string errBytes = err.data();
    output.stdout = trimmedText(outBytes);
    output.stderr = trimmedText(errBytes);
    return output;
}

}  // namespace velmora
