// libFuzzer target: any bytes as one inbound JSON-RPC line. The classifier
// answers with a message or an InboundError, and every reply envelope it
// leads to writes as one line of compact JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "FuzzSupport.hpp"
#include "Protocol/JSONValue.hpp"
#include "Protocol/RPCMessage.hpp"

using namespace velmora;

namespace {

void requireOneLine(const JSONValue& reply) {
    const std::string line = JSON::compactString(reply);
    fuzz::require(line.find('\n') == std::string::npos, "a reply is one line");
    fuzz::require(JSON::compactString(JSON::parse(line)) == line, "a reply reads back to the same line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JSONValue value;
    try {
        value = JSON::parse(fuzz::text(data, size));
    } catch (const JSONParseError&) {
        return 0;
    }
    try {
        const RPCInbound inbound = RPCMessage::classify(value);
        if (const auto* request = std::get_if<RPCRequest>(&inbound)) {
            fuzz::require(request->id.is_number_integer() || request->id.is_string(), "a request id is an integer or a text");
            requireOneLine(RPCMessage::result(request->id, request->params.value_or(JSONValue())));
            requireOneLine(RPCMessage::error(request->id, RPCError(-32601, "Method not found: " + request->method)));
        }
    } catch (const InboundError& refused) {
        requireOneLine(RPCMessage::error(refused.id, refused.error));
    }
    return 0;
}
