// Keyed rows: a row that stays changes in place, a row that goes is removed
// alone, a new row is inserted where it belongs, a change of order moves the
// rows that stay (never a reset), a repeated key is made unique, and rows
// handed beside their keys are told to a view as the same rows read by setRows.
#include <algorithm>
#include <functional>
#include <random>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/KeyedRowModel.hpp"

namespace velmora::test {

namespace {

// Builds the list form that setRows takes: one map per pair, with its "key" and "value". Order and
// repeated keys are kept as given, so a test can hand the model two rows with the key "a".
QVariantList rows(std::initializer_list<std::pair<const char*, int>> keysAndValues) {
    QVariantList list;
    for (const auto& [key, value] : keysAndValues) {
        list.append(
            QVariantMap{{QStringLiteral("key"), QString::fromLatin1(key)}, {QStringLiteral("value"), value}});
    }
    return list;
}

// The keys in order, joined by commas.
QString keys(const KeyedRowModel& model) {
    QStringList list;
    // The keys are read through get, so they are the ones the model made unique: two rows given as
    // "a" come out as "a,a#2". An empty model gives an empty text.
    for (int index = 0; index < model.count(); ++index) {
        list.append(model.get(index).value(QStringLiteral("key")).toString());
    }
    return list.join(QLatin1Char(','));
}

// Number 7 with value 1 gives key "k7" and value 71. Two lists made with different values
// therefore change every row they share, while the keys stay equal.
QVariantList numberedRows(const QList<int>& numbers, int value) {
    QVariantList list;
    for (const int number : numbers) {
        list.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("k%1").arg(number)},
                                {QStringLiteral("value"), number * 10 + value}});
    }
    return list;
}

// Reads through data and RowRole, as a view does, where keys reads through get; the tests cover
// both ways into the model.
QVariant valueAt(const KeyedRowModel& model, int index) {
    return model.data(model.index(index), KeyedRowModel::RowRole).toMap().value(QStringLiteral("value"));
}

// A model that knows its rows' keys and hands them beside the rows.
class KnownKeyRows : public KeyedRowModel {
public:
    void setKnownRows(const QVariantList& list) {
        QList<QVariantMap> maps;
        // Entry i of given is the raw key of row i in maps. Repeated keys go in as they are, so
        // making them unique is left to setKeyedRows, as it is left to setRows on the other path.
        QList<QString> given;
        for (const auto& value : list) {
            maps.append(value.toMap());
            given.append(maps.back().value(QStringLiteral("key")).toString());
        }
        // The maps are moved away here, so the keys had to be taken from them in the loop before.
        setKeyedRows(std::move(maps), given);
    }
};

// What the model tells a view while `change` runs, in order.
QStringList told(KeyedRowModel& model, const std::function<void()>& change) {
    QStringList log;
    // The context object of all the connections: when it goes at the end of the function, they go
    // too. Without it a later change of the model would call lambdas that refer to a log that no
    // longer exists.
    QObject listening;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &listening,
                     [&](const QModelIndex&, int first, int last) {
                         log.append(QStringLiteral("removed %1-%2").arg(first).arg(last));
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, &listening,
                     [&](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                         // Qt counts the target row before the row is lifted out, so "moved 0-0 to
                         // 3" means row 0 ends at index 2. The raw number is logged, since two
                         // logs are compared with each other and not replayed.
                         log.append(QStringLiteral("moved %1-%2 to %3").arg(first).arg(last).arg(to));
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &listening,
                     [&](const QModelIndex&, int first, int last) {
                         log.append(QStringLiteral("inserted %1-%2").arg(first).arg(last));
                     });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &listening,
                     [&](const QModelIndex& top, const QModelIndex& bottom) {
                         log.append(QStringLiteral("changed %1-%2").arg(top.row()).arg(bottom.row()));
                     });
    // The count is read while the signal is being sent, so the log also fixes when the count
    // changes in relation to the row signals.
    QObject::connect(&model, &KeyedRowModel::countChanged, &listening,
                     [&] { log.append(QStringLiteral("count %1").arg(model.count())); });
    change();
    return log;
}

}  // namespace

class KeyedRowModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every case starts from a, b, c with the values 1, 2, 3 and hands over the next list. The
    // expected numbers count signals, not rows: "all go" expects three removals, one for each row.
    // "Reversed" expects two moves, because one row can stay put while the other two go around it.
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
            // The tester listens to the model and checks that its signals and answers agree,
            // reporting through Qt Test. It is attached before the first setRows, so the filling
            // of an empty model is checked as well.
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setRows(rows({{"a", 1}, {"b", 2}, {"c", 3}}));
            // The spies are made after the first setRows; made earlier, they would count the
            // insertions of the three starting rows too.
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
            // A reset would also lead to the right keys and values, but a view would then drop its
            // delegates instead of keeping those of the rows that stay.
            QVERIFY2(resets.count() == 0, c.name);
            // The signal counts alone don't show that a kept row took its new value, so each value
            // is compared with the list handed in.
            for (int index = 0; index < c.next.size(); ++index) {
                QVERIFY2(valueAt(model, index) == c.next[index].toMap().value(QStringLiteral("value")),
                         c.name);
            }
        }
    }

    // A long list re-sorted at random, with or without rows going, coming and
    // changing: the rows end in exactly the new order with their new values, and
    // the removals, moves and insertions told to a view, replayed on the old keys,
    // give the same order, so every delegate followed its own row. A view that
    // reads the rows after any move reads them in the order told so far.
    void aLargeReorderEndsInTheNewOrder() {
        const struct {
            const char* name;
            int goneEvery;  // every n-th old row goes; 0 for none
            int newRows;
            int value;  // added to every value of the new rows
        } cases[] = {
            {"shuffled", 0, 0, 0},
            {"shuffled, filtered, grown and changed", 3, 400, 1},
        };
        for (const auto& c : cases) {
            QList<int> old;
            for (int number = 0; number < 1500; ++number) old.append(number);
            QList<int> wanted;
            // The test for 0 comes first, so the remainder is never taken by zero. With 3, the 500
            // multiples of 3 among the 1500 old numbers go and 1000 stay.
            for (const int number : old) {
                if (c.goneEvery == 0 || number % c.goneEvery != 0) wanted.append(number);
            }
            // The old numbers end at 1499, so keys from k10000 on can't meet an old one, and these
            // rows have to be inserted.
            for (int number = 0; number < c.newRows; ++number) wanted.append(10'000 + number);
            // The fixed seed gives the same random numbers on each run, so a failure can be
            // repeated with the same standard library.
            std::mt19937 random(7);
            std::shuffle(wanted.begin(), wanted.end(), random);

            KeyedRowModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setRows(numberedRows(old, 0));
            // From here on seen is changed by the signals alone. It stands for a view that knows
            // nothing of the model but what it was told.
            QStringList seen = keys(model).split(QLatin1Char(','));
            QObject::connect(
                &model, &QAbstractItemModel::rowsAboutToBeRemoved,
                [&](const QModelIndex&, int first, int last) { seen.remove(first, last - first + 1); });
            // The copy is reordered before the model moves its row, so it already holds the new
            // order when the rowsMoved handler below compares the two. The target is counted
            // before the lift: from 2 to 5 lands at 4, from 5 to 2 lands at 2.
            QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeMoved,
                             [&](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                                 seen.move(first, to > first ? to - 1 : to);
                             });
            // Insertions are followed after the fact, unlike removals and moves, since the new
            // row's key can be read from the model only once the row is there. One row is taken
            // per signal; a told range would leave seen short and fail the comparison below.
            QObject::connect(
                &model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
                    seen.insert(first, model.data(model.index(first), KeyedRowModel::KeyRole).toString());
                });
            int moves = 0;
            int misread = 0;
            const auto keyAt = [&](int index) {
                return model.data(model.index(index), KeyedRowModel::KeyRole).toString();
            };
            // Runs in the middle of setRows, between one move and the next, so it catches a model
            // that has the right order only at the end.
            QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                             [&](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                                 const int landed = to > first ? to - 1 : to;
                                 // The moved row, its neighbours and the last row; now and then every row.
                                 const auto last = static_cast<int>(seen.size()) - 1;
                                 // The neighbours of a row at either end fall outside the list, so
                                 // each index is checked against the bounds before it is read.
                                 for (const int index : {landed - 1, landed, landed + 1, first, last}) {
                                     if (index >= 0 && index <= last && keyAt(index) != seen[index]) ++misread;
                                 }
                                 // Reading all of up to 1500 rows after every move would be slow,
                                 // so it is done on every 97th. As the test asks for more than 100
                                 // moves, at least one full reading takes place.
                                 if (++moves % 97 == 0) {
                                     for (int index = 0; index < seen.size(); ++index)
                                         misread += keyAt(index) != seen[index] ? 1 : 0;
                                 }
                                 // get is a second way to read a row besides data, so it has to
                                 // follow the moves too.
                                 misread += model.get(landed).value(QStringLiteral("key")).toString() !=
                                                    seen[landed]
                                                ? 1
                                                : 0;
                             });
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            const auto next = numberedRows(wanted, c.value);
            model.setRows(next);

            QStringList wantedKeys;
            for (const int number : wanted) wantedKeys.append(QStringLiteral("k%1").arg(number));
            QVERIFY2(keys(model) == wantedKeys.join(QLatin1Char(',')), c.name);
            // The check above proves the model's final order; this one proves that the signals
            // alone lead a view to the same order.
            QVERIFY2(seen == wantedKeys, c.name);
            // Without a good number of moves, a misread count of 0 would prove nothing, as the
            // handler that counts would hardly have run.
            QVERIFY2(moves > 100, c.name);
            QVERIFY2(misread == 0, c.name);
            QVERIFY2(resets.count() == 0, c.name);
            for (int index = 0; index < next.size(); ++index) {
                QVERIFY2(valueAt(model, index) == next[index].toMap().value(QStringLiteral("value")), c.name);
                QVERIFY2(
                    model.data(model.index(index), KeyedRowModel::KeyRole).toString() == wantedKeys[index],
                    c.name);
            }
        }
    }

    // Rows handed with their keys are told to a view exactly as the same rows
    // read by setRows, and end the same, repeated keys and all.
    void rowsWithKnownKeysAreToldAsReadRows() {
        QList<int> old;
        for (int number = 0; number < 300; ++number) old.append(number);
        QList<int> wanted;
        for (const int number : old) {
            // The 75 multiples of 4 go, which leaves 225 old rows; the 40 new ones make 265.
            if (number % 4 != 0) wanted.append(number);
        }
        for (int number = 0; number < 40; ++number) wanted.append(1'000 + number);
        std::mt19937 random(11);
        std::shuffle(wanted.begin(), wanted.end(), random);
        const auto abc = rows({{"a", 1}, {"b", 2}, {"c", 3}});
        // In the repeated case the first list has the keys a, a#2, b and the next one b, a, a#2,
        // a#3. So a goes from 1 to 2, a#2 from 2 to 1, b keeps 3, and only a#3 is new.
        const struct {
            const char* name;
            QVariantList first, next;
        } cases[] = {
            {"re-sorted, filtered and grown", abc, rows({{"c", 4}, {"y", 0}, {"a", 1}})},
            {"reversed", abc, rows({{"c", 3}, {"b", 2}, {"a", 1}})},
            {"repeated keys", rows({{"a", 1}, {"a", 2}, {"b", 3}}),
             rows({{"b", 3}, {"a", 2}, {"a", 1}, {"a", 4}})},
            {"all go", abc, QVariantList{}},
            {"all come", QVariantList{}, abc},
            {"shuffled, filtered, grown and changed", numberedRows(old, 0), numberedRows(wanted, 1)},
        };
        for (const auto& c : cases) {
            KeyedRowModel read;
            KnownKeyRows known;
            read.setRows(c.first);
            known.setKnownRows(c.first);
            // Both models got their first rows before the logs begin, so the logs hold only the
            // change to the next list.
            const auto readLog = told(read, [&] { read.setRows(c.next); });
            const auto knownLog = told(known, [&] { known.setKnownRows(c.next); });
            // Two empty logs would be equal as well, so the case must first be shown to tell
            // something.
            QVERIFY2(!readLog.isEmpty(), c.name);
            QVERIFY2(knownLog == readLog, c.name);
            // The log holds row numbers but no keys or values, so the rows themselves are compared
            // in addition.
            QVERIFY2(keys(known) == keys(read), c.name);
            for (int index = 0; index < read.count(); ++index)
                QVERIFY2(known.get(index) == read.get(index), c.name);
        }
    }

    void aRepeatedKeyIsMadeUnique() {
        KeyedRowModel model;
        QSignalSpy count(&model, &KeyedRowModel::countChanged);
        model.setRows(rows({{"a", 1}, {"a", 2}, {"a", 3}}));
        // The first row keeps its key and the later ones get "#" and their place among the equals:
        // the third "a" becomes a#3. Three rows set at once tell the count once.
        QCOMPARE(keys(model), QStringLiteral("a,a#2,a#3"));
        QCOMPARE(count.count(), 1);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRows(rows({{"a", 1}, {"a", 7}, {"a", 3}}));
        // The second "a" is named a#2 again, so it is matched with its old row, and the step from
        // 2 to 7 is one change in place, with no removal or insertion.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(1), KeyedRowModel::KeyRole).toString(), QStringLiteral("a#2"));
        // An index past the end gives an empty map.
        QCOMPARE(model.get(5), QVariantMap());
        // A key given as another row's unique key is made unique in turn.
        model.setRows(rows({{"a", 1}, {"a", 2}, {"a#2", 3}, {"a", 4}}));
        // The second "a" has taken a#2 by the time the row handed in as "a#2" is reached, so that
        // row becomes a#2#2. The fourth row is the third "a" and gets a#3, as its count is not
        // disturbed by the row between.
        QCOMPARE(keys(model), QStringLiteral("a,a#2,a#2#2,a#3"));
        // The row's own map carries the unique key too, not the one handed in, so get and KeyRole
        // agree.
        QCOMPARE(model.get(2).value(QStringLiteral("key")).toString(), QStringLiteral("a#2#2"));
        QCOMPARE(model.get(0).value(QStringLiteral("key")).toString(), QStringLiteral("a"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("KeyedRowModel", velmora::test::KeyedRowModelTests)
#include "KeyedRowModelTests.moc"
