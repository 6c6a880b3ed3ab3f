// A program started in the background for tests that signal it while it
// works: standard input from /dev/null, both outputs into files of a folder,
// extra environment entries replacing the inherited ones of the same name.
// With a gate, the program's stat calls go through it (see StatGate.hpp).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PrivateMountNamespace.hpp"
#include "StatGate.hpp"

namespace velmora::test {

class BackgroundProgram {
public:
    BackgroundProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& outputFolder, const std::vector<std::string>& env = {},
                      StatGate* gate = nullptr);

    // -1 when the program could not be started.
    pid_t pid() const { return pid_; }
    // The exit status, or -1 when the program did not exit normally (a signal).
    int wait();
    std::string out() const;
    std::string err() const;

private:
    void startGated(const std::string& program, char* const* argv, char* const* envp, StatGate& gate);

    pid_t pid_ = -1;
    std::filesystem::path out_, err_;
};

// The text after the first `marker` up to `end` (a line end by default);
// empty when the marker is missing.
std::string textAfter(const std::string& text, const std::string& marker, char end = '\n');

// Runs `body` in a child process of its own private mount namespace (see
// PrivateMountNamespace.hpp: without root, in a user namespace of its own),
// with a tmpfs of `size` (mount's size= text, "2m") mounted on `mountPoint`,
// and returns the child's exit status (the body's return value); nothing
// when the kernel refuses the namespace or the mount, so the caller skips
// with noPrivateMountNamespace. The mount goes away with the child.
std::optional<int> inPrivateTmpfs(const std::filesystem::path& mountPoint, const std::string& size,
                                  const std::function<int()>& body);

// Runs `body` in a child process of its own mount namespace (inside a user
// namespace that maps the caller's own ids when it is not root, so that it
// runs without root) and returns the child's exit status; nothing when the
// kernel refuses such namespaces here, so the caller skips. What the body
// mounts goes away with the child.
std::optional<int> inMountNamespace(const std::function<int()>& body);

}  // namespace velmora::test
