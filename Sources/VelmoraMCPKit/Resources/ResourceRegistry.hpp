// The MCP resources over the index: the live storage overview, the disk-watch
// history, one summary per recent complete scan and the template that names a
// scan's summary. Bodies are built by the tools' own code and cut to the tool
// output budget. "ui://" reads go to the app views.
//
// Stateless: every call recomputes from the index through the tool context,
// which opens and caches the store under its own lock, so calls may run
// concurrently. Reads throw RPCError for unknown resources and ToolFailure
// when the index cannot give a scan summary; the overview, the disk watch and
// the list never fail.
#pragma once

#include <optional>
#include <string>

#include "IndexStore/ScanSummary.hpp"
#include "Protocol/JSONValue.hpp"

namespace velmora {

class ToolContext;

namespace ResourceRegistry {

// The two fixed entries, then at most this many complete scans, newest first.
inline constexpr std::size_t listedScans = 5;

// The resource entries of "resources/list"; never fails.
JSONValue list(const ToolContext& context);

// The one resource template of "resources/templates/list".
const JSONValue& templatesJSON();

// The complete "resources/read" result for a URI.
JSONValue read(const std::string& uri, const ToolContext& context);

// The scan id inside "velmora://scan/<id>/summary", percent-decoded (left as
// it is when its escapes are malformed); none for any other text.
std::optional<std::string> scanId(const std::string& uri);

// The body of "velmora://overview"; never fails.
JSONValue overview(const ToolContext& context);

// The body of one scan's summary; throws ToolFailure.
JSONValue summary(const ScanSummary& scan, const ToolContext& context);

}  // namespace ResourceRegistry
}  // namespace velmora
