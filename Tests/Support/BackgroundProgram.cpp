#include "BackgroundProgram.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "PrivateMountNamespace.hpp"
#include "TestSupport.hpp"

extern char** environ;

namespace velmora::test {

BackgroundProgram::BackgroundProgram(const std::string& program, const std::vector<std::string>& args,
                                     const std::filesystem::path& outputFolder,
                                     const std::vector<std::string>& env)
    : out_(outputFolder / "out.txt"), err_(outputFolder / "err.txt") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore(env.begin(), env.end());
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const auto name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& given : env) replaced = replaced || given.starts_with(name);
        if (!replaced) envStore.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
}

int BackgroundProgram::wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    return text.substr(start, text.find(end, start) - start);
}

namespace {

// Runs `body` in a child once `enter` made its namespaces; nothing when it could not.
std::optional<int> inChild(const std::function<bool()>& enter, const std::function<int()>& body) {
    constexpr int kNoNamespace = 77;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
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
        return enterPrivateMountNamespace() &&
               mount("velmora-test", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
    };
    return inChild(enter, body);
}

std::optional<int> inMountNamespace(const std::function<int()>& body) {
    return inChild([] { return enterPrivateMountNamespace(); }, body);
}

}  // namespace velmora::test
