// The app removal section's tags, paragraphs and entries left in place.
#include "Features/Reclaim/AppRemovalPlanSectionContent.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/NamesTheMac.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

namespace {

using ItemKind = AppRemovalItemKind;

// The kinds that count as the user's own data. Preferences and launch agents are not among them,
// so a plan that moves only those raises no data warning.
bool holdsUserData(ItemKind kind) {
    return kind == ItemKind::container || kind == ItemKind::groupContainer ||
           kind == ItemKind::applicationSupport || kind == ItemKind::applicationScripts;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace

// Filters the removal's items first, then derives the data warning, the launch agents and the
// preferences note from what is left, so they speak only of files that really move. Helpers, login
// items and skipped entries are read from the whole removal, whatever `moving` holds. Tags and
// paragraphs are appended in the order they are to be read.
AppRemovalPlanSectionContent AppRemovalPlanSectionContent::make(
    const AppRemovalPlan& removal, const std::optional<std::set<std::string>>& moving,
    const std::string& home, const PlatformWords& words) {
    AppRemovalPlanSectionContent content;
    for (const auto& item : removal.items) {
        // No set lets every item through, while an empty set lets none through. Paths are compared
        // as exact strings, so both plans must spell them alike.
        if (!moving || moving->contains(item.path)) content.movingItems.push_back(item);
    }
    // A reference into the content being built: the list must not grow after this line while the
    // steps below read it.
    const auto& items = content.movingItems;
    content.destroysData =
        std::any_of(items.begin(), items.end(), [](const auto& i) { return holdsUserData(i.kind); });
    std::copy_if(items.begin(), items.end(), std::back_inserter(content.launchAgents),
                 [](const auto& i) { return i.kind == ItemKind::launchAgent; });
    const bool preferences = std::any_of(items.begin(), items.end(),
                                         [](const auto& i) { return i.kind == ItemKind::preferences; });
    // A Flatpak app of the user's installation is uninstalled, not trashed:
    // Undo cannot bring the app itself back.
    const bool uninstalled = removal.appCommand.has_value();
    // Decided by the word table passed in, not by the platform of the build, so tags and
    // paragraphs follow the same table as the wording.
    const bool mac = namesTheMac(words);

    // Exactly one of these two tags comes first, and the first paragraph below tests the same
    // flag, so the tag and the text agree about Undo.
    if (uninstalled) {
        content.tags.push_back({L10n::tr("No undo for the app"), "warn", "exclamationmark.triangle", ""});
    } else {
        content.tags.push_back({L10n::tr("Undo puts it back"), "ok", "arrow.uturn.backward", ""});
    }
    if (content.destroysData)
        content.tags.push_back({L10n::tr("Its data goes too"), "warn", "doc.on.doc", ""});
    // Launch agents and login items are the Mac's: Linux starts none of
    // them, so a plan here never tags what it cannot start or keep.
    if (mac && !content.launchAgents.empty()) {
        // Counts only the agents that move; one kept out by `moving` is not in the number.
        content.tags.push_back(
            {L10n::tr("{} launch agents", content.launchAgents.size()), "grey", "bolt.horizontal", ""});
    }
    if (mac && !removal.bundledHelpers.empty()) {
        // The tag names no helper itself; the tooltip lists them, as in "A, B".
        content.tags.push_back({L10n::tr("Login items go with it"), "grey",
                                "person.crop.circle.badge.checkmark", joined(removal.bundledHelpers)});
    }
    // Independent of the helpers' tag above: a plan with both bundled helpers and login items
    // shows both.
    if (mac && !removal.loginItems.empty())
        content.tags.push_back({L10n::tr("In Login Items"), "warn", "person.crop.circle", ""});

    const std::string name = VisibleName::of(removal.displayName);
    content.popoverTitle = "Removing " + name;
    auto& paragraphs = content.paragraphs;
    paragraphs.push_back(
        uninstalled ? L10n::tr("The app is uninstalled, so Undo cannot bring it back. Its files go to the "
                               "Trash and are logged; Undo puts them back until you empty the Trash.")
                    : L10n::tr(words.adapt("Everything goes to the Trash and is logged. Undo puts the app and "
                                           "its files back until you empty the Trash. Files are matched by "
                                           "bundle id only, never by name.")));
    if (content.destroysData) {
        // Only the fixed words go through adapt. The application's name is joined on outside it,
        // so a name that holds one of the adapted words is not changed.
        paragraphs.push_back("Documents and settings " + name +
                             words.adapt(" keeps in its container and Application Support go too."));
    }
    // Linux has no launchd, preferences cache or Login Items settings to speak of.
    if (mac && !content.launchAgents.empty()) {
        paragraphs.push_back(
            "Launch agents: Velmora moves their files and does not unload them. Nothing from the app is "
            "running, "
            "and with the app in the Trash they cannot start it again. macOS forgets them at your next "
            "login.");
    }
    // Preferences have no tag of their own; this paragraph is the one place that mentions them.
    if (mac && preferences) {
        paragraphs.push_back(
            "macOS keeps settings in memory, so a moved preferences file can reappear until you log out.");
    }
    if (mac && !removal.loginItems.empty()) {
        paragraphs.push_back(
            "Its Login Items entry stays until you remove it in System Settings > General > Login Items & "
            "Extensions.");
    }
    // One general sentence stands for all skipped entries, on either platform; the exact reason
    // for each goes in the list below.
    if (!removal.skipped.empty()) {
        paragraphs.push_back(
            L10n::tr("Left in place: shared with another app, outside your home folder, or needing an admin "
                     "password."));
    }

    for (const auto& skip : removal.skipped) {
        // A skipped entry without a kind is labelled as a helper. It carries its path twice:
        // shortened against `home` for the row, and in full.
        content.leftInPlace.push_back({skip.kind ? label(*skip.kind) : L10n::tr("Helper"),
                                       abbreviateHome(skip.path, home), VisibleName::of(skip.path),
                                       skip.reason.message()});
    }
    return content;
}

}  // namespace velmora
