// A server's requests and tool calls never outlive it: calls that run on past
// a 1 ms deadline still use the tool context when the input ends, and the
// server waits for them before it is destroyed (AddressSanitizer reports any
// use after free).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "Protocol/JSONValue.hpp"
#include "Server/MCPServer.hpp"
#include "TestSupport.hpp"
#include "Tools/MCPTool.hpp"
#include "Tools/Schema.hpp"
#include "Transport/LineWriter.hpp"
#include "Transport/StdioTransport.hpp"

using namespace velmora;

namespace {

// Waits until its deadline asks it to stop, then keeps reading the context.
class LateTool : public MCPTool {
public:
    const ToolDefinition& definition() const override {
        static const ToolDefinition value{"late_tool", "Late tool", "Ends only after its deadline. More text.",
                                          Schema::object(JSONValue::object()), true, std::nullopt, std::nullopt};
        return value;
    }
    JSONValue run(const ToolArguments&, ToolContext& context, std::stop_token stop) const override {
        {
            std::mutex lock;
            std::unique_lock guard(lock);
            std::condition_variable_any().wait(guard, stop, [] { return false; });
        }
        std::size_t read = 0;
        for (int i = 0; i < 200; ++i) {
            read += context.databasePath().size() + context.extraScanRoots().size();
            (void)context.now();
        }
        if (read > 0) ended.fetch_add(1);
        return JSONValue::object();
    }

    mutable std::atomic<int> ended{0};
};

}  // namespace

TEST(MCPServerLifetime, CallsPastTheirDeadlineEndBeforeTheServerDoes) {
    test::TempHome home;
    test::TempDir dir;
    constexpr int requests = 50;
    LateTool late;

    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    std::string lines;
    for (int id = 1; id <= requests; ++id) {
        lines += R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
                 R"(,"method":"tools/call","params":{"name":"late_tool","arguments":{}}})" + "\n";
    }
    ASSERT_EQ(::write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    ::close(input[1]);  // the end of input follows the last request
    const auto repliesPath = dir / "replies.jsonl";
    const int repliesFd = ::open(repliesPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(repliesFd, 0);

    {
        MCPServer::Options options;
        options.tools = {&late};
        options.toolDeadlineSeconds = 0.001;
        auto server = std::make_unique<MCPServer>((dir / "index.sqlite").string(), options);
        LineWriter output(repliesFd, true);
        StdioTransport transport(input[0]);
        server->run(transport, output);
        // Every call ended inside run(), before the server goes away.
        EXPECT_EQ(late.ended.load(), requests);
        server.reset();
        output.close();
    }
    ::close(input[0]);

    const auto replies = test::lines(test::readFile(repliesPath));
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(requests));
    for (const auto& reply : replies) {
        const auto json = JSON::parse(reply);
        EXPECT_EQ(json["result"]["isError"], true) << reply;
        EXPECT_EQ(json["result"]["content"][0]["text"].get<std::string>().rfind(
                      "late_tool did not finish within 0 seconds.", 0),
                  0u)
            << reply;
    }
}
