// A real process for liveness tests: a copy of /bin/sleep under a chosen
// name, started in a chosen working folder with one file held open, and
// ended when the object goes away.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmora::agenttest {

class AgentProcess {
public:
    AgentProcess(const std::filesystem::path& binFolder, const std::string& name,
                 const std::filesystem::path& workingFolder, const std::filesystem::path& heldOpen) {
        std::filesystem::create_directories(binFolder);
        const auto program = binFolder / name;
        std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 3, heldOpen.c_str(), O_RDONLY, 0);
        const std::string programText = program.string();
        char* argv[] = {const_cast<char*>(programText.c_str()), const_cast<char*>("600"), nullptr};
        char* envp[] = {nullptr};
        const int failed = posix_spawn(&pid_, programText.c_str(), &actions, nullptr, argv, envp);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) throw std::runtime_error("could not start " + name);
    }
    ~AgentProcess() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    AgentProcess(const AgentProcess&) = delete;
    AgentProcess& operator=(const AgentProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Whether /proc already shows the child's working folder and name (the
    // spawn returns before the child has changed folder and program).
    bool settled(const std::filesystem::path& workingFolder, const std::string& name) const {
        std::error_code error;
        const auto cwd = std::filesystem::read_symlink("/proc/" + std::to_string(pid_) + "/cwd", error);
        std::string comm;
        if (FILE* f = fopen(("/proc/" + std::to_string(pid_) + "/comm").c_str(), "r")) {
            char buffer[64] = {};
            if (fgets(buffer, sizeof buffer, f)) comm = buffer;
            fclose(f);
        }
        return !error && cwd == workingFolder && comm == name + "\n";
    }

private:
    pid_t pid_ = -1;
};

}  // namespace velmora::agenttest
