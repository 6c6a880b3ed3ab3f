// libFuzzer target: any bytes as the standard input of the MCP server. Every
// line the transport hands over holds no line feed and is the input's own
// bytes, unrepaired (the JSON reader refuses a line that is not UTF-8), and
// the lines end when the input does.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "Transport/StdioTransport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file rather than a pipe: the whole input is there at once and no
    // writer can block on a full pipe.
    const std::string path = fuzz::scratchFolder() + "/stdin";
    const std::string input = fuzz::text(data, size);
    fuzz::writeFile(path, input);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    fuzz::require(fd >= 0, "the input file opens");
    std::size_t lines = 0;
    {
        StdioTransport transport(fd);
        while (const auto line = transport.next()) {
            fuzz::require(line->find('\n') == std::string::npos, "a line holds no line feed");
            fuzz::require(input.find(*line) != std::string::npos, "a line is the input's own bytes");
            ++lines;
        }
        fuzz::require(!transport.stopped(), "the end of input is no stop");
    }
    ::close(fd);
    fuzz::require(lines <= size + 1, "no more lines than line feeds");
    return 0;
}
