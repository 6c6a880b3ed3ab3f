#include "Protection/ProtectionVerdict.hpp"

namespace velmora {

std::optional<std::string> ProtectionVerdict::protectedPath() const {
    if (kind_ == Kind::inside || kind_ == Kind::holds) return path_;
    return std::nullopt;
}

std::string ProtectionVerdict::reason() const {
    switch (kind_) {
        case Kind::inside:
            return "Protected";
        case Kind::holds:
            return "Holds a protected item";
        case Kind::listUnreadable:
            return "Protected list unreadable";
        case Kind::allowed:
            break;
    }
    return {};
}

}  // namespace velmora
