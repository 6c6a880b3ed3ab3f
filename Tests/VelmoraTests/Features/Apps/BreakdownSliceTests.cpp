// The drill-down sheet's breakdown: the members of the rollup's JSON largest
// first with their labels and colours, numbers out of the 64-bit range or not
// finite left out, no slices for text that is not an object, and the bar's
// segment widths and shares over a denominator of at least 1, and the
// sheet's three key figures.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Apps/AppFootprintFigures.hpp"
#include "Features/Apps/BreakdownSlice.hpp"
#include "State/AppSourceSlice.hpp"

namespace velmora::test {

class BreakdownSliceTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMembersLargestFirst() {
        const struct {
            const char* json;
            std::vector<std::pair<std::string, std::int64_t>> slices;
        } cases[] = {
            {R"({"binary":1000,"cache":3000})", {{"cache", 3000}, {"binary", 1000}}},
            {R"({"binary":1000,"name":"Foo","list":[1],"none":null,"nested":{"a":1}})", {{"binary", 1000}}},
            {R"({"binary":1.9})", {{"binary", 1}}},
            {R"({"binary":-1.9,"cache":0})", {{"cache", 0}, {"binary", -1}}},
            // Out of the 64-bit range or not finite: left out rather than cast.
            {R"({"a":1e30,"b":-1e30,"d":9223372036854775808,"e":5})", {{"e", 5}}},
            // A number beyond a double's range makes the text unreadable as JSON here.
            {R"({"c":1e400,"e":5})", {}},
            {R"({"max":9223372036854775807})", {{"max", 9223372036854775807}}},
            {"{}", {}},
            {"not json", {}},
            {"[1, 2]", {}},
            {"", {}},
        };
        for (const auto& c : cases) {
            std::vector<std::pair<std::string, std::int64_t>> got;
            for (const auto& slice : parsedBreakdown(c.json)) got.emplace_back(slice.key, slice.bytes);
            std::string seen = c.json;
            for (const auto& [key, bytes] : got) seen += " " + key + "=" + std::to_string(bytes);
            QVERIFY2(got == c.slices, seen.c_str());
        }
    }

    void labelsAndColoursOfKnownAndOtherKeys() {
        const auto slices = parsedBreakdown(R"({"binary":10,"mystery":5})");
        QCOMPARE(slices.size(), std::size_t(2));
        QCOMPARE(slices[0].label, std::string("App binary"));
        QCOMPARE(slices[0].color, AppSourceSlice::color("binary"));
        QCOMPARE(slices[1].label, std::string("mystery"));
        QCOMPARE(slices[1].color, AppSourceSlice::color("other"));
    }

    void segmentsAndShares() {
        const double W = 400;
        const struct {
            const char* json;
            std::vector<double> widths;
            std::vector<std::string> shares;
        } cases[] = {
            {R"({"binary":1000,"cache":3000})", {0.75 * W - 2, 0.25 * W - 2}, {"75%", "25%"}},
            {R"({"binary":0,"cache":0})", {2, 2}, {"0%", "0%"}},
            // Summing below 1: the denominator is 1.
            {R"({"binary":1,"cache":-1})", {W - 2, 2}, {"100%", "-100%"}},
            {"{}", {}, {}},
        };
        for (const auto& c : cases) {
            const auto slices = parsedBreakdown(c.json);
            QVERIFY2(segmentWidths(slices, W) == c.widths, c.json);
            QVERIFY2(breakdownShares(slices) == c.shares, c.json);
        }
        QCOMPARE(breakdownDenominator({}), 1.0);
    }

    void theKeyFigures() {
        const struct {
            std::int64_t total;
            const char* breakdown;
            const char* binary;
            const char* times;
        } cases[] = {
            {3'500'000'000, R"({"binary":1000000000})", "1.00 GB", "3.5x"},
            {1'000'000'000, R"({"binary":1000000000})", "1.00 GB", "1.0x"},
            {5'000, R"({"cache":5000})", "-", "-"},
            {5'000, "not json", "-", "-"},
        };
        for (const auto& c : cases) {
            const auto figures = AppFootprintFigures::make({std::nullopt, "S", "com.example.foo", "Foo", c.total, c.breakdown});
            QCOMPARE(figures.binary, std::string(c.binary));
            QCOMPARE(figures.timesBinary, std::string(c.times));
        }
        QCOMPARE(AppFootprintFigures::make({std::nullopt, "S", "x", "X", 3'500'000'000, "{}"}).total, std::string("3.50 GB"));
    }

    // The page's slices read the same numbers: nothing undefined for 1e30.
    void theRollupsSourceSlicesLeaveOutTheSameNumbers() {
        AppRollup rollup{std::nullopt, "S", "com.example.foo", "Foo", 10, R"({"binary":1e30,"cache":7.5})"};
        const auto slices = sourceSlices(rollup);
        QCOMPARE(slices.size(), std::size_t(1));
        QCOMPARE(slices[0].key, std::string("cache"));
        QCOMPARE(slices[0].bytes, std::int64_t(7));
        QCOMPARE(binaryBytes(rollup), std::int64_t(0));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("BreakdownSlice", velmora::test::BreakdownSliceTests)
#include "BreakdownSliceTests.moc"
