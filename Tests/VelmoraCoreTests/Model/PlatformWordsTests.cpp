/*
 * Checks the table that turns English texts written for macOS into the wording a Linux user sees.
 * Source texts stay in their Mac form; adapt() swaps phrases in them, and the macOS table hands
 * them back unchanged. Translation comes after this step, so a translation table is keyed by the
 * English that the running system shows. The language is process-wide state, so the test that
 * changes it restores it through a guard.
 */
#include <gtest/gtest.h>

#include "Action/AdminPasswordText.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"

using velmora::L10n;
using velmora::PlatformWords;

// Whole phrases have to win over the single words inside them. "Full Disk Access" alone becomes
// "No access", yet "Blocked by macOS privacy (Full Disk Access)" becomes "No permission". Likewise
// "remove it in Finder" after the admin password text names the software manager, while other
// mentions of Finder become the file manager. A new table entry can therefore change rows that
// contain it as a part.
TEST(PlatformWords, LinuxTableRewritesMacWords) {
    const struct {
        // The text as the code holds it, in its macOS wording.
        const char* mac;
        // The exact result, including case: "Finder" opening a sentence gives "The file manager",
        // but after a colon it gives "the file manager".
        const char* linux;
    } cases[] = {
        {"Scan a folder on this Mac or a connected drive.",
         "Scan a folder on this computer or a connected drive."},
        {"Write a short cleanup report for my Mac.", "Write a short cleanup report for my computer."},
        {"This Mac's copy is gone.", "This computer's copy is gone."},
        {"Nothing back on the Mac yet", "Nothing back on the computer yet"},
        {"Docker gives the space back to the Mac.", "Docker gives the space back to the computer."},
        {"Velmora looks on your shell PATH and in Docker.app.",
         "Velmora looks on your shell PATH and in /usr/local/bin and /usr/bin."},
        {"It is a sparse file: Finder can show its full size",
         "It is a sparse file: the file manager can show its full size"},
        {"Backups synced via Finder.", "Backups synced via the file manager."},
        {"Finder shows it.", "The file manager shows it."},
        {"Spotlight has no date.", "Desktop search has no date."},
        {"Ask Apple Intelligence.", "Ask an on-device model."},
        {"Stored in the Keychain.", "Stored in the keyring."},
        {"Quick Scan covers your startup disk.", "Quick Scan covers your system disk."},
        {"Blocked by macOS privacy (Full Disk Access)", "No permission"},
        {"iOS backups need Full Disk Access. Grant it in System Settings > Privacy & Security, then refresh.",
         "iOS backups cannot be read without permission to open their folder."},
        {"Some iOS backups could not be read without Full Disk Access.",
         "Some iOS backups could not be read (no permission)."},
        {"macOS bundle identifier.", "App id."},
        // Applications are Flatpak applications, named by their app id; the
        // facilities Linux lacks are not named.
        {"identified by bundle id (for example com.tinyspeck.slackmacgap). Use list_apps to find bundle ids.",
         "identified by app id (for example com.slack.Slack). Use list_apps to find app ids."},
        {"Selector syntax: all-dev-caches, dev-cache:<Detector> (e.g. dev-cache:Xcode), app:<bundleId>, "
         "path:",
         "Selector syntax: all-dev-caches, dev-cache:<Detector> (e.g. dev-cache:Docker), app:<appId>, path:"},
        {"sub-buckets (Time Machine snapshots, iOS backups, caches, logs, temp folders, swap, Trash)",
         "sub-buckets (caches, logs, temp folders, swap, Trash)"},
        {"(for example ~/Library/Developer).", "(for example ~/.cache)."},
        {"(default: launch, except from a .build folder).",
         "(default: launch, except from a CMake build folder)."},
        {"Open it from the menu bar.", "Open it from the tray."},
        {"Hide to Menu Bar", "Hide to Tray"},
        // A system-wide Flatpak application is left to the software manager.
        {"Needs an admin password: remove it in Finder.",
         "Needs an admin password: remove it with your software manager."},
        {"App Store app: remove it in Finder or Launchpad.",
         "App Store app: remove it in the file manager or Launchpad."},
        // Agents may scan the system's Flatpak applications where they may scan /Applications.
        {"quick: true (home folder plus /Applications).",
         "quick: true (home folder plus, when it exists, /var/lib/flatpak/app with the system's Flatpak "
         "apps)."},
        {"is outside the home folder and /Applications.",
         "is outside the home folder and /var/lib/flatpak/app (the system's Flatpak apps)."},
        {"Scan the home folder and /Applications instead.",
         "Scan the home folder and /var/lib/flatpak/app (the system's Flatpak apps) instead."},
        {"Scan your home folder and /Applications", "Scan your home folder"},
        // The Unused section: no Screen Time, Ctrl for Command, no access to grant.
        {"not launched in 90 days per Spotlight, launch log or Screen Time",
         "not launched in 90 days per Desktop search or launch log"},
        {"Spotlight says not opened in 180 days, plus an old date",
         "Desktop search says not opened in 180 days, plus an old date"},
        {"Back to Unused (\u2318[)", "Back to Unused (Ctrl+[)"},
        {"Full Disk Access", "No access"},
        {"Screen Time history needs Full Disk Access, so app usage relies on the launch log.",
         "Screen Time history cannot be read, so app usage relies on the launch log."},
        // Files are previewed in the app, and no snapshot or backup tool is read.
        {"Quick Look trip.mov", "Preview trip.mov"},
        {"Replace this duplicate with an APFS clone of the kept copy",
         "Replace this duplicate with a clone of the kept copy"},
        // Only whole words change.
        {"Macintosh HD, a MacBook, Finders, myMac", "Macintosh HD, a MacBook, Finders, myMac"},
        {"no words here", "no words here"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The rows hold where system() yields the Linux table. Word ends matter too: "Mac's" is
        // rewritten because the apostrophe ends the word, while "MacBook" and "myMac" stay.
        EXPECT_EQ(PlatformWords::system().adapt(c.mac), c.linux) << c.mac;
    }
}

namespace {

// Puts the process-wide language back after a test.
struct WordsLanguageGuard {
    ~WordsLanguageGuard() {
        // Without this, later tests in the same process would look up German texts and fail on
        // their English expectations.
        L10n::setEnabled(false);
        L10n::setLocale("en_US_POSIX");
    }
};

}  // namespace

// Both English forms have a German entry with a different ending, so the result shows which form
// was used as the key. If the text were translated first, the Mac key would match and the first
// check would get the sentence about the Finder.
TEST(PlatformWords, TextsAreAdaptedBeforeTheyAreTranslated) {
    // Declared before the language is changed, so that the reset covers the rest of the test.
    WordsLanguageGuard guard;
    // A table keyed by the English each system shows.
    L10n::setLocale("de_DE", {{"Needs an admin password: remove it with your software manager.",
                               "Braucht ein Administratorpasswort: mit der Softwareverwaltung entfernen."},
                              {"Needs an admin password: remove it in Finder.",
                               "Braucht ein Administratorpasswort: im Finder entfernen."}});
    // Setting the locale is not relied on to switch translation on; the guard likewise resets the
    // two separately.
    L10n::setEnabled(true);
    // Without an argument the words of the running system apply, here the Linux ones.
    EXPECT_EQ(velmora::AdminPasswordText::needsAdmin(),
              "Braucht ein Administratorpasswort: mit der Softwareverwaltung entfernen.");
    // Passing a table picks the wording for one call, so the macOS key can be checked on Linux as
    // well.
    EXPECT_EQ(velmora::AdminPasswordText::needsAdmin(PlatformWords::macOS()),
              "Braucht ein Administratorpasswort: im Finder entfernen.");
}

// The samples hold words the Linux table replaces, such as "this Mac", "Finder" and "Spotlight",
// so a mix-up of the two tables would show here.
TEST(PlatformWords, MacTableKeepsTexts) {
    for (const char* text : {"Scan a folder on this Mac", "Finder and Spotlight", "macOS"}) {
        EXPECT_EQ(PlatformWords::macOS().adapt(text), text);
    }
}
