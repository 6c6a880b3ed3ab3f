/*
 * Gives tests temporary folders, environment changes that are undone at the end of a scope, child
 * programs with a deadline, and helpers for files, processes and disk use. runProgram() starts a
 * child, lets exchange() feed it and collect its output, waits in exitsBefore(), and then reaps
 * it, killing it first when it is late. ScopedEnv changes the environment of the whole process,
 * and runProgram() copies that environment for its child, so a variable set in a scope reaches the
 * programs started there.
 */
#include "TestSupport.hpp"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Platform/SQLitePool.hpp"

extern char** environ;

namespace velmora::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `tmpl` then holds the real folder name.
    if (mkdtemp(tmpl.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Loosen permissions first, so folders a test locked can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator opens a folder only when it moves on, so a locked folder is loosened before
        // it is entered. Links are left alone, because permissions() would follow them and change
        // a folder elsewhere.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    // An empty previous_ means the variable was not set, which differs from set to an empty text;
    // the destructor then unsets it.
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    if (value) {
        setenv(name_.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

ScopedEnv::~ScopedEnv() {
    if (previous_) {
        setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

// env_ takes its value from dir_, so dir_ has to be declared before it. Destruction runs the other
// way: HOME is restored before the folder is removed.
TempHome::TempHome() : env_("HOME", dir_.path().string()) {}

namespace {

// Blocks SIGPIPE on this thread while it lives, so a write to a child that
// closed its input fails with EPIPE; a pending SIGPIPE is discarded after.
class NoPipeSignal {
public:
    NoPipeSignal() {
        sigset_t pipeOnly;
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &saved_);
    }
    ~NoPipeSignal() {
        sigset_t pipeOnly;
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        const timespec none{0, 0};
        // The zero timeout takes a pending signal without waiting. This must come before the old
        // mask returns, or the signal would be delivered then and could end the test process.
        while (sigtimedwait(&pipeOnly, nullptr, &none) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    NoPipeSignal(const NoPipeSignal&) = delete;
    NoPipeSignal& operator=(const NoPipeSignal&) = delete;

private:
    sigset_t saved_{};
};

// Writes `input` to `inFd` (closing it when all is written or the child stops
// reading) while it reads both outputs until they end, so a child that
// writes much before it reads never blocks either side. False when the
// deadline passed first.
bool exchange(int inFd, const std::string& input, int outFd, int errFd, ProgramResult& result,
              std::chrono::steady_clock::time_point deadline) {
    const NoPipeSignal noPipeSignal;
    // A blocking write of a large input could stall while the child itself waits for its output to
    // be read; this way a write takes what fits and the loop goes back to reading.
    if (inFd >= 0) fcntl(inFd, F_SETFL, fcntl(inFd, F_GETFL) | O_NONBLOCK);
    size_t written = 0;
    const auto closeInput = [&] {
        if (inFd >= 0) close(inFd);
        // With -1 here a second call does nothing, and poll skips the entry.
        inFd = -1;
    };
    if (inFd >= 0 && input.empty()) closeInput();
    pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    char buf[65536];
    // The end of both outputs ends the loop, not the end of the input.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        fds[2].fd = inFd;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            closeInput();
            return false;
        }
        const int ready = poll(fds, 3, static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report only POLLHUP, so that is read as well: read() returns what
            // is left and then 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of output or a real error turns this entry off; an interrupted read is tried
                // again in the next round.
                fds[i].fd = -1;
            }
        }
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            // EAGAIN and EINTR keep the input open for another round; another error, such as EPIPE
            // from a child that stopped reading, closes it.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) closeInput();
        }
    }
    closeInput();
    return true;
}

// Whether the child exits before the deadline (it is not reaped here).
bool exitsBefore(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    // A pidfd becomes readable when the process exits, which allows a wait with a deadline. The
    // exit status stays for the waitpid in runProgram().
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidFd < 0) return true;  // no pidfd: the wait below blocks as before
    pollfd exited{pidFd, POLLIN, 0};
    bool done = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        const int ready = poll(&exited, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX)));
        if (ready > 0) {
            done = true;
            break;
        }
        if (ready < 0 && errno != EINTR) {
            done = true;  // cannot watch: the wait below blocks as before
            break;
        }
    }
    close(pidFd);
    return done;
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::optional<std::string>& input,
                         std::chrono::milliseconds timeout) {
    // Close-on-exec keeps these descriptors out of the child, and out of children started by other
    // threads, which could otherwise hold a pipe open and delay its end. The copies made by dup2
    // lose the flag, so the child keeps just 0, 1 and 2.
    int outPipe[2], errPipe[2], inPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input) {
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

    std::vector<std::string> argvStore{program};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argvStore, so it must be complete before they are taken and unchanged
    // until the spawn. envStore and envp work the same way.
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    for (const auto& extra : env) {
        // The name keeps its "=": "HOME=/x" gives "HOME=", which replaces HOME but leaves a
        // variable such as HOMEPAGE alone.
        auto name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(envStore, [&](const std::string& s) { return s.rfind(name, 0) == 0; });
        envStore.push_back(extra);
    }
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends at once; while it held a write end open, reading the
    // outputs would never reach their end.
    close(outPipe[1]);
    close(errPipe[1]);
    close(inPipe[0]);
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        close(inPipe[1]);
        // posix_spawnp returns the error number itself, so the text comes from `rc` and not from
        // errno.
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    }
    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // With an input, exchange() takes over the write end and closes it; without one, it is closed
    // below.
    result.timedOut = !exchange(input ? inPipe[1] : -1, input.value_or(std::string()), outPipe[0], errPipe[0],
                                result, deadline);
    if (!input) close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    // A child can close its outputs and still run on, so its exit is awaited too, under the same
    // deadline.
    if (!result.timedOut) result.timedOut = !exitsBefore(pid, deadline);
    // The child is not reaped yet, so the pid still belongs to it.
    if (result.timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A timeout or death by a signal gives -1, which no normal exit code equals.
    result.exitCode = !result.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::int64_t countOf(SQLitePool& pool, const std::string& sql) {
    // The query must give at least one row, with the number in its first column.
    return pool.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(sql);
        st.step();
        return st.columnInt64(0);
    });
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // "a\nb\n" gives two lines without an empty third; an empty text gives none.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string realPath(const std::filesystem::path& path) {
    char resolved[PATH_MAX];
    // A path that cannot be resolved, for example a missing one, comes back as given.
    if (::realpath(path.c_str(), resolved) == nullptr) return path.string();
    return resolved;
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is checked before the clock, so it is tried at least once, even with a
    // deadline of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool processRuns(const std::filesystem::path& pidFile) {
    // stol throws std::invalid_argument when the file is missing or empty, the same type as the
    // check below.
    const pid_t pid = static_cast<pid_t>(std::stol(readFile(pidFile)));
    // kill() takes zero and negative numbers as process groups, so they must not reach it.
    if (pid <= 0) throw std::invalid_argument("no process id in " + pidFile.string());
    // Signal 0 only asks whether the process exists; EPERM means it does but belongs to another
    // user. A process that ended but is not yet reaped still counts as running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool runningAsRoot() { return geteuid() == 0; }

std::optional<bool> withoutFileAccessOverride(const std::function<bool()>& check) {
    // The capabilities are dropped in a child, so the test process keeps its own. Whatever `check`
    // changes in memory is lost with the child; just its answer comes back, as the exit code.
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (geteuid() == 0) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            // Version 3 splits the capabilities into two 32-bit halves; both dropped ones lie in
            // the first.
            __user_cap_data_struct data[2] = {};
            if (::syscall(SYS_capget, &header, data) != 0) _exit(3);
            const unsigned dropped = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
            data[0].effective &= ~dropped;
            data[0].permitted &= ~dropped;
            data[0].inheritable &= ~dropped;
            if (::syscall(SYS_capset, &header, data) != 0) _exit(3);
        }
        // _exit skips the exit handlers and buffered output inherited from the test process, which
        // would otherwise run or appear twice.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    // Code 3, from a failed capability call, and death by a signal both mean no answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

void placeWrittenData() {
    ::sync();
}

std::int64_t allocated(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    // A file written a moment before may count other blocks until writeback
    // has placed its data: its figure is read once the data is on the disk,
    // so that what the code under test reads later is the same.
    if (S_ISREG(st.st_mode)) {
        // When the file cannot be opened, the figure from lstat stands.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::fstat(fd, &st);
            ::close(fd);
        }
    }
    // st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks are 4096
    // bytes.
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

std::int64_t fileBytesBelow(const std::filesystem::path& root) {
    std::int64_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // A link to a file counts with its own blocks, as allocated() does not follow links; a
        // link to a folder is neither counted nor entered.
        if (!entry.is_directory()) total += allocated(entry.path());
    }
    return total;
}

void setModified(const std::filesystem::path& path, long long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    // A link gets the date itself, not its target. The access time is set to the same moment.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

bool hasBirthTime(const std::filesystem::path& path) {
    struct statx info {};
    // statx also succeeds where the file system keeps no birth time; the returned mask tells
    // whether the field was filled.
    return ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) == 0 &&
           (info.stx_mask & STATX_BTIME) != 0;
}

}  // namespace velmora::test
