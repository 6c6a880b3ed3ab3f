// The version line's note.
#include "State/AppVersionNote.hpp"

#include "BuildVersion.hpp"
#include "Model/L10n.hpp"

namespace velmora {

// An empty build version reads "dev"; any other text is passed through unchanged.
std::string AppVersionNote::version(const std::string& buildVersion) {
    return buildVersion.empty() ? std::string("dev") : buildVersion;
}

std::string AppVersionNote::version() {
    return version(std::string(BuildVersion::text));
}

std::optional<AppVersionNote> AppVersionNote::note(bool updatesAvailable, const AppUpdatePhase& phase,
                                                   bool asked, bool hovering) {
    using Kind = AppUpdatePhase::Kind;
    if (!updatesAvailable) return std::nullopt;
    // Tested before asked is looked at, so a check that runs without the user's click shows as
    // well.
    if (phase.kind == Kind::checking) return AppVersionNote{L10n::tr("Checking"), "fg2"};
    // Without asked, a failed or up-to-date phase falls through to the pointer rule: it gives
    // "Check for updates" while hovering and no note otherwise.
    if (asked && phase.kind == Kind::failed) return AppVersionNote{L10n::tr("Could not check"), "warnText"};
    if (asked && phase.kind == Kind::upToDate) return AppVersionNote{L10n::tr("Up to date"), "okText"};
    if (hovering) return AppVersionNote{L10n::tr("Check for updates"), "accentText"};
    return std::nullopt;
}

}  // namespace velmora
