// The check that holds the application's index reads off its GUI thread: a
// read of a watched store on the GUI thread is refused (and still made),
// while reads on another thread, of a store nobody watches, under an
// allowance or after the watch ended pass.
#include <atomic>
#include <memory>
#include <thread>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "IndexStore/IndexStore.hpp"
#include "State/GuiThreadReadCheck.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

std::atomic<int> refused{0};

void countRefusedRead() {
    ++refused;
}

int readOnce(IndexStore& store) {
    return store.read([](SQLiteDatabase& db) {
        auto statement = db.prepare("SELECT 7");
        statement.step();
        return statement.columnInt(0);
    });
}

}  // namespace

class GuiThreadReadCheckTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesOnlyTheWatchedStoresReadsOnTheGuiThread() {
        TempDir dir;
        IndexStore watched(dir.path() / "watched.sqlite");
        IndexStore other(dir.path() / "other.sqlite");
        // This suite counts the refusals instead of failing on them.
        const auto previous = GuiThreadReadCheck::install(&countRefusedRead);
        GuiThreadReadCheck::watch(watched);
        struct Row {
            const char* name;
            IndexStore* store;
            bool onWorker;
            bool allowed;
            int refusals;
        };
        const Row rows[] = {
            {"the watched store on the GUI thread", &watched, false, false, 1},
            {"the watched store on a worker", &watched, true, false, 0},
            {"another store on the GUI thread", &other, false, false, 0},
            {"the watched store under an allowance", &watched, false, true, 0},
        };
        for (const auto& row : rows) {
            refused = 0;
            int value = 0;
            if (row.onWorker) {
                std::thread worker([&] { value = readOnce(*row.store); });
                worker.join();
            } else if (row.allowed) {
                const GuiThreadReadCheck::Allowance allowance;
                value = readOnce(*row.store);
            } else {
                value = readOnce(*row.store);
            }
            QVERIFY2(value == 7, row.name);  // a refused read still ran
            QVERIFY2(refused == row.refusals, row.name);
        }
        QVERIFY(GuiThreadReadCheck::onGuiThread());
        bool workerIsGui = true;
        std::thread([&] { workerIsGui = GuiThreadReadCheck::onGuiThread(); }).join();
        QVERIFY(!workerIsGui);

        // Watched twice, forgotten once: still watched; then no more.
        GuiThreadReadCheck::watch(watched);
        GuiThreadReadCheck::forget(watched);
        refused = 0;
        readOnce(watched);
        QCOMPARE(refused.load(), 1);
        GuiThreadReadCheck::forget(watched);
        readOnce(watched);
        QCOMPARE(refused.load(), 1);
        GuiThreadReadCheck::install(previous);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("GuiThreadReadCheck", velmora::test::GuiThreadReadCheckTests)

#include "GuiThreadReadCheckTests.moc"
