/*
 * Checks how JSON text is read into values, written back in compact form, measured and compared.
 * Reading settles the kind of a number, writing gives equal content one form with sorted keys, and
 * encodedSize has to agree with the bytes written. Malformed text and numbers that JSON cannot
 * express are the failing cases, and several tests read and write in turn to show that nothing is
 * lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Protocol/JSONValue.hpp"

using velmora::JSONValue;
namespace JSON = velmora::JSON;

TEST(JSONValue, DecodesEachKindIntoItsCase) {
    EXPECT_TRUE(JSON::parse("true").is_boolean());
    EXPECT_TRUE(JSON::parse("1").is_number_integer());
    EXPECT_TRUE(JSON::parse("1.5").is_number_float());
    // The largest signed 64-bit number stays a signed integer. One more no longer fits and becomes
    // a double, not an unsigned integer, so code that handles integers meets one kind only.
    EXPECT_TRUE(JSON::parse("9223372036854775807").is_number_integer());
    EXPECT_FALSE(JSON::parse("9223372036854775807").is_number_unsigned());
    const auto above = JSON::parse("9223372036854775808");
    EXPECT_TRUE(above.is_number_float());
    // This is 2 to the power of 63, which a double holds exactly, so an exact comparison is right.
    EXPECT_EQ(above.get<double>(), 9223372036854775808.0);
    EXPECT_TRUE(JSON::parse("\"1\"").is_string());
    EXPECT_EQ(JSON::parse("[]"), JSONValue::array());
    EXPECT_EQ(JSON::parse("{}"), JSONValue::object());
    EXPECT_TRUE(JSON::parse("null").is_null());
    EXPECT_EQ(JSON::parse("5"), JSONValue(5));
    // Nested numbers are normalised too.
    EXPECT_TRUE(JSON::parse("{\"a\":[18446744073709551615]}")["a"][0].is_number_float());
}

TEST(JSONValue, RefusesMalformedAndTooDeepText) {
    // 1e400 follows the JSON grammar but is too big for a double, and is refused rather than read
    // as infinity.
    for (const char* text : {"{", "", "[1,]", "nul", "1e400"}) {
        EXPECT_THROW(JSON::parse(text), velmora::JSONParseError) << text;
    }
    // Nesting this deep must end in the ordinary parse error and not exhaust the stack; a hundred
    // closed levels are still accepted.
    const std::string deep(100000, '[');
    EXPECT_THROW(JSON::parse(deep), velmora::JSONParseError);
    EXPECT_NO_THROW(JSON::parse(std::string(100, '[') + std::string(100, ']')));
}

TEST(JSONValue, MemberLookupTellsNullFromAbsent) {
    const auto value = JSON::parse(R"({"a":null,"b":1})");
    ASSERT_NE(JSON::member(value, "a"), nullptr);
    EXPECT_TRUE(JSON::member(value, "a")->is_null());
    // A null pointer means absent; a member holding null gives a pointer to a null value. Values
    // that are not objects have no members, so lookup in them also gives a null pointer and does
    // not throw.
    EXPECT_EQ(JSON::member(value, "c"), nullptr);
    for (const char* other : {"[1]", "\"a\"", "null"}) EXPECT_EQ(JSON::member(JSON::parse(other), "a"), nullptr);
}

TEST(JSONValue, CompactFormSortsKeysAndKeepsSlashes) {
    // Braced pairs that start with a string build an object. The keys are given out of order, on
    // the inner level as well, to show that both levels are sorted.
    const JSONValue value{{"b", 1}, {"a", "x/y"}, {"c", {{"z", true}, {"y", nullptr}}}};
    EXPECT_EQ(JSON::compactString(value), R"({"a":"x/y","b":1,"c":{"y":null,"z":true}})");
    EXPECT_EQ(JSON::compactString(JSONValue("line\nfeed\t\x01")), "\"line\\nfeed\\t\\u0001\"");
    EXPECT_EQ(JSON::compactString(JSONValue("q\"b\\")), R"("q\"b\\")");
    // The size counts bytes, not characters: two for the é and two for the quotes.
    EXPECT_EQ(JSON::encodedSize(JSONValue("\xC3\xA9")), 4u);
    // Writing is more lenient than reading a request: a byte that is not UTF-8 becomes U+FFFD,
    // three bytes long.
    EXPECT_EQ(JSON::compactString(JSONValue("bad\xFF")), "\"bad\xEF\xBF\xBD\"");
}

TEST(JSONValue, StringsKeepTheirTextBetweenEscapesAndReplacedBytes) {
    // Escapes and bad bytes stand at the start, in the middle and at the end, where copying the
    // text between them can go wrong. Each bad byte gets its own U+FFFD: the cut-off E2 82 gives
    // two, an encoded surrogate ED A0 80 three. The literals holding "ab" are split because a hex
    // escape would take in the letters.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"", R"("")"},
        {"plain text only", R"("plain text only")"},
        {"\"", R"("\"")"},
        {"\\start", R"("\\start")"},
        {"end\n", R"("end\n")"},
        {"a\"\"b", R"("a\"\"b")"},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.\""},
        {"\xFF\xFE" "ab\xC3", "\"\xEF\xBF\xBD\xEF\xBF\xBD" "ab\xEF\xBF\xBD\""},
        {"x\xE2\x82y\r", "\"x\xEF\xBF\xBD\xEF\xBF\xBDy\\r\""},
        {"\xED\xA0\x80\t", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\\t\""},
    };
    for (const auto& c : cases) {
        const std::string written = JSON::compactString(JSONValue(c.text));
        EXPECT_EQ(written, c.written) << c.text;
        // The size has to match even where the written text is longer than the source.
        EXPECT_EQ(JSON::encodedSize(JSONValue(c.text)), c.written.size()) << c.text;
    }
}

TEST(JSONValue, DoublesAreWrittenShortAndWholeOnesWithoutFraction) {
    // A whole double loses its fraction, so it reads back as an integer; the two still compare
    // equal.
    EXPECT_EQ(JSON::compactString(JSONValue(2.0)), "2");
    EXPECT_EQ(JSON::compactString(JSONValue(1.5)), "1.5");
    EXPECT_EQ(JSON::compactString(JSONValue(-0.25)), "-0.25");
    EXPECT_EQ(JSON::parse(JSON::compactString(JSONValue(0.1))).get<double>(), 0.1);
    EXPECT_EQ(JSON::parse(JSON::compactString(JSONValue(1e300))).get<double>(), 1e300);
    // Negative zero, also from an underflow, has the one compact form of zero.
    for (const char* text : {"-0.0", "-1e-400", "[-0e5]"}) {
        const std::string written = JSON::compactString(JSON::parse(text));
        // Writing, reading and writing again must change nothing. A "-0" would fail this if it
        // were read back as the integer 0.
        EXPECT_EQ(JSON::compactString(JSON::parse(written)), written) << text;
    }
    EXPECT_EQ(JSON::compactString(JSONValue(-0.0)), "0");
    // The smallest value is built as -9223372036854775807 - 1, because 9223372036854775808 does
    // not fit a signed literal.
    EXPECT_EQ(JSON::compactString(JSONValue(-9223372036854775807LL - 1)), "-9223372036854775808");
}

TEST(JSONValue, NonFiniteDoublesCannotBeWritten) {
    const JSONValue nan = std::numeric_limits<double>::quiet_NaN();
    // The three calls report the same failure differently: compactData throws, compactString gives
    // "null" and encodedSize gives 0.
    EXPECT_THROW(JSON::compactData(nan), velmora::JSONEncodeError);
    EXPECT_EQ(JSON::compactString(nan), "null");
    EXPECT_EQ(JSON::encodedSize(JSONValue::array({1, nan})), 0u);
    // One infinite element makes the whole array "null", not [1,null].
    EXPECT_EQ(JSON::compactString(JSONValue::array({1, std::numeric_limits<double>::infinity()})), "null");
}

TEST(JSONValue, EqualityFollowsTheNumberRules) {
    EXPECT_EQ(JSONValue(1), JSONValue(1.0));
    EXPECT_NE(JSONValue(1), JSONValue(1.5));
    EXPECT_NE(JSONValue(true), JSONValue(1));
    const JSONValue nan = std::nan("");
    // Written with == because a NaN differs even from itself.
    EXPECT_FALSE(nan == nan);
    // An integer is compared with a double as a double. 2^53 + 1 is 9007199254740993, which rounds
    // to 9007199254740992, so the two count as equal.
    EXPECT_EQ(JSONValue((1LL << 53) + 1), JSONValue(9007199254740992.0));
    EXPECT_EQ(JSONValue(0.0), JSONValue(-0.0));
    EXPECT_NE(JSONValue(nullptr), JSONValue(0));
    EXPECT_EQ(JSON::parse(R"({"a":[1,2]})"), JSON::parse(R"({"a":[1.0,2]})"));
}

TEST(JSONValue, RepeatedKeyKeepsTheLaterValue) {
    JSONValue value = JSONValue::object();
    value["k"] = 1;
    value["k"] = 2;
    EXPECT_EQ(JSON::compactString(value), R"({"k":2})");
    // An empty list gives [] and not null.
    EXPECT_EQ(JSON::strings({}), JSONValue::array());
    EXPECT_EQ(JSON::compactString(JSON::strings({"a", "b"})), R"(["a","b"])");
}
