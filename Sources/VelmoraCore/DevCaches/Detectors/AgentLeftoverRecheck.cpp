/*
 * Rebuilds the detectors on a shared environment for each call and passes the path along until one
 * of them gives an answer. An answer with an empty list means claimed and free to move, and ends
 * the search just as a list of reasons does; no answer hands the path to the next detector.
 */
#include "DevCaches/Detectors/AgentLeftoverRecheck.hpp"

#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"
#include "DevCaches/AIToolCaches/CodexDetector.hpp"
#include "DevCaches/AIToolCaches/CursorDetector.hpp"
#include "DevCaches/Detectors/OllamaBlobRecheck.hpp"

namespace velmora {

AgentLeftoverRecheck::AgentLeftoverRecheck(EnvironmentFactory makeEnvironment, Clock clock)
    : makeEnvironment_(std::move(makeEnvironment)), clock_(std::move(clock)) {
    if (!makeEnvironment_) makeEnvironment_ = [] { return DetectorEnvironment::live(); };
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

const DetectorEnvironment& AgentLeftoverRecheck::environment() {
    // The time is taken before the snapshot is made, so the time spent making it counts towards
    // its age.
    const Time now = clock_();
    // A clock that went back still uses the snapshot.
    if (cached_ && std::chrono::duration<double>(now - cached_->at).count() < kFreshSeconds)
        return cached_->env;
    // The old snapshot goes first: if the factory throws, nothing stale is left and the next call
    // tries again.
    cached_.reset();
    cached_.emplace(Snapshot{makeEnvironment_(), now});
    // The thread times belong to the old snapshot and must be dropped with it.
    threadTimes_.reset();
    return cached_->env;
}

std::vector<std::string> AgentLeftoverRecheck::blockers(const std::string& path) {
    // Held to the end, because env refers into cached_, which another caller could otherwise
    // replace.
    std::lock_guard guard(lock_);
    const DetectorEnvironment& env = environment();

    if (auto answer = ClaudeCodeDetector(env, 30).taskOutputBlockers(path)) return *answer;

    const CodexDetector codex(env, 30, 20, 500'000'000);
    // Handed over as a function so that the thread times are read on demand and then kept for
    // later calls on the same snapshot.
    const auto threadWritten = [&]() -> CodexDetector::ThreadTimes {
        if (!threadTimes_) threadTimes_ = codex.threadWriteTimes();
        return *threadTimes_;
    };
    if (auto answer = codex.blockers(path, threadWritten)) return *answer;

    for (const auto editor : {CursorDetector::Editor::cursor, CursorDetector::Editor::vsCode}) {
        if (auto answer = CursorDetector(editor, env).closedEditorBlockers(path)) return *answer;
    }
    // An unreferenced Ollama blob: Ollama may run again, or a model pulled
    // since the scan may name it now.
    if (auto answer = OllamaBlobRecheck::blockers(path, env)) return *answer;
    return {};
}

}  // namespace velmora
