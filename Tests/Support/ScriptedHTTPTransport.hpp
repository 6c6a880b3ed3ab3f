// An HTTP transport for tests: it records every request and answers with the
// scripted response or failure, so nothing leaves the process.
#pragma once

#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "Platform/CancellationError.hpp"
#include "Platform/HTTPTransport.hpp"

namespace velmora::test {

class ScriptedHTTPTransport : public HTTPTransport {
public:
    enum class Fail { none, network, cancelled };

    HTTPResponse answer;
    Fail fail = Fail::none;
    std::string networkText = "Could not resolve host: api.anthropic.com.";

    void reply(int status, std::string body) { answer = HTTPResponse{status, std::move(body)}; }

    std::vector<HTTPRequest> sent() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    HTTPResponse send(const HTTPRequest& request, std::stop_token) const override {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        if (fail == Fail::network) throw HTTPTransportError(networkText);
        if (fail == Fail::cancelled) throw CancellationError();
        return answer;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<HTTPRequest> requests_;
};

}  // namespace velmora::test
