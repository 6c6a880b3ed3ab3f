/*
 * Derives what callers show from the verdict's kind: the entry concerned, and a translated reason.
 */
#include "Protection/ProtectionVerdict.hpp"

#include "Model/L10n.hpp"

namespace velmora {

std::optional<std::string> ProtectionVerdict::protectedPath() const {
    // The other kinds carry an empty path, which must not pass for an entry.
    if (kind_ == Kind::inside || kind_ == Kind::holds) return path_;
    return std::nullopt;
}

std::string ProtectionVerdict::reason() const {
    switch (kind_) {
        case Kind::inside:
            return L10n::tr("Protected");
        case Kind::holds:
            return L10n::tr("Holds a protected item");
        case Kind::listUnreadable:
            return L10n::tr("Protected list unreadable");
        case Kind::allowed:
            break;
    }
    return {};
}

}  // namespace velmora
