/*
 * Starts a program with posix_spawn and follows it through a pidfd until it is reaped. The
 * constructor prepares pipes, file actions, signal settings and the argument and environment
 * arrays, then spawns and opens the pidfd. After that waitForExit only observes the exit, while
 * reap collects the status and stores it in status_. Once that is set, signals are dropped and
 * waits and further reaps return at once.
 */
#include "Platform/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

extern char** environ;

namespace velmora {

namespace {

// Closes both ends of a pipe pair that are still open.
void closePair(int fds[2]) {
    for (int i = 0; i < 2; ++i) {
        if (fds[i] >= 0) close(fds[i]);
        // Marking the slot as closed makes a second call harmless; closing the number again could
        // hit a descriptor opened since.
        fds[i] = -1;
    }
}

// glibc 2.36 declares the pidfd wrappers without C linkage, so they are
// reached through syscall(2) here.
int openPidFd(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

int sendSignal(int pidFd, int signalNumber) {
    return static_cast<int>(syscall(SYS_pidfd_send_signal, pidFd, signalNumber, nullptr, 0));
}

// Frees the file actions on every way out of the constructor, including a throw.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

// The destructor does not run for an object whose constructor throws, so each failure has to
// release here what was acquired so far.
ChildProcess::ChildProcess(const Request& request) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    auto fail = [&](int error, const char* what) {
        closePair(outPipe);
        closePair(errPipe);
        throw std::system_error(error, std::generic_category(), what);
    };
    // Close-on-exec keeps both ends out of other programs this process starts. The copies that
    // dup2 makes on 1 and 2 do not carry the flag, so they stay open in the child.
    if (request.standardOutput == Output::pipe && pipe2(outPipe, O_CLOEXEC) != 0) fail(errno, "pipe");
    if (request.standardError == Output::pipe && pipe2(errPipe, O_CLOEXEC) != 0) fail(errno, "pipe");

    SpawnActions actions;
    // The child carries out these actions in the order they are added. The dup2 steps must
    // therefore come before the closing of everything from 3 up, which also closes the original
    // pipe ends.
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    if (outPipe[1] >= 0) {
        posix_spawn_file_actions_adddup2(actions.get(), outPipe[1], 1);
    } else {
        posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
    }
    if (errPipe[1] >= 0) {
        posix_spawn_file_actions_adddup2(actions.get(), errPipe[1], 2);
    } else {
        posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
    }
    // Nothing but the three standard streams reaches the child, whatever
    // descriptors other parts of this process opened without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    if (request.workingDirectory) {
        // This happens before the program is executed, so a relative executable path is looked up
        // from the new directory.
        posix_spawn_file_actions_addchdir_np(actions.get(), request.workingDirectory->c_str());
    }

    // The child starts with default signal dispositions and an empty mask.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, empty;
    sigfillset(&defaults);
    sigemptyset(&empty);
    // Ignored and blocked signals survive an exec. Without this reset, a child of a process that
    // ignores SIGTERM would ignore it too, and stop would have to fall back on SIGKILL.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &empty);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> argStore;
    argStore.reserve(request.args.size() + 1);
    argStore.push_back(request.executable);
    argStore.insert(argStore.end(), request.args.begin(), request.args.end());
    std::vector<char*> argv;
    // The pointers are taken only once argStore is complete, since a reallocation would leave them
    // dangling. The strings must stay alive and unchanged until posix_spawn returns.
    for (auto& arg : argStore) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    envStore.reserve(request.environment.size());
    // Each entry becomes one string, such as LANG=C. An empty map gives the child an empty
    // environment, not this process's own.
    for (const auto& [name, value] : request.environment) envStore.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int rc =
        posix_spawn(&pid_, request.executable.c_str(), actions.get(), &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number instead of setting errno, so rc is what gets reported.
    if (rc != 0) fail(rc, "posix_spawn");

    // The child is ours and not reaped yet, so its id cannot have been reused.
    pidFd_ = openPidFd(pid_);
    if (pidFd_ < 0) {
        // Saved first, because kill and waitpid may overwrite errno. The child is killed and
        // reaped here so that neither a running process nor a zombie is left behind.
        int error = errno;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        fail(error, "pidfd_open");
    }
    // The parent has to give up its write ends: while one stays open, a reader never sees end of
    // file, even after the child has exited.
    if (outPipe[1] >= 0) close(outPipe[1]);
    if (errPipe[1] >= 0) close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
}

// A child not reaped yet is killed and waited for, so destruction can block until the kernel has
// ended it.
ChildProcess::~ChildProcess() {
    if (!status_ && pidFd_ >= 0) {
        signal(SIGKILL);
        reap();
    }
    if (pidFd_ >= 0) close(pidFd_);
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
}

void ChildProcess::signal(int signalNumber) {
    if (status_ || pidFd_ < 0) return;
    sendSignal(pidFd_, signalNumber);
}

// A pidfd becomes readable when its process exits, so poll can wait for that without reaping. A
// time-out of 0 is a plain check.
bool ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (status_) return true;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd entry{pidFd_, POLLIN, 0};
        // The remaining time is worked out anew after an interrupted poll, so signals do not
        // prolong the wait. It is held at 0 or above, because poll takes a negative time as no
        // limit.
        int rc = poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (rc > 0) return true;
        if (rc == 0) return false;
        if (errno != EINTR) return false;
    }
}

// The grace can be spent twice: 0.5 seconds allows up to 500 ms after SIGTERM and as much again
// after SIGKILL. A negative grace counts as 0. The child is left unreaped, so its status can still
// be fetched.
bool ChildProcess::stop(ChildProcess& child, std::chrono::duration<double> grace) {
    if (child.waitForExit(std::chrono::milliseconds(0))) return true;
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(std::max(grace, std::chrono::duration<double>(0)));
    child.signal(SIGTERM);
    if (child.waitForExit(wait)) return true;
    if (child.pid() > 0) child.signal(SIGKILL);
    return child.waitForExit(wait);
}

// Keeps the first result, as the kernel hands out an exit status once. A failed wait is stored as
// -1. Exit code 9 and death by SIGKILL both give 9.
int ChildProcess::reap() {
    if (status_) return *status_;
    siginfo_t info{};
    int rc;
    do {
        rc = waitid(P_PIDFD, static_cast<id_t>(pidFd_), &info, WEXITED);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        status_ = -1;
    } else {
        status_ = info.si_status;  // exit code, or the signal's number
    }
    return *status_;
}

ProcessEnvironment ChildProcess::currentEnvironment() {
    ProcessEnvironment result;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        // Splits at the first equals sign, so A=b=c gives the name A and the value b=c. Entries
        // without one are skipped, and of repeated names the first is kept.
        const char* equals = std::strchr(*entry, '=');
        if (equals == nullptr) continue;
        result.emplace(std::string(*entry, static_cast<size_t>(equals - *entry)), std::string(equals + 1));
    }
    return result;
}

bool ChildProcess::isExecutableFile(const std::string& path) {
    struct stat info {};
    // Folders usually carry the execute bit as well, so access alone would accept them. stat
    // follows links, so a link to a program passes.
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return access(path.c_str(), X_OK) == 0;
}

}  // namespace velmora
