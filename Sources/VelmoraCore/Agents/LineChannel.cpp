/*
 * Turns chunks of a server's output into parsed messages and hands them to a waiting thread by id.
 * `append` carries an unfinished line over to the next call, queues the finished ones that are
 * JSON objects and wakes `response`, which searches the queue and otherwise waits for more data,
 * the end or the deadline. One mutex guards all of this state. `markEnded` belongs after the last
 * `append`, because `response` gives up once the channel is closed and no match is queued.
 */
#include "Agents/LineChannel.hpp"

#include <nlohmann/json.hpp>

#include "Platform/TextDecoding.hpp"

namespace velmora {

LineChannel::LineChannel() = default;
LineChannel::~LineChannel() = default;

void LineChannel::append(std::string_view data) {
    std::lock_guard guard(lock_);
    for (;;) {
        const auto feed = data.find('\n');
        if (feed == std::string_view::npos) break;
        if (!droppingLine_) {
            // Joins the carried-over start to the rest of its line: {"id": in one chunk and 1}
            // with a line feed in the next parse as one message.
            buffer_.append(data.substr(0, feed));
            takeLine(buffer_);
        }
        buffer_.clear();
        droppingLine_ = false;
        data.remove_prefix(feed + 1);
    }
    if (!droppingLine_) {
        buffer_.append(data);
        if (buffer_.size() > lineLimit) {
            buffer_.clear();
            // The flag outlasts this call, so later chunks are discarded too until a line feed
            // ends the oversized line.
            droppingLine_ = true;
        }
    }
    changed_.notify_all();
}

// Runs with `lock_` already held by `append`. Log lines and other text that is not a JSON object
// are skipped silently.
void LineChannel::takeLine(std::string_view line) {
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return;
    messages_.push_back(std::make_shared<const nlohmann::json>(std::move(parsed)));
}

void LineChannel::appendError(std::string_view data) {
    std::lock_guard guard(lock_);
    // The size is tested before appending, so the last accepted chunk may pass the limit: 63999
    // bytes held plus 4096 gives 68095.
    if (errors_.size() < errorLimit) errors_.append(data);
}

void LineChannel::markEnded() {
    std::lock_guard guard(lock_);
    closed_ = true;
    changed_.notify_all();
}

LineChannel::Outcome LineChannel::response(std::int64_t id, Clock::time_point deadline) {
    std::unique_lock guard(lock_);
    for (;;) {
        // The whole queue is searched after every wake-up, since a wake-up may be spurious or
        // bring a message with another id.
        for (auto it = messages_.begin(); it != messages_.end(); ++it) {
            const auto member = (*it)->find("id");
            if (member == (*it)->end() || !member->is_number()) continue;
            // An id sent as 1.0 matches 1; the string "1" was already skipped above.
            const bool equal = member->is_number_float() ? member->get<double>() == static_cast<double>(id)
                                                         : member->get<std::int64_t>() == id;
            if (!equal) continue;
            Outcome outcome{Outcome::Kind::reply, *it};
            messages_.erase(it);
            return outcome;
        }
        // Tested only after the search, so a reply queued before the output closed is still
        // delivered.
        if (closed_) return {Outcome::Kind::ended, nullptr};
        if (changed_.wait_until(guard, deadline) == std::cv_status::timeout) {
            return {Outcome::Kind::expired, nullptr};
        }
    }
}

std::string LineChannel::errorText() const {
    std::string text;
    {
        std::lock_guard guard(lock_);
        text = decodeUTF8Replacing(errors_);
    }
    const char* space = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace velmora
