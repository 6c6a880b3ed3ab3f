#include "Platform/SystemProcessRunner.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <system_error>

#include "Platform/DockerCommand.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/GitHardening.hpp"
#include "Platform/PipeCollector.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTerminationGrace = std::chrono::seconds(2);
// Everything a child writes is kept.
constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();

std::string fileName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Clock::duration timeoutDuration(double seconds) {
    if (!(seconds > 0)) return Clock::duration::zero();
    // Anything beyond a year is as good as no limit, and keeps the sum finite.
    seconds = std::min(seconds, 365.0 * 86400.0);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// An eventfd that becomes readable when a stop is requested, so the waits of
// one call wake up for it.
class StopSignal {
public:
    explicit StopSignal(std::stop_token stop)
        : fd_(stop.stop_possible() ? eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1),
          callback_(std::move(stop), [this] { raise(); }) {}
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    int fd() const { return fd_.get(); }
    bool raised() const { return raised_.load(); }

private:
    void raise() {
        raised_.store(true);
        if (fd_.get() >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] auto written = write(fd_.get(), &one, sizeof one);
        }
    }

    // The callback is declared last, so it is gone before the descriptor
    // closes and no raise can reach a closed descriptor.
    FileDescriptor fd_;
    std::atomic<bool> raised_{false};
    std::stop_callback<std::function<void()>> callback_;
};

// Waits until the child has exited, the deadline passes or a stop is raised;
// true when the child has exited.
bool waitForExitOrStop(ChildProcess& child, Clock::time_point deadline, const StopSignal& stop) {
    while (!stop.raised()) {
        pollfd polled[2] = {{child.pidFd(), POLLIN, 0}, {stop.fd(), POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0) return child.waitForExit(std::chrono::milliseconds(0));
        const long long wait = std::min<long long>(left.count() + 1, 1 << 30);
        const int rc = poll(polled, stop.fd() >= 0 ? 2 : 1, static_cast<int>(wait));
        if (rc < 0 && errno != EINTR) return child.waitForExit(std::chrono::milliseconds(0));
        if (rc > 0 && polled[0].revents != 0) return child.waitForExit(std::chrono::milliseconds(0));
    }
    return child.waitForExit(std::chrono::milliseconds(0));
}

}  // namespace

SystemProcessRunner::Launch SystemProcessRunner::prepare(const std::string& executable,
                                                         const std::vector<std::string>& args,
                                                         ProcessEnvironment environment) {
    Launch launch{args, std::move(environment)};
    launch.environment["GIT_OPTIONAL_LOCKS"] = "0";
    launch.environment["GIT_TERMINAL_PROMPT"] = "0";
    const std::string name = fileName(executable);
    if (name == "docker") {
        for (const auto& variable : DockerCommand::redirectingVariables()) launch.environment.erase(variable);
    }
    if (GitHardening::isGit(executable)) {
        launch.args = GitHardening::arguments();
        launch.args.insert(launch.args.end(), args.begin(), args.end());
        GitHardening::apply(launch.environment);
    }
    return launch;
}

std::optional<ProcessOutput> SystemProcessRunner::run(const std::string& executable,
                                                      const std::vector<std::string>& args, double timeout,
                                                      std::stop_token stop) const {
    if (!ChildProcess::isExecutableFile(executable)) return std::nullopt;
    if (stop.stop_requested()) return std::nullopt;
    Launch launch = prepare(executable, args, ChildProcess::currentEnvironment());
    ChildProcess::Request request{executable,   std::move(launch.args),     std::move(launch.environment),
                                  std::nullopt, ChildProcess::Output::pipe, ChildProcess::Output::pipe};
    std::optional<ChildProcess> child;
    try {
        child.emplace(request);
    } catch (const std::system_error&) {
        return std::nullopt;
    }

    const auto deadline = Clock::now() + timeoutDuration(timeout);
    const StopSignal stopSignal(std::move(stop));
    PipeCollector out(child->takeStandardOutput(), kUnlimited);
    PipeCollector err(child->takeStandardError(), kUnlimited);
    // The runner returns only once the child has exited: it gets until the
    // deadline (or a stop); then it is asked to end, gets its grace, and is
    // killed. Its streams get until the deadline too (a grace of their own
    // after a time-out or stop) for what was written before the end.
    if (waitForExitOrStop(*child, deadline, stopSignal)) {
        out.close(deadline);
        err.close(deadline);
    } else {
        ChildProcess::stop(*child, kTerminationGrace);
        out.close(Clock::now() + kTerminationGrace);
        err.close(Clock::now() + kTerminationGrace);
    }
    ProcessOutput output;
    output.status = child->reap();
    // A stream still open at this point (held by a process the child left
    // behind) contributes nothing: output is all or nothing per stream.
    if (out.reachedEnd()) output.stdout = out.data();
    if (err.reachedEnd()) output.stderr = decodeUTF8Replacing(err.data());
    return output;
}

bool isPermissionError(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        const auto& code = system->code();
        if (code.category() == std::generic_category() || code.category() == std::system_category()) {
            if (code.value() == EPERM || code.value() == EACCES) return true;
        }
    }
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&error)) {
        if (nested->nested_ptr()) return isPermissionError(nested->nested_ptr());
    }
    return false;
}

bool isPermissionError(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return isPermissionError(e);
    } catch (...) {
        return false;
    }
}

}  // namespace velmora
