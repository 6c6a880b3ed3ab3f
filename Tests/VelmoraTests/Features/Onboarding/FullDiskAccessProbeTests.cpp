// The access probe: the combining rule through a reader that records what it
// reads; one probe for real on fixture paths (a listable folder, an empty one,
// a missing one, a file where a folder is asked for, a readable and a missing
// file) and, without root's file-access override, a folder and a file of mode
// 000; the default probe is the home folder; the program's own path.
#include <filesystem>
#include <map>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Onboarding/FullDiskAccessProbe.hpp"
#include "Platform/HomeFolder.hpp"
#include "TestSupport.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::fullDiskAccessProbeTests {

namespace {

namespace fs = std::filesystem;
using namespace FullDiskAccessProbe;

}  // namespace

class FullDiskAccessProbeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void combining() {
        struct Case {
            const char* name;
            std::vector<Status> answers;
            Status expected;
            std::size_t reads;
        };
        const std::vector<Case> cases{
            {"a readable first place", {Status::granted, Status::denied, Status::denied}, Status::granted, 1},
            {"refused, missing, missing",
             {Status::denied, Status::unknown, Status::unknown},
             Status::denied,
             3},
            {"all missing", {Status::unknown, Status::unknown, Status::unknown}, Status::unknown, 3},
            {"missing, refused, readable",
             {Status::unknown, Status::denied, Status::granted},
             Status::granted,
             3},
            {"no probes", {}, Status::unknown, 0},
        };
        for (const auto& c : cases) {
            std::vector<Probe> probes;
            std::map<std::string, Status> answers;
            for (std::size_t i = 0; i < c.answers.size(); ++i) {
                probes.push_back({"/probe/" + std::to_string(i), Kind::file});
                answers[probes.back().path] = c.answers[i];
            }
            std::vector<std::string> read;
            const auto status = check(probes, [&](const Probe& probe) {
                read.push_back(probe.path);
                return answers.at(probe.path);
            });
            QVERIFY2(status == c.expected, c.name);
            QVERIFY2(read.size() == c.reads, c.name);
        }
    }

    void onePlaceForReal() {
        TempDir dir;
        fs::create_directories(dir.path() / "full");
        writeFile(dir.path() / "full/file.txt", "x");
        fs::create_directories(dir.path() / "empty");
        QCOMPARE(read({(dir.path() / "full").string(), Kind::directory}), Status::granted);
        QCOMPARE(read({(dir.path() / "empty").string(), Kind::directory}), Status::granted);
        QCOMPARE(read({(dir.path() / "gone").string(), Kind::directory}), Status::unknown);
        QCOMPARE(read({(dir.path() / "full/file.txt").string(), Kind::directory}), Status::denied);
        QCOMPARE(read({(dir.path() / "full/file.txt").string(), Kind::file}), Status::granted);
        QCOMPARE(read({(dir.path() / "full/none.txt").string(), Kind::file}), Status::unknown);

        const auto defaults = defaultProbes();
        QCOMPARE(defaults.size(), std::size_t(1));
        QCOMPARE(defaults.front().path, HomeFolder::path());
        QVERIFY(defaults.front().kind == Kind::directory);
        QCOMPARE(fs::path(appPath()).filename().string(),
                 QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1).toStdString());
    }

    void aRefusedPlaceForReal() {
        TempDir dir;
        fs::create_directories(dir.path() / "home");
        writeFile(dir.path() / "secret.txt", "x");
        fs::permissions(dir.path() / "home", fs::perms::none);
        fs::permissions(dir.path() / "secret.txt", fs::perms::none);
        const std::string home = (dir.path() / "home").string();
        const std::string secret = (dir.path() / "secret.txt").string();
        const auto verdict = withoutFileAccessOverride([&] {
            return read({home, Kind::directory}) == Status::denied &&
                   read({secret, Kind::file}) == Status::denied &&
                   check({{home, Kind::directory}}) == Status::denied;
        });
        fs::permissions(dir.path() / "home", fs::perms::owner_all);
        fs::permissions(dir.path() / "secret.txt", fs::perms::owner_all);
        if (!verdict) QSKIP("root's file-access override cannot be dropped here");
        QVERIFY(*verdict);
    }
};

}  // namespace velmora::test::fullDiskAccessProbeTests

VELMORA_APP_TEST("FullDiskAccessProbe", velmora::test::fullDiskAccessProbeTests::FullDiskAccessProbeTests)

#include "FullDiskAccessProbeTests.moc"
