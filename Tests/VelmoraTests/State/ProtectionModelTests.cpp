// The protection model on a real protection.json in a temporary folder and
// the real store: one row per edge case of an edit (what the notice says,
// what the lists hold, whether the file was rewritten and the revision
// moved), an unreadable file, a reset, a file repaired by hand, the write
// failure of a full disk in a child process, and the properties the views
// watch, which notify only on a real change.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protection/ProtectionFile.hpp"
#include "State/ProtectionModel.hpp"
#include "TestSupport.hpp"

// g++ 12 sees optional<string> comparisons as reading an unset value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Paths = std::vector<std::string>;
using std::chrono::seconds;
using std::chrono::system_clock;

// The model's clock returns this moment, so the dates of new entries and the name of a file moved
// aside are known beforehand.
const system_clock::time_point fixedNow{seconds(1'800'000'000)};

// A model with its own folder and file. The order of the members matters: the model is built from
// dir and home, so both must be declared before it, and it is destroyed before the folder.
struct ProtectionWorld {
    TempDir dir;
    std::string home = HomeFolder::path();
    ProtectionModel model{ProtectionStore(dir.path() / "protection.json"), nullptr, home,
                          [] { return fixedNow; }};

    std::filesystem::path file() const { return dir.path() / "protection.json"; }
    // A missing file reads as empty text, so a test can compare before and after without asking
    // whether the file exists.
    std::string text() const { return std::filesystem::exists(file()) ? readFile(file()) : std::string(); }
    // A file we wrote with the store, so an unchanged rewrite compares equal byte for byte.
    void seed(const Paths& protectedPaths, const Paths& skipped = {}) {
        // Puts the entries straight into the list, past the checks that an add makes, then saves
        // and reloads so that the model holds them too. The reload can move the revision, so tests
        // read the revision after seeding.
        ProtectionList list;
        for (const auto& p : protectedPaths) list.protected_.push_back({p, fixedNow});
        for (const auto& p : skipped) list.skipped.push_back({p, fixedNow});
        model.store().save(list);
        model.reload();
    }
};

// QCOMPARE wants both sides of the same type, so the empty notice is given as an optional string
// and not as a bare nullopt.
std::optional<std::string> none() {
    return std::nullopt;
}

// Where a reset at the fixed time moves the file: its name, ".unreadable-"
// and the date without colons.
std::string asideName() {
    // The date comes from the same function the file format uses; 08:00:00 in it becomes 080000 in
    // the name.
    std::string stamp = ProtectionFile::formatDate(fixedNow);
    std::erase(stamp, ':');
    return "protection.json.unreadable-" + stamp;
}

}  // namespace

// Each test works on a folder of its own, so no file or revision carries over. Most check the list
// the model holds against the file, read back through the store or as text, and the revision,
// which moves only when the list held changes.
class ProtectionModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void protectAndUnprotectEditTheFile() {
        ProtectionWorld world;
        auto& model = world.model;
        QSignalSpy changes(&model, &ProtectionModel::listChanged);
        model.add({world.home + "/Projects"}, ProtectionKind::protected_);
        QCOMPARE(model.notice(), none());
        QCOMPARE(model.list().protectedPaths(), Paths{world.home + "/Projects"});
        // Read from disk again, so an edit that changed only the list in memory would fail here.
        QCOMPARE(model.store().load().protectedPaths(), Paths{world.home + "/Projects"});
        QCOMPARE(model.list().protected_.front().addedAt, fixedNow);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(model.revision(), std::int64_t(1));

        // The entry was added without the trailing slash; the path is normalised before it is
        // looked up, so it still matches.
        model.remove(world.home + "/Projects/", ProtectionKind::protected_);
        QVERIFY(model.list().protected_.empty());
        QVERIFY(model.store().load().protected_.empty());
        QCOMPARE(model.revision(), std::int64_t(2));
    }

    // Each edit on a file holding ~/Projects (protected) and ~/Caches (skipped).
    void editsOfAReadableFile() {
        // The rows are built before any world exists, so they take the home folder from the same
        // source as ProtectionWorld does.
        const std::string h = HomeFolder::path();
        // Returns the edit as a function holding its own copies of the paths and the kind, because
        // it runs later in the loop on a model that does not exist yet.
        const auto add = [](Paths paths, ProtectionKind kind) {
            return [paths, kind](ProtectionModel& m) { m.add(paths, kind); };
        };
        const auto P = ProtectionKind::protected_;
        const auto S = ProtectionKind::skipped;
        const struct {
            const char* name;
            std::function<void(ProtectionModel&)> edit;
            // Empty means the edit clears the earlier line. When several paths are refused there
            // is one notice: for "/" and the home together it is the one about the whole disk.
            std::optional<std::string> notice;
            // Expected paths are written out in full: "~/Music//" is held as the home folder plus
            // "/Music". A refused path does not stop the others of the same add, so "~/a" is
            // listed although "/" is not.
            Paths protectedPaths;
            // Nesting is checked within one list only: a folder inside a protected one can be
            // skipped and the other way round, with no notice.
            Paths skipped;
            // Stands for two things at once: the file's text differs and the revision moves by
            // one. A refusal changes neither, even though it sets a notice.
            bool listChanges;
        } cases[] = {
            {"an existing entry",
             add({h + "/Projects"}, P),
             "Already listed",
             {h + "/Projects"},
             {h + "/Caches"},
             false},
            {"the entry with a trailing slash",
             add({h + "/Projects/"}, P),
             "Already listed",
             {h + "/Projects"},
             {h + "/Caches"},
             false},
            {"a folder inside an entry",
             add({h + "/Projects/app"}, P),
             "Inside ~/Projects",
             {h + "/Projects"},
             {h + "/Caches"},
             false},
            {"a difference in letter case only",
             add({h + "/projects"}, P),
             "Inside ~/Projects",
             {h + "/Projects"},
             {h + "/Caches"},
             false},
            {"the whole disk and the home among others",
             add({"~/a", "/", h}, P),
             "The whole disk cannot be listed",
             {h + "/Projects", h + "/a"},
             {h + "/Caches"},
             true},
            {"the home folder",
             add({h}, P),
             "Pick a folder inside your home",
             {h + "/Projects"},
             {h + "/Caches"},
             false},
            {"a relative path",
             add({"relative/path"}, P),
             "Not a full path",
             {h + "/Projects"},
             {h + "/Caches"},
             false},
            {"a leading tilde",
             add({"~/Music//"}, P),
             std::nullopt,
             {h + "/Projects", h + "/Music"},
             {h + "/Caches"},
             true},
            {"a protected folder to skip",
             add({h + "/Projects/app"}, S),
             std::nullopt,
             {h + "/Projects"},
             {h + "/Caches", h + "/Projects/app"},
             true},
            {"a skipped folder to protect",
             add({h + "/Caches/npm"}, P),
             std::nullopt,
             {h + "/Projects", h + "/Caches/npm"},
             {h + "/Caches"},
             true},
            {"no paths", add({}, P), std::nullopt, {h + "/Projects"}, {h + "/Caches"}, false},
            {"removing a path that is not listed",
             [&](ProtectionModel& m) { m.remove(h + "/Elsewhere", P); },
             std::nullopt,
             {h + "/Projects"},
             {h + "/Caches"},
             false},
            {"removing an entry in another case",
             [&](ProtectionModel& m) { m.remove(h + "/PROJECTS", P); },
             std::nullopt,
             {},
             {h + "/Caches"},
             true},
        };
        for (const auto& c : cases) {
            // A new world for each row, so that no row depends on the edits of those before it.
            ProtectionWorld world;
            world.seed({h + "/Projects"}, {h + "/Caches"});
            // An old line that every edit either replaces or clears.
            world.model.setNotice("an earlier line");
            const std::string before = world.text();
            const auto revision = world.model.revision();
            c.edit(world.model);
            QVERIFY2(world.model.notice() == c.notice, c.name);
            QVERIFY2(world.model.list().protectedPaths() == c.protectedPaths, c.name);
            QVERIFY2(world.model.list().skippedPaths() == c.skipped, c.name);
            // What the model holds is what the file holds.
            QVERIFY2(world.model.store().load() == world.model.list(), c.name);
            QVERIFY2((world.text() != before) == c.listChanges, c.name);
            // One edit moves the revision once, however many paths it was given or refused.
            QVERIFY2(world.model.revision() == revision + (c.listChanges ? 1 : 0), c.name);
        }
    }

    // An edit starts from the file, never from the list held: an entry added
    // by another writer since the last read stays.
    void anEditStartsFromTheFile() {
        ProtectionWorld world;
        world.seed({world.home + "/Projects"});
        // Writes through a second store on the same file, so the model's list does not know of
        // Other when the add runs. Saving from that list would drop Other from the file.
        ProtectionStore(world.file()).edit([&](ProtectionList& list) {
            list.add(world.home + "/Other", ProtectionKind::protected_, fixedNow, world.home);
        });
        world.model.add({world.home + "/Music"}, ProtectionKind::protected_);
        QCOMPARE(world.model.list().protectedPaths(),
                 (Paths{world.home + "/Projects", world.home + "/Other", world.home + "/Music"}));
    }

    void anUnreadableFileIsLeftAloneAndMarked() {
        ProtectionWorld world;
        world.seed({world.home + "/Projects"});
        writeFile(world.file(), "{ not json");
        const auto revision = world.model.revision();
        QSignalSpy notices(&world.model, &ProtectionModel::noticeChanged);
        world.model.add({world.home + "/Music"}, ProtectionKind::protected_);
        // The failed read replaces the list held: both lists become empty and the unreadable mark
        // is set, so the model no longer shows Projects.
        QCOMPARE(world.model.notice(), std::optional<std::string>("Could not read protection.json"));
        QVERIFY(world.model.list().isUnreadable);
        QVERIFY(world.model.list().protected_.empty() && world.model.list().skipped.empty());
        world.model.remove(world.home + "/Projects", ProtectionKind::protected_);
        // Remove cleared the line and the read failure set it again.
        QCOMPARE(world.model.notice(), std::optional<std::string>("Could not read protection.json"));
        // The add sets the notice, the remove clears it and then sets it again, which makes three.
        QCOMPARE(notices.count(), 3);
        // Only the first failed read changes the list held, from Projects to empty and marked. The
        // second finds the same state and leaves the revision alone.
        QCOMPARE(world.model.revision(), revision + 1);
        QCOMPARE(world.text(), std::string("{ not json"));
    }

    void resetKeepsTheUnreadableFileBesideTheNewOne() {
        ProtectionWorld world;
        writeFile(world.file(), "{ not json");
        world.model.reload();
        // This add fails on the unreadable file and leaves a notice, so the reset has one to
        // clear.
        world.model.add({world.home + "/Music"}, ProtectionKind::protected_);
        const auto revision = world.model.revision();
        world.model.reset();
        QCOMPARE(world.model.notice(), none());
        QCOMPARE(world.model.list(), ProtectionList::empty());
        QCOMPARE(world.model.revision(), revision + 1);
        QCOMPARE(world.model.store().load(), ProtectionList::empty());
        // Written out here because asideName takes its date from formatDate and would follow any
        // change in that format without failing.
        QVERIFY2(asideName().starts_with("protection.json.unreadable-2027-01-15T080000"),
                 asideName().c_str());
        const auto aside = world.dir.path() / asideName();
        QVERIFY2(std::filesystem::exists(aside), aside.c_str());
        QCOMPARE(readFile(aside), std::string("{ not json"));
        // Of all the permission bits only reading and writing by the owner may be set on the file
        // moved aside.
        QVERIFY((std::filesystem::status(aside).permissions() & std::filesystem::perms::all) ==
                (std::filesystem::perms::owner_read | std::filesystem::perms::owner_write));

        // With no file at all a reset only writes empty lists.
        ProtectionWorld fresh;
        fresh.model.setNotice("an earlier line");
        fresh.model.reset();
        QCOMPARE(fresh.model.notice(), none());
        // The model already held empty lists, so writing them to a new file is no change and the
        // revision stays at 0.
        QCOMPARE(fresh.model.revision(), std::int64_t(0));
        QVERIFY(std::filesystem::exists(fresh.file()));
        // Counts the folder's entries from the iterator to its end. A file moved aside would make
        // it three.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(fresh.dir.path()), {}),
                 2);  // and its lock
    }

    void aResetThatCannotMoveTheFileSaysSo() {
        ProtectionWorld world;
        writeFile(world.file(), "{ not json");
        world.model.reload();
        // An earlier file moved aside in the same second is never replaced.
        writeFile(world.dir.path() / asideName(), "older");
        world.model.reset();
        QVERIFY(world.model.notice() && world.model.notice()->starts_with("Could not reset: "));
        // The text after the colon is the system's own message for a name that already exists.
        QCOMPARE(*world.model.notice(), std::string("Could not reset: File exists"));
        QVERIFY(world.model.list().isUnreadable);
        // The reset has to stop when the move fails. Writing the empty lists anyway would destroy
        // the only copy of the unreadable text.
        QCOMPARE(world.text(), std::string("{ not json"));
    }

    void aFileRepairedByHandIsPickedUpByReload() {
        ProtectionWorld world;
        writeFile(world.file(), "{ not json");
        world.model.reload();
        QVERIFY(world.model.list().isUnreadable);
        ProtectionList repaired;
        repaired.skipped.push_back({world.home + "/VMs", fixedNow});
        // Encoded like any other file but written past the store and the model, so the model
        // learns of it only through the reload.
        writeFile(world.file(), ProtectionFile::encode(repaired));
        const auto revision = world.model.revision();
        world.model.reload();
        QVERIFY(!world.model.list().isUnreadable);
        QCOMPARE(world.model.list().skippedPaths(), Paths{world.home + "/VMs"});
        QCOMPARE(world.model.revision(), revision + 1);
    }

    // A disk that takes no more bytes (RLIMIT_FSIZE 0, in a child so that the
    // suite's own files are not hit): the add says it could not save, not
    // what a written add would say, and the list is what the file still holds.
    void aWriteFailureKeepsItsNotice() {
        ProtectionWorld world;
        world.seed({world.home + "/Projects"});
        // The child sends what went wrong through this pipe as text, because a QCOMPARE failing
        // there would be recorded in the child's copy of the test and not in the parent.
        int pipe[2];
        QCOMPARE(::pipe(pipe), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child has a copy of the model but works on the same file. It leaves through _exit,
        // so neither the destructors of world nor the rest of the suite run in it a second time.
        if (child == 0) {
            ::close(pipe[0]);
            ::signal(SIGXFSZ, SIG_IGN);
            // Going over this limit raises SIGXFSZ, which by default ends the process. With the
            // signal ignored the write fails with "File too large" instead. The limit holds for
            // files, so the report still gets through the pipe.
            const rlimit noBytes{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &noBytes);
            std::string failure;
            // Had the save worked, Music would leave no notice and Projects/app would say "Inside
            // ~/Projects". In both cases the failure to save must be what the notice tells.
            for (const auto& paths : {Paths{world.home + "/Music"}, Paths{world.home + "/Projects/app"}}) {
                world.model.add(paths, ProtectionKind::protected_);
                if (world.model.notice() != std::optional<std::string>("Could not save: File too large")) {
                    failure += "notice: " + world.model.notice().value_or("none") + "\n";
                }
                // The add must not stay in memory when it did not reach the file.
                if (world.model.list().protectedPaths() != Paths{world.home + "/Projects"})
                    failure += "list\n";
            }
            (void)!::write(pipe[1], failure.data(), failure.size());
            ::_exit(0);
        }
        ::close(pipe[1]);
        std::string report;
        char buffer[256];
        // The read returns 0 only when no write end is open, which is why the parent closes its
        // own first. Reading comes before waitpid so that a child with a long report cannot hang
        // on a full pipe.
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
        ::close(pipe[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Checked before the report, since a child that died early would also leave the report
        // empty.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY2(report.empty(), report.c_str());
        QCOMPARE(world.model.store().load().protectedPaths(), Paths{world.home + "/Projects"});
    }

    // An edit at a time between two seconds: reading the file back, as every
    // plan's review does, finds the list the edit left and changes nothing.
    void aReloadAfterAnEditChangesNothing() {
        // Built without ProtectionWorld because the clock has to stand 400 ms past the full
        // second.
        TempDir dir;
        ProtectionModel model{ProtectionStore(dir.path() / "protection.json"), nullptr, HomeFolder::path(),
                              [] { return fixedNow + std::chrono::milliseconds(400); }};
        model.add({HomeFolder::path() + "/A"}, ProtectionKind::protected_);
        QCOMPARE(model.revision(), std::int64_t(1));
        QSignalSpy listSpy(&model, &ProtectionModel::listChanged);
        // If the list held kept a part of the time that the file does not store, the list read
        // back would differ and each reload would move the revision.
        model.reload();
        QCOMPARE(listSpy.count(), 0);
        QCOMPARE(model.revision(), std::int64_t(1));
    }

    // Each property the views watch notifies once per real change and never
    // for an equal value.
    void propertiesNotifyOnlyOnARealChange() {
        ProtectionWorld world;
        auto& model = world.model;
        QSignalSpy protectedSpy(&model, &ProtectionModel::protectedPathsChanged);
        QSignalSpy skippedSpy(&model, &ProtectionModel::skippedPathsChanged);
        QSignalSpy unreadableSpy(&model, &ProtectionModel::isUnreadableChanged);
        QSignalSpy revisionSpy(&model, &ProtectionModel::revisionChanged);
        QSignalSpy noticeSpy(&model, &ProtectionModel::noticeChanged);
        const std::string h = world.home;
        // The rows run in order on one model, so each count depends on the steps above it: the
        // skip notifies the notice only because "protect again" had set one to clear.
        const struct {
            const char* name;
            std::function<void()> step;
            // How many signals each property sends in this step alone, not in total.
            int protectedPaths, skipped, unreadable, revision, notice;
        } rows[] = {
            {"protect", [&] { model.add({h + "/A"}, ProtectionKind::protected_); }, 1, 0, 0, 1, 0},
            {"protect again", [&] { model.add({h + "/A"}, ProtectionKind::protected_); }, 0, 0, 0, 0, 1},
            {"skip", [&] { model.add({h + "/B"}, ProtectionKind::skipped); }, 0, 1, 0, 1, 1},
            {"reload an equal file", [&] { model.reload(); }, 0, 0, 0, 0, 0},
            {"the same notice", [&] { model.setNoticeText(QString()); }, 0, 0, 0, 0, 0},
            {"a notice", [&] { model.setNoticeText(QStringLiteral("x")); }, 0, 0, 0, 0, 1},
            {"the same notice again", [&] { model.setNoticeText(QStringLiteral("x")); }, 0, 0, 0, 0, 0},
            {"a file turned unreadable",
             [&] {
                 // Valid JSON, but an array is not accepted as a protection file. A and B both
                 // leave the lists, so both path signals fire; the reset afterwards finds the
                 // lists empty already and fires neither.
                 writeFile(world.file(), "[]");
                 model.reload();
             },
             1, 1, 1, 1, 0},
            {"still unreadable", [&] { model.reload(); }, 0, 0, 0, 0, 0},
            {"reset", [&] { model.reset(); }, 0, 0, 1, 1, 1},
        };
        for (const auto& row : rows) {
            // Cleared before the step so that the counts do not add up over the rows.
            for (auto* spy : {&protectedSpy, &skippedSpy, &unreadableSpy, &revisionSpy, &noticeSpy})
                spy->clear();
            row.step();
            QVERIFY2(protectedSpy.count() == row.protectedPaths, row.name);
            QVERIFY2(skippedSpy.count() == row.skipped, row.name);
            QVERIFY2(unreadableSpy.count() == row.unreadable, row.name);
            QVERIFY2(revisionSpy.count() == row.revision, row.name);
            QVERIFY2(noticeSpy.count() == row.notice, row.name);
        }
        // Protect, skip, the turn to unreadable and the reset move it once each: 1 + 1 + 1 + 1 =
        // 4.
        QCOMPARE(model.revision(), std::int64_t(4));
        // Read by name through Qt's property system, the way a QML view reaches them, and not
        // through the C++ getters.
        QCOMPARE(model.property("revision").toInt(), 4);
        QCOMPARE(model.property("isUnreadable").toBool(), false);
    }

    void theViewsNameTheListsByKind() {
        ProtectionWorld world;
        world.model.addPaths({QString::fromStdString(world.home + "/A")}, QStringLiteral("skipped"));
        // A kind that names neither list adds nothing: B must show up in neither, and not fall
        // into one of them by default.
        world.model.addPaths({QString::fromStdString(world.home + "/B")}, QStringLiteral("nothing"));
        QCOMPARE(world.model.property("skippedPaths").toStringList(),
                 QStringList{QString::fromStdString(world.home + "/A")});
        QVERIFY(world.model.property("protectedPaths").toStringList().isEmpty());
        world.model.removePath(QString::fromStdString(world.home + "/A"), QStringLiteral("skipped"));
        QVERIFY(world.model.list().skipped.empty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ProtectionModel", velmora::test::ProtectionModelTests)

#include "ProtectionModelTests.moc"
