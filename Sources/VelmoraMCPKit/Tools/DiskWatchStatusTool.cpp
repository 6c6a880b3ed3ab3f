/*
 * Builds one status payload from two sources: the user defaults, which give the alert settings and
 * the rules, and the index store, which gives samples, events and scan readings. The defaults are
 * read once and handed to both the rule statuses and the settings fields. One query then fetches
 * the newest volume sample and, from its volume, the day's samples, the open events and the
 * forecast. The static JSON helpers only shape values already read. With no sample the settings
 * and rules are still answered, and the sample fields are null.
 */
#include "Tools/DiskWatchStatusTool.hpp"

#include <set>

#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/DiskForecastRules.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/WatchRuleEngine.hpp"
#include "DiskWatch/WatchRuleMeasure.hpp"
#include "DiskWatch/WatchRuleSettings.hpp"
#include "DiskWatch/WatchRuleState.hpp"
#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/HomeFolder.hpp"
#include "Tools/GrowthTools.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/LocalDateText.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

constexpr auto day = std::chrono::seconds(86400);
constexpr auto forecastWindow = std::chrono::seconds(1209600);  // 14 days

// Both notes end in a blank because GrowthTools::closing is appended to them directly.
constexpr const char* noSamplesNote =
    "No disk watch samples yet. The Velmora app records used and free space while it is open (or in the "
    "background when Watch in the background is on). ";
constexpr const char* sampledNote =
    "Used is total minus available capacity for important usage, as Finder shows it; purgeable is an estimate. "
    "change_24h spans the samples actually stored (see span_hours). Call explain_growth with an open event's id. ";

// The result is signed: it is negative when `to` lies before `from`, which sampleJSON relies on to
// notice a sample stamped later than now.
double secondsBetween(Date from, Date to) {
    return std::chrono::duration<double>(to - from).count();
}

// The used and free change from the oldest sample of the day to the newest.
JSONValue change24h(const std::vector<VolumeSample>& daySamples, const VolumeSample& latest) {
    // Null stands for "no change can be told", which differs from a change of zero bytes.
    if (daySamples.empty()) return nullptr;
    // The front element is taken as the oldest, so the samples must arrive in ascending order of
    // time.
    const VolumeSample& first = daySamples.front();
    if (first.id == latest.id) return nullptr;  // the same sample, or two without ids
    // Past this check the span is above zero, so the change never covers an empty or reversed
    // stretch of time.
    if (!(first.takenAt < latest.takenAt)) return nullptr;
    const double seconds = secondsBetween(first.takenAt, latest.takenAt);
    // Both changes are newest minus oldest, so a positive used_change means the disk filled up.
    // Samples at 09:00 and 20:30 are 41400 seconds apart, giving span_hours 11.5 and span_minutes
    // 690.
    return JSONValue{
        {"used_change", IndexTools::byteAmount(latest.usedImportant() - first.usedImportant())},
        {"free_change", IndexTools::byteAmount(latest.availableImportant - first.availableImportant)},
        {"since", LocalDateText::iso(first.takenAt)},
        {"span_hours", GrowthTools::oneDecimal(seconds / 3600)},
        {"span_minutes", static_cast<std::int64_t>(std::llround(seconds / 60))}};
}

// The rules' statuses, with the default scan's readings when there is a rule.
std::vector<WatchRuleStatus> ruleStatuses(const std::optional<UserDefaults>& defaults, const ToolContext& context) {
    // Unreadable defaults are not an error here: default-constructed settings and state take their
    // place.
    const WatchRuleSettings settings = defaults ? WatchRuleSettings::load(*defaults) : WatchRuleSettings{};
    const WatchRuleState state = defaults ? WatchRuleState::load(*defaults) : WatchRuleState{};
    std::map<std::string, std::int64_t> scanBytes;
    std::optional<Date> scanAt;
    // Without rules nobody needs the readings, so the store is not opened and no query runs.
    if (!settings.rules().empty()) {
        const auto store = context.store();
        context.query([&] {
            const auto scans = ScanSummaryStore::allScans(*store);
            const auto chosen = DefaultScan::defaultScan(*store, scans, std::set<std::string>{}, HomeFolder::path());
            // With no scan to choose, scanBytes and scanAt stay empty and the statuses are still
            // built from the settings and the saved state. The returned 0 carries no meaning;
            // results leave through the captured variables.
            if (!chosen) return 0;
            scanBytes = WatchRuleMeasure::scanBytes(DevCacheStore::devCaches(*store, chosen->scanId));
            // The readings are dated by the scan's completion, or by its creation when no
            // completion time is recorded.
            scanAt = chosen->completedAt ? chosen->completedAt : chosen->createdAt;
            return 0;
        });
    }
    return WatchRuleEngine::statuses(settings, state, scanBytes, scanAt);
}

}  // namespace

const ToolDefinition& DiskWatchStatusTool::staticDefinition() {
    // Built on the first call and shared from then on; the language makes that first
    // initialisation thread-safe. Any key run adds or drops has to be matched in the output schema
    // below.
    static const ToolDefinition definition{
        "disk_watch_status",
        "Disk watch status",
        "The Velmora disk watch at a glance: the latest volume sample (used, free, purgeable estimate, when it was "
        "taken), how used space changed over the last 24 hours, open growth and low free space events, and the "
        "alert thresholds and watch mode when the app's settings are readable (otherwise reported as unknown). "
        "Samples are only recorded while the Velmora app runs with Disk watch on, so check taken_at before trusting "
        "them. Call explain_growth with an open event's id for the reason. forecast is an estimate of when the disk "
        "would be full at the pace of the last 14 days (full_date, basis_days, confidence), or null when there is "
        "too little data, the trend is flat or falling, or the date is more than 90 days away. rules lists the "
        "watch rules (a detector group such as ClaudeCode or Docker with a size limit): limit, current (the newest "
        "reading: a scan's rows for that group, or a live re-read between scans), over, measured_at and "
        "measured_by. An over rule notifies the user with a ready plan in the app; it never cleans on its own. This "
        "NEVER deletes anything.",
        Schema::object(JSONValue::object()),
        true,
        OutputSchema::object(
            JSONValue{
                {"sampled", OutputSchema::boolean()},
                {"latest", OutputSchema::nullableObject()},
                {"change_24h", OutputSchema::nullableObject()},
                {"open_events", OutputSchema::array()},
                {"open_event_count", OutputSchema::integer()},
                {"thresholds", OutputSchema::nullableObject()},
                {"forecast", OutputSchema::nullableObject()},
                {"rules", OutputSchema::array()},
                {"watch_mode",
                 JSONValue{{"type", "string"},
                           {"enum", JSONValue::array({"background", "while_app_open", "unknown"})}}},
                {"settings_source",
                 JSONValue{{"type", "string"}, {"enum", JSONValue::array({"app_settings", "defaults", "unknown"})}}},
                {"note", OutputSchema::string()}},
            {"sampled", "latest", "change_24h", "open_events", "open_event_count", "thresholds", "watch_mode",
             "settings_source", "note"}),
        std::nullopt};
    return definition;
}

JSONValue DiskWatchStatusTool::sampleJSON(const VolumeSample& sample, std::chrono::system_clock::time_point now) {
    // The clock is floored to microseconds before the subtraction, the same step run takes to turn
    // it into a Date.
    const double age = secondsBetween(sample.takenAt, std::chrono::floor<std::chrono::microseconds>(now)) / 60;
    // A sample stamped in the future, for instance after the clock was set back, reports an age of
    // 0 and not a negative one. A sample 90 seconds old reports 1.5.
    JSONValue json{{"taken_at", LocalDateText::iso(sample.takenAt)},
                   {"age_minutes", age < 0 ? 0.0 : GrowthTools::oneDecimal(age)},
                   {"volume_uuid", sample.volumeUUID},
                   {"source", std::string(rawValue(sample.source))},
                   {"total", IndexTools::byteAmount(sample.totalBytes)},
                   {"used", IndexTools::byteAmount(sample.usedImportant())},
                   {"free", IndexTools::byteAmount(sample.availableImportant)},
                   {"purgeable_estimate", IndexTools::byteAmount(sample.purgeable())},
                   {"free_percent", IndexTools::percent(static_cast<double>(sample.availableImportant),
                                                        static_cast<double>(sample.totalBytes))}};
    // df's used share and the administrator's reserve, from samples that
    // keep df's used figure. The free share stays free over total, the share
    // of the total it is named with; the reserve is what the two leave out.
    if (const auto disk = sample.figures()) {
        json["used_percent"] = disk->usedPercent;
        // The key is left out, not set to null, when there is no reserve.
        if (disk->reservedBytes > 0) json["reserved"] = IndexTools::byteAmount(disk->reservedBytes);
    }
    return json;
}

JSONValue DiskWatchStatusTool::forecastJSON(const DiskForecast& forecast) {
    // The first ten characters of the ISO text are the calendar day: "2031-03-09T14:00:00+01:00"
    // becomes "2031-03-09". An estimate has no use for the time of day.
    return JSONValue{{"full_date", LocalDateText::iso(forecast.fullDate).substr(0, 10)},
                     {"days_to_full", GrowthTools::oneDecimal(forecast.daysToFull)},
                     {"basis_days", forecast.basisDays},
                     {"confidence", std::string(DiskForecast::word(forecast.confidence))},
                     {"growth_per_day", IndexTools::byteAmount(forecast.bytesPerDay)},
                     {"estimate", true}};
}

// A rule without a reading keeps its keys, with null for current, measured_at and measured_by, so
// "not measured" can be told from a reading of zero.
JSONValue DiskWatchStatusTool::ruleJSON(const WatchRuleStatus& status) {
    return JSONValue{
        {"source", status.source},
        {"name", WatchRuleSettings::displayName(status.source)},
        {"limit", IndexTools::byteAmount(status.limitBytes)},
        {"current", status.currentBytes ? IndexTools::byteAmount(*status.currentBytes) : JSONValue()},
        {"over", status.isOver()},
        {"measured_at", status.measuredAt ? JSONValue(LocalDateText::iso(*status.measuredAt)) : JSONValue()},
        {"measured_by",
         status.origin ? JSONValue(std::string(WatchRuleState::rawValue(*status.origin))) : JSONValue()}};
}

JSONValue DiskWatchStatusTool::run(const ToolArguments&, ToolContext& context, std::stop_token) const {
    // The clock is read once, so the sample's age and the forecast's window are measured from the
    // same moment.
    const auto now = context.now();
    const Date at = std::chrono::floor<std::chrono::microseconds>(now);
    const auto defaults = GrowthTools::watchDefaults(context);
    // This runs a query of its own, so it is finished before the main query below begins and the
    // two are not nested.
    const auto statuses = ruleStatuses(defaults, context);

    const auto store = context.store();
    std::optional<VolumeSample> latest;
    std::vector<VolumeSample> daySamples;
    std::vector<GrowthEvent> openEvents;
    std::optional<DiskForecast> forecast;
    context.query([&] {
        latest = DiskWatchStore::latestVolumeSample(*store, std::nullopt);
        // Everything after this depends on the sample's volume. Leaving here keeps the lists empty
        // and the forecast unset, which the payload code below handles.
        if (!latest) return 0;
        // The day is counted back from the newest sample, not from now. If the last sample is
        // three days old, change_24h still describes the last recorded day instead of coming out
        // empty.
        daySamples = DiskWatchStore::volumeSamples(*store, latest->volumeUUID, latest->takenAt - day, latest->takenAt);
        openEvents = DiskWatchStore::openGrowthEvents(*store, latest->volumeUUID);
        // The forecast's window does end now. With the same three-day-old sample, only the first
        // 11 of its 14 days can hold samples.
        const auto recent = DiskWatchStore::volumeSamples(*store, latest->volumeUUID, at - forecastWindow, at);
        forecast = DiskForecastRules::forecast(recent, at, Calendar::system());
        return 0;
    });

    // The settings fields form the base object and the keys below are added to it. The volume's
    // total is passed along only when a sample supplies one.
    JSONValue payload =
        GrowthTools::settingsJSON(defaults, latest ? std::optional<std::int64_t>(latest->totalBytes) : std::nullopt);
    payload["sampled"] = latest.has_value();
    // The count covers all open events, while the list below is capped, so the two may differ.
    payload["open_event_count"] = static_cast<std::int64_t>(openEvents.size());
    JSONValue listed = JSONValue::array();
    // Keeps the tail of the list: with 13 open events and a cap of 10, first is 3 and indexes 3 to
    // 12 are listed. The comparison comes before the subtraction because an unsigned result below
    // zero would wrap.
    const std::size_t first = openEvents.size() > listedOpenEvents ? openEvents.size() - listedOpenEvents : 0;
    for (std::size_t i = first; i < openEvents.size(); ++i) listed.push_back(GrowthTools::eventJSON(openEvents[i], true));
    payload["open_events"] = std::move(listed);
    payload["forecast"] = forecast ? forecastJSON(*forecast) : JSONValue();
    JSONValue rules = JSONValue::array();
    for (const auto& status : statuses) rules.push_back(ruleJSON(status));
    payload["rules"] = std::move(rules);
    if (!latest) {
        // Set to null explicitly, since the output schema names latest and change_24h among the
        // keys it expects.
        payload["latest"] = nullptr;
        payload["change_24h"] = nullptr;
        payload["note"] = std::string(noSamplesNote) + GrowthTools::closing;
    } else {
        payload["latest"] = sampleJSON(*latest, now);
        payload["change_24h"] = change24h(daySamples, *latest);
        // Only this note passes through PlatformWords; it is the one that names Finder.
        payload["note"] = PlatformWords::system().adapt(sampledNote) + GrowthTools::closing;
    }
    return payload;
}

}  // namespace velmora
