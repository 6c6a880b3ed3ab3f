// The six read-only index tools the on-device model may call while it answers
// one Ask question: each decodes its arguments, passes the question's call
// budget first, turns the arguments into one query of the question's scan,
// records the call (title, argument chips, result or failure) for the Ask
// page, and returns the result's digest cut to the per-call budget. A tool
// never fails towards the model: a failed read or dates that do not read
// become a text for the model and a recorded failure.
//
// Threading: calls may come from any thread and overlap; the recorder's lock
// is the only shared state.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "Features/Ask/AskRecorder.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"
#include "Query/IndexQuery.hpp"

namespace velmora {

namespace AskTools {

// What a call past the budget returns; nothing is queried or recorded.
inline constexpr std::string_view budgetText =
    "Tool budget used up for this question. Answer from the results you have.";

// "searchFiles", "topFolders", "topApps", "appCost", "devCaches",
// "changesInRange", in this order, sharing the one recorder.
// Their descriptions are written in their macOS form and given to the model
// in the words of `words`.
OnDeviceLanguageModel::Tools make(const IndexQuery& query, std::shared_ptr<AskRecorder> recorder,
                                  std::int64_t maxChars,
                                  const PlatformWords& words = PlatformWords::system());

}  // namespace AskTools

}  // namespace velmora
