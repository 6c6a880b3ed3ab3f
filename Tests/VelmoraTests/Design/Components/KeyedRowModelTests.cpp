// Keyed rows: a row that stays changes in place, a row that goes is removed
// alone, a new row is inserted where it belongs, a change of order moves the
// rows that stay (never a reset), and a repeated key is made unique.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/KeyedRowModel.hpp"

namespace velmora::test {

namespace {

QVariantList rows(std::initializer_list<std::pair<const char*, int>> keysAndValues) {
    QVariantList list;
    for (const auto& [key, value] : keysAndValues) {
        list.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(key)}, {QStringLiteral("value"), value}});
    }
    return list;
}

// The keys in order, joined by commas.
QString keys(const KeyedRowModel& model) {
    QStringList list;
    for (int index = 0; index < model.count(); ++index) {
        list.append(model.get(index).value(QStringLiteral("key")).toString());
    }
    return list.join(QLatin1Char(','));
}

QVariant valueAt(const KeyedRowModel& model, int index) {
    return model.data(model.index(index), KeyedRowModel::RowRole).toMap().value(QStringLiteral("value"));
}

}  // namespace

class KeyedRowModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheRowsThatStay() {
        const struct {
            const char* name;
            QVariantList next;
            const char* after;
            int removed, inserted, changed, moved;
        } cases[] = {
            {"same rows", rows({{"a", 1}, {"b", 2}, {"c", 3}}), "a,b,c", 0, 0, 0, 0},
            {"one value changes", rows({{"a", 1}, {"b", 9}, {"c", 3}}), "a,b,c", 0, 0, 1, 0},
            {"the middle goes", rows({{"a", 1}, {"c", 3}}), "a,c", 1, 0, 0, 0},
            {"one comes first and one last", rows({{"z", 0}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}),
             "z,a,b,c,d", 0, 2, 0, 0},
            {"one goes, one comes, one changes", rows({{"a", 5}, {"x", 0}, {"c", 3}}), "a,x,c", 1, 1, 1, 0},
            {"all go", QVariantList{}, "", 3, 0, 0, 0},
            {"the order changes", rows({{"c", 3}, {"a", 1}, {"b", 2}}), "c,a,b", 0, 0, 0, 1},
            {"reversed", rows({{"c", 3}, {"b", 2}, {"a", 1}}), "c,b,a", 0, 0, 0, 2},
            {"re-sorted, filtered and grown", rows({{"c", 4}, {"y", 0}, {"a", 1}}), "c,y,a", 1, 1, 1, 1},
        };
        for (const auto& c : cases) {
            KeyedRowModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setRows(rows({{"a", 1}, {"b", 2}, {"c", 3}}));
            QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
            QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
            QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            model.setRows(c.next);
            QVERIFY2(keys(model) == QLatin1String(c.after), c.name);
            QVERIFY2(removed.count() == c.removed, c.name);
            QVERIFY2(inserted.count() == c.inserted, c.name);
            QVERIFY2(changed.count() == c.changed, c.name);
            QVERIFY2(moved.count() == c.moved, c.name);
            QVERIFY2(resets.count() == 0, c.name);
            for (int index = 0; index < c.next.size(); ++index) {
                QVERIFY2(valueAt(model, index) == c.next[index].toMap().value(QStringLiteral("value")), c.name);
            }
        }
    }

    void aRepeatedKeyIsMadeUnique() {
        KeyedRowModel model;
        QSignalSpy count(&model, &KeyedRowModel::countChanged);
        model.setRows(rows({{"a", 1}, {"a", 2}, {"a", 3}}));
        QCOMPARE(keys(model), QStringLiteral("a,a#2,a#3"));
        QCOMPARE(count.count(), 1);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRows(rows({{"a", 1}, {"a", 7}, {"a", 3}}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(1), KeyedRowModel::KeyRole).toString(), QStringLiteral("a#2"));
        QCOMPARE(model.get(5), QVariantMap());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("KeyedRowModel", velmora::test::KeyedRowModelTests)
#include "KeyedRowModelTests.moc"
