// The matcher against the whole table with the macOS path rules, the home
// folder /Users/me and a marker probe that answers from a fixed set of paths.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PathSignatures/PathSignatures.hpp"
#include "Platform/PlatformPathRules.hpp"

using velmora::PathSignatures;
using velmora::PlatformPathRules;

namespace {

// One row of the table: a path to look up, the files that the probe pretends exist, and the match
// expected from them. Rows are filled in by position, so a new field belongs at the end, or every
// row has to be changed with it.
struct Example {
    std::string path;
    std::set<std::string> existing;  // paths the probe reports as present
    std::string id;                  // expected signature id; empty for no match
    // The folder or file that the signature matched, which is the path itself or one of its
    // ancestors. It is the normalised form: /var/folders/ab/cd gives /private/var/folders, and a
    // trailing slash is dropped. Letter case stays as given, so /Users/me/library/CACHES comes
    // back unchanged although the match ignores case.
    std::string matchedPath;
    // True when the signature matched the whole path, false when it matched an ancestor. In a row
    // without an id neither this nor matchedPath is compared.
    bool isExact = false;
};

// Handed to the matcher as the home folder. The rows spell the same folder out in their paths, so
// changing it here alone would break the rows that depend on the home folder.
const std::string home = "/Users/me";
// Has to stay above the table: constants in one file are initialised from top to bottom, and the
// rows build their strings from this one.
const std::string appSupport = "/Users/me/Library/Application Support";

// The rows pin down which signature wins. The deepest match is preferred: in
// proj/node_modules/a/node_modules/b the inner node_modules is reported, not the outer one. At the
// same depth the more specific one is preferred: Xcode-beta.app is xcode.app, while Safari.app is
// app.bundle. Rows that need a marker come with a counterpart where it is absent or in the wrong
// place: Carthage/Build counts with p/Cartfile.resolved, but not with p/Carthage/Cartfile, because
// the project folder is two levels above Build.
const std::vector<Example> examples = {
    // The matcher's own examples.
    {"/", {}, "", "", false},
    {"", {}, "", "", false},
    {"/Users/me", {}, "", "", false},
    {"Users/me/Library/Caches", {}, "user.caches", "/Users/me/Library/Caches", true},
    {"/Applications/Xcode-beta.app", {}, "xcode.app", "/Applications/Xcode-beta.app", true},
    {"/Applications/Safari.app", {}, "app.bundle", "/Applications/Safari.app", true},
    {"/Applications/Xcode.app/Contents", {}, "xcode.app", "/Applications/Xcode.app", false},
    {"/var/folders/ab/cd", {}, "var.folders", "/private/var/folders", false},
    {"/tmp/claude-501/x/tasks", {}, "claude.taskOutput", "/private/tmp/claude-501/x/tasks", true},
    {"/Users/me/.velmora/index.sqlite-wal", {}, "velmora.index", "/Users/me/.velmora/index.sqlite-wal", true},
    {"/Users/me/library/CACHES", {}, "user.caches", "/Users/me/library/CACHES", true},
    {"/Users/me/Library/Caches/", {}, "user.caches", "/Users/me/Library/Caches", true},
    {"/Users/me/Library/Caches/com.spotify.client/Data",
     {},
     "spotify.cache",
     "/Users/me/Library/Caches/com.spotify.client",
     false},
    {"/Users/me/proj/node_modules/a/node_modules/b",
     {},
     "node.modules",
     "/Users/me/proj/node_modules/a/node_modules",
     false},
    {"/Users/me/p/.gradle", {"/Users/me/p/build.gradle"}, "gradle.project", "/Users/me/p/.gradle", true},
    {"/Users/me/p/.gradle",
     {"/Users/me/p/settings.gradle.kts"},
     "gradle.project",
     "/Users/me/p/.gradle",
     true},
    {"/Users/me/p/.gradle", {}, "", "", false},
    {"/Users/me/.gradle", {}, "", "", false},
    {"/Users/me/p/.venv", {"/Users/me/p/.venv/pyvenv.cfg"}, "python.venv", "/Users/me/p/.venv", true},
    {"/Users/me/p/.venv", {"/Users/me/p/pyvenv.cfg"}, "", "", false},
    {"/Users/me/p/target/debug/deps",
     {"/Users/me/p/Cargo.toml"},
     "rust.target",
     "/Users/me/p/target/debug",
     false},
    {"/Pods", {"/Podfile"}, "cocoapods.pods", "/Pods", true},
    // The table's own examples.
    {"/Users/me/Library/Android/sdk/system-images",
     {},
     "android.systemImages",
     "/Users/me/Library/Android/sdk/system-images",
     true},
    {"/Users/me/Library/Android/sdk/platforms", {}, "android.sdk", "/Users/me/Library/Android/sdk", false},
    {"/Users/me/.gradle/caches/x", {}, "gradle.caches", "/Users/me/.gradle/caches", false},
    {"/Users/me/.gradle", {"/Users/me/build.gradle"}, "gradle.project", "/Users/me/.gradle", true},
    // Folders that count only with a project marker beside them...
    {"/Users/me/p/.build", {"/Users/me/p/Package.swift"}, "swiftpm.build", "/Users/me/p/.build", true},
    {"/Users/me/p/.build", {}, "", "", false},
    {"/Users/me/p/Pods", {"/Users/me/p/Podfile"}, "cocoapods.pods", "/Users/me/p/Pods", true},
    {"/Users/me/p/Pods", {}, "", "", false},
    {"/Users/me/p/Carthage/Build",
     {"/Users/me/p/Cartfile.resolved"},
     "carthage.build",
     "/Users/me/p/Carthage/Build",
     true},
    {"/Users/me/p/Carthage/Build", {"/Users/me/p/Carthage/Cartfile"}, "", "", false},
    {"/Users/me/p/.next", {"/Users/me/p/package.json"}, "next.build", "/Users/me/p/.next", true},
    {"/Users/me/p/.next", {}, "", "", false},
    {"/Users/me/p/.turbo", {"/Users/me/p/turbo.json"}, "turbo.cache", "/Users/me/p/.turbo", true},
    {"/Users/me/p/.turbo", {}, "", "", false},
    {"/Users/me/p/.parcel-cache",
     {"/Users/me/p/package.json"},
     "parcel.cache",
     "/Users/me/p/.parcel-cache",
     true},
    {"/Users/me/p/.parcel-cache", {}, "", "", false},
    {"/Users/me/p/.tox", {"/Users/me/p/setup.py"}, "python.tox", "/Users/me/p/.tox", true},
    {"/Users/me/p/.tox", {}, "", "", false},
    {"/Users/me/p/target/release",
     {"/Users/me/p/Cargo.toml"},
     "rust.target",
     "/Users/me/p/target/release",
     true},
    {"/Users/me/p/target/release", {}, "", "", false},
    {"/Users/me/p/vendor/bundle",
     {"/Users/me/p/Gemfile"},
     "bundler.vendor",
     "/Users/me/p/vendor/bundle",
     true},
    {"/Users/me/p/vendor/bundle", {}, "", "", false},
    // ...folders that count without one...
    {"/Users/me/p/node_modules", {}, "node.modules", "/Users/me/p/node_modules", true},
    {"/Users/me/p/src/__pycache__", {}, "python.pycache", "/Users/me/p/src/__pycache__", true},
    {"/Users/me/p/.terraform", {}, "terraform.project", "/Users/me/p/.terraform", true},
    {"/Users/me/p/.mypy_cache", {}, "python.toolCaches", "/Users/me/p/.mypy_cache", true},
    {"/Users/me/p/.pytest_cache", {}, "python.toolCaches", "/Users/me/p/.pytest_cache", true},
    {"/Users/me/p/.ruff_cache", {}, "python.toolCaches", "/Users/me/p/.ruff_cache", true},
    // ...and environments that count with a marker inside.
    {"/Users/me/p/venv", {"/Users/me/p/venv/pyvenv.cfg"}, "python.venv", "/Users/me/p/venv", true},
    {"/Users/me/p/venv", {}, "", "", false},
    // Containers, Homebrew, editors, browsers and apps.
    {"/Users/me/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw",
     {},
     "docker.raw",
     "/Users/me/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw",
     true},
    {"/Users/me/Library/Containers/com.docker.docker/Data/log",
     {},
     "docker.desktop",
     "/Users/me/Library/Containers/com.docker.docker",
     false},
    {"/Users/me/.docker/desktop/vms/0/data/Docker.raw",
     {},
     "docker.raw",
     "/Users/me/.docker/desktop/vms/0/data/Docker.raw",
     true},
    {"/Users/me/.docker/desktop/log/host", {}, "docker.desktop", "/Users/me/.docker/desktop", false},
    {"/Users/me/.colima/_lima/colima/diffdisk",
     {},
     "colima.disk",
     "/Users/me/.colima/_lima/colima/diffdisk",
     true},
    {"/Users/me/.colima/_lima/_disks/colima/datadisk",
     {},
     "colima.disk",
     "/Users/me/.colima/_lima/_disks/colima/datadisk",
     true},
    {"/Users/me/.ollama", {}, "", "", false},
    {"/Users/me/.ollama/models", {}, "ollama.models", "/Users/me/.ollama/models", true},
    {"/opt/homebrew/Cellar/git", {}, "homebrew.cellar", "/opt/homebrew/Cellar", false},
    {"/opt/homebrew/bin", {}, "homebrew.prefix", "/opt/homebrew", false},
    {"/usr/local/bin", {}, "", "", false},
    {appSupport + "/Google/Chrome/Default/Service Worker",
     {},
     "chrome.serviceWorker",
     appSupport + "/Google/Chrome/Default/Service Worker",
     true},
    {appSupport + "/Google/Chrome/Default", {}, "chrome.profiles", appSupport + "/Google/Chrome", false},
    {appSupport + "/Code/User/workspaceStorage/abc",
     {},
     "vscode.workspaceStorage",
     appSupport + "/Code/User/workspaceStorage",
     false},
    {appSupport + "/Code/User/settings.json", {}, "user.appSupport", appSupport, false},
    {"/Users/me/Library/Messages/Attachments/ab",
     {},
     "messages.attachments",
     "/Users/me/Library/Messages/Attachments",
     false},
    {"/Users/me/Library/Messages/chat.db", {}, "messages", "/Users/me/Library/Messages", false},
    {"/Users/me/Applications/Foo.app", {}, "app.bundle", "/Users/me/Applications/Foo.app", true},
    {"/Users/me/Pictures/Photos Library.photoslibrary/originals",
     {},
     "photos.library",
     "/Users/me/Pictures/Photos Library.photoslibrary",
     false},
    // Standard folders, agents and Velmora's own folder.
    {"/Users/me/.claude/projects/x", {}, "claude.projects", "/Users/me/.claude/projects", false},
    {"/Users/me/.claude/settings.json", {}, "claude.config", "/Users/me/.claude/settings.json", true},
    {"/Users/me/.claude/other", {}, "claude.root", "/Users/me/.claude", false},
    {"/tmp/claude-501/abc/def/scratchpad/n.md",
     {},
     "claude.scratchpad",
     "/private/tmp/claude-501/abc/def/scratchpad",
     false},
    {"/private/tmp/claude-501", {}, "claude.tmp", "/private/tmp/claude-501", true},
    {"/Users/me/Library/Caches/claude-cli-nodejs/-Users-me-proj/mcp-logs-x",
     {},
     "claude.mcpLogs",
     "/Users/me/Library/Caches/claude-cli-nodejs/-Users-me-proj/mcp-logs-x",
     true},
    {"/Users/me/Library/Caches/claude-cli-nodejs/-Users-me-proj/other",
     {},
     "claude.mcpLogs",
     "/Users/me/Library/Caches/claude-cli-nodejs",
     false},
    {"/Users/me/.cache/huggingface/hub/models--x",
     {},
     "huggingface.repo",
     "/Users/me/.cache/huggingface/hub/models--x",
     true},
    {"/Users/me/.cache/x", {}, "user.cache.xdg", "/Users/me/.cache", false},
    {"/Users/me/.codex/logs_1.sqlite", {}, "codex.logs", "/Users/me/.codex/logs_1.sqlite", true},
    {"/Users/me/.codex/config.toml", {}, "codex.config", "/Users/me/.codex/config.toml", true},
    {"/System/Volumes/Data/.Spotlight-V100",
     {},
     "spotlight.index",
     "/System/Volumes/Data/.Spotlight-V100",
     true},
    {"/System/Library", {}, "system", "/System", false},
    {"/private/var/vm/swapfile0", {}, "var.vm", "/private/var/vm", false},
    {"/etc/hosts", {}, "", "", false},
    {"/Users/me/Documents/report.pdf", {}, "user.documents", "/Users/me/Documents", false},
    {"/Users/me/Desktop/a", {}, "user.documents", "/Users/me/Desktop", false},
    {"/Users/me/.velmora/index.sqlite", {}, "velmora.index", "/Users/me/.velmora/index.sqlite", true},
    {"/Users/me/.velmora/run/velmora.sock", {}, "velmora.run", "/Users/me/.velmora/run", false},
    {"/Users/me/.velmora/other", {}, "velmora.root", "/Users/me/.velmora", false},
};

// Puts a match into one line of text, so that a single comparison covers the id, the matched path
// and the exactness, and a failure prints all three. The wording has to stay the same as that of
// the expected text built in the table test, "(none)" included.
std::string describe(const std::optional<velmora::PathSignatureMatch>& m) {
    if (!m) return "(none)";
    return m->signature.id + " at " + m->matchedPath + (m->isExact ? " exact" : " ancestor");
}

}  // namespace

// Runs each row on its own with a fresh probe, and uses EXPECT so that one wrong row does not hide
// the ones after it.
TEST(PathSignatureExamples, EveryExampleMatchesAsStated) {
    for (const Example& example : examples) {
        // Compares whole strings, letter case included, so a marker counts only if the matcher
        // asks for exactly the path that the row lists. A marker looked for in the wrong folder
        // therefore fails the row instead of passing by chance.
        const auto probe = [&](const std::string& p) { return example.existing.count(p) > 0; };
        // The macOS rules are named explicitly rather than taken from the running system, because
        // rows such as /tmp/claude-501 expect the folded /private/tmp form on whatever machine
        // runs the test.
        const auto match = PathSignatures::match(example.path, home, probe, PlatformPathRules::macOS());
        // For /Applications/Xcode.app/Contents this gives "xcode.app at /Applications/Xcode.app
        // ancestor". An empty id stands for no match and leaves the other two fields out.
        const std::string expected =
            example.id.empty() ? "(none)"
                               : example.id + " at " + example.matchedPath + (example.isExact ? " exact" : " ancestor");
        EXPECT_EQ(describe(match), expected) << "path " << example.path;
    }
}

// Checks the questions the matcher asks rather than its answers. The comparisons are on whole
// vectors, so the order of the probes and the absence of repeated or extra ones are part of what
// is tested.
TEST(PathSignatureExamples, ProbesProjectAndSelfMarkersWhereTheRulesSay) {
    std::vector<std::string> probed;
    // Says no to every marker, so a signature that needs one cannot match and the matcher goes on
    // to its next candidate name. That is what makes the full list of names visible. The list is
    // shared by the whole test and has to be cleared before each new lookup.
    const auto record = [&](const std::string& p) {
        probed.push_back(p);
        return false;
    };
    const auto& macOS = PlatformPathRules::macOS();
    EXPECT_FALSE(PathSignatures::match("/Users/me/.gradle", home, record, macOS));
    // The glob's tail is the single component .gradle, so the project folder is /Users/me, and the
    // four build file names are tried there in this order.
    EXPECT_EQ(probed, (std::vector<std::string>{"/Users/me/build.gradle", "/Users/me/build.gradle.kts",
                                                "/Users/me/settings.gradle", "/Users/me/settings.gradle.kts"}));

    // The tail of "**/target/debug" is two components: the project folder is
    // two levels above the matched folder.
    probed.clear();
    // The levels are counted from the matched folder, not from the path that was asked about: two
    // up from p/target/debug is p, whereas two up from p/target/debug/deps would be p/target,
    // where no Cargo.toml is expected.
    EXPECT_FALSE(PathSignatures::match("/Users/me/p/target/debug/deps", home, record, macOS));
    EXPECT_EQ(probed, (std::vector<std::string>{"/Users/me/p/Cargo.toml"}));

    // A tail that reaches the root probes "/" + marker, with one slash.
    probed.clear();
    EXPECT_FALSE(PathSignatures::match("/target/debug", home, record, macOS));
    EXPECT_EQ(probed, (std::vector<std::string>{"/Cargo.toml"}));

    // A self marker is looked for inside the matched folder, in its letter case.
    probed.clear();
    // The glob matches .VENV without regard to case, but the probe must get the path as it was
    // given: on a case-sensitive volume a lower-cased path could name a different folder or none.
    EXPECT_FALSE(PathSignatures::match("/Users/me/P/.VENV", home, record, macOS));
    EXPECT_EQ(probed, (std::vector<std::string>{"/Users/me/P/.VENV/pyvenv.cfg"}));

    // Globs that do not match are never probed.
    probed.clear();
    // The lookup succeeds through the caches folder above x, which needs no marker. An empty list
    // shows that signatures with markers cost no probe when their glob does not fit the path.
    EXPECT_TRUE(PathSignatures::match("/Users/me/Library/Caches/x", home, record, macOS));
    EXPECT_TRUE(probed.empty());
}

// A failed marker rejects only the candidate at that depth. If it ended the whole search, a folder
// nested in a real project cache would be reported as unknown, although an ancestor of it
// qualifies.
TEST(PathSignatureExamples, MarkersFailingAtOneDepthLeaveShallowerDepthsOpen) {
    // The inner .gradle has no build file beside it; the outer one has.
    const auto probe = [](const std::string& p) { return p == "/Users/me/a/build.gradle"; };
    // The inner .gradle would need a build file in /Users/me/a/.gradle/b, which the probe denies.
    // Two levels up, the outer .gradle has /Users/me/a beside it, where build.gradle is reported
    // as present.
    const auto match = PathSignatures::match("/Users/me/a/.gradle/b/.gradle", home, probe,
                                             PlatformPathRules::macOS());
    // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
    // when it is empty.
    ASSERT_TRUE(match);
    EXPECT_EQ(match->signature.id, "gradle.project");
    EXPECT_EQ(match->matchedPath, "/Users/me/a/.gradle");
    // The matched folder lies two components above the path, so this is an ancestor match, even
    // though the last component of the path has the same name.
    EXPECT_FALSE(match->isExact);
}
