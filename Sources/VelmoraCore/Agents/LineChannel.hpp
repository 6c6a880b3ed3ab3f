// What the MCP connection test receives from the server it started: the
// server's standard output cut into lines at line feeds, each line that is a
// JSON object queued as a message, and a capped copy of its standard error.
// The pipe readers feed it on their threads; the probing thread waits in
// `response` for the answer with a given id.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

class LineChannel {
public:
    using Clock = std::chrono::steady_clock;

    // Standard error beyond about this many bytes is dropped.
    static constexpr size_t errorLimit = 64000;
    // A line longer than this is dropped as not JSON, up to its line feed,
    // so a server that never ends its line cannot grow the probe's memory.
    static constexpr size_t lineLimit = 1 << 20;

    struct Outcome {
        enum class Kind { reply, expired, ended };
        Kind kind = Kind::expired;
        std::shared_ptr<const nlohmann::json> message;  // for `reply`
    };

    LineChannel();
    ~LineChannel();
    LineChannel(const LineChannel&) = delete;
    LineChannel& operator=(const LineChannel&) = delete;

    // Bytes of standard output.
    void append(std::string_view data);
    // Bytes of standard error.
    void appendError(std::string_view data);
    // Standard output has ended.
    void markEnded();

    // The first queued message whose `id` is the number `id`, taken from the
    // queue; `ended` when the output closed without one; `expired` at the
    // deadline. Other messages stay queued.
    Outcome response(std::int64_t id, Clock::time_point deadline);

    // Standard error as UTF-8 (invalid bytes replaced), trimmed at both ends.
    std::string errorText() const;

private:
    void takeLine(std::string_view line);

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::string buffer_;
    bool droppingLine_ = false;
    std::deque<std::shared_ptr<const nlohmann::json>> messages_;
    bool closed_ = false;
    std::string errors_;
};

}  // namespace velmora
