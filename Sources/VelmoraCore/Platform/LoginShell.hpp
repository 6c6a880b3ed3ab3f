// Runs one command line in the user's login shell, so that the profile files
// set the environment first: the shell gets "-lc" and the command line, stdin
// from /dev/null, and the current environment with a search PATH that also
// holds the common tool folders. Never throws.
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

class LoginShell {
public:
    struct Output {
        int status = -1;     // the exit status; -1 after a time-out or when the shell cannot start
        std::string stdout;  // UTF-8 (invalid bytes replaced), trimmed of white space and newlines
        std::string stderr;  // the same; the start error's description when the shell cannot start
        bool timedOut = false;
    };

    // Output beyond this many bytes per stream is dropped.
    static constexpr size_t outputLimit = 8 * 1024 * 1024;

    static Output run(const std::string& commandLine, double timeoutSeconds, const std::string& shell);

    // The user's login shell from the password database; /bin/sh when it has
    // none, when it is not absolute, or for csh-like shells (whose -c differs).
    static std::string userShell();

    // The PATH the shell starts with: the inherited PATH, then the common tool
    // folders of the home folder, without duplicates.
    static std::string searchPATH(const std::string& inheritedPATH, const std::string& home);
};

}  // namespace velmora
