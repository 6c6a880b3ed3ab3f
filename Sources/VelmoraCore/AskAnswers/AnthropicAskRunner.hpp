// Answers one open Ask question through the Anthropic Messages API with the
// user's own key. The model may call six read-only index tools for at most
// `AnthropicAsk::maxToolRounds` rounds; every tool runs here on the index and
// the model sees only its budgeted digest, while the caller gets a record of
// every call with the same result for display. Models only phrase: every
// size and date they see comes from the index.
//
// Threading: a runner is an immutable value; one run is one sequential task
// (requests one at a time, tools one after another on the calling thread,
// `onToolCall` called there too). Nothing carries over between runs. The key
// goes only into the request header: never into a log line, an error text or
// a record.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "AskAnswers/AskToolCall.hpp"
#include "Model/Date.hpp"
#include "Platform/HTTPTransport.hpp"
#include "Query/IndexQuery.hpp"

namespace velmora {

class AnthropicAskRunner {
public:
    // What one tool call gives: the text the model reads and the record the
    // Ask view shows.
    struct ToolResult {
        std::string digest;
        AskToolCall call;
    };

    // The character budget of each tool result the model reads.
    static constexpr std::int64_t digestBudget = 6000;

    AnthropicAskRunner(std::string apiKey, std::string model, IndexQuery query, Date now = currentDate(),
                       std::shared_ptr<const HTTPTransport> transport = HTTPTransport::system());

    const std::string& model() const { return model_; }
    const IndexQuery& query() const { return query_; }
    Date now() const { return now_; }

    // The model's final text (possibly empty). `onToolCall` gets each
    // executed call's record, in order, right after it ran and before its
    // result is sent. Throws CancellationError when `stop` is requested
    // before a request or during one (records already delivered stay
    // delivered), and AnthropicAskError for every failed exchange. A tool
    // never fails the run.
    std::string run(std::string_view question, const std::function<void(const AskToolCall&)>& onToolCall,
                    std::stop_token stop = {}) const;

    // Runs one tool call on the index. The name is compared exactly (letter
    // case included); arguments of the wrong JSON type count as absent. Never
    // throws: an unknown tool, unreadable dates or a failing index read become
    // a digest the model can act on, with a notice as the record's block.
    static ToolResult execute(std::string_view name, const nlohmann::json& input, const IndexQuery& query,
                              std::int64_t maxChars);

    static Date currentDate();

private:
    std::string apiKey_;
    std::string model_;
    IndexQuery query_;
    Date now_;
    std::shared_ptr<const HTTPTransport> transport_;
};

}  // namespace velmora
