// The protection model's edits on a real protection.json in a temporary
// folder: protect and unprotect, the notices of a path already covered and
// of a refused one, an edit that keeps the first message, and a file that
// cannot be read, after which the list is reloaded and published.
#include <fstream>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "State/ProtectionModel.hpp"
#include "TestSupport.hpp"

// g++ 12 sees optional<string> comparisons as reading an unset value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

const std::string home = "/home/velmora-user";

struct ProtectionWorld {
    TempDir dir;
    ProtectionModel model{
        ProtectionStore(dir.path() / "protection.json"), nullptr, home,
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); }};
};

}  // namespace

class ProtectionModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void protectAndUnprotectEditTheFile() {
        ProtectionWorld world;
        auto& model = world.model;
        QSignalSpy changes(&model, &ProtectionModel::listChanged);
        model.add({home + "/Projects"}, ProtectionKind::protected_);
        QCOMPARE(model.notice(), std::optional<std::string>());
        QCOMPARE(model.list().protectedPaths(), std::vector<std::string>{home + "/Projects"});
        QCOMPARE(model.store().load().protectedPaths(), std::vector<std::string>{home + "/Projects"});
        QCOMPARE(model.list().protected_.front().addedAt,
                 std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(model.revision(), std::int64_t(1));

        model.remove(home + "/Projects/", ProtectionKind::protected_);
        QVERIFY(model.list().protected_.empty());
        QVERIFY(model.store().load().protected_.empty());
        QCOMPARE(model.revision(), std::int64_t(2));
    }

    void editsSayWhatTheyCouldNotAdd() {
        ProtectionWorld world;
        auto& model = world.model;
        model.add({home + "/Projects"}, ProtectionKind::protected_);
        const struct {
            std::vector<std::string> paths;
            std::optional<std::string> notice;
        } cases[] = {
            {{home + "/Projects"}, "Already listed"},
            {{home + "/Projects/app/"}, "Inside ~/Projects"},
            {{"/"}, "The whole disk cannot be listed"},
            {{home}, "Pick a folder inside your home"},
            {{"relative/path"}, "Not a full path"},
            // The first message of the edit; the other paths are still added.
            {{home + "/Music", "/", home + "/Projects"}, "The whole disk cannot be listed"},
            {{home + "/Videos"}, std::nullopt},
        };
        for (const auto& c : cases) {
            model.add(c.paths, ProtectionKind::protected_);
            QCOMPARE(model.notice(), c.notice);
        }
        QCOMPARE(model.list().protectedPaths(),
                 (std::vector<std::string>{home + "/Projects", home + "/Music", home + "/Videos"}));
        // Unprotect clears the notice first.
        model.add({"/"}, ProtectionKind::protected_);
        model.remove(home + "/Music", ProtectionKind::protected_);
        QCOMPARE(model.notice(), std::optional<std::string>());
    }

    void anUnreadableFileIsNotChangedAndTheListIsReloaded() {
        ProtectionWorld world;
        auto& model = world.model;
        model.add({home + "/Projects"}, ProtectionKind::protected_);
        std::ofstream(world.dir.path() / "protection.json") << "{ not json";
        QSignalSpy notices(&model, &ProtectionModel::noticeChanged);
        model.add({home + "/Music"}, ProtectionKind::protected_);
        QCOMPARE(model.notice(), std::optional<std::string>("Could not read protection.json"));
        QCOMPARE(notices.count(), 1);
        // The list for planning withholds everything while the file cannot be read.
        QVERIFY(model.list().isUnreadable);
        std::ifstream in(world.dir.path() / "protection.json");
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string("{ not json"));
        model.remove(home + "/Projects", ProtectionKind::protected_);
        QCOMPARE(model.notice(), std::optional<std::string>("Could not read protection.json"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ProtectionModel", velmora::test::ProtectionModelTests)

#include "ProtectionModelTests.moc"
