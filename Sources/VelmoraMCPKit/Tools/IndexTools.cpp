/*
 * Builds the JSON fragments and short texts that tools put into their answers, so that the same
 * value has one shape wherever it shows. Sizes go out twice, as a raw count and as text from
 * Format::bytes. Bad stored data does not fail an answer here: a breakdown that cannot be parsed
 * becomes an empty list, and a clean command that cannot be parsed becomes the text for removing
 * the directory. No state is kept between calls; addNotClassifiedNote alone queries the index and
 * changes an object of its caller.
 */
#include "Tools/IndexTools.hpp"

#include <algorithm>
#include <cmath>

#include "IndexStore/ScanReadiness.hpp"
#include "Model/CleanCommand.hpp"
#include "ModelLibrary/ModelRemoval.hpp"
#include "Platform/HomeFolder.hpp"
#include "Tools/Format.hpp"
#include "Tools/ScanAge.hpp"
#include "Tools/ToolContext.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora::IndexTools {

// created_at is present even without a date, as null, while status and drive are left out when
// there is nothing to say.
JSONValue scanJSON(const ScanSummary& scan, const std::optional<std::string>& status,
                   const std::vector<MountedVolume>& mounted) {
    JSONValue object{{"scan_id", scan.scanId},
                     {"created_at", scan.createdAt ? JSONValue(ScanAge::utcText(*scan.createdAt)) : JSONValue(nullptr)},
                     {"root_paths", JSON::strings(scan.rootPaths)},
                     {"record_count", scan.recordCount},
                     {"total_bytes", scan.totalAllocSize},
                     {"total_human", Format::bytes(scan.totalAllocSize)},
                     {"complete", scan.isComplete()}};
    if (status) object["status"] = *status;
    if (const auto drive = ScanDriveResolver::drive(scan.rootPaths, mounted, HomeFolder::path())) {
        object["drive"] = JSONValue{
            {"name", drive->name}, {"mount_path", drive->mountPath}, {"connected", drive->isConnected()}};
    }
    return object;
}

JSONValue breakdownRows(const AppRollup& app) {
    JSONValue parsed;
    try {
        parsed = JSON::parse(app.breakdownJSON);
    } catch (const std::exception&) {
        parsed = JSONValue::object();
    }
    std::vector<std::pair<std::string, std::int64_t>> sources;
    // Valid JSON that is not an object, such as a list or a bare number, gives no rows either.
    // Members that are not numbers are skipped: {"a": 2.9, "b": 5, "c": "7"} gives b with 5, then
    // a with 2, and no c.
    if (parsed.is_object()) {
        for (const auto& [name, value] : parsed.items()) {
            if (value.is_number_integer()) {
                sources.emplace_back(name, value.get<std::int64_t>());
            } else if (value.is_number_float()) {
                // Fractions are cut toward zero; values beyond the 64-bit range are kept at its ends.
                const double d = std::trunc(value.get<double>());
                const double limit = 9.2233720368547748e18;
                // The range is tested before the cast because converting a double that does not
                // fit into the integer type is undefined behavior in C++.
                sources.emplace_back(name, d >= limit    ? INT64_MAX
                                           : d <= -limit ? INT64_MIN
                                                         : static_cast<std::int64_t>(d));
            }
        }
    }
    std::stable_sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first < b.first;
    });
    JSONValue rows = JSONValue::array();
    for (const auto& [name, bytes] : sources) {
        rows.push_back({{"source", name}, {"bytes", bytes}, {"human", Format::bytes(bytes)}});
    }
    return rows;
}

JSONValue appRow(const AppRollup& app, bool withBreakdown) {
    JSONValue row{{"bundle_id", app.bundleId}, {"display_name", app.displayName}};
    if (withBreakdown) row["breakdown"] = breakdownRows(app);
    // The total is the rollup's own figure, not the sum of the breakdown rows, so skipped members
    // do not lower it.
    row["bytes"] = app.totalAllocSize;
    row["human"] = Format::bytes(app.totalAllocSize);
    return row;
}

std::string cleanCommandDescription(const DevCacheRecord& record, const ToolLocator& locator) {
    std::string text;
    try {
        text = Format::cleanCommand(CleanCommand::fromJSONText(record.cleanCommandJSON));
    } catch (const std::exception&) {
        // Returns at once, so the fallback text does not pass through the refusal check below.
        return Format::cleanCommand(CleanCommand::removeDirectory());
    }
    const std::string run = "Run ";
    // Only a text that starts with "Run " names a command that can be moved to the end of the
    // sentence. With the text "Run x rm m", the result is the refusal, then "Once it is, the model
    // is removed with x rm m."
    if (auto refusal = ModelRemoval::refusal(record, locator); refusal && text.starts_with(run))
        return *refusal + " Once it is, the model is removed with " + text.substr(run.size()) + ".";
    return text;
}

JSONValue byteAmount(std::int64_t bytes) { return JSONValue{{"bytes", bytes}, {"human", Format::bytes(bytes)}}; }

double percent(double part, double whole) {
    // Written as a negated comparison so that a NaN whole gives 0 as well.
    if (!(whole > 0)) return 0;
    // Scaling by 1000 before rounding keeps one decimal: 1 of 3 becomes 333.3, then 333, then
    // 33.3. A part larger than the whole gives more than 100; nothing is capped.
    return std::round(part / whole * 1000) / 10;
}

// The payload's rows are not looked at here, so the caller has to check that its listing is empty
// before calling.
void addNotClassifiedNote(JSONValue& payload, const ToolContext& context, const std::string& scanId) {
    const auto store = context.store();
    if (!context.query([&] { return ScanReadiness::isClassified(*store, scanId); })) {
        payload["note"] = ScanReadiness::notClassifiedMessage(scanId);
    }
}

}  // namespace velmora::IndexTools
