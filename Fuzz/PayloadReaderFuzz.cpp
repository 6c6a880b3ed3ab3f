// libFuzzer target: any bytes as a folder-rollup payload. Decoding and the
// file list must answer or decline without reading past the input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "StorageMap/DirectoryRollupNode.hpp"
#include "StorageMap/PayloadReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that AddressSanitizer sees any read past the end.
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (const auto node = velmora::DirectoryRollupNode::decode(1, std::span(bytes.data(), bytes.size()))) {
        if (const auto files = node->files()) {
            volatile std::size_t sink = files->top.size();
            (void)sink;
        }
    }
    velmora::PayloadReader reader{std::span(bytes.data(), bytes.size())};
    while (reader.position < bytes.size()) {
        if (!reader.string()) break;
    }
    return 0;
}
