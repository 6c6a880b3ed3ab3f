// Every way sending a problem report can fail, each with the one sentence the
// report form shows.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace velmora {

class SupportSendError : public std::runtime_error {
public:
    enum class Kind {
        rejected,     // an error status that is not rate limiting
        rateLimited,  // 429, or the error code "rate_limited"
        network,      // the exchange itself failed
        badResponse,  // no HTTP status, or a success without a ticket
        invalid,      // the report failed its checks; nothing was sent
    };

    static SupportSendError rejected(int status, std::optional<std::string> code);
    static SupportSendError rateLimited() { return SupportSendError(Kind::rateLimited); }
    static SupportSendError network() { return SupportSendError(Kind::network); }
    static SupportSendError badResponse() { return SupportSendError(Kind::badResponse); }
    static SupportSendError invalid() { return SupportSendError(Kind::invalid); }

    Kind kind() const { return kind_; }
    // For `rejected`: the HTTP status and the service's error code, if any.
    int status() const { return status_; }
    const std::optional<std::string>& code() const { return code_; }

    // "Too many requests. Try again in a minute." when rate limited, else
    // "Could not send. Email <support address>."
    std::string userMessage() const;

    bool operator==(const SupportSendError& other) const {
        return kind_ == other.kind_ && status_ == other.status_ && code_ == other.code_;
    }

private:
    explicit SupportSendError(Kind kind, int status = 0, std::optional<std::string> code = std::nullopt);

    Kind kind_;
    int status_;
    std::optional<std::string> code_;
};

}  // namespace velmora
