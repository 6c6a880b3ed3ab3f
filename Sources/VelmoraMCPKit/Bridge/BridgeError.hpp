// The failures of the bridge between velmora-mcp and the desktop application,
// each with the one sentence that describes it. `absent` is the quiet case
// (nobody serves the socket): callers answer it by launching the application
// or by serving from the index.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace velmora {

class BridgeError : public std::exception {
public:
    enum class Kind { absent, wrongOwner, timeout, io, disconnected };

    static BridgeError absent(std::string systemText);
    static BridgeError wrongOwner(std::uint32_t uid);
    static BridgeError timeout(double seconds);
    static BridgeError io(std::string text);
    static BridgeError disconnected();

    Kind kind() const { return kind_; }
    std::string description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    // Same kind and equal payload.
    bool operator==(const BridgeError& other) const;

    // The shortest decimal form that reads back as the same double, with
    // ".0" after a whole number: 9.5 -> "9.5", 8 -> "8.0".
    static std::string secondsText(double seconds);

private:
    BridgeError(Kind kind, std::string text, std::uint32_t uid, double seconds);

    Kind kind_;
    std::string text_;
    std::uint32_t uid_ = 0;
    double seconds_ = 0;
    std::string description_;
};

}  // namespace velmora
