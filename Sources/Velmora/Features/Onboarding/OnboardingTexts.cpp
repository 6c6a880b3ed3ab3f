// The welcome guide's texts for this computer.
#include "Features/Onboarding/OnboardingTexts.hpp"

#include "Model/L10n.hpp"

namespace velmora::OnboardingTexts {

std::string closeHelp(const PlatformWords& words) {
    return L10n::tr(words.adapt("Close the guide. Reopen it from Velmora > Welcome Guide."));
}

std::string firstScanInfo(const std::vector<std::string>& roots, const PlatformWords& words) {
    std::string text = L10n::tr(words.adapt(
        "Quick Scan reads sizes and dates in your home folder (`~`) and `/Applications`. Nothing is "
        "changed or moved. The index is saved on this Mac at `~/.velmora/index.sqlite`. It usually "
        "takes a minute or two, and you can look around while it runs."));
    // The folder goes in after the words are adapted, so none of its letters change.
    const std::string applications = " and `/Applications`";
    if (const auto at = text.find(applications); at != std::string::npos) {
        text.replace(at, applications.size(), roots.size() > 1 ? " and `" + roots[1] + "`" : std::string());
    }
    return text;
}

}  // namespace velmora::OnboardingTexts
