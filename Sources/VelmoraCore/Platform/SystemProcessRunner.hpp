// The live child-process runner of the core: one child per call, both output
// streams captured, a time-out, and fixed hardening for git and docker. A
// stop requested through the call's stop token ends the child at once, as a
// time-out does (through its pidfd), and the call returns what it read.
#pragma once

#include <exception>

#include "Platform/ChildProcess.hpp"
#include "Platform/UnusedProcessRunning.hpp"

namespace velmora {

class SystemProcessRunner : public UnusedProcessRunning {
public:
    using UnusedProcessRunning::run;
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout, std::stop_token stop) const override;

    // The argument list and environment a child would get: the current
    // environment with the fixed git variables, docker's redirecting
    // variables removed, and git's hardening arguments and environment.
    struct Launch {
        std::vector<std::string> args;
        ProcessEnvironment environment;
    };
    static Launch prepare(const std::string& executable, const std::vector<std::string>& args,
                          ProcessEnvironment environment);
};

// True when the error is a refused read (EPERM or EACCES), directly or in any
// nested error it carries.
bool isPermissionError(const std::exception& error);
bool isPermissionError(const std::exception_ptr& error);

}  // namespace velmora
