// A command line to show the user and to run in the login shell, and the one
// POSIX shell-quoting rule of the core: every single quote becomes '\'' and
// the whole text goes between single quotes, so it stands as one word for
// exactly itself. Command lines built from outside text (paths, names) always
// pass it through one of the two quote forms below.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

struct ShellCommand {
    std::string display;  // shown before the command runs
    std::string script;   // handed to the login shell

    // The text as one shell word, always between single quotes ("" -> '').
    static std::string quote(std::string_view text);

    // The text unchanged when it is not empty and every character is one of
    // the 71 safe ones (ASCII letters, digits and - _ . / : @ + = ,), which no
    // shell treats specially; otherwise quote(text).
    static std::string quoteIfNeeded(std::string_view text);

    bool operator==(const ShellCommand&) const = default;
};

}  // namespace velmora
