/*
 * Answers a question by talking to the model in rounds: run sends the conversation, executes the
 * tools the reply asks for against the index, appends the results and sends it all again until a
 * reply needs no more tools or the round limit is reached. execute picks the tool function by
 * name. Each tool reads its arguments leniently, queries the index and returns two things: a
 * digest for the model and a call record with chips and a block for display. A query that throws
 * becomes a digest too, so the conversation can go on.
 */
#include "AskAnswers/AnthropicAskRunner.hpp"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "Messages/AnthropicAsk.hpp"
#include "Messages/AskPrompt.hpp"
#include "Messages/LocalDay.hpp"
#include "Messages/ToolDigest.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/Category.hpp"
#include "Model/DescribeError.hpp"
#include "Platform/CancellationError.hpp"
#include "Query/FileSort.hpp"
#include "Query/PromptFormat.hpp"
#include "Query/QueryFilter.hpp"

namespace velmora {

namespace {

using Json = nlohmann::json;

// The member of the arguments, or null when it is absent (or the arguments
// are not an object).
const Json& member(const Json& input, const char* key) {
    // Static because the function returns a reference; a local null value would be gone by the
    // time the caller reads it.
    static const Json none;
    if (!input.is_object()) return none;
    const auto found = input.find(key);
    return found == input.end() ? none : *found;
}

// A number, null or absent member gives nothing instead of the exception that get would throw on a
// wrong type.
std::optional<std::string> text(const Json& input, const char* key) {
    const Json& value = member(input, key);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// The row limit: 10 when absent or unreadable, else brought into 1 to 20.
std::int64_t rowLimit(const Json& input) {
    const auto limit = AnthropicAsk::integer(member(input, "limit"));
    if (!limit) return 10;
    // So 0 becomes 1 and 50 becomes 20.
    return std::clamp<std::int64_t>(*limit, 1, 20);
}

using Result = AnthropicAskRunner::ToolResult;

// Builds the result for a call that has no data to show. The reason goes into the digest, which
// the model reads, while the display block carries the empty notice.
Result notice(std::string digest, std::string_view tool, std::string title, std::vector<std::string> chips) {
    return Result{std::move(digest), AskToolCall(std::string(tool), std::move(title), std::move(chips),
                                                 AnswerBlock::notice(AnswerNotice::empty))};
}

// The digest of an index read that threw, told to the model as data.
std::string failedDigest() {
    // Works only when called from inside a catch block, since it describes the exception being
    // handled there.
    return "The index query failed: " + describeError(std::current_exception());
}

// Arguments that cannot be read are dropped instead of failing the call. A category, folder or
// date gets a chip only when it was accepted.
Result searchFiles(std::string_view tool, const Json& input, const IndexQuery& query, std::int64_t maxChars) {
    const LocalDay day;
    QueryFilter filter;
    std::vector<std::string> chips;
    if (const auto raw = text(input, "category")) {
        // An unknown category leaves the filter unset and adds no chip, so the search runs across
        // all categories.
        filter.category = Categories::fromRaw(*raw);
        if (filter.category) chips.push_back("category: " + Categories::displayName(*filter.category));
    }
    filter.pathPrefix = text(input, "folder");
    if (filter.pathPrefix) chips.push_back("in: " + *filter.pathPrefix);
    if (const auto size = AnthropicAsk::integer(member(input, "min_size_mb")))
        filter.minBytes = ByteUnits::fromMegabytes(*size);
    // Each row ties an argument name to the filter field it fills, by member pointer, and to the
    // start of its chip. Another date filter needs only another row.
    const struct {
        const char* key;
        std::optional<Date> QueryFilter::*field;
        const char* chip;
    } dates[] = {{"added_after", &QueryFilter::addedAfter, "added from: "},
                 {"added_before", &QueryFilter::addedBefore, "added before: "},
                 {"modified_after", &QueryFilter::modifiedAfter, "modified from: "},
                 {"modified_before", &QueryFilter::modifiedBefore, "modified before: "}};
    for (const auto& date : dates) {
        filter.*date.field = AnthropicAsk::day(member(input, date.key));
        if (filter.*date.field) chips.push_back(date.chip + day(*(filter.*date.field)));
    }
    // An unknown sort name falls back to largest; an absent one keeps the filter's own default.
    // The chip below is added after this, so it shows the order really used.
    if (const auto sort = text(input, "sort"))
        filter.sort = FileSorts::fromRaw(*sort).value_or(FileSort::largest);
    chips.push_back("sort: " + std::string(FileSorts::rawValue(filter.sort)));
    filter.limit = rowLimit(input);

    try {
        auto result = query.searchFiles(filter);
        // The digest must be built before the result is moved into the block, because the move may
        // leave the result empty. The other tools keep the same order.
        std::string digest = ToolDigest::files(result, maxChars, query.homeDirectory());
        return Result{std::move(digest), AskToolCall(std::string(tool), "Files", std::move(chips),
                                                     AnswerBlock::files(std::move(result)))};
    } catch (...) {
        return notice(failedDigest(), tool, "Files", std::move(chips));
    }
}

Result topFolders(std::string_view tool, const Json& input, const IndexQuery& query, std::int64_t maxChars) {
    std::optional<std::string> folder = text(input, "folder");
    // An empty folder counts as not given, so the query gets no folder and the chip reads "in:
    // home".
    if (folder && folder->empty()) folder.reset();
    const std::int64_t limit = rowLimit(input);
    std::vector<std::string> chips{"in: " + folder.value_or("home"), "limit: " + std::to_string(limit)};
    try {
        auto listing = query.topFolders(folder, limit);
        std::string digest = ToolDigest::folders(listing, maxChars, query.homeDirectory());
        return Result{std::move(digest), AskToolCall(std::string(tool), "Largest folders", std::move(chips),
                                                     AnswerBlock::folders(std::move(listing)))};
    } catch (...) {
        return notice(failedDigest(), tool, "Largest folders", std::move(chips));
    }
}

Result topApps(std::string_view tool, const Json& input, const IndexQuery& query, std::int64_t maxChars) {
    const std::int64_t limit = rowLimit(input);
    try {
        auto apps = query.topApps(limit);
        std::string digest = ToolDigest::apps(apps, maxChars);
        return Result{std::move(digest),
                      AskToolCall(std::string(tool), "Apps by size", {"limit: " + std::to_string(limit)},
                                  AnswerBlock::apps(std::move(apps)))};
    } catch (...) {
        return notice(failedDigest(), tool, "Apps by size", {});
    }
}

Result appCost(std::string_view tool, const Json& input, const IndexQuery& query, std::int64_t maxChars) {
    // A missing name is looked up as empty text instead of being refused.
    const std::string app = text(input, "app").value_or("");
    std::vector<std::string> chips{"app: " + app};
    try {
        auto lookup = query.appCost(app);
        std::string digest = ToolDigest::app(lookup, app, maxChars, query.homeDirectory());
        // The name is passed along with the lookup so that the block can show it as it was asked,
        // even when no app matched exactly.
        return Result{std::move(digest), AskToolCall(std::string(tool), "App", std::move(chips),
                                                     AnswerBlock::app(std::move(lookup), app))};
    } catch (...) {
        return notice(failedDigest(), tool, "App", std::move(chips));
    }
}

Result devCaches(std::string_view tool, const Json& input, const IndexQuery& query, std::int64_t maxChars) {
    const std::int64_t limit = rowLimit(input);
    try {
        auto summary = query.devCacheSummary(limit);
        std::string digest = ToolDigest::devCaches(summary, maxChars, query.homeDirectory());
        return Result{std::move(digest),
                      AskToolCall(std::string(tool), "Developer caches", {"limit: " + std::to_string(limit)},
                                  AnswerBlock::devCaches(std::move(summary)))};
    } catch (...) {
        return notice(failedDigest(), tool, "Developer caches", {});
    }
}

Result changesInRange(std::string_view tool, const Json& input, const IndexQuery& query,
                      std::int64_t maxChars) {
    // An absent field compares unequal to the text, so everything except exactly "modified" means
    // the date added.
    const FileDateField field =
        text(input, "field") == "modified" ? FileDateField::modified : FileDateField::added;
    const std::optional<std::string> folder = text(input, "folder");
    const auto start = AnthropicAsk::day(member(input, "start"));
    const auto end = AnthropicAsk::day(member(input, "end"));
    // Both dates are required. Without them the index is not queried, and the digest asks the
    // model to try again, which uses up a tool round.
    if (!start || !end)
        return notice("Dates must be yyyy-MM-dd. Call again with valid dates.", tool, "Date range",
                      {"not dates"});

    const LocalDay day;
    // The chips put the dates in order: a start in June with an end in March reads as from March,
    // before June. The query below still receives them as given.
    std::vector<std::string> chips{
        (field == FileDateField::modified ? "modified from: " : "added from: ") + day(std::min(*start, *end)),
        "before: " + day(std::max(*start, *end))};
    if (folder) chips.push_back("in: " + *folder);
    try {
        // This tool reads no limit argument and passes a fixed 10.
        auto summary = query.rangeSummary(*start, *end, field, folder, 10);
        std::string digest = ToolDigest::range(summary, maxChars, query.homeDirectory());
        return Result{std::move(digest), AskToolCall(std::string(tool), "Date range", std::move(chips),
                                                     AnswerBlock::range(std::move(summary)))};
    } catch (...) {
        return notice(failedDigest(), tool, "Date range", std::move(chips));
    }
}

}  // namespace

AnthropicAskRunner::AnthropicAskRunner(std::string apiKey, std::string model, IndexQuery query, Date now,
                                       std::shared_ptr<const HTTPTransport> transport)
    : apiKey_(std::move(apiKey)),
      model_(std::move(model)),
      query_(std::move(query)),
      now_(now),
      transport_(std::move(transport)) {}

// The system clock's tick differs between platforms, and chrono does not convert to a coarser tick
// implicitly, so the cast is spelled out.
Date AnthropicAskRunner::currentDate() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// Works only through its arguments. The table can hold plain function pointers because the tools
// share one signature.
AnthropicAskRunner::ToolResult AnthropicAskRunner::execute(std::string_view name, const nlohmann::json& input,
                                                           const IndexQuery& query, std::int64_t maxChars) {
    using Tool = Result (*)(std::string_view, const Json&, const IndexQuery&, std::int64_t);
    static constexpr std::pair<std::string_view, Tool> tools[] = {
        {"search_files", &searchFiles}, {"top_folders", &topFolders}, {"top_apps", &topApps},
        {"app_cost", &appCost},         {"dev_caches", &devCaches},   {"changes_in_range", &changesInRange}};
    for (const auto& [toolName, tool] : tools) {
        if (toolName == name) return tool(name, input, query, maxChars);
    }
    // An unknown name is answered as data, so the model can read the message and choose another
    // tool.
    return notice("Unknown tool " + std::string(name) + ".", name, std::string(name), {});
}

// Blocks until the final text is there. The conversation lives in a local list, so separate calls
// share no history. Cancellation and the exceptions of the exchange itself leave through the
// caller.
std::string AnthropicAskRunner::run(std::string_view question,
                                    const std::function<void(const AskToolCall&)>& onToolCall,
                                    std::stop_token stop) const {
    // Built once per call from the date given at construction, so it stays the same through all
    // rounds.
    const std::string system = AskPrompt::instructions(now_, query_.homeDirectory());
    Json messages = Json::array({Json{{"role", "user"}, {"content", std::string(question)}}});
    int rounds = 0;
    while (true) {
        // Checked before each request. Tools of a round that has begun are not interrupted by the
        // stop token; the request gets the token as well.
        if (stop.stop_requested()) throw CancellationError();
        const HTTPRequest request =
            AnthropicAsk::request(apiKey_, AnthropicAsk::requestBody(model_, system, messages));
        const Json reply = AnthropicAsk::reply(AnthropicAsk::send(*transport_, request, stop));

        // These point into reply, which is const and lives until the end of this pass, so they
        // stay valid while the tools run.
        std::vector<const Json*> toolUses;
        for (const auto& block : reply.at("content")) {
            // A block without a type yields null, which differs from the text, so it is skipped.
            if (block.value("type", Json()) == "tool_use") toolUses.push_back(&block);
        }
        const bool wantsTools = reply.value("stop_reason", Json()) == "tool_use";
        // At the limit the tools a reply asks for are not run, and whatever text it holds is
        // returned. With a limit of 3 there would be at most three tool rounds and four requests.
        if (!wantsTools || toolUses.empty() || rounds >= AnthropicAsk::maxToolRounds)
            return AnthropicAsk::text(reply);

        // The reply's content goes back whole, because the Messages API expects the tool uses in
        // the assistant turn right before their results.
        messages.push_back(Json{{"role", "assistant"}, {"content", reply.at("content")}});
        Json results = Json::array();
        for (const Json* block : toolUses) {
            const auto name = block->find("name");
            const auto input = block->find("input");
            const auto id = block->find("id");
            // Missing or mistyped parts are replaced by empty ones, so each tool use still gets a
            // result. An empty name ends up as an unknown tool.
            ToolResult result = execute(
                name != block->end() && name->is_string() ? name->get<std::string>() : std::string(),
                input != block->end() && input->is_object() ? *input : Json::object(), query_, digestBudget);
            // An empty std::function throws when called, hence the test. The callback runs on this
            // thread, after the tool and before the next one, in the order of the blocks.
            if (onToolCall) onToolCall(result.call);
            results.push_back(
                Json{{"type", "tool_result"},
                     {"tool_use_id",
                      id != block->end() && id->is_string() ? id->get<std::string>() : std::string()},
                     {"content", std::move(result.digest)}});
        }
        // All results of a round go into one user message, as the API wants every tool use
        // answered in the next turn.
        messages.push_back(Json{{"role", "user"}, {"content", std::move(results)}});
        // Counts rounds, not tools: a reply with three tool uses adds one.
        ++rounds;
    }
}

}  // namespace velmora
