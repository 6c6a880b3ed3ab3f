// The update texts.
#include "Update/AppUpdateCopy.hpp"

#include "DiskWatch/MenuBarCopy.hpp"
#include "Model/L10n.hpp"

namespace velmora::AppUpdateCopy {

using Kind = AppUpdatePhase::Kind;

// The three phases with a title are the ones AppUpdatePhase::needsAttention() accepts, so the two
// lists should change together. The default also takes in a kind added later, which then has no
// title until it gets a case here.
std::optional<std::string> bannerTitle(const AppUpdatePhase& phase, bool isShort) {
    switch (phase.kind) {
        case Kind::available:
            return isShort ? L10n::tr("{} is available", phase.version)
                           : L10n::tr("Velmora {} is available", phase.version);
        case Kind::downloading:
            return isShort ? L10n::tr("Downloading {}", phase.version) : L10n::tr("Downloading Velmora {}", phase.version);
        case Kind::ready:
            return isShort ? L10n::tr("{} is ready", phase.version) : L10n::tr("Velmora {} is ready", phase.version);
        default:
            return std::nullopt;
    }
}

// A downloading update has a title but no button, so callers must expect bannerTitle() to give
// text where this gives none.
std::optional<std::string> bannerAction(const AppUpdatePhase& phase) {
    if (phase.kind == Kind::available) return L10n::tr("Update");
    if (phase.kind == Kind::ready) return L10n::tr("Restart");
    return std::nullopt;
}

std::string status(const AppUpdatePhase& phase, bool available) {
    // `available` speaks of the build, not of Kind::available. It is tested first, so the phase is
    // not read at all when it is false.
    if (!available) return L10n::tr("Updates are off in this build");
    switch (phase.kind) {
        case Kind::available:
            return L10n::tr("Velmora {} is available", phase.version);
        case Kind::downloading:
            return L10n::tr("Downloading Velmora {}", phase.version);
        case Kind::ready:
            return L10n::tr("Velmora {} is ready to install", phase.version);
        case Kind::failed:
            return L10n::tr("Could not check for updates");
        case Kind::idle:
            return L10n::tr("Not checked yet");
        case Kind::checking:
            return L10n::tr("Checking for updates");
        case Kind::upToDate:
            return L10n::tr("Up to date");
    }
    // Reached only when `kind` holds none of the enumerators. The switch has no default, so
    // compilers can warn about a kind without a case.
    return L10n::tr("Not checked yet");
}

std::optional<std::string> lastChecked(std::optional<Date> date, Date now) {
    // This test must stay ahead of the dereference below.
    if (!date) return std::nullopt;
    return L10n::tr("Checked {}", MenuBarCopy::ago(*date, now));
}

}  // namespace velmora::AppUpdateCopy
