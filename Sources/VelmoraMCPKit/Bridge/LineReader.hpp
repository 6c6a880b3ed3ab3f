// Lines from one bridge connection: bytes up to each line feed (a carriage
// return before it dropped, invalid UTF-8 read as U+FFFD). The stream ends at
// end of file, at a read error, or when more than 8 MiB arrive without a line
// feed, which bounds what a peer can make the reader hold. The reader never
// writes to or closes its descriptor; one thread uses it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class LineReader {
public:
    static constexpr std::size_t maxBufferedBytes = 8 * 1024 * 1024;
    static constexpr std::size_t chunkBytes = 65536;

    explicit LineReader(int fd);

    // The next line, or none at the end of the stream (bytes after the last
    // line feed are dropped). Blocks while it waits for data.
    std::optional<std::string> next();

private:
    int fd_;
    std::string buffer_;
    std::size_t start_ = 0;    // where the next line starts in buffer_ (what is before it was handed out)
    std::size_t scanned_ = 0;  // bytes of buffer_ already known to hold no line feed
    std::vector<char> chunk_;
};

}  // namespace velmora
