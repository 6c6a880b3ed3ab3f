// Recognising the start_scan calls that pass through the bridge, and the
// running scan their answers name, so that the disk watch can count the scans
// agents run inside the application.
#pragma once

#include <optional>
#include <string>

namespace velmora {

namespace StartScanCall {

// Whether the request line is a "tools/call" of "start_scan". A line that
// does not even hold the text "start_scan" is not parsed.
bool matches(const std::string& line);

// The scan id of an answer that reports a scan running; none for no answer,
// a failed call ("isError" true), another status or anything unreadable.
std::optional<std::string> runningScanId(const std::optional<std::string>& response);

}  // namespace StartScanCall

}  // namespace velmora
