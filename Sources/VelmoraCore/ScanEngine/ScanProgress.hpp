// Running totals of a walk: entries counted so far and their allocated bytes.
#pragma once

#include <cstdint>
#include <functional>

namespace velmora {

struct ScanProgress {
    long long filesIndexed = 0;
    std::int64_t bytesIndexed = 0;

    bool operator==(const ScanProgress&) const = default;
};

// Must be safe to call from any thread.
using ScanProgressHandler = std::function<void(const ScanProgress&)>;

}  // namespace velmora
