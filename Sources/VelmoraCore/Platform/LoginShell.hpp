// Runs one command line in the user's login shell, so that the profile files
// set the environment first: the shell gets "-lc" and the command line, stdin
// from /dev/null, and the current environment with a search PATH that also
// holds the fixed system folders and the common tool folders. The command
// line is run by a shell, so every piece of outside text in it must be quoted
// (ShellCommand). Never throws.
//
// Threading: `run` and `commandExists` block the calling thread until the
// shell ends or its time runs out, then for the stop (about 2 seconds at
// most) and the draining of both pipes (1 second at most).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class LoginShell {
public:
    struct Output {
        int status = -1;     // the exit status; -1 after a time-out or when the shell cannot start
        std::string stdout;  // UTF-8 (invalid bytes replaced), trimmed of white space and line breaks
        std::string stderr;  // the same; the start error's description when the shell cannot start
        bool timedOut = false;

        bool operator==(const Output&) const = default;
    };

    // Output beyond this many bytes per stream is read and dropped.
    static constexpr size_t outputLimit = 8 * 1024 * 1024;
    // How long the command test may take.
    static constexpr double commandTestTimeoutSeconds = 8.0;

    static Output run(const std::string& commandLine, double timeoutSeconds, const std::string& shell);

    // The user's login shell from the password database; /bin/sh when it has
    // none, when it is not absolute, or for csh-like shells (whose -c differs).
    static std::string userShell();

    // The PATH the shell starts with: the inherited entries in their order,
    // then /usr/bin, /bin, /usr/sbin, /sbin, the common tool folders of the
    // home folder and its ".claude/local"; each folder once, relative entries
    // dropped.
    static std::string searchPATH(std::optional<std::string_view> inheritedPATH, const std::string& home);

    // Whether `command -v NAME` finds the command in the login shell. A name
    // with anything but Unicode letters, numbers, "-" and "_" is false at
    // once, without starting a shell.
    static bool commandExists(std::string_view name, const std::string& shell = userShell(),
                              double timeoutSeconds = commandTestTimeoutSeconds);

    // Whether the name may be looked up at all (see commandExists).
    static bool isCommandName(std::string_view name);
};

}  // namespace velmora
