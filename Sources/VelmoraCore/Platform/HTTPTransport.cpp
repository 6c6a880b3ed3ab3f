// The libcurl transport. One easy handle per exchange; the library is loaded
// and set up by the first exchange (NetworkLibrary). Header values are handed
// to curl and never copied into an error text.
#include "Platform/HTTPTransport.hpp"

#include <fmt/format.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/CancellationError.hpp"
#include "Platform/NetworkLibrary.hpp"

namespace velmora {

// The returned pointer refers into `headers`, so it is valid only until that vector changes. Bytes
// go through unsigned char because std::tolower is undefined for negative values.
const std::string* HTTPRequest::header(std::string_view name) const {
    auto same = [&](const std::string& other) {
        if (other.size() != name.size()) return false;
        for (std::size_t i = 0; i < other.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(other[i])) !=
                std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    };
    for (const auto& [field, value] : headers) {
        if (same(field)) return &value;
    }
    return nullptr;
}

bool HTTPRequest::hasBrokenHeader() const {
    const auto broken = [](const std::string& text) {
        // The explicit length 3 keeps the NUL in the searched set; built from the bare literal,
        // the view would end before it and hold only CR and LF.
        return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
    };
    for (const auto& [field, value] : headers) {
        if (broken(field) || broken(value)) return true;
    }
    return false;
}

namespace {

// What both curl callbacks reach through their user pointer. It lives on the stack of send(),
// which blocks until the transfer ends.
struct Exchange {
    std::string body;
    std::stop_token stop;
};

// curl calls this once per received chunk, so the body grows piece by piece. Returning any count
// other than the one offered would make curl fail the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<Exchange*>(user)->body.append(data, size * count);
    return size * count;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero answer makes curl stop with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<Exchange*>(user)->stop.stop_requested() ? 1 : 0;
}

// Frees the header list on every way out of send(), throws included. curl keeps only the pointer
// to the list, so the list has to live until easyPerform has returned.
struct HeaderList {
    const NetworkLibrary& net;
    curl_slist* list = nullptr;
    ~HeaderList() { net.slistFreeAll(list); }
};

class CurlTransport final : public HTTPTransport {
public:
    // An empty CA file trusts the system's authorities.
    explicit CurlTransport(std::string caFile = {}) : caFile_(std::move(caFile)) {}

    HTTPResponse send(const HTTPRequest& request, std::stop_token stop) const override {
        if (stop.stop_requested()) throw CancellationError();
        // The text never quotes the header: its value may be a secret.
        if (request.hasBrokenHeader()) {
            throw HTTPTransportError("A request header holds a line break, so the request was not sent.");
        }

        const NetworkLibrary* library = NetworkLibrary::load();
        if (!library) throw HTTPTransportError("The network library could not start.");
        const NetworkLibrary& net = *library;
        std::unique_ptr<CURL, decltype(net.easyCleanup)> curl(net.easyInit(), net.easyCleanup);
        if (!curl) throw HTTPTransportError("The network library could not start.");
        CURL* h = curl.get();

        Exchange exchange{{}, stop};
        HeaderList headers{net};
        for (const auto& [field, value] : request.headers) {
            auto line = fmt::format("{}: {}", field, value);
            // A failed append returns null and leaves the old list intact. Keeping the result in
            // `next` until it is checked lets HeaderList still free the earlier entries. curl
            // copies the text, so `line` may go away.
            curl_slist* next = net.slistAppend(headers.list, line.c_str());
            if (!next) throw HTTPTransportError("The network library ran out of memory.");
            headers.list = next;
        }
        // Zeroed so that an empty first byte later means curl wrote no detail.
        char message[CURL_ERROR_SIZE] = {};

        net.easySetopt(h, CURLOPT_URL, request.url.c_str());
        net.easySetopt(h, CURLOPT_PROTOCOLS_STR, "https");
        // A 3xx answer therefore comes back to the caller as an ordinary response, and the request
        // headers are not sent on to another address.
        net.easySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for its time-outs, which would be unsafe in a process with
        // several threads.
        net.easySetopt(h, CURLOPT_NOSIGNAL, 1L);
        // Limits the whole exchange, connecting included: 60 seconds become 60000 milliseconds.
        net.easySetopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count() * 1000));
        if (request.idleTimeout) {
            // Under one byte a second for the whole idle limit ends the exchange.
            net.easySetopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
            net.easySetopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.idleTimeout->count()));
        }
        if (!caFile_.empty()) net.easySetopt(h, CURLOPT_CAINFO, caFile_.c_str());
        net.easySetopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method != "GET") {
            // curl does not copy this body; `request` outlives the blocking call, so the pointer
            // stays good. The size is given separately so that a NUL byte in the body does not cut
            // it short.
            net.easySetopt(h, CURLOPT_POSTFIELDS, request.body.data());
            net.easySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        net.easySetopt(h, CURLOPT_HTTPHEADER, headers.list);
        net.easySetopt(h, CURLOPT_WRITEFUNCTION, &collect);
        net.easySetopt(h, CURLOPT_WRITEDATA, &exchange);
        net.easySetopt(h, CURLOPT_XFERINFOFUNCTION, &progress);
        net.easySetopt(h, CURLOPT_XFERINFODATA, &exchange);
        // The progress callback runs only with this switched off; without it a stop request could
        // not end a running transfer.
        net.easySetopt(h, CURLOPT_NOPROGRESS, 0L);
        net.easySetopt(h, CURLOPT_ERRORBUFFER, message);

        CURLcode code = net.easyPerform(h);
        // An abort counts as cancellation only when a stop was really requested; otherwise it is
        // reported as a transport error below.
        if (code == CURLE_ABORTED_BY_CALLBACK && stop.stop_requested()) throw CancellationError();
        if (code != CURLE_OK) {
            // The error buffer is more specific than the general text for the code. Trailing full
            // stops and line breaks are dropped so that the sentence ends in exactly one: "Timed
            // out.\n" becomes "Timed out.".
            std::string text =
                message[0] != '\0' ? std::string(message) : std::string(net.easyStrerror(code));
            while (!text.empty() && (text.back() == '\n' || text.back() == '.')) text.pop_back();
            throw HTTPTransportError(text + ".");
        }
        // An HTTP error such as 404 or 500 is still CURLE_OK here, so callers have to check the
        // status themselves.
        long status = 0;
        net.easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
        return HTTPResponse{static_cast<int>(status), std::move(exchange.body)};
    }

private:
    std::string caFile_;
};

}  // namespace

std::shared_ptr<const HTTPTransport> HTTPTransport::system() {
    // One instance can serve all callers: send() is const and makes its own handle and state for
    // each call.
    static const auto transport = std::make_shared<const CurlTransport>();
    return transport;
}

std::shared_ptr<const HTTPTransport> HTTPTransport::trusting(std::string caFile) {
    return std::make_shared<const CurlTransport>(std::move(caFile));
}

}  // namespace velmora
