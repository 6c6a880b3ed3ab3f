/*
 * Starts a program with its arguments, a merged environment and output files, then collects its
 * exit status and output. The constructor takes one of two ways to start it: plain posix_spawn, or
 * fork and exec when a gate must be set up in between. Both store the child in pid_, which wait()
 * reaps. The namespace helpers at the end fork without exec, so their body runs as a copy of the
 * test process.
 */
#include "BackgroundProgram.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "PrivateMountNamespace.hpp"
#include "TestSupport.hpp"

extern char** environ;

namespace velmora::test {

BackgroundProgram::BackgroundProgram(const std::string& program, const std::vector<std::string>& args,
                                     const std::filesystem::path& outputFolder,
                                     const std::vector<std::string>& env, StatGate* gate)
    : out_(outputFolder / "out.txt"), err_(outputFolder / "err.txt") {
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore(env.begin(), env.end());
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        // The name keeps its '=': "PATH=/bin" gives "PATH=", so a given "PATHS=x" does not replace
        // it.
        const auto name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& given : env) replaced = replaced || given.starts_with(name);
        if (!replaced) envStore.push_back(entry);
    }
    // Pointers are taken only once both stores are complete, since a growing vector would move its
    // strings. The stores must outlive the spawn or fork below.
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (gate != nullptr) {
        startGated(program, argv.data(), envp.data(), *gate);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, and pid_ is unspecified after a failure, so it is set
    // back to -1.
    if (rc != 0) pid_ = -1;
}

// Forked by hand, for the filter goes in between fork and exec: the child
// makes only async-signal-safe calls. It does not run the program when the
// filter could not be installed.
void BackgroundProgram::startGated(const std::string& program, char* const* argv, char* const* envp,
                                   StatGate& gate) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        // A descriptor of 0 to 2 is itself a standard stream and must stay open; a higher one,
        // such as 3, is a spare after dup2.
        for (const int fd : {in, out, err})
            if (fd > 2) ::close(fd);
        // Installed after the opens and dup2 calls, so that the set-up is done before the filter
        // applies.
        if (!StatGate::installIn(ends[1])) _exit(127);
        execve(program.c_str(), argv, envp);
        _exit(127);
    }
    ::close(ends[1]);
    // The parent's copy of ends[1] is closed by now, so a reader of ends[0] gets end of stream if
    // the child dies early.
    if (pid_ > 0) gate.watch(ends[0]);
    ::close(ends[0]);
}

int BackgroundProgram::wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 3 gives 3, an end by SIGTERM gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads the file anew on each call, so while the program runs this is what it has written so far.
std::string BackgroundProgram::out() const {
    return readFile(out_);
}
std::string BackgroundProgram::err() const {
    return readFile(err_);
}

std::string textAfter(const std::string& text, const std::string& marker, char end) {
    const auto at = text.find(marker);
    if (at == std::string::npos) return {};
    const auto start = at + marker.size();
    // With "pid: 42\n" and marker "pid: ", start is 5 and the end is found at 7, which gives "42".
    // Without an end character the count is huge and substr stops at the end of the text.
    return text.substr(start, text.find(end, start) - start);
}

namespace {

// Runs `body` in a child once `enter` made its namespaces; nothing when it could not.
std::optional<int> inChild(const std::function<bool()>& enter, const std::function<int()>& body) {
    // Reserved for a failed enter(): a body must not return 77, or its result reads as nothing.
    constexpr int kNoNamespace = 77;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written twice.
        if (!enter()) _exit(kNoNamespace);
        try {
            _exit(body());
        } catch (...) {
            _exit(1);
        }
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) return -1;
    if (WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace

std::optional<int> inPrivateTmpfs(const std::filesystem::path& mountPoint, const std::string& size,
                                  const std::function<int()>& body) {
    const auto enter = [&] {
        const std::string options = "size=" + size;
        // The order matters: the tmpfs is mounted only once the namespace is private, so it cannot
        // appear in the caller's mount table.
        return enterPrivateMountNamespace() &&
               mount("velmora-test", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
    };
    return inChild(enter, body);
}

std::optional<int> inMountNamespace(const std::function<int()>& body) {
    return inChild([] { return enterPrivateMountNamespace(); }, body);
}

}  // namespace velmora::test
