/*
 * Threads draw indexes from one shared atomic counter until it reaches the count, so uneven items
 * balance themselves.
 */
#include "Unused/ConcurrentPerform.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace velmora {

void concurrentPerform(std::size_t count, const std::function<void(std::size_t)>& body,
                       std::optional<std::size_t> width) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) body(i);
    };
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    // The floor of 1 keeps threads - 1 from wrapping when count or width is 0.
    const std::size_t threads = std::max<std::size_t>(1, std::min({count, cores, width.value_or(cores)}));
    // Destroying the jthreads joins them, so returning waits for the helpers.
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(worker);
    worker();
}

}  // namespace velmora
