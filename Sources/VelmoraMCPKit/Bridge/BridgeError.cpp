/*
 * Builds the bridge's errors. Each factory fills in only the payload its kind uses and leaves the
 * rest empty or zero, and the private constructor composes the description once, so what() can
 * return a pointer into the object without allocating.
 */
#include "Bridge/BridgeError.hpp"

#include <charconv>
#include <utility>

namespace velmora {

BridgeError::BridgeError(Kind kind, std::string text, std::uint32_t uid, double seconds)
    : kind_(kind), text_(std::move(text)), uid_(uid), seconds_(seconds) {
    // Reads the members, not the parameters: `text` has already been moved from.
    switch (kind_) {
        case Kind::absent: description_ = "bridge socket not available (" + text_ + ")"; break;
        case Kind::wrongOwner:
            description_ = "bridge socket is served by uid " + std::to_string(uid_) + ", not this user";
            break;
        case Kind::timeout:
            description_ = "the Velmora app did not answer within " + secondsText(seconds_) + " s";
            break;
        case Kind::io: description_ = text_; break;
        case Kind::disconnected: description_ = "the Velmora app closed the bridge connection"; break;
    }
}

BridgeError BridgeError::absent(std::string systemText) { return {Kind::absent, std::move(systemText), 0, 0}; }
BridgeError BridgeError::wrongOwner(std::uint32_t uid) { return {Kind::wrongOwner, {}, uid, 0}; }
BridgeError BridgeError::timeout(double seconds) { return {Kind::timeout, {}, 0, seconds}; }
BridgeError BridgeError::io(std::string text) { return {Kind::io, std::move(text), 0, 0}; }
BridgeError BridgeError::disconnected() { return {Kind::disconnected, {}, 0, 0}; }

bool BridgeError::operator==(const BridgeError& other) const {
    // The description is left out because it follows from the other four.
    return kind_ == other.kind_ && text_ == other.text_ && uid_ == other.uid_ && seconds_ == other.seconds_;
}

std::string BridgeError::secondsText(double seconds) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    std::string text(buffer, result.ptr);
    // to_chars writes 8 as "8", which gets ".0" here; "9.5", "1e+22", "inf" and "nan" each hold
    // one of the listed characters and stay as they are.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

}  // namespace velmora
