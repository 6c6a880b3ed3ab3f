#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "Platform/CancellationError.hpp"
#include "Platform/HTTPTransport.hpp"
#include "Platform/NetworkLibrary.hpp"
#include "LoopbackListener.hpp"

using namespace velmora;
using velmora::test::LoopbackListener;

namespace {

HTTPRequest post(std::string url) {
    HTTPRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.headers = {{"x-api-key", "sk-SECRET-123"}, {"Content-Type", "application/json"}};
    request.body = "{}";
    request.timeout = std::chrono::seconds(20);
    return request;
}

}  // namespace

// The first exchanges of a program may start on several threads at once:
// all of them get the one library, loaded and set up once.
TEST(HTTPTransport, TheNetworkLibraryLoadsOnceForThreadsAtOnce) {
    std::vector<const NetworkLibrary*> loaded(8, nullptr);
    {
        std::vector<std::jthread> threads;
        for (auto& slot : loaded) threads.emplace_back([&slot] { slot = NetworkLibrary::load(); });
    }
    ASSERT_NE(loaded.front(), nullptr);
    for (const auto* library : loaded) EXPECT_EQ(library, loaded.front());
    EXPECT_NE(loaded.front()->easyInit, nullptr);
    EXPECT_NE(loaded.front()->urlGet, nullptr);
}

TEST(HTTPTransport, HeaderLookupIgnoresCase) {
    auto request = post("https://example.invalid/");
    ASSERT_TRUE(request.header("content-type"));
    EXPECT_EQ(*request.header("CONTENT-TYPE"), "application/json");
    EXPECT_FALSE(request.header("accept"));
}

TEST(HTTPTransport, RefusedConnectionIsAnErrorWithoutTheHeaders) {
    LoopbackListener listener;
    const int port = listener.port();
    listener.close();  // nothing listens there any more
    try {
        HTTPTransport::system()->send(post("https://127.0.0.1:" + std::to_string(port) + "/v1/messages"), {});
        FAIL() << "no error";
    } catch (const HTTPTransportError& error) {
        std::string text = error.what();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    }
}

// A header name or value with CR, LF or NUL would end the header and start
// another one: the request is refused before any connection, and the text
// does not quote the header.
TEST(HTTPTransport, AHeaderWithALineBreakIsRefusedUnsent) {
    LoopbackListener listener;
    const std::string url = "https://127.0.0.1:" + std::to_string(listener.port()) + "/v1/messages";
    const std::vector<std::pair<std::string, std::string>> broken{
        {"x-api-key", "sk-SECRET\r\nX-Injected: 1"},
        {"x-api-key", "sk-SECRET\nX-Injected: 1"},
        {"x-api-key", "sk-SECRET\r"},
        {"X-Injected: 1\r\nx-api-key", "sk-SECRET"},
        {"x-api-key", std::string("sk-SECRET\0X", 11)},
    };
    for (const auto& header : broken) {
        auto request = post(url);
        request.timeout = std::chrono::seconds(3);
        request.headers.push_back(header);
        EXPECT_TRUE(request.hasBrokenHeader());
        try {
            HTTPTransport::system()->send(request, {});
            ADD_FAILURE() << "sent";
        } catch (const HTTPTransportError& error) {
            EXPECT_STREQ(error.what(), "A request header holds a line break, so the request was not sent.");
        }
    }
    EXPECT_FALSE(post(url).hasBrokenHeader());
    // No connection ever reached the listener.
    ASSERT_EQ(::fcntl(listener.fd(), F_SETFL, O_NONBLOCK), 0);
    EXPECT_LT(::accept(listener.fd(), nullptr, nullptr), 0);
    EXPECT_EQ(errno, EAGAIN);
}

TEST(HTTPTransport, OnlyHTTPSIsSpoken) {
    LoopbackListener listener;
    EXPECT_THROW(
        HTTPTransport::system()->send(post("http://127.0.0.1:" + std::to_string(listener.port()) + "/"), {}),
        HTTPTransportError);
    EXPECT_THROW(HTTPTransport::system()->send(post("file:///etc/passwd"), {}), HTTPTransportError);
}

TEST(HTTPTransport, StopEndsTheExchange) {
    std::stop_source before;
    before.request_stop();
    EXPECT_THROW(HTTPTransport::system()->send(post("https://127.0.0.1:1/"), before.get_token()),
                 CancellationError);

    // A server that takes the connection and never answers: the stop, asked
    // once the connection is there, ends the wait.
    LoopbackListener listener;
    std::stop_source stop;
    std::jthread server([&] {
        int client = ::accept(listener.fd(), nullptr, nullptr);
        stop.request_stop();
        if (client >= 0) {
            char buffer[512];
            while (::read(client, buffer, sizeof buffer) > 0) {
            }
            ::close(client);
        }
    });
    EXPECT_THROW(HTTPTransport::system()->send(
                     post("https://127.0.0.1:" + std::to_string(listener.port()) + "/"), stop.get_token()),
                 CancellationError);
    ::shutdown(listener.fd(), SHUT_RDWR);  // wakes the server should no connection have come
}
