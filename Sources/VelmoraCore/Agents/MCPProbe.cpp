/*
 * Starts an MCP server as a child process, holds a short JSON-RPC conversation with it over its
 * standard streams and reports the outcome. `runBlocking` spawns the child and two pipe readers
 * that feed one LineChannel, while `exchange` sends each request through a Session and waits for
 * its answer before the next. One deadline covers the whole conversation, and the first failed
 * step ends it. Once the child has been launched, success and failure take the same way out: the
 * child is stopped and the readers are closed before the channel goes.
 */
#include "Agents/MCPProbe.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Agents/LineChannel.hpp"
#include "Model/JSONText.hpp"
#include "Platform/ChildProcess.hpp"
#include "Platform/PipeReader.hpp"

namespace velmora::MCPProbe {

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr auto kStopGrace = std::chrono::seconds(1);
// After the output ended, how long the rest of the error output may take.
constexpr auto kErrorOutputWait = std::chrono::seconds(1);

// These names serve twice: as the method or tool sent to the server and as the step named in an
// error.
const std::string kInitialize = "initialize";
const std::string kToolsList = "tools/list";
const std::string kOverview = "get_storage_overview";

Clock::duration secondsToDuration(double seconds) {
    // Written as a negation so that NaN is caught along with zero and negative values; all of them
    // give a deadline equal to the start. Infinity passes on and is capped below, since it would
    // not fit the clock's integer ticks.
    if (!(seconds > 0)) return Clock::duration::zero();
    seconds = std::min(seconds, 365.0 * 86400.0);  // as good as no limit, and finite
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// One running test: the server, its two readers and the channel they feed.
class Session {
public:
    // Keeps references only, so the child and the channel must outlive the session. The deadline
    // is a fixed moment shared by all steps, so a slow step leaves less time for the next ones.
    Session(ChildProcess& child, LineChannel& channel, Clock::time_point deadline, double timeoutSeconds)
        : child_(child), channel_(channel), deadline_(deadline), timeoutSeconds_(timeoutSeconds) {}

    // Writes one request or notification as one compact line. A failed write
    // is not reported: the wait for the answer then ends as `ended` or `expired`.
    void send(const json& message) {
        try {
            // The line feed ends the message. JSON escapes line feeds inside strings, so none can
            // appear earlier and split it.
            child_.writeInput(JSONText::compact(message, JSONText::Slashes::plain) + "\n");
        } catch (const JSONText::EncodeError&) {
        }
    }

    // The answer's `result` object, or the failure of the step.
    std::variant<json, MCPProbeError> answer(std::int64_t id, const std::string& step,
                                             PipeReader& errorReader) {
        auto outcome = channel_.response(id, deadline_);
        switch (outcome.kind) {
            case LineChannel::Outcome::Kind::expired:
                return MCPProbeError::timedOut(step, timeoutSeconds_);
            case LineChannel::Outcome::Kind::ended: {
                // The output closed: the server is ending, or has ended. Its
                // status, and the rest of what it wrote on standard error.
                const bool exited = child_.waitForExit(std::chrono::ceil<std::chrono::milliseconds>(
                    std::max(deadline_ - Clock::now(), Clock::duration::zero())));
                // Must come before `errorText` is read, so that the server's last words, often the
                // reason it ended, are in the channel. It has its own second because the deadline
                // may already have passed.
                errorReader.close(Clock::now() + kErrorOutputWait);
                // The child is reaped only once its exit was seen; -1 marks a server that closed
                // its output but was still running at the deadline.
                const std::int32_t status = exited ? child_.reap() : -1;
                return MCPProbeError::exited(step, status, channel_.errorText());
            }
            case LineChannel::Outcome::Kind::reply:
                break;
        }
        const json& message = *outcome.message;
        // Looked at before `result`, so a reply holding both counts as a failure. An `error` that
        // is null or not an object is ignored: {"id":1,"error":null,"result":{}} succeeds.
        if (const auto error = message.find("error"); error != message.end() && error->is_object()) {
            const auto text = error->find("message");
            return MCPProbeError::serverError(
                step, text != error->end() && text->is_string() ? text->get<std::string>() : "error");
        }
        if (const auto result = message.find("result"); result != message.end() && result->is_object()) {
            return *result;
        }
        return MCPProbeError::badResponse(step);
    }

private:
    ChildProcess& child_;
    LineChannel& channel_;
    Clock::time_point deadline_;
    double timeoutSeconds_;
};

// The id must be a number and differ between steps, because the channel finds a reply by its
// numeric id alone.
json request(std::int64_t id, const std::string& method, json params) {
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

// A missing or oddly typed version gives an absent value and does not fail the test.
std::optional<std::string> serverVersion(const json& result) {
    const auto info = result.find("serverInfo");
    if (info == result.end() || !info->is_object()) return std::nullopt;
    const auto version = info->find("version");
    if (version == info->end() || !version->is_string()) return std::nullopt;
    return version->get<std::string>();
}

// The text of the first content element of a tool's error result.
std::string toolErrorText(const json& result) {
    const auto content = result.find("content");
    if (content != result.end() && content->is_array() && !content->empty() && content->front().is_object()) {
        const auto text = content->front().find("text");
        if (text != content->front().end() && text->is_string()) return text->get<std::string>();
    }
    return "tool error";
}

// Runs the steps in the order the protocol asks for: initialize, the notification that it is done,
// then ordinary requests. `found` is filled along the way but returned only when every step
// succeeded.
Outcome exchange(Session& session, PipeReader& errorReader, Clock::time_point start) {
    MCPProbeResult found;

    session.send(request(1, kInitialize,
                         {{"protocolVersion", protocolVersion},
                          {"capabilities", json::object()},
                          {"clientInfo", {{"name", "velmora-connection-test"}, {"version", "1"}}}}));
    auto initialized = session.answer(1, kInitialize, errorReader);
    if (auto* error = std::get_if<MCPProbeError>(&initialized)) return *error;
    found.serverVersion = serverVersion(std::get<json>(initialized));

    // A notification has no id and gets no answer, so nothing waits here.
    session.send(json{{"jsonrpc", "2.0"}, {"method", "notifications/initialized"}});

    session.send(request(2, kToolsList, json::object()));
    auto listed = session.answer(2, kToolsList, errorReader);
    if (auto* error = std::get_if<MCPProbeError>(&listed)) return *error;
    const json& list = std::get<json>(listed);
    const auto tools = list.find("tools");
    // An empty array is accepted: the count is then 0 and the tool call below decides the test.
    if (tools == list.end() || !tools->is_array()) return MCPProbeError::badResponse(kToolsList);
    found.toolCount = static_cast<int>(std::min<size_t>(tools->size(), std::numeric_limits<int>::max()));

    // The call has its own start, apart from launch and handshake: sent 1.2 s after `start` and
    // answered at 1.5 s, it gives 0.3 s for the overview and 1.5 s in total.
    const auto overviewStart = Clock::now();
    session.send(request(3, "tools/call", {{"name", kOverview}, {"arguments", json::object()}}));
    auto called = session.answer(3, kOverview, errorReader);
    if (auto* error = std::get_if<MCPProbeError>(&called)) return *error;
    const json& result = std::get<json>(called);
    // A tool that fails still sends a regular `result`, marked by `isError`, so `answer` lets it
    // through and it is caught here. A missing or non-boolean flag counts as success.
    if (const auto isError = result.find("isError");
        isError != result.end() && isError->is_boolean() && isError->get<bool>()) {
        return MCPProbeError::serverError(kOverview, toolErrorText(result));
    }
    const auto end = Clock::now();
    found.overviewSeconds = secondsBetween(overviewStart, end);
    found.totalSeconds = secondsBetween(start, end);
    return found;
}

}  // namespace

// Blocks the calling thread until the test is over and the child has been stopped. The two
// failures before a launch return directly, as there is nothing to clean up yet.
Outcome runBlocking(const std::string& executable, const std::vector<std::string>& arguments,
                    const std::optional<std::map<std::string, std::string>>& environment,
                    double timeoutSeconds) {
    if (!ChildProcess::isExecutableFile(executable)) return MCPProbeError::notExecutable(executable);
    // Without an environment the child gets the current one; an empty map is passed on as it is.
    // All three streams are pipes, since the session writes one and the readers need the other
    // two.
    ChildProcess::Request spawn{executable,
                                arguments,
                                environment.value_or(ChildProcess::currentEnvironment()),
                                std::nullopt,
                                ChildProcess::Output::pipe,
                                ChildProcess::Output::pipe,
                                ChildProcess::Input::pipe};
    LineChannel channel;
    const auto start = Clock::now();
    // Counted from before the launch, so a slow start uses up part of the time limit.
    const auto deadline = start + secondsToDuration(timeoutSeconds);
    std::optional<ChildProcess> child;
    try {
        child.emplace(spawn);
    } catch (const std::system_error& error) {
        return MCPProbeError::launchFailed(error.code().message());
    }
    // Declared after the channel, so both stop reading before it goes.
    PipeReader output(
        child->takeStandardOutput(), [&channel](std::string_view data) { channel.append(data); },
        [&channel] { channel.markEnded(); });
    // Has no end callback: only the end of standard output closes the channel, so a server that
    // closes its error stream early can still answer.
    PipeReader errors(child->takeStandardError(),
                      [&channel](std::string_view data) { channel.appendError(data); });

    Session session(*child, channel, deadline, timeoutSeconds);
    Outcome outcome = exchange(session, errors, start);

    // The clean-up after every launched test: end of input, stop, readers.
    child->closeInput();
    // Follows the end of input, which lets a server that quits on it leave by itself.
    ChildProcess::stop(*child, kStopGrace);
    // The outcome is settled, so the readers get no further time. `errors` may have been closed by
    // `answer` already.
    output.close(Clock::now());
    errors.close(Clock::now());
    // The zero wait only asks whether the child has ended, so one that is still running cannot
    // hold up the return.
    if (child->waitForExit(std::chrono::milliseconds(0))) child->reap();
    return outcome;
}

}  // namespace velmora::MCPProbe
