/*
 * Runs a tool as a child process under a time limit and reduces error text to its last useful
 * line. run() starts the child, drains its standard error until exit or deadline, then either
 * stops it and throws or reaps it and collects the remaining text. lastLine() is separate and
 * works on text alone: it splits, trims and shortens.
 */
#include "Trash/CleanCommandExecutor.hpp"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "Platform/PipeReader.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;
// Used twice: as the grace given to ChildProcess::stop, and as the limit for the last read after a
// normal exit.
constexpr auto kGrace = std::chrono::seconds(2);

// Splits at every line break of the Unicode newline set, a CR LF pair counting once.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> pieces;
    std::string current;
    auto flush = [&] {
        // Empty pieces are dropped, so breaks in a row add nothing to the result.
        if (!current.empty()) pieces.push_back(current);
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // char may be signed, and a negative value would never equal 0xC2 or 0xE2 below.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            flush();
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            ++i;
            flush();
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // Skips the two trailing bytes of U+2028 or U+2029; the loop's own step passes the
            // first. With "a", E2 80 A8, "b", i goes from 1 to 3 and then to "b" at 4.
            i += 2;
            flush();
        } else {
            current.push_back(text[i]);
        }
    }
    // The last line may have no break after it.
    flush();
    return pieces;
}

std::string trimSpacesAndTabs(const std::string& line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    size_t end = line.find_last_not_of(" \t");
    return line.substr(start, end - start + 1);
}

// The first `count` code points of a UTF-8 text, or nothing when it is not longer.
std::optional<std::string> prefixIfLonger(const std::string& text, size_t count) {
    size_t points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a code point and are not counted. The cut falls
        // where the next code point starts, so none is split: "aéb" with a count of 2 stops at
        // byte 3 and gives "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (points == count) return text.substr(0, i);
            ++points;
        }
    }
    return std::nullopt;
}

}  // namespace

CleanCommandExecutor::ToolRun CleanCommandExecutor::run(const std::string& executable,
                                                        const std::vector<std::string>& args,
                                                        const ProcessEnvironment& environment, double timeout,
                                                        const std::optional<std::string>& currentDirectory) {
    ChildProcess::Request request{executable,
                                  args,
                                  environment,
                                  currentDirectory,
                                  ChildProcess::Output::discard,
                                  ChildProcess::Output::pipe};
    std::optional<ChildProcess> child;
    try {
        child.emplace(request);
    } catch (const std::system_error& error) {
        // A failed start becomes the executor's own error; other exception types pass through.
        throw CleanCommandExecutorError::shellLaunchFailed(error.code().message());
    }

    // A timeout that is negative, infinite or not a number becomes 0. The cap of 365 days keeps
    // the conversion to the clock's integer ticks from overflowing.
    double bounded = std::isfinite(timeout) ? std::clamp(timeout, 0.0, 365.0 * 86400.0) : 0.0;
    auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
    PipeReader reader({child->stderrFd()});
    // Drain standard error while waiting for the exit, so a chatty tool never
    // blocks on a full pipe.
    reader.readUntil(deadline, child->pidFd());
    // This is negative once the read has used up the time, hence the floor of 0 in the wait.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (!child->waitForExit(std::max(left, std::chrono::milliseconds(0)))) {
        ChildProcess::stop(*child, kGrace);
        // Whole seconds, rounded up: a limit of 1.5 is reported as 2. The child is stopped before
        // the throw.
        throw CleanCommandExecutorError::shellTimedOut(static_cast<int64_t>(std::ceil(bounded)));
    }
    int32_t status = child->reap();
    // A process the tool started may still hold the pipe: its text is then dropped.
    bool ended = reader.readUntil(Clock::now() + kGrace);
    return {status, ended ? decodeUTF8Replacing(reader.data(0)) : std::string()};
}

std::string CleanCommandExecutor::lastLine(const std::string& text) {
    std::string last;
    for (const auto& piece : splitLines(text)) {
        std::string trimmed = trimSpacesAndTabs(piece);
        // Each non-blank line replaces the one before, so the last one wins; text with only blank
        // lines gives an empty string.
        if (!trimmed.empty()) last = std::move(trimmed);
    }
    // The dots come on top of the 300 code points, so the result can reach 303.
    if (auto prefix = prefixIfLonger(last, 300)) return *prefix + "...";
    return last;
}

}  // namespace velmora
