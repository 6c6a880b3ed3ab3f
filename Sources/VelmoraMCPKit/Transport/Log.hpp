// One-line diagnostics on standard error: "<component> [<level>] <message>".
// Standard output carries protocol lines only.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

class Log {
public:
    static void error(std::string_view message);
    static void info(std::string_view message);

    // "velmora-mcp" unless the host program sets its own name before it
    // starts logging from several threads.
    static std::string component;

private:
    static void write(std::string_view level, std::string_view message);
};

}  // namespace velmora
