// An HTTP transport for tests: it records every request and answers with the
// scripted response or failure, so nothing leaves the process. Responses
// queued with `then` answer the first requests, one each; after them,
// `answer` or `fail` answers every request.
#pragma once

#include <deque>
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
    void then(int status, std::string body) {
        std::lock_guard lock(mutex_);
        queued_.push_back(HTTPResponse{status, std::move(body)});
    }

    std::vector<HTTPRequest> sent() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    HTTPResponse send(const HTTPRequest& request, std::stop_token) const override {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            if (!queued_.empty()) {
                HTTPResponse next = std::move(queued_.front());
                queued_.pop_front();
                return next;
            }
        }
        if (fail == Fail::network) throw HTTPTransportError(networkText);
        if (fail == Fail::cancelled) throw CancellationError();
        return answer;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<HTTPRequest> requests_;
    mutable std::deque<HTTPResponse> queued_;
};

}  // namespace velmora::test
