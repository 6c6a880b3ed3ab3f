// Sends one problem report to the problem-report endpoint over HTTPS and
// returns the ticket the service gives it.
#pragma once

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "Platform/HTTPTransport.hpp"
#include "Support/SupportReport.hpp"

namespace velmora {

class SupportClient {
public:
    static constexpr std::string_view userAgent = "Velmora";
    // The whole exchange, and the longest wait for the next byte.
    static constexpr std::chrono::seconds exchangeLimit{30};
    static constexpr std::chrono::seconds idleLimit{15};

    SupportClient(std::string url, std::shared_ptr<const HTTPTransport> transport);

    // The POST of the report's JSON body; does not check the report. Throws
    // the JSON writer's error when the body cannot be written.
    HTTPRequest request(const SupportReport& report) const;

    // Checks and sends the report; returns the ticket. Throws SupportSendError,
    // or CancellationError once `stop` is requested during the exchange.
    std::string send(const SupportReport& report, std::stop_token stop = {}) const;

    // Reads the service's reply: the trimmed ticket of a 2xx answer, else the
    // SupportSendError the status and error code call for.
    static std::string ticket(std::string_view body, int status);

    const std::string& url() const { return url_; }

private:
    std::string url_;
    std::shared_ptr<const HTTPTransport> transport_;
};

}  // namespace velmora
