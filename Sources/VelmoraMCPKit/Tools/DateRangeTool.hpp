// get_date_range_breakdown: a scan's files split by date added or modified
// into those inside a range, outside it and undated, each by category, with
// the largest files of the range, the top folders and a histogram. The tool
// reads its range, chooses the field, the granularity and the histogram's
// window, and shapes the payload; the counting is the date queries' own.
#pragma once

#include <optional>
#include <string_view>

#include <unicode/timezone.h>

#include "Model/Date.hpp"
#include "Tools/MCPTool.hpp"

namespace velmora {

class DateRangeTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 10;
    static constexpr std::int64_t maxLimit = 50;
    static constexpr std::int64_t maxLastDays = 36500;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // The moment a text names, blanks and tabs around it ignored, in exactly
    // one of five forms: a date-time with "Z" or an offset and whole seconds,
    // the same with a fraction of a second, and, in the zone, a day
    // (midnight), a date-time with seconds or one with minutes. Nothing for
    // any other text.
    static std::optional<Date> parseDate(std::string_view text, const icu::TimeZone& zone);
    // The same in the process's time zone.
    static std::optional<Date> parseDate(std::string_view text);
};

}  // namespace velmora
