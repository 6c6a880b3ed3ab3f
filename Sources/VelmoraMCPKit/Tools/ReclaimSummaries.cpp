// The summaries of the tools that are not plain index listings:
// growth_timeline, explain_growth, disk_watch_status, preview_reclaim,
// open_reclaim_in_app, get_reclaim_history, start_scan and get_scan_status.
// They also carry the product's promises: a preview deleted nothing, a
// hand-off runs nothing until the user presses the button, a failed
// hand-off ran nothing. Each reads its payload members by their JSON type;
// a missing or mistyped member gives the fallback wording.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Model/ByteUnits.hpp"
#include "Model/ShortBytes.hpp"
#include "Model/VisibleName.hpp"
#include "Query/PromptFormat.hpp"
#include "Tools/Human.hpp"
#include "Tools/Summaries.hpp"

namespace velmora::Summaries {
namespace {

// Row limit passed to TextChart::bars for the timeline, explanation and preview charts alike.
constexpr std::size_t reclaimChartRows = 5;
constexpr const char* reclaimCutMark = "\u2026";
constexpr const char* dot = " \u00b7 ";

// Gives nothing both for a missing member and for one Human::byteCount rejects, so each caller
// picks its own fallback: value_or(0) where a headline needs a number, or no line at all.
std::optional<std::int64_t> byteCount(const JSONValue& object, const char* key) {
    const JSONValue* v = JSON::member(object, key);
    return v ? Human::byteCount(*v) : std::nullopt;
}

// The magnitude of a count, safe for the most negative one.
std::int64_t magnitude(std::int64_t n) {
    // llabs of the minimum would overflow, because 9223372036854775808 does not fit the type. The
    // maximum stands in for it, one byte short of the true magnitude.
    return n == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : std::llabs(n);
}

// The sign is written apart from the size, which therefore gets a magnitude that is not negative.
// Zero reads with "+", and -2048 gives "-" followed by the size of 2048.
std::string signedSize(std::int64_t n) { return (n >= 0 ? "+" : "-") + size(magnitude(n)); }

// A message made safe to quote, cut to `keep` characters and "…" when it has
// `limit` characters or more.
std::string cut(const std::string& message, std::size_t limit, std::size_t keep) {
    // Cleaning comes before counting, so the length test below sees the text that will be shown,
    // not the raw message.
    std::string safe = PromptFormat::sanitized(message, 400);
    for (char& c : safe) {
        // Both characters are one byte, so the swap in place changes no length and cannot break a
        // UTF-8 sequence.
        if (c == '`') c = '\'';
    }
    // The length is counted in characters, not bytes. `keep` has to stay two below `limit`: the
    // shortened text plus the mark then has limit - 1 characters, the same as the longest message
    // that passes whole.
    if (PromptFormat::characterCount(safe) >= limit) safe = PromptFormat::prefix(safe, keep) + reclaimCutMark;
    return safe;
}

// A message of 90 characters stays whole; one of 91 becomes 89 characters and the mark, again 90.
std::string cutMessage(const std::string& message) { return cut(message, 91, 89); }
// The same rule with more room, for headlines and facts: at most 96 characters come out, the mark
// included.
std::string cutExplanation(const std::string& message) { return cut(message, 97, 95); }

// How a reclaim's items left, by its mode: "trash", "permanent", the tool
// that cleaned every item, or "trash + " and the tool. A run with nothing
// left in the Trash (all put back) names only its tools.
std::string howLeft(const std::optional<std::string>& mode, std::optional<std::int64_t> inTrash) {
    // A missing mode reads like "trash". This returns before `inTrash` is looked at, so a pure
    // Trash run says "to Trash" even when nothing is left there.
    if (!mode || *mode == "trash") return "to Trash";
    if (*mode == "permanent") return "deleted";
    const std::string mixed = "trash + ";
    if (mode->starts_with(mixed)) {
        const std::string tools = mode->substr(mixed.size());
        // An absent count is not equal to 0, so the Trash is left out of the wording only when it
        // is known to hold nothing. With mode "trash + x", a count of 0 gives "cleaned by x",
        // while 5 or no count gives "to Trash and cleaned by x".
        return inTrash == std::optional<std::int64_t>(0) ? "cleaned by " + tools
                                                         : "to Trash and cleaned by " + tools;
    }
    // Any other mode text is taken as the name of the cleaning tool and shown as it stands.
    return "cleaned by " + *mode;
}

// A short form for display. The cut comes before VisibleName::of, so the eight characters are
// counted in the id itself and not in its displayed form. A status lookup in the index compares
// whole ids, so this form will not do as an argument there.
std::string firstCharacters(const std::optional<std::string>& id) {
    return id ? VisibleName::of(PromptFormat::prefix(*id, 8)) : "?";
}

std::string tierLine(const JSONValue& payload) {
    const auto tier = text(payload, "tier");
    if (!tier) return "Tier: unknown";
    if (*tier == "auto") return "Tier: auto, every item is safe without a prompt";
    if (*tier == "requires_confirmation") return "Tier: confirm, the user confirms in the app";
    if (*tier == "requires_consequence_warning") return "Tier: destructive, the user reads warnings and confirms twice";
    // A tier with no wording of its own is shown raw, so a new value stays visible instead of
    // passing for one of the known three.
    return "Tier: " + *tier;
}

// The rule over its limit, as "Docker over its 20 GB rule +1 more".
std::optional<std::string> ruleText(const JSONValue& payload) {
    // Gathers every rule over its limit, although just the first is named, because the size of
    // this list gives the "+N more" part: three rules over give the first one's text and "+2
    // more".
    std::vector<JSONValue> over;
    for (const auto& rule : elements(payload, "rules")) {
        const JSONValue* flag = JSON::member(rule, "over");
        // The type is tested before get<bool>, so a flag that is missing or is not a boolean
        // counts as not over.
        if (rule.is_object() && flag && flag->is_boolean() && flag->get<bool>()) over.push_back(rule);
    }
    if (over.empty()) return std::nullopt;
    const auto name = text(over.front(), "name");
    const auto limit = byteCount(over.front(), "limit");
    // The first rule decides: without its name or its limit there is no text, and the later rules
    // are not tried in its place.
    if (!name || !limit) return std::nullopt;
    std::string line = *name + " over its " + GrowthExplainer::shortBytes(*limit) + " rule";
    if (over.size() >= 2) line += " +" + std::to_string(over.size() - 1) + " more";
    return line;
}

}  // namespace

ToolSummary growthTimeline(const JSONValue& payload) {
    ToolSummary summary;
    // Just "modified" selects "Changed"; a missing or different field reads as "Added".
    const std::string word = text(payload, "field") == std::optional<std::string>("modified") ? "Changed" : "Added";
    const std::string granularity = text(payload, "granularity").value_or("day");
    // The `total` member is used in two ways: whole, as a byte count for the size, and as an
    // object that holds the file_count.
    const JSONValue& total = memberOrNull(payload, "total");
    summary.headline = word + " in the last " + Human::count(count(payload, "days"), "day") + ": " +
                       size(byteCount(payload, "total").value_or(0)) + " in " +
                       Human::count(count(total, "file_count"), "file");
    const JSONValue& largest = memberOrNull(payload, "largest_bucket");
    if (const auto bytes = byteCount(largest, "bytes"); bytes && largest.is_object()) {
        summary.lines.push_back("Biggest: " + Human::day(text(largest, "start"), granularity) + ", " + size(*bytes));
    }
    if (const JSONValue* events = JSON::member(payload, "event_count")) {
        // A count of zero or one that is not a whole number adds no line, so a range without
        // events says nothing about them.
        if (const auto n = wholeNumber(events); n && *n > 0) {
            summary.lines.push_back(Human::count(*n, "disk watch event") + " in this range");
        }
    }
    if (const auto line = scanLine(payload, "Scan")) summary.lines.push_back(*line);

    std::vector<TextChart::Row> rows;
    // A malformed bucket keeps its row as "?" with 0 bytes instead of being skipped. Here `bytes`
    // must be a plain JSON integer; other forms also chart as 0.
    for (const auto& bucket : elements(payload, "buckets")) {
        const JSONValue* bytes = JSON::member(bucket, "bytes");
        rows.push_back({bucket.is_object() ? Human::day(text(bucket, "start"), granularity) : "?",
                        bytes && bytes->is_number_integer() ? bytes->get<std::int64_t>() : 0, std::nullopt});
    }
    summary.chart = TextChart::bars(std::move(rows), reclaimChartRows);
    return summary;
}

ToolSummary explainGrowth(const JSONValue& payload) {
    ToolSummary summary;
    if (const auto headline = text(payload, "headline")) {
        summary.headline = cutExplanation(*headline);
    } else {
        // Without a headline the state is named instead, and a missing state reads as "pending".
        summary.headline = "No explanation yet (" + text(payload, "state").value_or("pending") + ")";
    }
    // Counts the string facts seen, whether printed or not; entries of other types use up no
    // place. Of four facts where the last begins with "No known source: ", the first, second and
    // fourth are printed.
    std::size_t facts = 0;
    for (const auto& fact : elements(payload, "facts")) {
        if (!fact.is_string()) continue;
        const auto& line = fact.get<std::string>();
        // What no source explains is said even past the first two facts.
        if (facts < 2 || line.starts_with("No known source: ")) summary.lines.push_back(cutExplanation(line));
        ++facts;
    }
    // A total below one byte gets no line, so the summary does not offer an empty reclaim.
    if (const auto reclaimable = byteCount(memberOrNull(payload, "reclaimable"), "total"); reclaimable && *reclaimable >= 1) {
        summary.lines.push_back("Reclaimable: " + size(*reclaimable));
    }
    std::vector<TextChart::Row> rows;
    for (const auto& group : elements(payload, "groups")) {
        const JSONValue* bytes = JSON::member(group, "bytes");
        rows.push_back({text(group, "label").value_or("?"),
                        bytes && bytes->is_number_integer() ? bytes->get<std::int64_t>() : 0, std::nullopt});
    }
    summary.chart = TextChart::bars(std::move(rows), reclaimChartRows);
    return summary;
}

// A span or an age in whole minutes, or in whole hours from `hoursFrom` minutes on.
std::string minutesText(double minutes, double hoursFrom) {
    // Rounded to whole minutes but at least 1, so 0.2 reads "1 min". With `hoursFrom` at 59.5 the
    // largest value here rounds to 59, which keeps "60 min" from appearing; 59.5 itself goes on to
    // the hours and reads "1 h".
    if (minutes < hoursFrom) return std::to_string(std::max<long long>(std::llround(minutes), 1)) + " min";
    // Halves round up, so 90 minutes read "2 h" when the caller's threshold lets them get here.
    return std::to_string(std::llround(minutes / 60)) + " h";
}

// The span of the day's change, ending at the newest sample: "last <span>"
// when that sample is fresh, else "<span> ending <age> ago".
std::string changeSpan(const JSONValue& change, const JSONValue& latest) {
    // A full day is assumed when neither member holds a usable span. The minutes win over the
    // hours because they are finer.
    double minutes = 24 * 60;
    // The finite test matters because llround has no defined result for an infinity or a NaN.
    if (const auto whole = number(change, "span_minutes"); whole && std::isfinite(*whole)) {
        minutes = *whole;
    } else if (const auto hours = number(change, "span_hours"); hours && std::isfinite(*hours)) {
        minutes = *hours * 60;
    }
    // Under an hour of samples reads in minutes, never "last 0 h".
    const std::string span = minutesText(minutes, 59.5);
    const auto age = number(latest, "age_minutes");
    // A sample without a usable age counts as fresh, as does one under half a minute old: an age
    // of 0.4 rounds to 0 and gives "last 24 h", while 0.5 rounds to 1 and gives "24 h ending 1 min
    // ago".
    if (!age || !std::isfinite(*age) || std::llround(*age) < 1) return "last " + span;
    // Ages stay in minutes up to two hours, the same threshold as the "sampled" text in diskWatch,
    // so both describe one sample in the same unit: 90 gives "90 min ago" and 150 gives "3 h ago".
    return span + " ending " + minutesText(*age, 120) + " ago";
}

ToolSummary diskWatch(const JSONValue& payload) {
    ToolSummary summary;
    const JSONValue& latest = memberOrNull(payload, "latest");
    const auto free = byteCount(latest, "free");
    const auto total = byteCount(latest, "total");
    // Both sizes are needed for the headline, so a sample lacking either is treated like having no
    // sample, and the remaining members are not read.
    if (!latest.is_object() || !free || !total) {
        return ToolSummary{"Disk watch: no samples yet", {"Turn on Disk watch in the Velmora app."}, {}};
    }
    // The share of the total it names: free over total.
    const double freePercent = number(latest, "free_percent").value_or(0);
    summary.headline = "Free: " + size(*free) + " of " + size(*total) + " (" + Human::percent(freePercent) + ")";
    if (const auto reserved = byteCount(latest, "reserved"))
        summary.headline += ", " + size(*reserved) + " reserved for the administrator";

    std::optional<std::string> changeLine;
    const JSONValue& change = memberOrNull(payload, "change_24h");
    // The change is optional: without a usable used_change the line is left out rather than shown
    // as zero.
    if (const auto used = byteCount(change, "used_change"); change.is_object() && used) {
        changeLine = "Used space, " + changeSpan(change, latest) + ": " + signedSize(*used);
    }
    const auto rule = ruleText(payload);
    // The change and the rule share one line when both exist, and either can stand alone. With
    // neither, no line is added.
    if (changeLine) {
        summary.lines.push_back(rule ? *changeLine + dot + *rule : *changeLine);
    } else if (rule) {
        summary.lines.push_back(*rule);
    }

    const std::int64_t open = count(payload, "open_event_count");
    std::string events = open < 1 ? "No open events"
                                  : Human::count(open, "open event") + "; call explain_growth for the reason";
    // The age joins the events line, which is added in every case. There is no minimum of 1 here,
    // unlike in minutesText, so an age of 0.2 reads "sampled 0 min ago".
    if (const auto minutes = number(latest, "age_minutes"); minutes && std::isfinite(*minutes)) {
        events += dot + std::string("sampled ") +
                  (*minutes < 120 ? std::to_string(std::llround(*minutes)) + " min ago"
                                  : std::to_string(std::llround(*minutes / 60)) + " h ago");
    }
    summary.lines.push_back(events);

    const JSONValue& forecast = memberOrNull(payload, "forecast");
    // The date decides whether there is an estimate at all. A missing confidence is worded as
    // "low", the most cautious reading.
    if (const auto date = text(forecast, "full_date")) {
        summary.lines.push_back("Estimate: full around " + *date + " at this pace (" +
                                text(forecast, "confidence").value_or("low") + " confidence)");
    }
    // The used share is df's, as every view shows it.
    if (const auto share = number(latest, "used_percent"); share && std::isfinite(*share)) {
        // Just the bar is clamped, since the meter takes a fraction from 0 to 1; the label keeps
        // the reported value. A share of 103 fills the bar and is still labelled from 103.
        summary.chart = {
            TextChart::meter("Used", std::clamp(*share, 0.0, 100.0) / 100, Human::percent(*share))};
    }
    return summary;
}

ToolSummary previewReclaim(const JSONValue& payload) {
    ToolSummary summary;
    summary.headline = "Reclaim plan: " + size(byteCount(payload, "total_bytes").value_or(0)) + " in " +
                       Human::count(count(payload, "item_count"), "item");
    // An empty plan has the auto tier, but nothing in it can run.
    summary.lines.push_back(count(payload, "item_count") == 0 ? "Plan is empty - nothing to reclaim."
                                                              : tierLine(payload));
    // Warnings and left-out items share one line, which is dropped when there are none of either.
    std::vector<std::string> parts;
    if (const auto warnings = elements(payload, "destructive_warnings"); !warnings.empty()) {
        parts.push_back(Human::count(static_cast<std::int64_t>(warnings.size()), "destructive warning"));
    }
    if (const std::int64_t protectedCount = count(payload, "protected_count"); protectedCount >= 1) {
        parts.push_back(Human::count(protectedCount, "protected item") + " left out");
    }
    if (!parts.empty()) summary.lines.push_back(joined(parts, ", "));
    summary.lines.push_back("Preview only, nothing was deleted. The user reclaims in the Velmora app.");
    // The bars add up the plan's items by the label reclaimSourceLabel gives them, not item by
    // item.
    summary.chart = TextChart::bars(groupBy(elements(payload, "items"), reclaimSourceLabel), reclaimChartRows);
    return summary;
}

ToolSummary openReclaimInApp(const JSONValue& payload) {
    ToolSummary summary;
    std::int64_t leftOut = 0;
    // An explicit count wins over the length of the list, which is used just when the count is
    // missing or not whole. With neither, nothing counts as left out.
    if (const auto n = wholeNumber(JSON::member(payload, "left_out_count"))) {
        leftOut = *n;
    } else if (const JSONValue* list = JSON::member(payload, "left_out"); list && list->is_array()) {
        leftOut = static_cast<std::int64_t>(list->size());
    }
    const JSONValue* opened = JSON::member(payload, "opened");
    // Nothing but a boolean true counts as opened. A missing or mistyped flag falls through to the
    // refusal below, so a doubtful hand-off is not reported as waiting for the user.
    if (opened && opened->is_boolean() && opened->get<bool>()) {
        // The `app` member turns the plan into an app removal: with "X" the headline starts
        // "Remove X open in Velmora", without it "Plan open in Velmora".
        const std::string subject = text(payload, "app") ? "Remove " + *text(payload, "app") : "Plan";
        summary.headline = subject + " open in Velmora: " + size(byteCount(payload, "total_bytes").value_or(0)) +
                           " in " + Human::count(count(payload, "item_count"), "item");
        summary.lines.push_back("Waiting for the user. Nothing runs until they press the button.");
        std::vector<std::string> parts;
        if (const std::int64_t kept = count(payload, "protected_count"); kept > 0) {
            parts.push_back(Human::count(kept, "protected item") + " kept");
        }
        if (const std::int64_t gone = count(payload, "already_gone_count"); gone > 0) {
            parts.push_back(std::to_string(gone) + " already gone");
        }
        if (leftOut > 0) parts.push_back(Human::count(leftOut, "item") + " left out");
        if (!parts.empty()) summary.lines.push_back(joined(parts, ", "));
        return summary;
    }
    summary.headline = "Not opened in Velmora";
    // The reason, when there is one, comes before the closing "Nothing ran.", which is added
    // whatever the payload says.
    if (const auto message = text(payload, "message")) summary.lines.push_back(*message);
    if (leftOut > 0) summary.lines.push_back(Human::count(leftOut, "item") + " left out");
    summary.lines.push_back("Nothing ran.");
    return summary;
}

ToolSummary reclaimHistory(const JSONValue& payload) {
    const auto entries = elements(payload, "entries");
    if (entries.empty()) return ToolSummary{"Reclaim history: no reclaims yet", {}, {}};
    // The sum covers all entries while the lines below cover the first three, so with ten entries
    // the headline is larger than what the lines add up to. An entry that is not an object adds
    // nothing to the sum but still counts as a reclaim.
    std::int64_t sum = 0;
    for (const auto& entry : entries) {
        if (entry.is_object()) sum += byteCount(entry, "reclaimed").value_or(0);
    }
    ToolSummary summary;
    summary.headline = "Reclaim history: " + size(sum) + " in the last " +
                       Human::count(static_cast<std::int64_t>(entries.size()), "reclaim");
    for (std::size_t i = 0; i < entries.size() && i < 3; ++i) {
        const JSONValue& entry = entries[i];
        // A malformed entry takes up one of the three lines, so a later entry does not move up
        // into its place.
        if (!entry.is_object()) {
            summary.lines.push_back("?: 0 B to Trash");
            continue;
        }
        std::string line = Human::day(text(entry, "created_at"), "day") + ": " +
                           size(byteCount(entry, "reclaimed").value_or(0)) + " " +
                           howLeft(text(entry, "mode"), wholeNumber(JSON::member(entry, "in_trash_bytes")));
        // What came back first: the change of free space may be cut short.
        if (const auto back = byteCount(entry, "regrowth")) line += ", came back " + size(*back);
        // A ready-made wording of the change wins; the measured bytes are used just without it.
        // They are signed, so a run after which free space shrank shows "-".
        if (const auto change = text(entry, "free_space_change")) {
            line += ", " + *change;
        } else if (const auto freed = wholeNumber(JSON::member(entry, "measured_freed_bytes"))) {
            line += ", free space " + signedSize(*freed);
        }
        summary.lines.push_back(line);
    }
    return summary;
}

// Only a `runs_in` of "app" promises that the scan outlives the chat. A missing or unknown value
// gets the weaker wording, "Runs in this session."
ToolSummary startScan(const JSONValue& payload) {
    return ToolSummary{"Scan started: " + firstCharacters(text(payload, "scan_id")),
                       {text(payload, "runs_in") == std::optional<std::string>("app")
                            ? "Runs in the Velmora app and keeps going if this chat ends."
                            : "Runs in this session.",
                        "Poll get_scan_status for progress."},
                       {}};
}

ToolSummary scanStatus(const JSONValue& payload) {
    ToolSummary summary;
    const std::string status = text(payload, "status").value_or("unknown");
    summary.headline = "Scan " + firstCharacters(text(payload, "scan_id")) + ": " + status;
    if (status == "running") {
        // The detail is more specific than the phase and is preferred. ScanStatusTool writes null
        // for either when it is not known; with both null there is no progress line.
        const auto detail = text(payload, "detail") ? text(payload, "detail") : text(payload, "phase");
        if (detail) summary.lines.push_back(cutMessage(*detail));
        if (const auto elapsed = number(payload, "elapsed_seconds"); elapsed && std::isfinite(*elapsed)) {
            // Truncated, not rounded, so 12.9 reads "12 s so far" and no second is claimed early.
            // The finite test above is needed because converting an infinity or a NaN to an
            // integer is undefined.
            summary.lines.push_back(std::to_string(static_cast<long long>(std::trunc(*elapsed))) + " s so far");
        }
    } else if (status == "finished") {
        summary.lines.push_back(Human::count(count(payload, "records_indexed"), "item") + " indexed");
        if (const auto mode = text(payload, "mode_summary")) summary.lines.push_back(cutMessage(*mode));
    } else if (status == "failed") {
        // A failure gets a line even without a message, unlike the statuses in the branch below.
        summary.lines.push_back(cutMessage(text(payload, "message").value_or("The scan failed.")));
    } else if (const auto message = text(payload, "message")) {
        // Reached by "complete", "incomplete" and "unknown", whose explanation ScanStatusTool puts
        // in `message`, and by any status not handled above.
        summary.lines.push_back(cutMessage(*message));
    }
    return summary;
}

}  // namespace velmora::Summaries
