// Small helpers the fuzz targets share: splitting the input into pieces,
// a scratch folder for readers that take a file, and the check that turns a
// broken rule into a crash the fuzzer keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::fuzz {

// The input as text (bytes as they are, NUL included).
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input split at NUL bytes into at most `count` pieces (the last piece
// keeps any further NUL bytes); missing pieces are empty.
std::vector<std::string> pieces(std::string_view input, std::size_t count);

// A folder of this process's own below the system's temporary folder,
// removed when the process ends.
const std::string& scratchFolder();

// Writes `bytes` to the file at `path` (created or replaced, mode 0600).
void writeFile(const std::string& path, std::string_view bytes);

// Ends the process with a message when a reader breaks its own rule.
void require(bool holds, const char* rule);

}  // namespace velmora::fuzz
