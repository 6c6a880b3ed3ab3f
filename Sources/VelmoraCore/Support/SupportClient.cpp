// No retry happens here: the user may press Send again. The client keeps no
// state between sends, so several may run at once.
#include "Support/SupportClient.hpp"

#include <nlohmann/json.hpp>

#include <optional>

#include "Platform/CancellationError.hpp"
#include "Support/SupportSendError.hpp"

namespace velmora {

// The transport must not be null, since send calls it unchecked.
SupportClient::SupportClient(std::string url, std::shared_ptr<const HTTPTransport> transport)
    : url_(std::move(url)), transport_(std::move(transport)) {}

HTTPRequest SupportClient::request(const SupportReport& report) const {
    HTTPRequest request;
    request.url = url_;
    request.method = "POST";
    request.headers = {
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"User-Agent", std::string(userAgent)},
    };
    request.body = report.jsonBody();
    request.timeout = exchangeLimit;
    request.idleTimeout = idleLimit;
    return request;
}

std::string SupportClient::send(const SupportReport& report, std::stop_token stop) const {
    if (!report.invalidFields().empty()) throw SupportSendError::invalid();
    HTTPRequest built;
    try {
        // Writing the JSON can still fail, for instance on text that is not valid UTF-8; callers
        // see the same error as for invalid fields.
        built = request(report);
    } catch (const nlohmann::json::exception&) {
        throw SupportSendError::invalid();
    }
    HTTPResponse response;
    try {
        response = transport_->send(built, stop);
    } catch (const CancellationError&) {
        // Caught ahead of the general handler so that a stop leaves as a cancellation, not as a
        // network error.
        throw;
    } catch (const std::exception&) {
        throw SupportSendError::network();
    }
    if (response.status <= 0) throw SupportSendError::badResponse();
    return ticket(response.body, response.status);
}

std::string SupportClient::ticket(std::string_view body, int status) {
    // With exceptions off, malformed text yields a discarded value; the next line turns that and
    // any non-object into null, so is_object is the one test needed below.
    nlohmann::json object = nlohmann::json::parse(body, nullptr, false);
    if (!object.is_object()) object = nullptr;
    if (status >= 200 && status <= 299) {
        if (object.is_object()) {
            auto found = object.find("ticket");
            if (found != object.end() && found->is_string()) {
                auto text = SupportReport::trimmed(found->get<std::string>());
                if (!text.empty()) return text;
            }
        }
        // A 2xx status alone is not success: a reply without a ticket, or with a blank one, ends
        // here.
        throw SupportSendError::badResponse();
    }
    std::optional<std::string> code;
    if (object.is_object()) {
        auto error = object.find("error");
        if (error != object.end() && error->is_object()) {
            auto found = error->find("code");
            if (found != error->end() && found->is_string()) code = found->get<std::string>();
        }
    }
    // Either sign is enough, so a 503 with code rate_limited counts too. A 404 with an HTML body
    // falls through to rejected without a code.
    if (status == 429 || code == "rate_limited") throw SupportSendError::rateLimited();
    throw SupportSendError::rejected(status, std::move(code));
}

}  // namespace velmora
