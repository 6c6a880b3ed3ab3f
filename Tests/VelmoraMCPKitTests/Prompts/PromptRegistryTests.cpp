/*
 * Checks the prompt list and the text or refusal that PromptRegistry gives for a name and its
 * arguments. Two helpers carry most tests: text() unwraps a successful result after checking its
 * shape, and refusal() returns the message of the error that must be thrown. The cases fix the
 * order of the checks as well as their wording, since a client sees only the first problem found.
 */
#include <gtest/gtest.h>

#include "Model/PlatformWords.hpp"
#include "Prompts/PromptRegistry.hpp"
#include "Protocol/RPCError.hpp"
#include "TestSupport.hpp"

using namespace velmora;

namespace {

// The ending of the cleanup_report text. It starts with its own blank line, so it is joined to the
// prompt's sentence without a separator.
const std::string paragraphs =
    "\n\nAnswer style: at most 3 short bullets or one small table. Lead with the number (sizes as the tools print "
    "them). Each tool result opens with a short summary and a small text chart: include that chart (or let the "
    "Velmora view show it when your client renders one) instead of retyping rows. No hedging paragraphs, no long "
    "path lists. Safety tiers (auto, confirm, destructive) come only from the tools; never invent, change or "
    "guess a tier.\n\nVelmora over MCP is read-only: it cannot delete, trash or move anything, and you must never "
    "claim you deleted or freed space. To reclaim, the user runs the plan from the Velmora app. Mention how old "
    "the scan is (scan_age) and suggest a rescan when it is more than a few days old.";

// The sizes are exact: a result has two members, messages being one of them, and holds a single
// user message. An extra member or message fails here, whichever test made the call.
std::string text(const std::string& name, const std::optional<JSONValue>& arguments) {
    const auto result = PromptRegistry::get(name, arguments);
    EXPECT_EQ(result.size(), 2u);
    EXPECT_EQ(result["messages"].size(), 1u);
    EXPECT_EQ(result["messages"][0]["role"], "user");
    EXPECT_EQ(result["messages"][0]["content"]["type"], "text");
    return result["messages"][0]["content"]["text"].get<std::string>();
}

// Returns the message so that callers can compare it. The code -32602 is JSON-RPC's "invalid
// params", used for an unknown prompt as well. If nothing is thrown, ADD_FAILURE marks the test
// failed but goes on, so an empty string is returned.
std::string refusal(const std::string& name, const JSONValue& arguments) {
    try {
        PromptRegistry::get(name, arguments);
    } catch (const RPCError& e) {
        EXPECT_EQ(e.code, -32602);
        EXPECT_FALSE(e.data.has_value());
        return e.message;
    }
    ADD_FAILURE() << name << " accepted " << arguments.dump();
    return {};
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

TEST(PromptRegistry, ListsSevenPromptsWithTheirArguments) {
    const auto list = PromptRegistry::listJSON();
    ASSERT_EQ(list.size(), 7u);
    std::vector<std::string> names;
    for (const auto& p : list) names.push_back(p["name"]);
    // Vectors compare element by element, so the order of the list is fixed too.
    EXPECT_EQ(names, (std::vector<std::string>{"cleanup_report", "whats_eating_my_disk", "dev_caches_review",
                                               "unused_review", "reclaim_plan", "explain_growth", "investigate_folder"}));
    // A prompt without arguments leaves the member out; an empty array would fail.
    EXPECT_FALSE(list[0].contains("arguments"));
    EXPECT_FALSE(list[2].contains("arguments"));
    EXPECT_EQ(
        list[6]["arguments"],
        JSON::parse(
            R"([{"name":"path","description":"Folder to investigate, absolute or ~/... (for example ~/.cache).","required":true}])"));
    // The source texts are the Mac's.
    EXPECT_EQ(PromptRegistry::listJSON(PlatformWords::macOS())[6]["arguments"][0]["description"],
              "Folder to investigate, absolute or ~/... (for example ~/Library/Developer).");
    // An optional argument still states "required": false and does not drop the member.
    EXPECT_EQ(list[5]["arguments"][0]["required"], false);
    EXPECT_EQ(list[5]["arguments"][1]["name"], "event_id");
}

TEST(PromptRegistry, FixedTextIgnoresArgumentsThatAreNotAnObject) {
    const std::string expected =
        "Write a short cleanup report for my computer using the Velmora tools. Call get_storage_overview first, then "
        "list_dev_caches and list_unused. Lead with used and free space, then the bytes in the auto (safe) tier. "
        "Give at most three concrete suggestions, each with its size and tier, and build one preview with "
        "preview_reclaim for the safe ones." + paragraphs;
    // Absent, null, an array and a string all count as no arguments. The unknown-argument check
    // needs an object with names, so none of these is refused.
    for (const auto& arguments : {std::optional<JSONValue>(), std::optional<JSONValue>(nullptr),
                                  std::optional<JSONValue>(JSONValue::array({1})), std::optional<JSONValue>("x")}) {
        EXPECT_EQ(text("cleanup_report", arguments), expected);
    }
    EXPECT_EQ(PromptRegistry::get("cleanup_report", std::nullopt)["description"],
              "A short report of what fills the disk and what is safe to reclaim.");
}

TEST(PromptRegistry, IntegerArgumentsAreCheckedAndDefaulted) {
    // Out of range, wrong type and unreadable text share this one message.
    const std::string rangeMessage = "target_gb must be a whole number from 1 to 10000";
    // A number may come as text. It is put in at three places, so each is checked, not just the
    // opening.
    const auto reclaim = text("reclaim_plan", JSONValue{{"target_gb", "25"}});
    EXPECT_TRUE(startsWith(reclaim, "Help me free about 25 GB. "));
    EXPECT_NE(reclaim.find("until the total reaches 25 GB."), std::string::npos);
    EXPECT_NE(reclaim.find("cannot reach 25 GB, say"), std::string::npos);
    // Blank text counts as not given and yields the default of 20, as null does below.
    EXPECT_TRUE(startsWith(text("reclaim_plan", JSONValue{{"target_gb", "  \t "}}), "Help me free about 20 GB."));
    // Surrounding spaces and a plus sign are accepted: " +7 " becomes 7.
    EXPECT_TRUE(startsWith(text("reclaim_plan", JSONValue{{"target_gb", " +7 "}}), "Help me free about 7 GB."));
    EXPECT_TRUE(startsWith(text("reclaim_plan", JSONValue{{"target_gb", nullptr}}), "Help me free about 20 GB."));
    // 10001 and 0 lie just outside the range. "20\n" fails although spaces and tabs around a
    // number are fine, "1e3" because exponents are not read, and the twenty nines because they
    // exceed 64 bits. A true is not taken as 1.
    for (const JSONValue& bad : {JSONValue(10001), JSONValue(0.5), JSONValue(true), JSONValue("20\n"), JSONValue(0),
                                 JSONValue("1e3"), JSONValue("99999999999999999999"), JSONValue::array()}) {
        EXPECT_EQ(refusal("reclaim_plan", JSONValue{{"target_gb", bad}}), rangeMessage) << bad.dump();
    }
    // A double without a fraction passes as a whole number, so 7.0 gives 7, while 0.5 was refused
    // above.
    const auto eating = text("whats_eating_my_disk", JSONValue{{"range_days", 7.0}});
    EXPECT_NE(eating.find("last_days: 7 to see what arrived in the last 7 days"), std::string::npos);
    EXPECT_NE(text("whats_eating_my_disk", std::nullopt).find("last_days: 30 to see what arrived in the last 30 days"),
              std::string::npos);
    // Defaults differ between prompts: 90 days here, 30 for whats_eating_my_disk.
    EXPECT_NE(text("unused_review", std::nullopt).find("no use in the last 90 days."), std::string::npos);
    EXPECT_TRUE(startsWith(text("unused_review", std::nullopt), "Review what looks unused on my computer. Call "));
}

TEST(PromptRegistry, UnknownNamesAndArgumentsAreRefusedFirst) {
    // Names are matched by case, and the message repeats the name as it was sent.
    EXPECT_EQ(refusal("Cleanup_Report", JSONValue::object()), "Unknown prompt: Cleanup_Report. Call prompts/list.");
    // The unknown names come out sorted, not in the order given: limit, again becomes again,
    // limit. The known days is not listed.
    EXPECT_EQ(refusal("unused_review", JSONValue{{"days", 30}, {"limit", 5}, {"again", 1}}),
              "unused_review: unknown argument(s) again, limit");
    // The value 0 for target_gb is out of range too, yet the unknown names are reported first. An
    // argument known to another prompt, such as days, is unknown here.
    EXPECT_EQ(refusal("reclaim_plan", JSONValue{{"days", 1}, {"gb", 2}, {"target_gb", 0}}),
              "reclaim_plan: unknown argument(s) days, gb");
}

TEST(PromptRegistry, ExplainGrowthChecksDayAndEvent) {
    // Day texts are read in the local zone, so it is pinned to give the same result on any
    // machine.
    test::ScopedEnv zone("TZ", "UTC");
    // Here an impossible day is an error, whereas GrowthTools::promptText, called directly, falls
    // back to the general text.
    EXPECT_EQ(refusal("explain_growth", JSONValue{{"day", "2026-02-30"}}),
              "day must be a real calendar day in the form YYYY-MM-DD");
    EXPECT_EQ(refusal("explain_growth", JSONValue{{"day", "2026-03-01"}, {"event_id", 12}}),
              "explain_growth: pass day or event_id, not both");
    // The upper bound is the largest signed 64-bit number, so in practice this refuses zero and
    // negative ids.
    EXPECT_EQ(refusal("explain_growth", JSONValue{{"event_id", 0}}),
              "event_id must be a whole number from 1 to 9223372036854775807");
    // An empty day counts as absent and so does not clash with the event.
    EXPECT_TRUE(startsWith(text("explain_growth", JSONValue{{"day", ""}, {"event_id", 12}}),
                           "Use the Velmora connector (MCP server \"velmora\"): call explain_growth with event_id 12,"));
    // With the event empty and no day, nothing is left to explain and the general text is used.
    EXPECT_TRUE(startsWith(text("explain_growth", JSONValue{{"event_id", ""}}),
                           "Explain where my recent disk growth came from using the Velmora tools."));
    // The day is trimmed before it is parsed and quoted; parseDay itself refuses a leading or
    // trailing space.
    EXPECT_TRUE(startsWith(text("explain_growth", JSONValue{{"day", " 2026-03-05 "}}),
                           "Use the Velmora connector (MCP server \"velmora\"): call explain_growth with day \"2026-03-05\","));
    // A day that is not a string is simply absent.
    EXPECT_TRUE(startsWith(text("explain_growth", JSONValue{{"day", 5}, {"event_id", "7"}}),
                           "Use the Velmora connector (MCP server \"velmora\"): call explain_growth with event_id 7,"));
}

TEST(PromptRegistry, FolderPathIsCheckedAndCleaned) {
    const std::string required = "path is required: a folder path, absolute or ~/...";
    const std::string shape = "path must be an absolute path or start with ~/";
    // A missing path, one that is not a string and one that is blank all give the same message.
    // For a path a newline counts as blank too, unlike in the integer arguments.
    EXPECT_EQ(refusal("investigate_folder", JSONValue::object()), required);
    EXPECT_EQ(refusal("investigate_folder", JSONValue{{"path", 42}}), required);
    EXPECT_EQ(refusal("investigate_folder", JSONValue{{"path", " \n "}}), required);
    EXPECT_EQ(refusal("investigate_folder", JSONValue{{"path", "Documents"}}), shape);
    // Another user's home is not expanded: after the tilde only a slash or the end of the text may
    // follow.
    EXPECT_EQ(refusal("investigate_folder", JSONValue{{"path", "~user/x"}}), shape);
    // This path is 1025 bytes long and starts with a slash; it is refused for its length, with the
    // message about its shape.
    EXPECT_EQ(refusal("investigate_folder", JSONValue{{"path", "/" + std::string(1024, 'a')}}), shape);
    EXPECT_TRUE(startsWith(text("investigate_folder", JSONValue{{"path", "~"}}),
                           "Explain why the folder \"~\" on my computer is this size. Call investigate_folder with path \"~\" first."));
    // The path is put between double quotes in a sentence, so characters that could break the line
    // or end the quotation are replaced. The line separator U+2028 and the control byte 0x01
    // become spaces and the double quote an apostrophe, giving /a b 'c.
    const auto cleaned = text("investigate_folder", JSONValue{{"path", "/a\u2028b\x01\"c"}});
    EXPECT_TRUE(startsWith(cleaned, "Explain why the folder \"/a b 'c\" on my computer")) << cleaned;
    // The path is the user's own text: its words stay as they are.
    EXPECT_TRUE(startsWith(text("investigate_folder", JSONValue{{"path", "~/on my Mac/Finder"}}),
                           "Explain why the folder \"~/on my Mac/Finder\" on my computer is this size. Call "
                           "investigate_folder with path \"~/on my Mac/Finder\" first."));
}
