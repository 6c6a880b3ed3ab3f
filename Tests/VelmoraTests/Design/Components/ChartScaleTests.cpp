// The chart scale without a window: the plot rectangle beside the widest y
// label, dates and bytes to points and back, the y ticks with a top of at
// least 1 byte, and the x axis's marks, whose labels never repeat.
#include <set>
#include <string>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/ChartScale.hpp"
#include "Platform/Calendar.hpp"

namespace velmora::test {

namespace {

constexpr double GB = 1e9;

// Every label as wide as seven points a character.
double sevenEach(const std::string& text) {
    return 7.0 * static_cast<double>(text.size());
}

ChartScale scale(double start, double end, double maxValue, int count = 3) {
    ChartScale::Inputs inputs;
    inputs.size = QSizeF(400, 220);
    inputs.domainStart = start;
    inputs.domainEnd = end;
    inputs.maxValue = maxValue;
    inputs.tickCount = count;
    return ChartScale::make(inputs, &sevenEach);
}

}  // namespace

class ChartScaleTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thePlotSitsBesideTheWidestLabelAboveTheDateStrip() {
        const ChartScale s = scale(0, 100, 1.8 * GB);
        std::size_t widest = 0;
        for (const auto& label : s.tickLabels()) widest = std::max(widest, label.size());
        QCOMPARE(s.plot().left(), 7.0 * static_cast<double>(widest) + 6);
        QCOMPARE(s.plot().top(), 8.0);
        QCOMPARE(s.plot().bottom(), 220.0 - 18);
        QCOMPARE(s.plot().right(), 400.0);
    }

    void datesAndBytesRoundTrip() {
        const ChartScale s = scale(1'000, 5'000, 3 * GB);
        for (const double seconds : {1'000.0, 2'345.5, 5'000.0}) QCOMPARE(s.seconds(s.x(seconds)), seconds);
        QCOMPARE(s.x(1'000), s.plot().left());
        QCOMPARE(s.x(5'000), s.plot().right());
        for (const double bytes : {0.0, 1.25 * GB, 3 * GB}) QVERIFY(qAbs(s.bytes(s.y(bytes)) - bytes) < 1);
        QCOMPARE(s.y(0), s.plot().bottom());
        QCOMPARE(s.y(s.top()), s.plot().top());
    }

    void theTopIsTheLastTickAndAtLeastOneByte() {
        const ChartScale zero = scale(0, 10, 0);
        QVERIFY(zero.top() >= 1);
        QCOMPARE(zero.ticks().front(), 0.0);
        QVERIFY(zero.ticks().back() >= 1);
        const ChartScale bytes = scale(0, 10, 1.8 * GB, 4);
        QCOMPARE(bytes.ticks().size(), std::size_t(5));
        QCOMPARE(bytes.top(), bytes.ticks().back());
        QVERIFY(bytes.top() >= 1.8 * GB);
    }

    // The x axis's labels never repeat: scans within one day are marked by
    // their times, longer spans by round days, months or years, and never
    // more marks than points (eight at most), all inside the domain.
    void axisMarksReadDistinctly_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("times");
        const double dec28 = 1'829'952'000;  // 2027-12-28 00:00 UTC
        QTest::newRow("five scans within a morning")
            << dec28 + 9 * 3600 + 600 << dec28 + 11 * 3600 + 1200 << 5 << true;
        QTest::newRow("twenty scans over a day's hours") << dec28 + 1800 << dec28 + 23 * 3600 << 20 << true;
        QTest::newRow("two scans ten minutes apart") << dec28 + 3600 << dec28 + 4200 << 2 << true;
        QTest::newRow("two scans across midnight") << dec28 - 1800 << dec28 + 1800 << 2 << true;
        QTest::newRow("twelve scans over ten days") << dec28 << dec28 + 10 * 86'400 << 12 << false;
        QTest::newRow("thirty scans over four months") << dec28 << dec28 + 120 * 86'400 << 30 << false;
        QTest::newRow("forty scans over three years") << dec28 << dec28 + 1'100 * 86'400 << 40 << false;
    }
    void axisMarksReadDistinctly() {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, points);
        QFETCH(bool, times);
        const Calendar utc("UTC", 2);
        const auto marks = scale(start, end, GB).axisMarks(static_cast<std::size_t>(points), utc, "en_US");
        QVERIFY(!marks.empty());
        QVERIFY(marks.size() <= std::min<std::size_t>(static_cast<std::size_t>(points), 8));
        std::set<std::string> labels;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            QVERIFY(marks[i].seconds >= start && marks[i].seconds <= end);
            if (i > 0) QVERIFY(marks[i].seconds > marks[i - 1].seconds);
            QVERIFY2(labels.insert(marks[i].label).second, marks[i].label.c_str());
            // A time of day has its colon; a date has none.
            QCOMPARE(marks[i].label.find(':') != std::string::npos, times);
        }
    }

    void axisMarksForNoPointsOrOneInstant() {
        const Calendar utc("UTC", 2);
        QVERIFY(scale(1'000, 8'000, GB).axisMarks(0, utc, "en_US").empty());
        const auto one = scale(1'829'952'000, 1'829'952'000, GB).axisMarks(1, utc, "en_US");
        QCOMPARE(one.size(), std::size_t(1));
        QCOMPARE(one.front().seconds, 1'829'952'000.0);
        QCOMPARE(one.front().label, std::string("Dec 28"));
    }

    void aDomainOfOneInstantSitsInTheMiddle() {
        const ChartScale s = scale(500, 500, GB);
        QCOMPARE(s.x(500), s.plot().center().x());
        QCOMPARE(s.seconds(0), 500.0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ChartScale", velmora::test::ChartScaleTests)

#include "ChartScaleTests.moc"
