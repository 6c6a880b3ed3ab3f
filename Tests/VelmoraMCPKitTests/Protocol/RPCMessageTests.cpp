/*
 * Checks how a parsed JSON value is sorted into a request, a notification or a response, how a bad
 * one is refused, and how reply envelopes are written. classify either returns one of these as a
 * variant or throws an InboundError holding both the error and the id to answer with. The envelope
 * functions then build the value that goes back to the client.
 */
#include <gtest/gtest.h>

#include "Protocol/JSONValue.hpp"
#include "Protocol/RPCMessage.hpp"

using namespace velmora;

namespace {

// The refusal of one line: its reply id and message.
std::pair<std::string, std::string> refusal(const std::string& text) {
    try {
        RPCMessage::classify(JSON::parse(text));
    } catch (const InboundError& e) {
        // JSON-RPC's code for an invalid request. The text has already parsed by this point;
        // broken text would throw a different exception, which is not caught here and fails the
        // test.
        EXPECT_EQ(e.error.code, -32600);
        EXPECT_FALSE(e.error.data.has_value());
        // The id is returned in written form, so that the number 7, the string "s" and null can
        // share one column of expected texts.
        return {JSON::compactString(e.id), e.error.message};
    }
    ADD_FAILURE() << "accepted: " << text;
    return {};
}

}  // namespace

TEST(RPCMessage, SortsRequestsNotificationsAndResponses) {
    // Without params the request holds nullopt, which is not the same as a params of null, shown
    // below.
    auto r = RPCMessage::classify(JSON::parse(R"({"jsonrpc":"2.0","id":7,"method":"ping"})"));
    EXPECT_EQ(r, RPCInbound(RPCRequest{7, "ping", std::nullopt}));
    r = RPCMessage::classify(JSON::parse(R"({"jsonrpc":"2.0","id":"a","method":"ping","params":"text"})"));
    // Params of an unsuitable kind are passed on unchanged; classify does not judge them.
    EXPECT_EQ(r, RPCInbound(RPCRequest{"a", "ping", JSONValue("text")}));
    r = RPCMessage::classify(JSON::parse(R"({"jsonrpc":"2.0","method":"ping","params":null})"));
    // No id makes it a notification, and a null params is kept as a null value.
    EXPECT_EQ(r, RPCInbound(RPCNotification{"ping", JSONValue(nullptr)}));
    EXPECT_TRUE(std::holds_alternative<RPCResponse>(
        RPCMessage::classify(JSON::parse(R"({"jsonrpc":"2.0","id":3,"result":{}})"))));
    // An error or result member is enough for a response, even when the id is missing.
    EXPECT_TRUE(std::holds_alternative<RPCResponse>(
        RPCMessage::classify(JSON::parse(R"({"jsonrpc":"2.0","error":{}})"))));
    // A present method decides before result.
    EXPECT_TRUE(std::holds_alternative<RPCRequest>(
        RPCMessage::classify(JSON::parse(R"({"jsonrpc":"2.0","id":1,"method":"m","result":1})"))));
}

TEST(RPCMessage, RefusesWithTheRightIdAndText) {
    const std::string batch = "Invalid Request: expected a single JSON-RPC object (batches are not supported)";
    const std::string version = "Invalid Request: jsonrpc must be \"2.0\"";
    const std::string badId = "Invalid Request: id must be a string or integer";
    // Version is checked early: an empty object lacks a method too but is refused for its version.
    // A string or integer id is kept for the reply even when the version or method is wrong, so id
    // 7 comes back; an id of another kind gives null. The version must be the string "2.0", so the
    // number 2.0 fails.
    const struct {
        const char* line;
        const char* id;
        std::string message;
    } cases[] = {
        {R"([{"jsonrpc":"2.0","id":1,"method":"a"},{"jsonrpc":"2.0","id":2,"method":"b"}])", "null", batch},
        {R"("x")", "null", batch},
        {"5", "null", batch},
        {"null", "null", batch},
        {"{}", "null", version},
        {R"({"id":7,"method":"ping"})", "7", version},
        {R"({"jsonrpc":"1.0","id":7,"method":"ping"})", "7", version},
        {R"({"jsonrpc":2.0,"id":"s","method":"ping"})", "\"s\"", version},
        {R"({"jsonrpc":"2.0","id":7,"method":5})", "7", "Invalid Request: method must be a string"},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", "null", badId},
        {R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})", "null", badId},
        {R"({"jsonrpc":"2.0","id":true,"method":"ping"})", "null", badId},
        {R"({"jsonrpc":"2.0","id":[1],"method":"ping"})", "null", badId},
        {R"({"jsonrpc":"2.0","id":{"a":1},"method":"ping"})", "null", badId},
        {R"({"jsonrpc":"2.0","id":3})", "3", "Invalid Request: missing method"},
    };
    for (const auto& c : cases) {
        const auto [id, message] = refusal(c.line);
        // Both sides are compared as text, and the line is printed on failure to name the case.
        EXPECT_EQ(id, c.id) << c.line;
        EXPECT_EQ(message, c.message) << c.line;
    }
}

TEST(RPCMessage, EnvelopesWriteTheirMembersInOrder) {
    EXPECT_EQ(JSON::compactString(RPCMessage::result(1, JSONValue::object())), R"({"id":1,"jsonrpc":"2.0","result":{}})");
    // A null id is written out, not left out, while an error without data has no data member.
    // Members are in alphabetical order, so error comes before id.
    EXPECT_EQ(JSON::compactString(RPCMessage::error(nullptr, RPCError(-32601, "Method not found: x"))),
              R"({"error":{"code":-32601,"message":"Method not found: x"},"id":null,"jsonrpc":"2.0"})");
    EXPECT_EQ(JSON::compactString(RPCMessage::error("i", RPCError(-32002, "Resource not found", JSONValue{{"uri", "u"}}))),
              R"({"error":{"code":-32002,"data":{"uri":"u"},"message":"Resource not found"},"id":"i","jsonrpc":"2.0"})");
}

TEST(RPCMessage, ErrorsCompareByCodeMessageAndData) {
    EXPECT_EQ(RPCError(1, "m"), RPCError(1, "m"));
    // Data that is absent and data that is null are different errors, and they are written
    // differently too.
    EXPECT_NE(RPCError(1, "m"), RPCError(1, "m", JSONValue(nullptr)));
    // Data is compared as JSON values, so 1 and 1.0 are equal.
    EXPECT_EQ(RPCError(1, "m", JSONValue(1)), RPCError(1, "m", JSONValue(1.0)));
    EXPECT_NE(RPCError(1, "m"), RPCError(2, "m"));
}
