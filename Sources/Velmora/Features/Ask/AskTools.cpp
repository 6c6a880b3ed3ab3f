/*
 * Builds the on-device model's index tools and runs their calls. A call decodes the model's JSON,
 * asks the shared AskRecorder for room in the budget, runs at most one index query, records an
 * event for the page and returns a text digest to the model. The per-tool functions turn decoded
 * arguments into a query and into chips that describe it, while queried() turns an exception into
 * a failure result. The tools differ in their texts, argument struct and function, so AskTool
 * holds the common sequence as a template.
 */
#include "Features/Ask/AskTools.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Features/Ask/ArgumentSchema.hpp"
#include "Features/Ask/AskDates.hpp"
#include "Features/Ask/AskToolArguments.hpp"
#include "Messages/LocalDay.hpp"
#include "Messages/ToolDigest.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DescribeError.hpp"
#include "Platform/RandomUUID.hpp"

namespace velmora {

namespace {

// What one admitted call gives: the text for the model and the record.
struct Call {
    // Goes back to the model; the chips and the result go to the recorder instead.
    std::string reply;
    std::vector<std::string> chips;
    AskResult result;
};

// Runs the query; its result and digest, or the failure told to the model.
template <class Read, class Digest>
Call queried(std::vector<std::string> chips, Read read, Digest digest) {
    // The digest runs inside the try as well, so an exception from either step becomes a failure
    // result and does not leave the tool.
    try {
        auto value = read();
        // The digest must come before the move below, since it reads the value that the result
        // then takes over. The value's type also selects the payload alternative, so read must
        // return one of the types in AskResult::Payload.
        std::string reply = digest(value);
        return {std::move(reply), std::move(chips), AskResult{std::move(value)}};
    } catch (...) {
        // The same message reaches the model in the reply and the record in AskFailure, for which
        // block() gives no answer block.
        const std::string message = describeError(std::current_exception());
        return {"The index query failed: " + message, std::move(chips), AskResult{AskFailure{message}}};
    }
}

// Absent gives 10; otherwise the value, but at most 20 (the facade raises
// anything below 1).
std::int64_t rowLimit(const std::optional<std::int64_t>& limit) {
    // A limit of 50 gives 20, and 7 stays 7.
    return limit ? std::min<std::int64_t>(*limit, 20) : 10;
}

// An empty text from the model counts as no folder, so the query gets an empty optional and not an
// empty path.
std::optional<std::string> folderGiven(const std::optional<std::string>& folder) {
    if (folder && folder->empty()) return std::nullopt;
    return folder;
}

std::string limitChip(std::int64_t limit) {
    return "limit: " + std::to_string(limit);
}

// Each condition that applies gets a chip beside the filter field it sets, so the page can show
// what was searched. Keep the two together when adding a condition.
Call searchFiles(const SearchFilesArguments& arguments, const IndexQuery& query, std::int64_t maxChars) {
    const LocalDay day;
    QueryFilter filter;
    std::vector<std::string> chips;
    filter.category = arguments.category;
    if (filter.category) chips.push_back("category: " + Categories::displayName(*filter.category));
    filter.pathPrefix = folderGiven(arguments.folder);
    if (filter.pathPrefix) chips.push_back("in: " + *filter.pathPrefix);
    // Tests whether a size was given, not its value: a minimum of 0 still sets the bound and shows
    // as "min: 0 MB".
    if (arguments.minSizeMB) {
        filter.minBytes = ByteUnits::fromMegabytes(*arguments.minSizeMB);
        chips.push_back("min: " + std::to_string(*arguments.minSizeMB) + " MB");
    }
    if (arguments.maxSizeMB) {
        filter.maxBytes = ByteUnits::fromMegabytes(*arguments.maxSizeMB);
        chips.push_back("max: " + std::to_string(*arguments.maxSizeMB) + " MB");
    }
    const struct {
        const std::optional<std::string>& text;
        // A pointer to member, so that one loop can fill four different filter fields.
        std::optional<Date> QueryFilter::*field;
        const char* label;
    } dates[] = {{arguments.addedAfter, &QueryFilter::addedAfter, "added from"},
                 {arguments.addedBefore, &QueryFilter::addedBefore, "added before"},
                 {arguments.modifiedAfter, &QueryFilter::modifiedAfter, "modified from"},
                 {arguments.modifiedBefore, &QueryFilter::modifiedBefore, "modified before"}};
    for (const auto& date : dates) {
        // A text that does not parse leaves its field empty, so that condition drops out and the
        // rest of the search still runs.
        filter.*date.field = AskDates::parse(date.text);
        if (filter.*date.field) chips.push_back(std::string(date.label) + ": " + day(*(filter.*date.field)));
    }
    // A second pass puts the notes on ignored dates after the chips of the dates in use. An empty
    // text counts as not given and gets no note.
    for (const auto& date : dates) {
        if (date.text && !date.text->empty() && !(filter.*date.field))
            chips.push_back(std::string(date.label) + ": \"" + *date.text + "\" not a date, ignored");
    }
    // The optional goes to the filter as it came, so false and absent stay distinct there; only
    // true adds a chip.
    filter.neverOpened = arguments.neverOpened;
    if (arguments.neverOpened == true) chips.push_back("never opened");
    filter.sort = arguments.sort.value_or(FileSort::largest);
    chips.push_back("sort: " + std::string(FileSorts::rawValue(filter.sort)));
    filter.limit = rowLimit(arguments.limit);
    chips.push_back(limitChip(*filter.limit));
    // queried() runs both lambdas before it returns, so their references to the local filter stay
    // valid.
    return queried(
        std::move(chips), [&] { return query.searchFiles(filter); },
        [&](const FileSearchResult& result) {
            return ToolDigest::files(result, maxChars, query.homeDirectory());
        });
}

Call topFolders(const TopFoldersArguments& arguments, const IndexQuery& query, std::int64_t maxChars) {
    const auto folder = folderGiven(arguments.folder);
    const std::int64_t limit = rowLimit(arguments.limit);
    // Without a folder the chip reads "in: home", while the query gets an empty optional and not
    // that word.
    return queried(
        {"in: " + folder.value_or("home"), limitChip(limit)}, [&] { return query.topFolders(folder, limit); },
        [&](const FolderListing& listing) {
            return ToolDigest::folders(listing, maxChars, query.homeDirectory());
        });
}

Call topApps(const LimitArguments& arguments, const IndexQuery& query, std::int64_t maxChars) {
    const std::int64_t limit = rowLimit(arguments.limit);
    return queried(
        {limitChip(limit)}, [&] { return query.topApps(limit); },
        [&](const std::vector<AppCost>& apps) { return ToolDigest::apps(apps, maxChars); });
}

Call appCost(const AppCostArguments& arguments, const IndexQuery& query, std::int64_t maxChars) {
    return queried(
        {"app: " + arguments.app},
        [&] {
            // Keeps the asked text with the lookup, because both the digest below and
            // AskResult::block() need the two together.
            return AppAnswer{query.appCost(arguments.app), arguments.app};
        },
        [&](const AppAnswer& answer) {
            return ToolDigest::app(answer.lookup, answer.query, maxChars, query.homeDirectory());
        });
}

Call devCaches(const LimitArguments& arguments, const IndexQuery& query, std::int64_t maxChars) {
    const std::int64_t limit = rowLimit(arguments.limit);
    return queried(
        {limitChip(limit)}, [&] { return query.devCacheSummary(limit); },
        [&](const DevCacheSummary& summary) {
            return ToolDigest::devCaches(summary, maxChars, query.homeDirectory());
        });
}

Call changesInRange(const ChangesInRangeArguments& arguments, const IndexQuery& query,
                    std::int64_t maxChars) {
    const auto start = AskDates::parse(arguments.start);
    const auto end = AskDates::parse(arguments.end);
    // Both dates are needed, so one bad date ends the call before the query. The call has already
    // been admitted by then, so it uses up budget and is recorded as a failure.
    if (!start || !end)
        return {"Dates must be yyyy-MM-dd. Call again with valid dates.",
                {"from: " + arguments.start, "to: " + arguments.end, "not dates"},
                AskResult{AskFailure{"The dates were not in yyyy-MM-dd form."}}};
    const FileDateField field = arguments.dateField.value_or(FileDateField::added);
    const auto folder = folderGiven(arguments.folder);
    const LocalDay day;
    // The chips put the earlier date first, whatever order the model gave: start 2025-03-10 and
    // end 2025-03-01 show as from 1 March, before 10 March. The query receives the dates in the
    // model's order.
    std::vector<std::string> chips{
        (field == FileDateField::modified ? "modified from: " : "added from: ") + day(std::min(*start, *end)),
        "before: " + day(std::max(*start, *end))};
    if (folder) chips.push_back("in: " + *folder);
    return queried(
        std::move(chips), [&] { return query.rangeSummary(*start, *end, field, folder, 10); },
        [&](const RangeSummary& summary) {
            return ToolDigest::range(summary, maxChars, query.homeDirectory());
        });
}

// One tool: its texts and schema, the decoding of its arguments, the budget
// gate, the call and its record.
template <class Arguments>
class AskTool final : public LanguageModelTool {
public:
    using Run = Call (*)(const Arguments&, const IndexQuery&, std::int64_t);

    // The schema is built once here. The tool keeps its own IndexQuery object and a share in the
    // recorder.
    AskTool(std::string name, std::string description, std::string title,
            std::vector<ArgumentProperty> properties, Run run, IndexQuery query,
            std::shared_ptr<AskRecorder> recorder, std::int64_t maxChars)
        : name_(std::move(name)),
          description_(std::move(description)),
          title_(std::move(title)),
          parameters_(ArgumentSchema::object(properties)),
          run_(run),
          query_(std::move(query)),
          recorder_(std::move(recorder)),
          maxChars_(maxChars) {}

    const std::string& name() const override { return name_; }
    const std::string& description() const override { return description_; }
    const nlohmann::ordered_json& parameters() const override { return parameters_; }

    std::string call(const nlohmann::json& arguments) const override {
        // Decoding comes first, so arguments that fail to decode throw before the call is counted,
        // and no event is recorded for them.
        const Arguments decoded = Arguments::decode(arguments);
        // The recorder is shared by the tools, so the budget covers them together: with a limit of
        // 3, two searchFiles calls and one topApps call use it up, and the next call to any tool
        // returns the budget text without a query or an event.
        if (!recorder_->admit()) return std::string(AskTools::budgetText);
        Call made = run_(decoded, query_, maxChars_);
        // Recorded before the reply is returned, so the event is handed over before the model can
        // go on with this call's reply. The chips and the result are moved out here, and the reply
        // is left for the return.
        recorder_->record(
            AskToolEvent{randomUUIDText(), name_, title_, std::move(made.chips), std::move(made.result)});
        return std::move(made.reply);
    }

private:
    std::string name_;
    std::string description_;
    std::string title_;
    nlohmann::ordered_json parameters_;
    Run run_;
    IndexQuery query_;
    std::shared_ptr<AskRecorder> recorder_;
    std::int64_t maxChars_;
};

// One tool of the list; its texts, written in their macOS form, in the words
// of the running system.
template <class Arguments>
std::shared_ptr<const LanguageModelTool> tool(const PlatformWords& words, std::string name,
                                              std::string_view description, std::string title,
                                              std::vector<ArgumentProperty> properties,
                                              typename AskTool<Arguments>::Run run, const IndexQuery& query,
                                              const std::shared_ptr<AskRecorder>& recorder,
                                              std::int64_t maxChars) {
    // The properties came by value, so only this tool's copy changes. The name and the title are
    // passed on as written.
    for (auto& property : properties) property.guide = words.adapt(property.guide);
    return std::make_shared<const AskTool<Arguments>>(std::move(name), words.adapt(description), std::move(title),
                                                      std::move(properties), run, query, recorder, maxChars);
}

}  // namespace

// Each tool gets a copy of the query and the same recorder, while words is used only as the list
// is built. The compiler checks that a function fits its argument struct, but topApps and
// devCaches both take LimitArguments, so it would accept the two swapped.
OnDeviceLanguageModel::Tools AskTools::make(const IndexQuery& query, std::shared_ptr<AskRecorder> recorder,
                                            std::int64_t maxChars, const PlatformWords& words) {
    return {
        tool<SearchFilesArguments>(words, "searchFiles",
                                   "Find files in the scan index by category, folder, size and dates. "
                                   "Returns the matching total and the "
                                   "top files.",
                                   "Files", SearchFilesArguments::properties(), &searchFiles, query, recorder,
                                   maxChars),
        tool<TopFoldersArguments>(words, "topFolders",
                                  "List the largest folders and files directly inside a folder. Without a "
                                  "folder, lists the home folder.",
                                  "Largest folders", TopFoldersArguments::properties(), &topFolders, query,
                                  recorder, maxChars),
        tool<LimitArguments>(
            words, "topApps", "List apps by total disk use, counting each app bundle plus its data in ~/Library.",
            "Apps by size", LimitArguments::properties("How many apps to list, 1 to 20."), &topApps, query,
            recorder, maxChars),
        tool<AppCostArguments>(words, "appCost",
                               "Show one app's disk use and its largest items, by app name or bundle id.",
                               "App", AppCostArguments::properties(), &appCost, query, recorder, maxChars),
        tool<LimitArguments>(words, "devCaches",
                             "Summarize developer caches (Xcode, Docker, Node, Homebrew, Cargo, Go, Gradle, "
                             "Maven, IDE caches).",
                             "Developer caches",
                             LimitArguments::properties("How many locations to list, 1 to 20."), &devCaches,
                             query, recorder, maxChars),
        tool<ChangesInRangeArguments>(
            words, "changesInRange",
            "Summarize files added or modified between two dates: totals, categories, "
            "folders and the largest files.",
            "Date range", ChangesInRangeArguments::properties(), &changesInRange, query, recorder, maxChars),
    };
}

}  // namespace velmora
