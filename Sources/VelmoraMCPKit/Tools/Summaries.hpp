// The summary of each tool's payload and the pieces the summaries share.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"
#include "Tools/TextChart.hpp"
#include "Tools/ToolSummary.hpp"

namespace velmora::Summaries {

// The summary of a finished payload, chosen by tool name; a tool without a
// summary of its own gets its name as the headline.
ToolSummary make(const std::string& tool, const JSONValue& payload);

// "<prefix> 5 h old" from the payload's "scan_age", or nothing.
std::optional<std::string> scanLine(const JSONValue& payload, const std::string& prefix);

// One chart row per distinct label, in first-seen order, with summed bytes and
// the tiers ("auto/confirm") of the items as the tag.
std::vector<TextChart::Row> groupBy(const std::vector<JSONValue>& items,
                                    const std::function<std::string(const JSONValue&)>& label);

// What a reclaim source is about: the detector of "dev-cache:", the name in
// "app:... (Name)", else the last path component.
std::string sourceLabel(const std::string& source, const std::string& path);

// The summaries of the index tools, one per tool, over its finished payload.
// Each never fails: a missing or mistyped member falls back to its wording.
ToolSummary listScans(const JSONValue& payload);
ToolSummary overview(const JSONValue& payload);
ToolSummary category(const JSONValue& payload);
ToolSummary investigate(const JSONValue& payload);
ToolSummary dateRange(const JSONValue& payload);
ToolSummary listApps(const JSONValue& payload);
ToolSummary appDetails(const JSONValue& payload);
ToolSummary devCaches(const JSONValue& payload);
ToolSummary unused(const JSONValue& payload);

// The summaries of the growth, reclaim and scan tools.
ToolSummary growthTimeline(const JSONValue& payload);
ToolSummary explainGrowth(const JSONValue& payload);
ToolSummary diskWatch(const JSONValue& payload);
ToolSummary previewReclaim(const JSONValue& payload);
ToolSummary openReclaimInApp(const JSONValue& payload);
ToolSummary reclaimHistory(const JSONValue& payload);
ToolSummary startScan(const JSONValue& payload);
ToolSummary scanStatus(const JSONValue& payload);

// Payload members read by their JSON type; a missing or mistyped member
// counts as absent.
std::optional<std::string> text(const JSONValue& object, const char* key);
// A path member as the path it stands for: the file URL of a name that is not
// UTF-8 read back to its bytes.
std::optional<std::string> pathText(const JSONValue& object, const char* key);
// An integer, or a whole double within the 64-bit range; else nothing.
std::optional<std::int64_t> wholeNumber(const JSONValue* v);
// wholeNumber of a member, or 0.
std::int64_t count(const JSONValue& object, const char* key);
std::optional<double> number(const JSONValue& object, const char* key);
// The member, or a null value.
const JSONValue& memberOrNull(const JSONValue& object, const char* key);
// The elements of an array member; none when it is absent or not an array.
std::vector<JSONValue> elements(const JSONValue& object, const char* key);
// Bytes as the summaries write them ("1.2 GB").
std::string size(std::int64_t n);
std::string joined(const std::vector<std::string>& parts, const std::string& separator);

// The two labelling functions of groupBy.
std::string detectorLabel(const JSONValue& item);
std::string reclaimSourceLabel(const JSONValue& item);

}  // namespace velmora::Summaries
