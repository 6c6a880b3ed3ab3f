/*
 * Asks Anthropic's Messages API to explain one item and returns the trimmed text of the reply. The
 * request body comes from ExplainItemPrompt, the transport sends it, and replyText either extracts
 * the answer or throws an AnthropicAskError. Failures of sending and of reading the reply are
 * logged before they reach the caller, while a cancellation passes through unlogged.
 */
#include "Explain/ExplainItemAnthropicRunner.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Explain/ExplainItemPrompt.hpp"
#include "Platform/CancellationError.hpp"
#include "Query/Answers/AnthropicAsk.hpp"
#include "Query/Answers/AnthropicAskError.hpp"
#include "Query/Answers/InvestigationPrompt.hpp"

namespace velmora {

ExplainItemAnthropicRunner::ExplainItemAnthropicRunner(std::string apiKey, std::string model,
                                                       std::shared_ptr<const HTTPTransport> transport,
                                                       Logger& log)
    : apiKey_(std::move(apiKey)), model_(std::move(model)), transport_(std::move(transport)), log_(log) {}

std::string ExplainItemAnthropicRunner::explain(const PathContext& context,
                                                const std::optional<FolderInvestigation>& investigation,
                                                std::string_view home, std::stop_token stop) const {
    const HTTPRequest request =
        AnthropicAsk::request(apiKey_, ExplainItemPrompt::anthropicBody(context, investigation, model_, home));
    HTTPResponse response;
    try {
        // The cancellation clause stands before the general one, so that a stop is not reported as
        // a network failure.
        response = transport_->send(request, stop);
    } catch (const CancellationError&) {
        throw CancellationError();
    } catch (const std::exception& error) {
        auto failure = AnthropicAskError::network(error.what());
        log_.error(fmt::format("Item explanation failed: {}", failure.what()));
        throw failure;
    }
    try {
        return replyText(response);
    } catch (const AnthropicAskError& failure) {
        log_.error(fmt::format("Item explanation failed: {}", failure.what()));
        throw;
    }
}

std::string ExplainItemAnthropicRunner::replyText(const HTTPResponse& response) {
    // With exceptions turned off, malformed JSON gives a discarded value. It can then be reported
    // as a bad response, which explain logs, instead of escaping as a parse error that its handler
    // does not catch.
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    // This comes before the status check, so a 502 with an HTML page counts as a bad response, not
    // as an HTTP error.
    if (reply.is_discarded() || !reply.is_object()) throw AnthropicAskError::badResponse();
    if (response.status < 200 || response.status > 299) {
        std::string message = "error";
        auto error = reply.find("error");
        if (error != reply.end() && error->is_object()) {
            auto text = error->find("message");
            if (text != error->end() && text->is_string()) message = text->get<std::string>();
        }
        throw AnthropicAskError::http(response.status, message);
    }
    auto stopReason = reply.find("stop_reason");
    // A refusal can arrive with a success status, so it is looked for separately, before any text
    // is collected.
    if (stopReason != reply.end() && stopReason->is_string() && *stopReason == "refusal")
        throw AnthropicAskError::refused();
    auto content = reply.find("content");
    if (content == reply.end() || !content->is_array()) throw AnthropicAskError::badResponse();
    std::string text;
    for (const auto& block : *content) {
        if (!block.is_object()) throw AnthropicAskError::badResponse();
        auto type = block.find("type");
        // Blocks of other types are skipped and the text blocks are joined without a separator,
        // whereas a block that is no object fails the whole reply.
        if (type == block.end() || !type->is_string() || *type != "text") continue;
        auto piece = block.find("text");
        if (piece != block.end() && piece->is_string()) text += piece->get<std::string>();
    }
    // For " Hi.\n" the first kept character is at 1 and the last at 3, so 3 characters remain.
    // Text of blanks alone becomes empty.
    const auto first = text.find_first_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (!InvestigationPrompt::isAcceptable(text)) throw AnthropicAskError::refused();
    return text;
}

}  // namespace velmora
