// Running git through the unused environment's process runner (which adds the
// hardening to every git call).
#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Platform/GitCommand.hpp"
#include "Platform/UnusedFileSystem.hpp"
#include "Platform/UnusedProcessRunning.hpp"

namespace velmora {

struct GitClient {
    std::shared_ptr<const UnusedProcessRunning> process;
    std::string git;  // the executable's path
    double timeout = 10.0;
    // A stop requested here ends a running git as the time-out does (the
    // stop of the evaluation the client serves).
    std::stop_token stop{};

    // The runner's answer, whatever the exit status; nothing when git could
    // not be started (or the stop was requested before).
    std::optional<ProcessOutput> run(const std::vector<std::string>& args) const {
        return process->run(git, args, timeout, stop);
    }

    // Standard output as text (invalid UTF-8 repaired), white space and line
    // ends trimmed from both ends; nothing unless git ran and exited with 0.
    // A successful run with no output gives the empty text.
    std::optional<std::string> text(const std::vector<std::string>& args) const;

    // True only when git ran and exited with 0.
    bool succeeds(const std::vector<std::string>& args) const;

    // The first of the known git locations that exists; git is never looked
    // up on a PATH.
    static std::optional<std::string> locate(const UnusedFileSystem& fs);
};

}  // namespace velmora
