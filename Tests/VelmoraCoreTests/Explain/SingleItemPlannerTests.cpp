/*
 * Tests two pure parts of single-item planning: the rule that names why a built-in place is never
 * reclaimed, and the sentences shown for refusals. protectedReason() gets a path, a home folder
 * and a platform table and returns a noun phrase, or nothing when the path is free.
 * SingleItemRefusal then puts that phrase into a full message, so the reasons here must read well
 * before "is never reclaimed by Velmora." No index, scan or disk access is needed, and both
 * platform tables are passed in explicitly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Explain/SingleItemPlanner.hpp"
#include "Explain/SingleItemRefusal.hpp"
#include "Model/L10n.hpp"

namespace velmora {
namespace {

// An empty reason means that no built-in rule covers the path; it does not say the path would be
// planned, since other checks follow in the planner.
struct ReasonCase {
    std::string path;
    std::optional<std::string> reason;
};

// Uses EXPECT and prints the path, so one run lists all the failing rows instead of stopping at
// the first.
void expectReasons(const std::vector<ReasonCase>& cases, const std::string& home, const PlatformPathRules& rules) {
    for (const auto& c : cases) {
        EXPECT_EQ(SingleItemPlanner::protectedReason(c.path, home, rules), c.reason) << c.path;
    }
}

// The rules overlap, so a row often tests their order as well as their reach: /usr/local is named
// a system folder because that rule is asked first.
TEST(SingleItemPlannerProtectedReason, BuiltInPlacesOfAMac) {
    const std::string home = "/Users/me";
    // A typed empty optional keeps the table readable and marks the rows that must not match.
    const std::optional<std::string> none;
    // Many rows come in pairs around a boundary. /System is refused but /Systemic is not, since
    // whole path components are compared. The folder Library/Keychains is reported as a top-level
    // folder of the home, while a file in it is reported as the user's keychains. A trailing slash
    // never changes the answer.
    expectReasons(
        {
            {"/System", "A macOS system folder"},
            {"/System/Library/Fonts", "A macOS system folder"},
            {"/usr/local", "A macOS system folder"},  // the system rule comes first
            {"/usr/local/", "A macOS system folder"},
            {"/private/var/db/x", "A macOS system folder"},
            {"/Library/Apple/y", "A macOS system folder"},
            {"/Systemic", none},
            {"/", "A top-level folder"},
            {"/Applications", "A top-level folder"},
            {"/Applications/", "A top-level folder"},
            {"/opt/homebrew", "A top-level folder"},
            {"/private/tmp", "A top-level folder"},
            {"/Applications/Editor.app", none},
            {"/opt/homebrew/Cellar", none},
            {"/Volumes/Data", "A whole volume"},
            {"/Volumes/Data/", "A whole volume"},
            {"/Volumes/Data/Projects", none},
            {"/Users/me", "Your home folder"},
            {"/Users/me/", "Your home folder"},
            {"/Users/me/Library", "A top-level folder of your home"},
            {"/Users/me/Library/Caches", "A top-level folder of your home"},
            {"/Users/me/.velmora", "A top-level folder of your home"},
            {"/Users/me/.velmora/index.sqlite", "Velmora's own index"},
            {"/Users/me/Library/Keychains", "A top-level folder of your home"},
            {"/Users/me/Library/Keychains/login.keychain-db", "Your keychains"},
            {"/Users/me/Library/Caches/com.example", none},
            {"/Users/me/.velmorax", none},
            {"/Users/me/Movies/trip.mov", none},
            {"/Users/me/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw",
             "A container engine's disk image"},
            {"/Users/me/.colima/_lima/default/diffdisk", "A container engine's disk image"},
            {"/Users/other/Library", none},
        },
        home, PlatformPathRules::macOS());
    // "/Users" holds the home folder; it is a top-level folder first.
    EXPECT_EQ(SingleItemPlanner::protectedReason("/Users", home, PlatformPathRules::macOS()), "A top-level folder");
    // A home folder given with a trailing slash answers the same.
    EXPECT_EQ(SingleItemPlanner::protectedReason("/Users/me/Library/Keychains/k", home + "/",
                                                 PlatformPathRules::macOS()),
              "Your keychains");
}

// A home folder deeper than the top level: the folders that hold it are
// refused for what they hold, not as the home folder itself.
TEST(SingleItemPlannerProtectedReason, TheFoldersThatHoldADeepHomeFolder) {
    const std::optional<std::string> none;
    // With /data/users/me as home, removing /data/users would take the home folder with it, yet no
    // fixed table can list such a parent. It has to be derived from the home path, while the
    // sibling /data/other stays free.
    expectReasons(
        {
            {"/data/users/me", "Your home folder"},
            {"/data/users/me/", "Your home folder"},
            {"/data/users", "A folder that holds your home folder"},
            {"/data/users/", "A folder that holds your home folder"},
            {"/data/other", none},
        },
        "/data/users/me", PlatformPathRules::system());
}

TEST(SingleItemPlannerProtectedReason, BuiltInPlacesOfThisSystem) {
    // A short name on purpose: /home/meet begins with the same text, so a plain prefix test would
    // take that user's folder for part of this home.
    const std::string home = "/home/me";
    const std::optional<std::string> none;
    // The order shows where rules overlap. Inside the home, .ssh is reported as a key store and
    // not as one of the home's top-level folders, and .local/share/Trash is reported as Trash. A
    // folder merely named Trash, as in Projects/Trash, is not matched. Look-alikes such as
    // /optical, /rooted and .sshd stay free because matching stops at component boundaries.
    expectReasons(
        {
            {"/System", "A system folder"},
            {"/etc/fstab", "A system folder"},
            {"/usr/lib/x86_64-linux-gnu", "A system folder"},
            {"/var/lib/dpkg", "A system folder"},
            {"/var/cache/apt/archives", "A system folder"},
            {"/run/user/1000", "A system folder"},
            {"/proc/1", "A system folder"},
            // What lies in /var, /srv and /opt belongs to services and packages.
            {"/var/cache/man", "A system folder"},
            {"/var/log/syslog.1", "A system folder"},
            {"/var", "A system folder"},
            {"/srv/www/site", "A system folder"},
            {"/opt/tool/bin", "A system folder"},
            {"/optical", none},
            {"/tmp", "A top-level folder"},
            {"/home", "A top-level folder"},
            {"/run/media", "A top-level folder"},
            {"/run/media/me", "A top-level folder"},
            {"/media/me", "A top-level folder"},
            {"/tmp/build", none},
            {"/run/media/me/USB", "A whole volume"},
            {"/media/me/USB", "A whole volume"},
            {"/mnt/backup", "A whole volume"},
            {"/mnt/backup/old.iso", none},
            {"/run/media/me/USB/film.mkv", none},
            {"/home/me", "Your home folder"},
            {"/home/me/Downloads", "A top-level folder of your home"},
            {"/home/me/Downloads/x.iso", none},
            // Other users' home folders, and root's for anyone else.
            {"/home/ann", "Another user's home folder"},
            {"/home/ann/Downloads/x.iso", "Another user's home folder"},
            {"/home/meet/x", "Another user's home folder"},
            {"/root/.cache", "Another user's home folder"},
            {"/rooted/x", none},
            // The user's keys, the home folder's own folders and the Trash.
            {"/home/me/.ssh", "Your key and keyring store"},
            {"/home/me/.ssh/id_ed25519", "Your key and keyring store"},
            {"/home/me/.gnupg/private-keys-v1.d/k.key", "Your key and keyring store"},
            {"/home/me/.local/share/keyrings/login.keyring", "Your key and keyring store"},
            {"/home/me/.sshd", none},
            {"/home/me/.config", "A top-level folder of your home"},
            {"/home/me/.config/app", none},
            {"/home/me/.local", "A top-level folder of your home"},
            {"/home/me/.local/share", "A top-level folder of your home"},
            {"/home/me/.local/share/app", none},
            {"/home/me/.cache", "A top-level folder of your home"},
            {"/home/me/.cache/pip", none},
            {"/home/me/Videos", "A top-level folder of your home"},
            {"/home/me/Templates", "A top-level folder of your home"},
            {"/home/me/Public", "A top-level folder of your home"},
            {"/home/me/.local/share/Trash", "What is in the Trash"},
            {"/home/me/.local/share/Trash/files/old.txt", "What is in the Trash"},
            {"/home/me/.local/share/Trash/info/old.txt.trashinfo", "What is in the Trash"},
            {"/media/me/USB/.Trash-1000/files/x", "What is in the Trash"},
            {"/media/me/USB/.Trash-1000", "What is in the Trash"},
            {"/home/me/Projects/Trash", none},
        },
        home, PlatformPathRules::system());
    // Root's own home is its home folder, not another user's.
    EXPECT_EQ(SingleItemPlanner::protectedReason("/root/.cache/pip", "/root", PlatformPathRules::system()),
              std::nullopt);
    // Being root gives no exemption: with /root as home, folders under /home still belong to
    // someone else.
    EXPECT_EQ(SingleItemPlanner::protectedReason("/home/me/x", "/root", PlatformPathRules::system()),
              "Another user's home folder");
    // The system-wide rules never refuse what lies inside the home folder.
    EXPECT_EQ(SingleItemPlanner::protectedReason("/var/lib/me/big.iso", "/var/lib/me", PlatformPathRules::system()),
              std::nullopt);
    // The exemption covers the home folder's contents only. A sibling under /var/lib is still
    // judged by the system rule.
    EXPECT_EQ(SingleItemPlanner::protectedReason("/var/lib/other", "/var/lib/me", PlatformPathRules::system()),
              "A system folder");
    // With "/" as home, every path would count as inside it, and the exemption for home contents
    // would switch the system rules off. They have to hold here regardless.
    EXPECT_EQ(SingleItemPlanner::protectedReason("/usr/bin", "/", PlatformPathRules::system()), "A system folder");
}

// Each factory keeps its own payload, and message() decides how much of it is shown:
// userProtected() leaves its path out, while holdsProtected() shows only the last component.
TEST(SingleItemRefusal, Messages) {
    // Held as a named local so that it lives until the test ends; the expected texts below are
    // English whatever language the machine uses.
    L10n::ForceEnglish english;
    // Detector names are internal identifiers and have to be turned into display names with a
    // fitting article: "LMStudio" becomes "an LM Studio", "HuggingFace" becomes "a Hugging Face".
    // The trailing slash in "/Users/me/Projects/keep/" must not yield an empty name; the result is
    // "keep".
    const std::vector<std::pair<SingleItemRefusal, std::string>> cases{
        {SingleItemRefusal::protectedPlace("A top-level folder"), "A top-level folder is never reclaimed by Velmora."},
        {SingleItemRefusal::blocked("in use"), "Blocked: in use"},
        // The tool by the name Dev Caches shows, with the article it is said with.
        {SingleItemRefusal::insideAgentModelRow("Ollama"), "Part of an Ollama item. Reclaim it from Dev Caches."},
        {SingleItemRefusal::insideAgentModelRow("HuggingFace"),
         "Part of a Hugging Face item. Reclaim it from Dev Caches."},
        {SingleItemRefusal::insideAgentModelRow("LMStudio"), "Part of an LM Studio item. Reclaim it from Dev Caches."},
        {SingleItemRefusal::insideAgentModelRow("ClaudeCode"),
         "Part of a Claude Code item. Reclaim it from Dev Caches."},
        {SingleItemRefusal::insideAgentModelRow("GeminiCLI"), "Part of a Gemini CLI item. Reclaim it from Dev Caches."},
        {SingleItemRefusal::userProtected("/Users/me/Keep"), "Protected. Unprotect it to reclaim."},
        {SingleItemRefusal::holdsProtected("/Users/me/Projects/keep/"), "Holds protected keep."},
        {SingleItemRefusal::unreadable(), "The detector's details for this item could not be read, so it is skipped."},
        {SingleItemRefusal::missing(), "It is no longer on disk."},
        {SingleItemRefusal::noScan(), "Scan first."},
        {SingleItemRefusal::inTrash(), "Already in the Trash."},
        {SingleItemRefusal::protectionUnreadable(), "The protected list could not be read."},
        {SingleItemRefusal::appSettingsFolder(), "Holds the app's settings; clean it from Dev Caches"},
    };
    for (const auto& [refusal, message] : cases) EXPECT_EQ(refusal.message(), message);

    // Payload texts are inserted as they are, never read as format text.
    EXPECT_EQ(SingleItemRefusal::holdsProtected("/a/{}").message(), "Holds protected {}.");
    // Equality includes the kind: the same payload "x" in two kinds of refusal must not compare
    // equal, or the planner tests that compare refusals would accept the wrong one.
    EXPECT_NE(SingleItemRefusal::blocked("x"), SingleItemRefusal::protectedPlace("x"));
    // The payload counts too, so two blockers with different reasons stay distinct.
    EXPECT_NE(SingleItemRefusal::blocked("x"), SingleItemRefusal::blocked("y"));
}

}  // namespace
}  // namespace velmora
