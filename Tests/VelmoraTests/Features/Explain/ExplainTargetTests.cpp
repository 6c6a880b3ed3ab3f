// What an explain button stands for: an absolute path, a stored Docker
// location of a known kind, or nothing; and the Docker clean command found
// in the developer-cache rows (the exact path only, nothing for a row whose
// stored command does not decode).
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Explain/ExplainTarget.hpp"
#include "Model/CleanCommand.hpp"

namespace velmora::test {

namespace {

// Scan id and detector name are the same for every row made here, so only the path and the stored
// command text differ between the cases.
DevCacheRecord row(const std::string& path, const std::string& commandJSON) {
    DevCacheRecord made;
    made.scanId = "s";
    made.detectorName = "Docker";
    made.path = path;
    made.cleanCommandJSON = commandJSON;
    return made;
}

// The text is written by CleanCommand itself, so a row made with it holds a command that can be
// decoded, and a missing result has to come from the path or from another row.
std::string imagePrune() {
    return CleanCommand::shellCommand("docker", {"image", "prune", "-a", "-f"}).jsonText();
}

}  // namespace

// QTest runs each private slot as a test, except the `_data` slot, which fills the table for the
// slot of the same name. Q_OBJECT in a .cpp file needs the .moc include at the end.
class ExplainTargetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty variant is the expected answer for a path that stands for nothing; a plain file has
    // a variant but no label.
    void variantsByPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("label");
        QTest::newRow("root") << "/"
                              << "file"
                              << "";
        QTest::newRow("absolute") << "/home/u/x"
                                  << "file"
                                  << "";
        QTest::newRow("docker images") << "docker://images"
                                       << "docker"
                                       << "Unused images";
        QTest::newRow("docker build cache") << "docker://build-cache"
                                            << "docker"
                                            << "Build cache";
        QTest::newRow("docker unknown") << "docker://nothing"
                                        << ""
                                        << "";
        // Kinds are matched by their exact spelling: "build-cache" above has a label, the same
        // words in camel case have none.
        QTest::newRow("docker camel case") << "docker://buildCache"
                                           << ""
                                           << "";
        QTest::newRow("docker row url") << "docker://local/images"
                                        << ""
                                        << "";
        QTest::newRow("relative") << "home/u/x"
                                  << ""
                                  << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void variantsByPath() {
        QFETCH(QString, path);
        QFETCH(QString, variant);
        QFETCH(QString, label);
        ExplainTarget target;
        target.setPath(path);
        QCOMPARE(target.variant(), variant);
        QCOMPARE(target.dockerLabel(), label);
        QVERIFY(target.dockerCommand().isEmpty());  // no state: no command
    }

    void dockerCommandOfTheMatchingRowOnly() {
        const std::vector<DevCacheRecord> rows{row("docker://imagesX", imagePrune()),
                                               row("docker://images", imagePrune())};
        const auto described = ExplainTarget::dockerCommandFor("docker://images", rows);
        QVERIFY(described.has_value());
        // The result is an optional that holds another optional. QVERIFY leaves the test on
        // failure, so neither is dereferenced while empty.
        QVERIFY(described->command.has_value());
        QVERIFY(described->command->find("docker image prune") != std::string::npos);
        QVERIFY(!described->does.empty());

        // A readable row for another path gives nothing, and neither does an empty list.
        QVERIFY(!ExplainTarget::dockerCommandFor("docker://volumes", rows).has_value());
        QVERIFY(!ExplainTarget::dockerCommandFor("docker://images", {}).has_value());
    }

    void unreadableStoredCommandGivesNone() {
        for (const std::string text : {"", "{", "{\"kind\":\"nope\"}", "[]"}) {
            // The second row has the same path and a good command. Expecting nothing shows that
            // the first matching row decides and the search does not go on to a later one.
            const std::vector<DevCacheRecord> rows{row("docker://images", text),
                                                   row("docker://images", imagePrune())};
            QVERIFY2(!ExplainTarget::dockerCommandFor("docker://images", rows).has_value(), text.c_str());
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ExplainTarget", velmora::test::ExplainTargetTests)
#include "ExplainTargetTests.moc"
