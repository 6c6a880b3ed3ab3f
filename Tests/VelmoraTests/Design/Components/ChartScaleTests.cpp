// The chart scale without a window: the plot rectangle beside the widest y
// label, dates and bytes to points and back, the y ticks with a top of at
// least 1 byte, and the x axis's dates spread over the domain.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/ChartScale.hpp"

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

    void axisDatesSpreadOverTheDomain_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("dates");
        QTest::newRow("one point") << 1 << 1;
        QTest::newRow("eight points") << 8 << 8;
        QTest::newRow("twenty points") << 20 << 8;
        QTest::newRow("none") << 0 << 0;
    }
    void axisDatesSpreadOverTheDomain() {
        QFETCH(int, points);
        QFETCH(int, dates);
        const ChartScale s = scale(1'000, 8'000, GB);
        const auto axis = s.axisDates(static_cast<std::size_t>(points));
        QCOMPARE(static_cast<int>(axis.size()), dates);
        if (dates == 0) return;
        QCOMPARE(axis.front(), 1'000.0);
        if (dates > 1) {
            QCOMPARE(axis.back(), 8'000.0);
            const double step = axis[1] - axis[0];
            for (std::size_t i = 1; i < axis.size(); ++i) QVERIFY(qAbs(axis[i] - axis[i - 1] - step) < 1e-6);
        }
    }

    void aDomainOfOneInstantSitsInTheMiddle() {
        const ChartScale s = scale(500, 500, GB);
        QCOMPARE(s.x(500), s.plot().center().x());
        QCOMPARE(s.seconds(0), 500.0);
        QCOMPARE(s.axisDates(2), std::vector<double>{500});
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ChartScale", velmora::test::ChartScaleTests)

#include "ChartScaleTests.moc"
