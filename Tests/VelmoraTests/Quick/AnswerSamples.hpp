// Sample values of the core for the answer views and the Ask page: answer
// blocks by name (paths under the test's HOME), filter chips by origin and
// clause, the ladder of a named state, and the calendar they are drawn in.
#pragma once

#include <string>

#include "AskAnswers/AnswerBlock.hpp"
#include "AskAnswers/AnswerLadderState.hpp"
#include "Ask/AskFilterChip.hpp"
#include "Platform/Calendar.hpp"

namespace velmora::test::AnswerSamples {

// A block by name ("stats", "files", "folders", "categories", …); any other
// name is the empty notice.
AnswerBlock block(const std::string& name);
// A date range summary of April 2024 under the home.
RangeSummary range();
// A chip by origin and clause ("parsed", "implicit", "model", "opened",
// "modified", "emptyPhrase").
AskFilterChip chip(const std::string& name);
// The ladder of a named state: "ready" with every rung ready, "cloud" as on
// this platform (no on-device model) with the API key on and no AI app,
// "model" with the on-device model alone, "claude" and "clients" with Claude
// (and Cursor) connected, else as on this platform with nothing set up.
AnswerLadderState ladder(const std::string& name);
// UTC, weeks from Sunday.
const Calendar& calendar();

}  // namespace velmora::test::AnswerSamples
