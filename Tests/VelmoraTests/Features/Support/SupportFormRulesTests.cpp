// What the report form draws from its fields: counters from 80 % of a limit
// on (grouped, red past it, edge blanks not counted), the e-mail flag that
// leaves an address being typed alone, and Send's state and help.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Support/SupportFormRules.hpp"

namespace velmora::test {

namespace {

// The starting point for sendState: each case takes a fresh copy and spoils one field, so that
// field alone explains the result.
SupportReport validReport() {
    SupportReport report;
    report.email = "ann@example.com";
    report.subject = "Scan stops";
    report.message = "At 40 %.";
    return report;
}

}  // namespace

// Qt Test runs counters and emailFlag once per row of the _data slot with the same name. QFETCH
// finds a column by its name, so names and types must match on both sides.
class SupportFormRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows sit around the two thresholds: 80 % of 120 is 96, so 95 shows nothing and 96 does;
    // 80 % of 4,000 is 3,200, so 3,199 shows nothing and 3,201 does. Red starts one past the
    // limit, at 121 and 4,001.
    void counters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("counter");  // "" for none
        QTest::addColumn<bool>("over");
        QTest::newRow("subject 95") << QString(95, QLatin1Char('a')) << 120 << QString() << false;
        QTest::newRow("subject 96") << QString(96, QLatin1Char('a')) << 120 << QStringLiteral("96 / 120")
                                    << false;
        QTest::newRow("subject 120") << QString(120, QLatin1Char('a')) << 120 << QStringLiteral("120 / 120")
                                     << false;
        QTest::newRow("subject 121") << QString(121, QLatin1Char('a')) << 120 << QStringLiteral("121 / 120")
                                     << true;
        // 101 units in all, which would show a counter; without the three blanks at each end 95
        // are left, one short of the threshold.
        QTest::newRow("edge blanks") << QStringLiteral(" \n\t") + QString(95, QLatin1Char('a')) +
                                            QStringLiteral("  \n")
                                     << 120 << QString() << false;
        QTest::newRow("message 3199") << QString(3199, QLatin1Char('a')) << 4000 << QString() << false;
        QTest::newRow("message 3201")
            << QString(3201, QLatin1Char('a')) << 4000 << QStringLiteral("3,201 / 4,000") << false;
        QTest::newRow("message 4001")
            << QString(4001, QLatin1Char('a')) << 4000 << QStringLiteral("4,001 / 4,000") << true;
        // Code units, not characters: 48 emoji are 96 units.
        QString emoji;
        // Four bytes of UTF-8 that become two UTF-16 units in a QString. Counted as characters, 48
        // would stay below 96 and show no counter.
        for (int i = 0; i < 48; ++i) emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("surrogate pairs") << emoji << 120 << QStringLiteral("96 / 120") << false;
    }
    void counters() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, counter);
        QFETCH(bool, over);
        const auto shown = SupportFormRules::counter(text, static_cast<std::size_t>(limit));
        // An empty text in the row stands for no counter at all, and the row's "over" is then not
        // looked at.
        if (counter.isEmpty()) {
            QVERIFY(!shown);
        } else {
            QVERIFY(shown);
            // The parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(*shown, (SupportFieldCounter{counter, over}));
        }
    }

    void emailFlag_data() {
        const QString invalid = QStringLiteral("This is not a valid email address.");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("no at yet") << QStringLiteral("ann.example") << false << QString();
        QTest::newRow("one at, no dot") << QStringLiteral("ann@example") << false << QString();
        // Blanks at the ends are forgiven, while the one inside an address two rows down is
        // flagged.
        QTest::newRow("valid") << QStringLiteral(" ann@example.com ") << false << QString();
        QTest::newRow("two ats and a dot") << QStringLiteral("ann@@example.com") << true << invalid;
        QTest::newRow("space inside") << QStringLiteral("ann smith@example.com") << true << invalid;
        // Without an "@" this would pass as still being typed, like "no at yet"; the length alone
        // flags it, with a sentence of its own.
        QTest::newRow("255 characters") << QString(255, QLatin1Char('a')) << true
                                        << QStringLiteral("An email address has at most 254 characters.");
        // 242 letters and the 12 characters of "@example.com" make exactly 254, the longest
        // address allowed.
        QTest::newRow("254, valid") << QString(242, QLatin1Char('a')) + QStringLiteral("@example.com")
                                    << false << QString();
    }
    // A flagged address is always told in a sentence, never by the red frame alone.
    void emailFlag() {
        QFETCH(QString, email);
        QFETCH(bool, flagged);
        QFETCH(QString, problem);
        QCOMPARE(SupportFormRules::emailLooksWrong(email), flagged);
        QCOMPARE(SupportFormRules::emailProblem(email), problem);
    }

    void sendState() {
        const QString ready = QStringLiteral("Send (Ctrl+↩)");
        const QString missing = QStringLiteral("Add your email, a subject and a message");
        SupportReport report = validReport();
        QVERIFY(SupportFormRules::sendEnabled(report, false));
        QCOMPARE(SupportFormRules::sendHelp(report, false), ready);
        // While a send runs Send stays enabled (pressing it does nothing) and says what it waits for.
        QVERIFY(SupportFormRules::sendEnabled(report, true));
        QCOMPARE(SupportFormRules::sendHelp(report, true), missing);

        // One "@" and no dot: not flagged, but Send stays disabled.
        report.email = "ann@example";
        QVERIFY(!SupportFormRules::emailLooksWrong(QString::fromStdString(report.email)));
        QVERIFY(!SupportFormRules::sendEnabled(report, false));
        QCOMPARE(SupportFormRules::sendHelp(report, false), missing);
        // The same incomplete report that disables Send above: while a send runs, the fields no
        // longer matter.
        QVERIFY(SupportFormRules::sendEnabled(report, true));

        // Starts over from a valid report, or the address without a dot would keep Send disabled
        // by itself.
        report = validReport();
        // One past the subject's limit of 120, where the counter turns red.
        report.subject = std::string(121, 'a');
        QVERIFY(!SupportFormRules::sendEnabled(report, false));
        report = validReport();
        // Not empty, but only blanks, which count as no message.
        report.message = " \n ";
        QVERIFY(!SupportFormRules::sendEnabled(report, false));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("SupportFormRules", velmora::test::SupportFormRulesTests)

#include "SupportFormRulesTests.moc"
