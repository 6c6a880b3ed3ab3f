// A leak of our own code, run under the same suppressions as every suite:
// LeakSanitizer must report it, so this suite is expected to fail.
#include <QTest>

#include "AppTestRegistry.hpp"

namespace velmora::test {

namespace {

struct Forgotten {
    long values[8];
};

Forgotten* volatile kept = nullptr;

}  // namespace

class PlantedLeakTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leaksAnObjectOfOurs() {
        kept = new Forgotten{};
        kept = nullptr;
        QVERIFY(true);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PlantedLeak", velmora::test::PlantedLeakTests)

#include "PlantedLeakTests.moc"
