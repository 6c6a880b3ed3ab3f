// POSIX single-quote quoting for command lines.
#include "Platform/ShellCommand.hpp"

namespace velmora {

namespace {

bool isSafe(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-_./:@+=,").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string ShellCommand::quote(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            // A backslash means nothing between single quotes, so the quoted run ends, an escaped
            // quote follows and a new run opens: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "'";
}

std::string ShellCommand::quoteIfNeeded(std::string_view text) {
    // Empty text starts as not bare, because left unquoted it would vanish from the command line.
    bool bare = !text.empty();
    for (const unsigned char c : text) bare = bare && isSafe(c);
    return bare ? std::string(text) : quote(text);
}

}  // namespace velmora
