// The size the removal planner gives a path: the scan's index where it has a
// row for the path (never measured then), the disk where it has none, and
// always the disk without a current scan.
#include <memory>
#include <string>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "State/AppRemovalModel.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Calls the function that indexedFirst returns with a stub standing in for the disk measurement,
// so the result shows where a size came from. The stub's 77 matches no indexed size, and a counter
// shows whether it ran at all.
class AppRemovalSizeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theIndexFirstThenTheDisk() {
        TempDir dir;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        // Three files of 1000 bytes are indexed under scan "S", so the folder's expected size is 3
        // x 1000 = 3000, while file-1 alone gives 1000.
        writeRecords(*store, "S", "/h/Applications/Foo.app", 0, 3, 1000);
        struct Row {
            const char* name;
            std::optional<std::string> scanId;
            std::string path;
            std::int64_t size;
            int measured;
        };
        const std::vector<Row> rows{
            {"a folder with rows", "S", "/h/Applications/Foo.app", 3000, 0},
            {"a folder with rows, trailing slash", "S", "/h/Applications/Foo.app/", 3000, 0},
            {"one file's row", "S", "/h/Applications/Foo.app/file-1", 1000, 0},
            {"no row", "S", "/h/Library/Caches/com.example.foo", 77, 1},
            {"another scan's rows only", "T", "/h/Applications/Foo.app", 77, 1},
            {"no current scan", std::nullopt, "/h/Applications/Foo.app", 77, 1},
        };
        for (const auto& row : rows) {
            int measured = 0;
            // The lambda counts into this iteration's own counter, so a row cannot pass on a
            // measurement made for an earlier one.
            const auto size = AppRemovalModel::indexedFirst(store, row.scanId, [&](const std::string&) {
                ++measured;
                return std::int64_t{77};
            });
            QVERIFY2(size(row.path) == row.size, row.name);
            QVERIFY2(measured == row.measured, row.name);
        }
    }

    // A scan id alone is not enough: with a null store the lookup must fall through to the
    // measuring function.
    void noStoreMeasuresOnDisk() {
        const auto size =
            AppRemovalModel::indexedFirst(nullptr, "S", [](const std::string&) { return std::int64_t{5}; });
        QCOMPARE(size("/anything"), std::int64_t{5});
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppRemovalSize", velmora::test::AppRemovalSizeTests)
#include "AppRemovalSizeTests.moc"
