/*
 * Chooses the one sentence shown for a refusal. Names from outside pass through VisibleName before
 * they are put into a translated text, and sentences with platform terms go through `words` before
 * translation.
 */
#include "AppRemoval/AppRemovalRefusal.hpp"

#include "Action/AdminPasswordText.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

// The names come from outside (a desktop file, a process): each is quoted in
// its visible form.
std::string AppRemovalRefusal::message(const std::string& appName, const PlatformWords& words) const {
    // There is no default case: nothingFound breaks out to the last return, and a new kind without
    // a case of its own would end there too and claim that nothing is left.
    switch (kind) {
        case Kind::running:
            // For a running refusal `text` is the process's display name. If it equals the
            // application's, one name is enough; "Foo" with "Foo Helper" names both, because both
            // have to quit.
            if (text == appName) return L10n::tr("Quit {} first.", VisibleName::of(appName));
            return L10n::tr("Quit {} and {} first.", VisibleName::of(appName), VisibleName::of(text));
        case Kind::outsideApplications:
            return L10n::tr("Only apps in Applications or your home folder.");
        case Kind::needsAdmin:
            return appStore ? L10n::tr(words.adapt("App Store app: remove it in Finder or Launchpad."))
                            : AdminPasswordText::needsAdmin(words);
        case Kind::partOfApp:
            return L10n::tr("Part of {}. Remove {} instead.", VisibleName::of(text), VisibleName::of(text));
        // The other copy's path is carried in `text` but not shown; the same holds for
        // outsideApplications.
        case Kind::otherCopy:
            return L10n::tr("Still installed elsewhere. Remove that copy instead.");
        case Kind::apple:
            return L10n::tr("Apple apps are never removed by Velmora.");
        case Kind::velmora:
            return L10n::tr("Velmora does not remove itself.");
        case Kind::unsafeBundleId:
            return L10n::tr(words.adapt("Its bundle id is too short to match files safely."));
        case Kind::symlink:
            return L10n::tr("It is a link to another place.");
        case Kind::sharedGroupData:
            return L10n::tr("Shared app data. Remove the apps that use it.");
        case Kind::protectedApp:
            return L10n::tr("It is protected. Remove it from the protected list first.");
        case Kind::nothingFound:
            break;
    }
    return L10n::tr(words.adapt("Nothing of it is left on this Mac."));
}

}  // namespace velmora
