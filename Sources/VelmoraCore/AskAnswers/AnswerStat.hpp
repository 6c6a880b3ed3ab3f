// One key figure of an answer: a caption with a size or a count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct AnswerStat {
    std::string label;
    std::optional<std::int64_t> bytes;
    std::optional<std::int64_t> count;

    static AnswerStat ofBytes(std::string label, std::int64_t bytes) { return {std::move(label), bytes, {}}; }
    static AnswerStat ofCount(std::string label, std::int64_t count) { return {std::move(label), {}, count}; }

    bool operator==(const AnswerStat&) const = default;
};

}  // namespace velmora
