/*
 * Maps a removal refusal to the symbol, sentence and optional detail of one line. make() first
 * handles a protected list that can't be read, then picks the symbol by kind, takes the sentence
 * from the refusal itself and the detail from detailOf(). The same platform words go to both, so
 * sentence and detail speak of the same system. Nothing is stored, and equal inputs give equal
 * content.
 */
#include "Features/Apps/AppRemovalRefusalLineContent.hpp"

#include "Design/Formatting/NamesTheMac.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Protection/ProtectionVerdict.hpp"

namespace velmora {

std::optional<std::string> AppRemovalRefusalLineContent::detailOf(const AppRemovalRefusal& refusal,
                                                                const PlatformWords& words) {
    using Kind = AppRemovalRefusal::Kind;
    // Chooses between whole paragraphs where the advice itself differs by system. Where only
    // single words differ, as for unsafeBundleId, words.adapt() is enough.
    const bool mac = namesTheMac(words);
    switch (refusal.kind) {
    case Kind::running:
        // Linux has no Login Items settings to turn a helper off in.
        return mac ? L10n::tr("Moving an app while it or one of its helpers runs can lose unsaved work and leave it "
                              "half removed. If a background helper keeps starting again, turn it off in System "
                              "Settings > General > Login Items & Extensions, then try again.")
                   : L10n::tr("Moving an app while it or one of its helpers runs can lose unsaved work and leave it "
                              "half removed. If a background helper keeps starting again, stop it, then try again.");
    case Kind::outsideApplications:
        // The refusal's text is put in its visible form before it goes into the sentence, since a
        // path may hold line breaks or control characters. The otherCopy case does the same.
        return L10n::tr("Velmora only moves apps from Applications or your home folder. This one is at {}.",
                        VisibleName::of(refusal.text));
    case Kind::needsAdmin:
        // On Linux: system Flatpak installations, which the file manager cannot move.
        return mac ? L10n::tr("Velmora never asks for an admin password. Apps installed by the App Store or an "
                              "installer are owned by the system; Finder can move them to the Trash after asking "
                              "for your password.")
                   : L10n::tr("Velmora never asks for an admin password. Apps installed for all users belong to the "
                              "system; an administrator can remove them in the software manager.");
    case Kind::otherCopy:
        return L10n::tr("A copy at {} still uses these files, so they stay while it is installed.",
                        VisibleName::of(refusal.text));
    case Kind::unsafeBundleId:
        return L10n::tr(words.adapt("Leftovers are matched by bundle id only. A very short id could match folders "
                                    "of other apps, so nothing is offered."));
    // Kinds not listed, among them apple, velmora and protectedApp, have no paragraph, so the line
    // gets no info button.
    default:
        return std::nullopt;
    }
}

AppRemovalRefusalLineContent AppRemovalRefusalLineContent::make(const AppRemovalRefusal& refusal,
                                                                const std::string& appName,
                                                                bool protectedListUnreadable,
                                                                const PlatformWords& words) {
    using Kind = AppRemovalRefusal::Kind;
    // Both conditions are needed: the flag changes nothing for a refusal of another kind, such as
    // running. This return skips detailOf(), so the line has no detail.
    if (refusal.kind == Kind::protectedApp && protectedListUnreadable) {
        return {"lock.shield", ProtectionVerdict::listUnreadable().reason(), std::nullopt};
    }
    AppRemovalRefusalLineContent content;
    switch (refusal.kind) {
    case Kind::running: content.symbol = "play.circle"; break;
    case Kind::needsAdmin: content.symbol = "person.badge.key"; break;
    case Kind::apple:
    case Kind::velmora:
    case Kind::protectedApp: content.symbol = "lock.shield"; break;
    // Also covers outsideApplications, otherCopy and unsafeBundleId, which share the general mark
    // yet do have a detail. A new kind lands here and in detailOf()'s default unless it is added
    // to both switches.
    default: content.symbol = "exclamationmark.circle"; break;
    }
    // The name is passed on as given; unlike the paths in detailOf(), it is not put in its visible
    // form here.
    content.sentence = refusal.message(appName, words);
    content.detail = detailOf(refusal, words);
    return content;
}

}  // namespace velmora
