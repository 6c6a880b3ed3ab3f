/*
 * Sends hand-made tools through ToolRegistry::call and checks what comes back as a protocol error,
 * a failed result or a finished payload. The tools are passed in as a list of pointers, so the
 * tests choose the definition, the function behind it and the deadline. Arguments are checked
 * before the tool runs, its exceptions are turned into results, and a successful payload gains a
 * scan age and a summary and is cut to a size budget. A call can outlive its deadline, so several
 * tests are about stop tokens, locks and who owns the context. The last tests look at definitions
 * and schema builders as plain JSON.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "Protocol/RPCError.hpp"
#include "SchemaCheck.hpp"
#include "TestSupport.hpp"
#include "Tools/MCPTool.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Schema.hpp"
#include "Tools/ToolFailure.hpp"
#include "Tools/ToolRegistry.hpp"

using namespace velmora;

namespace {

// A tool made of a definition and a function, for the call path.
class FakeTool : public MCPTool {
public:
    using Run = std::function<JSONValue(const ToolArguments&, std::stop_token)>;
    // Lambdas passed here often capture test locals by reference, so those locals must live until
    // the call has really ended, not just until its deadline has answered.
    FakeTool(ToolDefinition definition, Run run) : definition_(std::move(definition)), run_(std::move(run)) {}
    const ToolDefinition& definition() const override { return definition_; }
    // The context is dropped here because the stored function has no use for it; GatedTool below
    // is the variant that reads it.
    JSONValue run(const ToolArguments& arguments, ToolContext&, std::stop_token stop) const override {
        return run_(arguments, stop);
    }

private:
    ToolDefinition definition_;
    Run run_;
};

// The name is worked into title and description, so an expectation can be written from the name
// alone. The last field stays empty; the test about view links fills in meta afterwards.
ToolDefinition definition(const std::string& name, JSONValue input, std::optional<JSONValue> output = std::nullopt,
                          bool readOnly = true) {
    return ToolDefinition{name, "Title of " + name, "Does " + name + ". More text.", std::move(input), readOnly,
                          std::move(output), std::nullopt};
}

// A list tool with a declared output schema whose payloads can be of any length.
const JSONValue listSchema = OutputSchema::object(
    JSONValue{{"items", {{"type", "array"},
                         {"items", OutputSchema::object(JSONValue{{"path", OutputSchema::string()},
                                                                  {"bytes", OutputSchema::bytes()},
                                                                  {"safety", OutputSchema::nullableString()}},
                                                        {"path", "bytes", "safety"})}}},
              {"total", OutputSchema::bytes()},
              {"scan_id", OutputSchema::nullableString()},
              {"next_cursor", OutputSchema::cursor()}},
    {"items", "total", "scan_id", "next_cursor"});

// Builds a payload that fits listSchema at any length. A path has at least 112 characters (31 of
// prefix, one digit or more, 80 of padding), so 400 rows carry over 44,800 characters in paths
// alone, far past the 20,000-byte budget, while 3 rows stay well under it.
JSONValue listPayload(int rows, std::optional<std::string> scanId) {
    JSONValue items = JSONValue::array();
    for (int i = 0; i < rows; ++i) {
        // Safety alternates with the row number: row 0 is null, row 1 is "auto". Two rows are
        // therefore enough to use both forms the nullable string allows.
        items.push_back({{"path", "/Users/ann/Library/Caches/item-" + std::to_string(i) + std::string(80, 'p')},
                         {"bytes", {{"bytes", i * 1000}, {"human", "x"}}},
                         {"safety", i % 2 ? JSONValue("auto") : JSONValue(nullptr)}});
    }
    return JSONValue{{"items", items},
                     {"total", {{"bytes", 1}, {"human", "1 B"}}},
                     {"scan_id", scanId ? JSONValue(*scanId) : JSONValue(nullptr)},
                     {"next_cursor", nullptr}};
}

// An empty index in a temporary folder.
// Tool calls share the context's ownership, so it is owned by a shared_ptr.
struct Fixture {
    // Declared first so that it is destroyed last: the folder must still be there while the
    // context that uses the index file inside it goes away.
    test::TempDir dir;
    // The clock is fixed at 2026-03-05T00:00:00Z, so no answer depends on when the test runs.
    std::shared_ptr<ToolContext> contextOwner = std::make_shared<ToolContext>(
        (dir / "index.sqlite").string(), ScanOwnership::session,
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1772668800)); });
    // Bound after contextOwner, since members are initialised in declaration order. It is an alias
    // and adds no ownership.
    ToolContext& context = *contextOwner;
};

}  // namespace

TEST(ToolRegistry, UnknownToolsAndArgumentsAreProtocolErrors) {
    Fixture f;
    FakeTool open(definition("open_tool", Schema::object(JSONValue{{"limit", Schema::limitProperty(20, 50)}})),
                  [](const ToolArguments& a, std::stop_token) { return JSONValue{{"limit", a.limit("limit", 20, 50)}}; });
    // A bare object schema without properties or additionalProperties. It still takes no argument
    // at all, as the closed_tool case with "limit" shows.
    FakeTool closed(definition("closed_tool", JSONValue{{"type", "object"}}),
                    [](const ToolArguments&, std::stop_token) { return JSONValue::object(); });
    const ToolRegistry::Tools tools{&open, &closed};
    // Returns the message of the RPCError and checks its code on the way: -32602 is "invalid
    // params" in JSON-RPC. Another exception type is not caught here and fails the test.
    auto error = [&](const std::string& name, const JSONValue& arguments) {
        try {
            ToolRegistry::call(tools, name, arguments, f.context, 5);
        } catch (const RPCError& e) {
            EXPECT_EQ(e.code, -32602);
            return e.message;
        }
        return std::string("no error");
    };
    // Tool names are matched with case: "open_tool" is in the list, "Open_Tool" is not.
    EXPECT_EQ(error("Open_Tool", JSONValue::object()), "Unknown tool: Open_Tool");
    EXPECT_EQ(error("open_tool", JSONValue::array()), "open_tool: arguments must be an object");
    // The unknown names come back in alphabetical order, foo before zed, although zed was passed
    // first.
    EXPECT_EQ(error("open_tool", JSONValue{{"zed", 1}, {"foo", 1}}), "open_tool: unknown argument(s) foo, zed");
    EXPECT_EQ(error("closed_tool", JSONValue{{"limit", 1}}), "closed_tool: unknown argument(s) limit");
    // An accessor's error from inside the tool passes through unchanged.
    EXPECT_EQ(error("open_tool", JSONValue{{"limit", 0}}), "limit must be an integer between 1 and 50");
    // Absent arguments count as an empty object, so a tool that takes none can be called without
    // them.
    EXPECT_FALSE(ToolRegistry::call(tools, "closed_tool", std::nullopt, f.context, 5).isError);
}

TEST(ToolRegistry, FailuresBecomeFailedResultsWithoutStructuredContent) {
    Fixture f;
    // Declares an output schema on purpose: a failed result must leave out structuredContent even
    // for a tool that promises it.
    FakeTool failing(definition("failing", Schema::object(JSONValue::object()), listSchema),
                     [](const ToolArguments&, std::stop_token) -> JSONValue { throw ToolFailure("No scan yet. Run one."); });
    // An ordinary exception is also caught and its what() text becomes the answer, so one broken
    // tool does not end the call path with an exception.
    FakeTool crashing(definition("crashing", Schema::object(JSONValue::object())),
                      [](const ToolArguments&, std::stop_token) -> JSONValue { throw std::runtime_error("disk on fire"); });
    const ToolRegistry::Tools tools{&failing, &crashing};
    // The tool's own failure, not the deadline's: it was answered at once.
    const auto result = ToolRegistry::call(tools, "failing", std::nullopt, f.context, 8.5);
    EXPECT_TRUE(result.isError);
    // The whole object is compared, which is what proves that no structuredContent key is present.
    EXPECT_EQ(result.json(), JSON::parse(R"({"content":[{"type":"text","text":"No scan yet. Run one."}],"isError":true})"));
    EXPECT_EQ(ToolRegistry::call(tools, "crashing", std::nullopt, f.context, 8.5).json()["content"][0]["text"],
              "disk on fire");
    // A failed result whose payload has no "error" text falls back to showing the payload itself
    // as compact JSON.
    const ToolResult odd{JSONValue{{"odd", 1}}, true};
    EXPECT_EQ(odd.json()["content"][0]["text"], R"({"odd":1})");
}

TEST(ToolRegistry, ASlowToolFailsAtItsDeadlineAndIsToldToStop) {
    Fixture f;
    // These three are shared between the tool's function and the test. The flag is set under the
    // lock, so the test's wait at the end cannot miss the change.
    std::atomic<bool> stopSeen{false};
    std::mutex lock;
    std::condition_variable wake;
    FakeTool slow(definition("preview_reclaim", Schema::object(JSONValue::object())),
                  [&](const ToolArguments&, std::stop_token stop) -> JSONValue {
                      // Taken before the wait because condition_variable_any releases it while
                      // waiting and holds it again on return.
                      std::unique_lock guard(lock);
                      // Sleeps up to 20 s unless the deadline asks it to stop.
                      std::condition_variable_any().wait_for(guard, stop, std::chrono::seconds(20), [] { return false; });
                      // The predicate is constantly false, so the wait ends through the stop token
                      // or after the 20 s. This records which of the two it was.
                      stopSeen = stop.stop_requested();
                      wake.notify_all();
                      return JSONValue{{"late", true}};
                  });
    const ToolRegistry::Tools tools{&slow};
    // The tool would run for 20 s: the answer is the deadline's failure, and
    // the tool is told to stop (the wait below ends through its stop token).
    const auto result = ToolRegistry::call(tools, "preview_reclaim", std::nullopt, f.context, 1.5);
    EXPECT_TRUE(result.isError);
    // The text says 2 seconds for a deadline of 1.5 because the number is rounded for display.
    EXPECT_EQ(result.payload["error"],
              "preview_reclaim did not finish within 2 seconds. Narrow the request (scan_id, limit, root_path, kind) or "
              "try again; a large index can be slow right after a scan.");
    std::unique_lock guard(lock);
    // The predicate is checked before waiting, so it does not matter if the tool noticed the stop
    // and notified before the test got here.
    EXPECT_TRUE(wake.wait_for(guard, std::chrono::seconds(5), [&] { return stopSeen.load(); }));
}

namespace {

// Runs on past its deadline until the gate opens, then reads its context.
class GatedTool : public MCPTool {
public:
    // The gate is a shared_future whose promise stays with the test, which thus decides when the
    // tool may end.
    explicit GatedTool(std::shared_future<void> gate) : gate_(std::move(gate)) {}
    const ToolDefinition& definition() const override { return definition_; }
    JSONValue run(const ToolArguments&, ToolContext& context, std::stop_token) const override {
        // The stop token is ignored, so passing the deadline cannot end this call; it goes on
        // until the gate opens.
        gate_.wait();
        // The read that matters: it happens after the caller has dropped its context, and would
        // touch freed memory if the call did not own a share.
        seenPath = context.databasePath();
        return JSONValue::object();
    }

    // Mutable because run is const. It is written by the call and read by the test after that call
    // has ended, so it has no lock of its own.
    mutable std::string seenPath;

private:
    // The leading :: is needed because the member function definition() hides the free helper of
    // the same name inside this class.
    ToolDefinition definition_ = ::definition("gated", Schema::object(JSONValue::object()));
    std::shared_future<void> gate_;
};

}  // namespace

TEST(ToolRegistry, ACallPastItsDeadlineKeepsItsContextUntilItEnds) {
    test::TempDir dir;
    const std::string database = (dir / "index.sqlite").string();
    auto context = std::make_shared<ToolContext>(database, ScanOwnership::session);
    // Watches the context without owning it, so it can tell whether someone else still does.
    const std::weak_ptr<ToolContext> watch = context;
    std::promise<void> gate;
    GatedTool gated(gate.get_future().share());
    const ToolRegistry::Tools tools{&gated};

    // A deadline of one millisecond passes while the tool waits at the gate, so the caller gets a
    // failed result and the call stays alive.
    EXPECT_TRUE(ToolRegistry::call(tools, "gated", std::nullopt, *context, 0.001).isError);
    // A zero wait is a plain question: false means a call is still running on this context.
    EXPECT_FALSE(context->waitForCalls(std::chrono::nanoseconds(0)));
    // The caller lets go; the call still running holds the context.
    context.reset();
    EXPECT_FALSE(watch.expired());

    // Opened after the caller's share is gone, so the tool reads the context while the call's own
    // share keeps it alive.
    gate.set_value();
    // The lock can come back empty if the call finished first and dropped the last share. Then
    // there is nothing left to wait for, so that path is no error.
    if (const auto again = watch.lock()) {
        EXPECT_TRUE(again->waitForCalls(std::chrono::seconds(20)));
    }
    EXPECT_EQ(gated.seenPath, database);
}

TEST(ToolRegistry, AContextWithoutSharedOwnershipRunsNoCall) {
    test::TempDir dir;
    // Lives on the stack with no shared_ptr behind it. A call past its deadline would have no
    // share to hold, so the registry throws logic_error instead of starting the tool or returning
    // a failed result.
    ToolContext context((dir / "index.sqlite").string(), ScanOwnership::session);
    FakeTool quick(definition("quick", Schema::object(JSONValue::object())),
                   [](const ToolArguments&, std::stop_token) { return JSONValue::object(); });
    EXPECT_THROW(ToolRegistry::call(ToolRegistry::Tools{&quick}, "quick", std::nullopt, context, 5), std::logic_error);
}

TEST(ToolRegistry, DeadlineTextRoundsSecondsHalfAwayFromZero) {
    // Calls withDeadline directly, without a tool or context, and keeps the message up to the
    // number of seconds.
    auto text = [](double seconds) {
        try {
            ToolRegistry::withDeadline(seconds, "t", [](std::stop_token stop) {
                std::mutex m;
                std::unique_lock g(m);
                // Waits without a time limit of its own: the stop request at the deadline is what
                // lets the function return.
                std::condition_variable_any().wait(g, stop, [] { return false; });
                return JSONValue();
            });
        } catch (const ToolFailure& e) {
            return e.message.substr(0, e.message.find(" seconds."));
        }
        return std::string();
    };
    // Half away from zero takes 0.5 up to 1; rounding halves to even would give 0. The next case,
    // 0.2, goes down to 0.
    EXPECT_EQ(text(0.5), "t did not finish within 1");
    EXPECT_EQ(text(0.2), "t did not finish within 0");
}

TEST(ToolRegistry, FinishedPayloadsCarryScanAgeSummaryAndFitTheBudget) {
    Fixture f;
    // Captured by reference, so changing rows and scanId between calls changes what the same tool
    // returns.
    int rows = 3;
    std::optional<std::string> scanId;
    FakeTool list(definition("list_things", Schema::object(JSONValue::object()), listSchema),
                  [&](const ToolArguments&, std::stop_token) { return listPayload(rows, scanId); });
    const ToolRegistry::Tools tools{&list};

    auto small = ToolRegistry::call(tools, "list_things", std::nullopt, f.context, 5);
    EXPECT_FALSE(small.isError);
    // The index is empty and the payload names no scan, so the three keys are there with null
    // values rather than left out.
    EXPECT_EQ(small.payload["scan_age"], JSON::parse(R"({"scan_id":null,"scanned_at":null,"age_hours":null})"));
    EXPECT_EQ(small.payload["summary"], "list_things");
    EXPECT_FALSE(small.payload.contains("output_truncated"));
    const auto json = small.json();
    EXPECT_EQ(json["structuredContent"], small.payload);
    // The text content has two parts: the summary for a reader, then the full payload as compact
    // JSON for clients that do not read structuredContent.
    EXPECT_EQ(json["content"][0]["text"], "list_things");
    EXPECT_EQ(json["content"][1]["text"], JSON::compactString(small.payload));

    // This id is not in the index. The scan age keeps the id the payload named and adds a note,
    // instead of dropping it.
    scanId = "s-404";
    rows = 400;
    auto big = ToolRegistry::call(tools, "list_things", std::nullopt, f.context, 5);
    EXPECT_EQ(big.payload["scan_age"]["scan_id"], "s-404");
    EXPECT_EQ(big.payload["scan_age"]["note"], "This scan predates recorded scan dates; treat it as old and suggest a rescan.");
    EXPECT_EQ(big.payload["output_truncated"], true);
    EXPECT_EQ(big.payload["truncation_note"], "Shortened to fit the response budget: items. Use limit, cursor or filters for the rest.");
    // The allowance of 200 bytes is this test's slack over the 20,000-byte budget.
    EXPECT_LE(JSON::encodedSize(big.payload), 20000u + 200u);
    EXPECT_LT(big.payload["items"].size(), 400u);
    EXPECT_TRUE(big.payload.contains("summary"));
}

TEST(ToolRegistry, DeclaredOutputSchemasAcceptEveryFinishedPayload) {
    Fixture f;
    int rows = 0;
    std::optional<std::string> scanId;
    FakeTool list(definition("list_things", Schema::object(JSONValue::object()), listSchema),
                  [&](const ToolArguments&, std::stop_token) { return listPayload(rows, scanId); });
    const ToolRegistry::Tools tools{&list};
    const JSONValue entry = list.definition().json(false);
    const JSONValue& schema = entry["outputSchema"];
    // listSchema declares the first four names. The definition adds scan_age and summary when it
    // is written out, because finishing adds them to the payload.
    EXPECT_EQ(schema["required"], JSON::strings({"items", "total", "scan_id", "next_cursor", "scan_age", "summary"}));

    // 0 rows is the empty list and 400 forces a cut, so the schema must also accept
    // output_truncated and truncation_note. With and without a scan id, that makes eight payloads.
    for (int count : {0, 1, 5, 400}) {
        for (const auto& id : {std::optional<std::string>(), std::optional<std::string>("s1")}) {
            rows = count;
            scanId = id;
            const auto result = ToolRegistry::call(tools, "list_things", std::nullopt, f.context, 5).json();
            EXPECT_EQ(test::schemaProblem(schema, result["structuredContent"]), "") << count;
        }
    }
    // The checker itself refuses what the schema does not allow.
    EXPECT_NE(test::schemaProblem(schema, JSONValue{{"items", 1}}), "");
    // A scan_id here is a string or null, so the number 1 has to be refused.
    EXPECT_NE(test::schemaProblem(OutputSchema::scanAge(), JSON::parse(R"({"scan_id":1,"scanned_at":null,"age_hours":null})")), "");
}

// What an agent reads of the tools is true on Linux: no folder, setting or
// privacy layer that only the Mac has.
TEST(ToolRegistry, EveryDefinitionSaysWhatIsTrueOnLinux) {
    for (const auto& definition : ToolRegistry::definitions()) {
        // Dumps the whole entry, so parameter descriptions and other nested text are searched
        // along with the tool's own description.
        const std::string text = definition.json(true).dump();
        for (const char* mac : {"/Applications", "Full Disk Access", "System Settings", "Privacy & Security",
                                "Finder", "Spotlight", "macOS", "this Mac", "your Mac"}) {
            EXPECT_EQ(text.find(mac), std::string::npos) << definition.name << " names " << mac;
        }
    }
}

TEST(ToolDefinition, ListEntryAnnotationsAndViewLinks) {
    const auto readOnly = definition("investigate_folder", Schema::object(JSONValue::object())).json(false);
    // A read-only tool has no destructiveHint. For a tool that acts, checked below, it is present
    // and false, and idempotentHint turns false as well.
    EXPECT_EQ(readOnly["annotations"], JSON::parse(R"({"title":"Title of investigate_folder","readOnlyHint":true,"idempotentHint":true,"openWorldHint":false})"));
    EXPECT_FALSE(readOnly.contains("_meta"));
    EXPECT_FALSE(readOnly.contains("outputSchema"));
    const auto acting = definition("start_scan", Schema::object(JSONValue::object()), std::nullopt, false).json(true);
    EXPECT_EQ(acting["annotations"], JSON::parse(R"({"title":"Title of start_scan","readOnlyHint":false,"destructiveHint":false,"idempotentHint":false,"openWorldHint":false})"));
    // Asking for view links adds nothing here: start_scan has no view, so even json(true) leaves
    // _meta out.
    EXPECT_FALSE(acting.contains("_meta"));
    const auto viewed = definition("investigate_folder", Schema::object(JSONValue::object())).json(true);
    // The same address is given twice, nested under "ui" and under the flat key "ui/resourceUri".
    EXPECT_EQ(viewed["_meta"], JSON::parse(R"({"ui":{"resourceUri":"ui://velmora/investigate-folder"},"ui/resourceUri":"ui://velmora/investigate-folder"})"));
    auto withMeta = definition("list_unused", Schema::object(JSONValue::object()));
    // Meta that is already set is merged with the link: "keep" survives and "ui" is replaced. With
    // json(false) it passes through untouched, "old" included.
    withMeta.meta = JSONValue{{"ui", "old"}, {"keep", 1}};
    EXPECT_EQ(withMeta.json(true)["_meta"], JSON::parse(R"({"keep":1,"ui":{"resourceUri":"ui://velmora/cleanup-list"},"ui/resourceUri":"ui://velmora/cleanup-list"})"));
    EXPECT_EQ(withMeta.json(false)["_meta"], JSON::parse(R"({"keep":1,"ui":"old"})"));
}

TEST(Schema, InputSchemaBuilders) {
    EXPECT_EQ(Schema::limitProperty(20, 50),
              JSON::parse(R"({"type":"integer","minimum":1,"maximum":50,"default":20,"description":"Maximum rows to return (default 20, max 50)."})"));
    // Without required names the "required" key is left out entirely. The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Schema::object(JSONValue{{"a", Schema::cursorProperty()}}),
              (JSONValue{{"type", "object"}, {"properties", {{"a", Schema::cursorProperty()}}}, {"additionalProperties", false}}));
    EXPECT_EQ(Schema::object(JSONValue::object(), {"path"})["required"], JSON::strings({"path"}));
    EXPECT_EQ(Schema::scanIdProperty()["type"], "string");
}
