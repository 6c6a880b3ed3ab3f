// Answers one open Ask question with the on-device language model: a fresh
// session per question with the Ask instructions and the six index tools
// over one scan, at most three tool calls, each tool's text cut to a budget
// that follows the model's context size, and the answer streamed as it is
// written. The model only phrases: every figure it may cite comes from a tool
// result, which the stream shows beside the answer.
//
// The engine does not ask whether the model is available (its caller does);
// a model that cannot answer ends the stream with its error.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include <QThreadPool>

#include "Features/Ask/AskStream.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"
#include "Query/IndexQuery.hpp"

namespace velmora {

namespace AskEngine {

// The context used when the model reports none, or a value below 1.
inline constexpr std::int64_t defaultContextSize = 4096;
// Taken from the context before the per-call text budget is worked out.
inline constexpr std::int64_t contextReserve = 2600;
inline constexpr std::int64_t minimumToolChars = 750;
inline constexpr int maxToolCalls = 3;
inline constexpr double temperature = 0.2;
inline constexpr int maxResponseTokens = 300;

// The per-call character budget: the context less the reserve, rounded down
// to a multiple of three, and at least 750.
std::int64_t maxChars(std::optional<std::int64_t> contextSize);

// Starts the question at once on the pool and returns its stream, which lives
// on the calling (GUI) thread; the generation also stops when `stop` is
// requested. `today` dates the instructions.
std::unique_ptr<AskStream> run(
    std::string question, IndexQuery query, QThreadPool* pool,
    std::shared_ptr<const OnDeviceLanguageModel> model = OnDeviceLanguageModel::system(),
    std::stop_token stop = {},
    std::chrono::system_clock::time_point today = std::chrono::system_clock::now());

}  // namespace AskEngine

}  // namespace velmora
