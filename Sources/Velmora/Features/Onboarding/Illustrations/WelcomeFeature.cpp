// The welcome tour's features and their texts.
#include "Features/Onboarding/Illustrations/WelcomeFeature.hpp"

#include "Model/L10n.hpp"

namespace velmora::WelcomeFeatures {

// Maps raw numbers to the tour's features and hands out their wording through L10n::tr. fromRaw
// searches this list, so a feature left out of it could not be reached by number. The list is
// built once and shared by reference.
const std::array<WelcomeFeature, 3>& allCases() {
    static const std::array<WelcomeFeature, 3> all{WelcomeFeature::preview, WelcomeFeature::trash,
                                                   WelcomeFeature::local};
    return all;
}

std::optional<WelcomeFeature> fromRaw(int raw) {
    // Comparing with the known features avoids casting an arbitrary number to the enum: 1 gives
    // trash, while -1 or 3 gives none.
    for (const WelcomeFeature feature : allCases()) {
        if (static_cast<int>(feature) == raw) return feature;
    }
    return std::nullopt;
}

std::string title(WelcomeFeature feature, const PlatformWords& words) {
    // The local case leaves the switch for the final return, so every path returns a string and
    // the switch needs no default.
    switch (feature) {
        case WelcomeFeature::preview:
            return L10n::tr("Preview first");
        case WelcomeFeature::trash:
            return L10n::tr("Trash, with undo");
        case WelcomeFeature::local:
            break;
    }
    // adapt runs before tr, so the text handed over for translation is the one already worded for
    // the platform.
    return L10n::tr(words.adapt("Stays on this Mac"));
}

std::string line(WelcomeFeature feature) {
    switch (feature) {
        case WelcomeFeature::preview:
            return L10n::tr("Sizes shown first");
        case WelcomeFeature::trash:
            return L10n::tr("Undo any reclaim");
        case WelcomeFeature::local:
            break;
    }
    return L10n::tr("Nothing is uploaded");
}

std::string detail(WelcomeFeature feature, const PlatformWords& words) {
    switch (feature) {
        case WelcomeFeature::preview:
            return L10n::tr("Each reclaim is a plan you review first: every path, its size and its safety tier.");
        case WelcomeFeature::trash:
            return L10n::tr("Items go to the Trash, not straight to deletion, and every reclaim is logged in History.");
        case WelcomeFeature::local:
            break;
    }
    // Update checks are not the only way online: a problem report and an AI
    // service the user sets up go out too (and Linux checks for no updates).
    return L10n::tr(words.adapt(
        "Scans and the index stay on this Mac. Velmora goes online only when you send a problem report or "
        "use an AI service you set up."));
}

}  // namespace velmora::WelcomeFeatures
