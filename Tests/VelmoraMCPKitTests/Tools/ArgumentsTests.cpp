/*
 * Checks how tool arguments are validated and how sizes, clean commands and page cursors are
 * turned into text. ToolArguments first checks the shape of the bag and the argument names; its
 * typed accessors then check single values when they are asked for. A refused value throws an
 * RPCError, whose message the refusal helper returns for comparison. Paging and cursorOffset must
 * agree: a cursor made for one page has to be readable as the offset of the next.
 */
#include <gtest/gtest.h>

#include "Protocol/RPCError.hpp"
#include "Tools/Format.hpp"
#include "Tools/Paging.hpp"
#include "Tools/ToolArguments.hpp"

using namespace velmora;

namespace {

// The invalid-params message of an operation, or "" when it succeeds.
template <typename F>
std::string refusal(F&& operation) {
    // Exceptions of other types are not caught here, so they fail the test instead of passing for
    // a refusal.
    try {
        operation();
    } catch (const RPCError& e) {
        // JSON-RPC uses -32602 for invalid params. These checks do not stop the function, so the
        // message is still returned and compared.
        EXPECT_EQ(e.code, -32602);
        EXPECT_FALSE(e.data.has_value());
        return e.message;
    }
    return "";
}

// Allows exactly the names that were passed, so the check for unknown names cannot fire and a test
// reaches the accessor it is about. The arguments must be a JSON object.
ToolArguments bag(const JSONValue& arguments) {
    std::set<std::string> allowed;
    for (const auto& [key, value] : arguments.items()) allowed.insert(key);
    return ToolArguments(arguments, allowed, "t");
}

}  // namespace

TEST(Format, BytesUseDecimalUnitsWithTwoDecimals) {
    // The unit is chosen before rounding: 999999 is below a million, so it stays in KB and 999.999
    // rounds to 1000.00. PB is the largest unit, so bigger values just grow. INT64_MIN is included
    // because its positive counterpart does not fit in 64 bits.
    const struct {
        std::int64_t n;
        const char* text;
    } cases[] = {
        {0, "0 B"},          {999, "999 B"},           {-12, "-12 B"},          {1000, "1.00 KB"},
        {999999, "1000.00 KB"}, {1500000000, "1.50 GB"}, {-1500, "-1.50 KB"},  {1000000000000000000, "1000.00 PB"},
        {999999999999999, "1000.00 TB"}, {1000000000000000, "1.00 PB"},
        {INT64_MIN, "-9223.37 PB"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::bytes(c.n), c.text) << c.n;
}

TEST(Format, CleanCommandSentences) {
    // The program and its arguments are joined by single spaces between backquotes.
    EXPECT_EQ(Format::cleanCommand(CleanCommand::shellCommand("docker", {"builder", "prune", "-f"})),
              "Run `docker builder prune -f`");
    EXPECT_EQ(Format::cleanCommand(CleanCommand::shellCommand("npm", {"cache", "clean", "--force"})),
              "Run `npm cache clean --force`");
    EXPECT_EQ(Format::cleanCommand(CleanCommand::duplicate("/k", DuplicateMode::trash)),
              "Move this duplicate to the Trash after checking it still matches the kept copy byte for byte");
    // A clone is an APFS clone on a Mac; Linux makes it on any file system that can.
    EXPECT_EQ(
        Format::cleanCommand(CleanCommand::duplicate("/k", DuplicateMode::clone)),
        "Replace this duplicate with a clone of the kept copy; the duplicate itself moves to the Trash");
    EXPECT_EQ(
        Format::cleanCommand(CleanCommand::duplicate("/k", DuplicateMode::clone), PlatformWords::macOS()),
        "Replace this duplicate with an APFS clone of the kept copy; the duplicate itself moves to the "
        "Trash");
    EXPECT_EQ(Format::cleanCommand(CleanCommand::duplicate("/k", DuplicateMode::restore)),
              "Put a file left by an unfinished clone swap back at its real path");
    EXPECT_EQ(Format::cleanCommand(CleanCommand::removeDirectory()),
              "Move the directory to the Trash (or delete it permanently if the user opts in)");
}

TEST(ToolArguments, BagAcceptsObjectsAndRefusesOtherShapesAndNames) {
    const std::set<std::string> allowed = {"limit", "scan_id"};
    // Missing arguments and an explicit null both count as an empty bag.
    EXPECT_TRUE(ToolArguments(std::nullopt, allowed, "list_apps").values().empty());
    EXPECT_TRUE(ToolArguments(JSONValue(nullptr), allowed, "list_apps").values().empty());
    for (const JSONValue& bad : {JSONValue::array(), JSONValue("x"), JSONValue(1)}) {
        EXPECT_EQ(refusal([&] { ToolArguments(bad, allowed, "list_apps"); }), "list_apps: arguments must be an object");
    }
    // Unknown names are listed in sorted order, not as sent: zed and foo come out as foo, zed. The
    // allowed limit is not mentioned.
    EXPECT_EQ(refusal([&] { ToolArguments(JSONValue{{"zed", 1}, {"limit", 1}, {"foo", 2}}, allowed, "list_apps"); }),
              "list_apps: unknown argument(s) foo, zed");
    // A null value counts as absent, so the accessor returns nothing instead of reporting a wrong
    // type.
    const ToolArguments withNull(JSONValue{{"scan_id", nullptr}}, allowed, "list_apps");
    EXPECT_EQ(withNull.string("scan_id"), std::nullopt);
}

TEST(ToolArguments, LimitAcceptsWholeNumbersInRange) {
    const std::string message = "limit must be an integer between 1 and 50";
    // JSON does not separate whole and fractional number types, so 5.0 is accepted as 5.
    EXPECT_EQ(bag(JSONValue{{"limit", 5.0}}).limit("limit", 20, 50), 5);
    EXPECT_EQ(bag(JSONValue{{"limit", 50}}).limit("limit", 20, 50), 50);
    EXPECT_EQ(bag(JSONValue{{"limit", nullptr}}).limit("limit", 20, 50), 20);
    EXPECT_EQ(bag(JSONValue::object()).limit("limit", 999, 50), 999);  // the default is not checked
    // Covers a fraction, other types, and the first values outside the range on both sides, 0 and
    // 51. The value 1e19 does not fit in a 64-bit signed integer, so it must be refused before any
    // conversion.
    for (const JSONValue& bad : {JSONValue(5.5), JSONValue("5"), JSONValue(0), JSONValue(-1), JSONValue(true),
                                 JSONValue(51), JSONValue(1e19), JSONValue::array({1})}) {
        EXPECT_EQ(refusal([&] { bag(JSONValue{{"limit", bad}}).limit("limit", 20, 50); }), message) << bad.dump();
    }
}

TEST(ToolArguments, TypedAccessorsRefuseOtherTypes) {
    EXPECT_EQ(bag(JSONValue{{"s", ""}}).string("s"), std::optional<std::string>(""));
    EXPECT_EQ(refusal([] { bag(JSONValue{{"s", 1}}).string("s"); }), "s must be a string");
    EXPECT_EQ(refusal([] { bag(JSONValue{{"s", ""}}).requiredString("s"); }), "s is required");
    // An absent value is reported as required, while a value of the wrong type gets the type
    // message on the next line.
    EXPECT_EQ(refusal([] { bag(JSONValue::object()).requiredString("s"); }), "s is required");
    EXPECT_EQ(refusal([] { bag(JSONValue{{"s", 2}}).requiredString("s"); }), "s must be a string");
    // An empty array is a value of its own and must not be confused with an absent argument.
    EXPECT_EQ(bag(JSONValue{{"a", JSONValue::array()}}).stringArray("a"), std::optional<std::vector<std::string>>(std::vector<std::string>{}));
    // A single element that is not a string refuses the whole array; nothing is skipped or
    // converted.
    EXPECT_EQ(refusal([] { bag(JSONValue{{"a", JSONValue::array({"a", 1})}}).stringArray("a"); }), "a must be an array of strings");
    EXPECT_EQ(refusal([] { bag(JSONValue{{"a", "a"}}).stringArray("a"); }), "a must be an array of strings");
    EXPECT_EQ(bag(JSONValue{{"b", false}}).boolean("b"), std::optional<bool>(false));
    EXPECT_EQ(refusal([] { bag(JSONValue{{"b", 1}}).boolean("b"); }), "b must be a boolean");
}

TEST(ToolArguments, CursorsRoundTripAndForeignOnesAreRefused) {
    // The literal text fixes the cursor format. A round trip alone would still pass if encode and
    // cursorOffset changed together.
    EXPECT_EQ(Paging::encode(20), "bzoyMA==");
    EXPECT_EQ(bag(JSONValue{{"cursor", "bzoyMA=="}}).cursorOffset(), 20);
    EXPECT_EQ(bag(JSONValue::object()).cursorOffset(), 0);
    // 5000 is the highest offset that is accepted; the list below starts with the first one above
    // it.
    for (std::int64_t offset : {0, 1, 19, 4999, 5000}) {
        EXPECT_EQ(bag(JSONValue{{"cursor", Paging::encode(offset)}}).cursorOffset(), offset);
    }
    const std::string message = "cursor must be a next_cursor value from a previous result";
    for (const char* foreign : {"bzo1MDAx" /* o:5001 */, "bzo=" /* o: */, "eDoyMA==" /* x:20 */, "not base64!",
                                "bzoyMA=", "bzotMQ==" /* o:-1 */, "bzoyYQ==" /* o:2a */, ""}) {
        EXPECT_EQ(refusal([&] { bag(JSONValue{{"cursor", foreign}}).cursorOffset(); }), message) << foreign;
    }
    EXPECT_EQ(refusal([] { bag(JSONValue{{"cursor", 20}}).cursorOffset(); }), "cursor must be a string");
}

TEST(Paging, PagesAndTheirCursors) {
    std::vector<int> rows(45);
    // Every row holds its own index, so the items of a page show directly which offsets it covers.
    for (int i = 0; i < 45; ++i) rows[i] = i;
    auto last = Paging::page(rows, 40, 20);
    EXPECT_EQ(last.items, (std::vector<int>{40, 41, 42, 43, 44}));
    EXPECT_TRUE(last.next.is_null());
    auto first = Paging::page(rows, 0, 20);
    EXPECT_EQ(first.items.size(), 20u);
    EXPECT_EQ(first.next, "bzoyMA==");
    // 25 + 20 is exactly 45, the end of the list. A cursor here would lead to an empty page.
    auto exact = Paging::page(rows, 25, 20);
    EXPECT_EQ(exact.items.size(), 20u);
    EXPECT_TRUE(exact.next.is_null());
    auto beyond = Paging::page(std::vector<int>(50), 100, 20);
    EXPECT_TRUE(beyond.items.empty());
    EXPECT_TRUE(beyond.next.is_null());

    const std::vector<int> many(10000);
    // 4990 + 20 = 5010 is above the highest offset cursorOffset accepts, so no cursor is given
    // although thousands of rows follow. From 4980 the next offset is exactly 5000, which is still
    // allowed.
    auto edge = Paging::page(many, 4990, 20);
    EXPECT_EQ(edge.items.size(), 20u);
    EXPECT_TRUE(edge.next.is_null());
    EXPECT_EQ(Paging::page(many, 4980, 20).next, Paging::encode(5000));
}
