// The worktree details over repositories real git built under a temporary
// home and velmora-scan indexed: a merged clean worktree, one with eight
// changes and a build folder (also kept by the user), one locked by a process
// that has ended, and an unmerged one worked on yesterday with build folders
// and incremental caches, each through the
// worktree collector and the catalog to its entries' details; the copy
// button's command read back from the clipboard. Last, the locked worktree's
// unlock-and-remove plan runs through the executor, with a stored git that
// is a marker script.
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "Design/DesignRuntime.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Unused/StaleWorktreesPageModel.hpp"
#include "Features/Unused/UnusedTexts.hpp"
#include "Features/Unused/WorktreeEntryDetails.hpp"
#include "GitRepoFixture.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "StaleWorktreeRepos.hpp"
#include "StubTrashClient.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/WorktreeCollector.hpp"
#include "Unused/Engine/UnusedEngine.hpp"
#include "Unused/UnusedCatalog.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Unused/UnusedKeepKey.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// The four worktrees of repository R, scanned and run through the worktree
// collector; the entries of the worktrees group by id.
struct ScannedWorktrees {
    // Members are made in this order: the folder has to exist before the repositories write their
    // index into it, and it is removed only after they are gone.
    TempDir indexDir;
    // The eight files are what the tests later see as "8 changes". The scan is stored as "s1", the
    // id that the constructor evaluates.
    StaleWorktreeRepos worktrees{
        {.dirtyFiles = 8, .withFeature = true}, indexDir.path() / "index.sqlite", "s1"};
    // These three refer into the member above. A copied or moved object would still point at the
    // old one, so the object has to stay where it was made.
    GitRepoFixture& repos = worktrees.repos;
    const std::string& home = worktrees.home;
    const std::string& repo = worktrees.repo;
    std::map<std::string, UnusedEntry> entries;
    std::map<std::string, UnusedEntry> keptEntries;  // with the worktree with changes kept by the user
    std::string failure = worktrees.failure;

    std::string tree(const std::string& name) const { return worktrees.tree(name); }

    // If the fixture could not be built, both maps stay empty and the failure text is kept for
    // initTestCase to report.
    ScannedWorktrees() {
        if (!failure.empty()) return;
        const auto index = indexDir.path() / "index.sqlite";
        IndexStore store(index);
        // The worktree collector is the only one, so the items come from the worktrees alone.
        // Store and engine end with the constructor; the entries in the maps are values and stay.
        const UnusedEngine engine(std::make_shared<UnusedIndex>(store), worktrees.environment(),
                                  {std::make_shared<WorktreeCollector>(true, home + "/scratch")});
        const auto items = engine.evaluate("s1").items;
        // Takes two passes over the same items: the first lists the entries without any keep and
        // finds the key of the worktree with changes, the second lists them again with that key.
        std::set<std::string> keptDirty;
        for (const auto& entry : UnusedCatalog::worktreeEntries(items, {})) {
            if (entry.path == tree("dirty") && entry.worktree)
                keptDirty.insert(UnusedKeepKey::make(entry.worktree->detail));
            // emplace leaves an id that is already there alone, so the first entry would win over
            // a second with the same id.
            entries.emplace(entry.id, entry);
        }
        // The user keeps the worktree with changes: its entry is a kept one, build folder and all.
        for (auto& entry : UnusedCatalog::worktreeEntries(items, keptDirty))
            keptEntries.emplace(entry.id, std::move(entry));
    }

    // The entry of the role's id prefix for the worktree, or null.
    const UnusedEntry* entry(const std::string& prefix, const std::string& name,
                             bool userKeepsDirty = false) const {
        // The returned pointer leads into one of the two maps, so it is valid as long as this
        // object lives. The key is the prefix and the full path, as in "worktree.kept|" followed
        // by the worktree's folder.
        const auto& from = userKeepsDirty ? keptEntries : entries;
        const auto found = from.find(prefix + tree(name));
        return found == from.end() ? nullptr : &found->second;
    }
    // Shortens paths with the temporary home, so a worktree shows as "~/R-wt/merged" wherever the
    // folder really is.
    WorktreeEntryDetails details(const UnusedEntry& entry) const {
        return WorktreeEntryDetails::of(
            entry, [this](const std::string& path) { return abbreviateHome(path, home); });
    }
    // The expected command, written out here and not taken from the code under test. It runs in
    // the repository, not in the worktree it removes, and "--" ends the options, so the path is
    // read as a path.
    std::string removeCommand(const std::string& name) const {
        return "git -C " + repo + " worktree remove -- " + tree(name);
    }
};

// For lists whose values hold paths or sizes that are not compared: the keys still fix which lines
// there are and their order.
std::vector<std::string> worktreeDetailsOnReposKeysOf(const std::vector<UnusedDetailLine>& lines) {
    std::vector<std::string> keys;
    for (const auto& line : lines) keys.push_back(line.key);
    return keys;
}

// Only for failure messages: when an entry is not found, the ids that do exist show which role the
// worktree got.
std::vector<std::string> idsOf(const std::map<std::string, UnusedEntry>& entries) {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : entries) ids.push_back(id);
    return ids;
}

// The details view of the descriptors in a shown window; clicks its copy button.
struct DetailsWindow {
    // Declared before the window, so that the window is destroyed first, while its engine still
    // exists.
    QQmlEngine engine;
    std::unique_ptr<QObject> window;

    explicit DetailsWindow(const WorktreeEntryDetails& details) {
        // Comes before the component is loaded, since the QML text imports one of the
        // application's own modules.
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        // The alias makes the inner view reachable from C++ as the window's "details" property.
        // The text is not read from a resource; the address only gives it a name for messages.
        component.setData(
            "import QtQuick\nimport Velmora.Features.Unused\n"
            "Window { width: 640; height: 400; property alias details: box\n"
            "  WorktreeEntryDetails { id: box; width: 600 } }",
            QUrl(QStringLiteral("qrc:/worktree-details-test.qml")));
        window.reset(component.create());
        if (!window) {
            qWarning("%s", qPrintable(component.errorString()));
            return;
        }
        // The view gets its data after it was created, as the map that UnusedTexts makes of the
        // details.
        qvariant_cast<QObject*>(window->property("details"))
            ->setProperty("shown", UnusedTexts::worktreeDetailsMap(details));
    }
    // Emits the button's clicked signal directly, so neither a mouse position nor focus matters.
    // False means that there is no object named "copyButton" or that the call failed.
    bool clickCopy() const {
        auto* details = qvariant_cast<QObject*>(window->property("details"));
        auto* button = details->findChild<QObject*>(QStringLiteral("copyButton"));
        return button && QMetaObject::invokeMethod(button, "clicked");
    }
};

}  // namespace

// Building the repositories and scanning them is done once, and all tests read the same object. Qt
// Test runs the slots in the order of their declaration, which is what keeps the test that removes
// a worktree after the others.
class WorktreeDetailsOnReposTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A skip or a failure here keeps all the tests from running, so they can use worktrees_
    // without checking it for null.
    void initTestCase() {
        if (!fs::exists("/usr/bin/git")) QSKIP("git is not installed at /usr/bin/git");
        worktrees_ = std::make_unique<ScannedWorktrees>();
        QVERIFY2(worktrees_->failure.empty(), worktrees_->failure.c_str());
    }

    void aMergedCleanWorktreeRunsGitAndCopiesTheCommandAlone() {
        const auto& w = *worktrees_;
        const auto* entry = w.entry("worktree.remove|", "merged");
        QVERIFY2(entry, fmt::format("{}", fmt::join(idsOf(w.entries), " ")).c_str());
        const auto details = w.details(*entry);
        // The shown line names the prune that follows, while the clipboard below must hold the
        // remove command alone, which can be pasted as it is.
        QCOMPARE(details.lines,
                 (std::vector<UnusedDetailLine>{
                     {"Runs", w.removeCommand("merged") + ", then git worktree prune", true, "fg2"},
                     {"Keeps", "the branch and every commit", false, "fg2"}}));
        // A merged worktree without changes has nothing that keeps it and, in this fixture, no
        // build folder.
        QVERIFY(details.blockers.empty());
        QVERIFY(!details.build);
        QCOMPARE(details.place,
                 (std::vector<UnusedDetailLine>{
                     {"Path", "~/R-wt/merged", true, "fg2"},
                     {"Re-create", "git -C " + w.repo + " worktree add " + w.tree("merged") + " merged", true,
                      "fg2"}}));
        // The full path, unlike the shortened one on the "Path" line.
        QCOMPARE(details.revealPath, w.tree("merged"));

        // Puts a known other text there first, so the check below can pass only if the button
        // wrote to the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("what was there"));
        DetailsWindow window(details);
        QVERIFY(window.clickCopy());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(w.removeCommand("merged")));
    }

    void aWorktreeWithChangesIsKeptWithFiveOfItsLines() {
        const auto& w = *worktrees_;
        // Its build folder may go alone: to the Trash, never a "Build" line.
        const auto* build = w.entry("worktree.build|", "dirty");
        QVERIFY2(build, fmt::format("{}", fmt::join(idsOf(w.entries), " ")).c_str());
        const auto buildDetails = w.details(*build);
        QCOMPARE(worktreeDetailsOnReposKeysOf(buildDetails.lines),
                 (std::vector<std::string>{"Trash", "Stays"}));
        // Only the folder's name at the start is compared; the rest of the value is left open.
        QVERIFY(buildDetails.lines.front().value.rfind("target ", 0) == 0);
        QVERIFY(!buildDetails.build);
        QVERIFY(!buildDetails.showsClearIncremental);
        // The entry is about the build folder, but the command to copy is the one for the whole
        // worktree.
        QCOMPARE(buildDetails.copyCommand, w.removeCommand("dirty"));
        QCOMPARE(buildDetails.revealPath, w.tree("dirty"));
        QCOMPARE(buildDetails.blockers.front().line,
                 (UnusedDetailLine{"Kept", "8 changes", false, "dangerText"}));
        QCOMPARE(buildDetails.blockers.front().evidence,
                 (std::vector<std::string>{"?? new-0.txt", "?? new-1.txt", "?? new-2.txt", "?? new-3.txt",
                                           "?? new-4.txt"}));
        {
            // The block ends this window before the second one below is made.
            DetailsWindow window(buildDetails);
            QVERIFY(window.clickCopy());
            QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(w.removeCommand("dirty")));
        }

        // Kept by the user: no role lines, what keeps it, and its build folder on the "Build" line.
        const auto* kept = w.entry("worktree.kept|", "dirty", true);
        QVERIFY2(kept, fmt::format("{}", fmt::join(idsOf(w.keptEntries), " ")).c_str());
        const auto details = w.details(*kept);
        QVERIFY(details.lines.empty());
        // The same blockers as for the build entry: the user's keep does not add one of its own.
        QCOMPARE(details.blockers.size(), buildDetails.blockers.size());
        QCOMPARE(details.blockers.front().evidence.size(), std::size_t(5));
        // Checked before the two lines that read through it; an empty build would have nothing to
        // read.
        QVERIFY(details.build);
        QCOMPARE(details.build->key, std::string("Build"));
        QVERIFY(details.build->value.rfind("target ", 0) == 0);
        QVERIFY(!details.buildInUse);
        QCOMPARE(details.copyCommand, w.removeCommand("dirty"));

        // The clipboard already holds the expected command from the first window, so it is
        // overwritten to make the second click count.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        DetailsWindow window(details);
        QVERIFY(window.clickCopy());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(w.removeCommand("dirty")));
    }

    void aWorktreeLockedByAnEndedProcessIsKeptByItsLock() {
        const auto& w = *worktrees_;
        // Read from the entries without any user keep, so the lock alone put this worktree among
        // the kept ones.
        const auto* kept = w.entry("worktree.kept|", "locked");
        QVERIFY2(kept, fmt::format("{}", fmt::join(idsOf(w.entries), " ")).c_str());
        const auto details = w.details(*kept);
        QVERIFY(!details.blockers.empty());
        QCOMPARE(details.blockers.front().line.value, std::string("Stale lock"));
        // The evidence is the reason text of the lock, which names the process.
        QCOMPARE(details.blockers.front().evidence, (std::vector<std::string>{"pid 999999"}));
        QCOMPARE(worktreeDetailsOnReposKeysOf(details.place),
                 (std::vector<std::string>{"Path", "Re-create"}));
    }

    void anUnmergedWorktreesBuildFoldersAndIncrementalCaches() {
        const auto& w = *worktrees_;
        const auto* build = w.entry("worktree.build|", "feat");
        QVERIFY2(build, fmt::format("{}", fmt::join(idsOf(w.entries), " ")).c_str());
        // Without a whole item there are no signals to take labels and lines from, which is why
        // the blockers below come without evidence.
        QVERIFY(!build->worktree->whole);
        const auto details = w.details(*build);
        // No whole item: what keeps it comes from the status texts, without evidence.
        QVERIFY(!details.blockers.empty());
        QCOMPARE(details.blockers.front().line,
                 (UnusedDetailLine{"Kept", "Not merged", false, "dangerText"}));
        for (const auto& blocker : details.blockers) QVERIFY(blocker.evidence.empty());
        QCOMPARE(details.lines.front().key, std::string("Trash"));
        // Compared with the text made from the entry's own items, so the sizes on this disk need
        // not be known.
        QCOMPARE(details.lines.front().value, unusedItemListText(build->items));
        QVERIFY(!details.build);
        QVERIFY(details.showsClearIncremental);
        const std::string cache = w.tree("feat") + "/target/debug/incremental";
        QCOMPARE(details.clearIncrementalPaths, std::vector<std::string>{cache});
        // Adds up what the caches take on disk. That depends on the file system, so only a lower
        // bound is asked for, and the help is compared with the text of the same sum.
        std::int64_t cacheBytes = 0;
        for (const auto& item : build->worktree->incrementals) cacheBytes += item.allocSize;
        QVERIFY(cacheBytes >= 300'000);
        QCOMPARE(details.clearIncrementalHelp, ByteUnits::format(cacheBytes, " "));

        DetailsWindow window(details);
        QVERIFY(window.clickCopy());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(w.removeCommand("feat")));
    }

    // Changes the repository: the last test.
    void unlockAndRemoveRunsTheSystemGitNeverTheStoredOne() {
        const auto& w = *worktrees_;
        const auto* kept = w.entry("worktree.kept|", "locked");
        // All three are needed: the copy made below reads the row and changes the action of its
        // whole item.
        QVERIFY(kept && kept->worktree && kept->worktree->whole);
        // The stored executable is a marker script named "git".
        const auto fakeGit = fs::path(w.home) / "bin" / "git";
        fs::create_directories(fakeGit.parent_path());
        fs::copy_file(w.repos.marker(), fakeGit);
        // The copy has to be executable, so that a wrong call would really run it and leave a
        // mark; otherwise a count of zero would say little.
        fs::permissions(fakeGit, fs::perms::owner_all);
        // A copy, so the entry in the shared map keeps its own command.
        auto row = *kept->worktree;
        row.whole->suggestedAction.executable = fakeGit.string();
        const auto plan = StaleWorktreesPageModel::unlockAndRemovePlan(row, "s1", {}, "PLAN-1");
        QVERIFY(plan);
        // Two commands, run in the order of the list: git refuses to remove a locked worktree in
        // the plain way, so the unlock has to come first.
        QCOMPARE(plan->items.size(), std::size_t(2));
        // Both items still carry the marker's path. The plan does not replace it, so the marks
        // counted at the end tell whether the executor ran it.
        QCOMPARE(plan->items[0].cleanCommand.executable, fakeGit.string());
        QCOMPARE(plan->items[1].cleanCommand.executable, fakeGit.string());

        // The environment is that of the system, apart from the home, which is the temporary one,
        // and the open files, which come from the fixture.
        CleanCommandExecutor executor(
            std::make_shared<StubTrashClient>(),
            [&w] {
                auto env = UnusedEnvironment::system(UnusedThresholds::standard());
                env.openFiles = StaleWorktreeRepos::openFiles();
                env.homeDirectory = w.home;
                return env;
            },
            nullptr);
        for (const auto& item : plan->items) {
            try {
                executor.execute(item.cleanCommand, item.path);
            } catch (const std::exception& error) {
                // QFAIL returns from the test, so after a failed unlock the remove is not tried.
                QFAIL(error.what());
            }
        }
        // No mark means that the stored script never ran; the missing folder on the next line
        // shows that the removal still took place.
        QCOMPARE(w.repos.markCount(), std::size_t(0));
        QVERIFY(!fs::exists(w.tree("locked")));
        // Asks git itself as well, since a folder that is gone could still be in the repository's
        // list of worktrees.
        const auto listed = w.repos.plainGit({"-C", w.repo, "worktree", "list", "--porcelain"});
        QCOMPARE(listed.exitCode, 0);
        QVERIFY2(listed.out.find(w.tree("locked")) == std::string::npos, listed.out.c_str());
        // The removal must have touched only the locked worktree.
        QVERIFY(fs::exists(w.tree("merged")));
    }

    // Removes the temporary repositories as soon as the tests are done. After a skip the pointer
    // is null, and reset does nothing.
    void cleanupTestCase() { worktrees_.reset(); }

private:
    // Held by pointer so that it is built in initTestCase, after the check for git, and then stays
    // at one address.
    std::unique_ptr<ScannedWorktrees> worktrees_;
};

}  // namespace velmora::test

// The moc file below needs the complete class, so it stays at the end.
VELMORA_APP_TEST("WorktreeDetailsOnRepos", velmora::test::WorktreeDetailsOnReposTests)
#include "WorktreeDetailsOnReposTests.moc"
