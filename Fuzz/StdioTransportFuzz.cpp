// libFuzzer target: any bytes as the standard input of the MCP server. Every
// line the transport hands over is valid UTF-8 without a line feed, and the
// lines end when the input does.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "Protocol/UTF8.hpp"
#include "Transport/StdioTransport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file rather than a pipe: the whole input is there at once and no
    // writer can block on a full pipe.
    const std::string path = fuzz::scratchFolder() + "/stdin";
    fuzz::writeFile(path, fuzz::text(data, size));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    fuzz::require(fd >= 0, "the input file opens");
    std::size_t lines = 0;
    {
        StdioTransport transport(fd);
        while (const auto line = transport.next()) {
            fuzz::require(line->find('\n') == std::string::npos, "a line holds no line feed");
            fuzz::require(UTF8::repaired(*line) == *line, "a line is valid UTF-8");
            ++lines;
        }
        fuzz::require(!transport.stopped(), "the end of input is no stop");
    }
    ::close(fd);
    fuzz::require(lines <= size + 1, "no more lines than line feeds");
    return 0;
}
