// The answer-ladder strip's rules: each rung's title, label, status and
// symbol, which rungs leave the computer, and the tooltips, with the Linux
// words and the macOS table.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/AgentAccess/LadderStepRules.hpp"

namespace velmora::test {

class LadderStepRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLinuxStrip() {
        const AnswerLadderState state(FoundationModelState::deviceNotEligible, {}, false, false);
        const QVariantList steps = LadderStepRules::steps(state);
        QCOMPARE(steps.size(), 4);
        QStringList titles, statuses, symbols;
        QList<bool> leaves;
        for (const auto& step : steps) {
            const auto map = step.toMap();
            titles << map.value(QStringLiteral("title")).toString();
            statuses << map.value(QStringLiteral("status")).toString();
            symbols << map.value(QStringLiteral("symbol")).toString();
            leaves << map.value(QStringLiteral("leaves")).toBool();
        }
        QCOMPARE(titles, (QStringList{QStringLiteral("Built-in"), QStringLiteral("An on-device model"),
                                      QStringLiteral("Your AI app"), QStringLiteral("Your API key")}));
        QCOMPARE(statuses, (QStringList{QStringLiteral("ready"), QStringLiteral("unavailable"),
                                        QStringLiteral("off"), QStringLiteral("off")}));
        QCOMPARE(symbols, (QStringList{QStringLiteral("checkmark"), QStringLiteral("xmark"),
                                       QStringLiteral("minus"), QStringLiteral("minus")}));
        QCOMPARE(leaves, (QList<bool>{false, false, true, true}));
        QCOMPARE(steps[1].toMap().value(QStringLiteral("help")).toString(),
                 QString::fromStdString(*state.statusLine()));
        QVERIFY(!steps[1].toMap().value(QStringLiteral("help")).toString().contains(QStringLiteral("Apple")));
        QCOMPARE(steps[2].toMap().value(QStringLiteral("help")).toString(),
                 QStringLiteral("Connect Cursor or VS Code to hand questions off."));
        QCOMPARE(LadderStepRules::help(state, LadderRung::yourAgent, PlatformWords::macOS()),
                 std::string("Connect Claude, Cursor or VS Code to hand questions off."));
        QCOMPARE(steps[2].toMap().value(QStringLiteral("leavesHelp")).toString(), QStringLiteral("Leaves this computer"));
        QCOMPARE(steps[3].toMap().value(QStringLiteral("help")).toString(),
                 QStringLiteral("Off. Add your Anthropic key to answer open questions."));
    }

    void tooltipsOfReadyRungs() {
        const AnswerLadderState state(FoundationModelState::available, {AgentClientID::cursor}, true, true);
        QCOMPARE(LadderStepRules::help(state, LadderRung::appleIntelligence, PlatformWords::macOS()),
                 std::string("Apple Intelligence answers open questions on this Mac."));
        QCOMPARE(LadderStepRules::help(state, LadderRung::yourAgent),
                 std::string("Hand a question to Cursor."));
        QCOMPARE(LadderStepRules::help(state, LadderRung::apiKey, PlatformWords::macOS()),
                 std::string("This question and the tool results leave your Mac"));
        QCOMPARE(LadderStepRules::help(state, LadderRung::apiKey),
                 std::string("This question and the tool results leave your computer"));
        QCOMPARE(LadderStepRules::symbol(RungStatus::waiting), std::string("hourglass"));
    }

    // Only an on-device rung still being prepared or switched off opens the setup popover.
    void whichRungOpensTheSetup() {
        struct Case {
            FoundationModelState model;
            bool opens;
        };
        for (const Case each : {Case{FoundationModelState::modelNotReady, true},
                                Case{FoundationModelState::appleIntelligenceOff, true},
                                Case{FoundationModelState::available, false},
                                Case{FoundationModelState::deviceNotEligible, false},
                                Case{FoundationModelState::osTooOld, false}}) {
            const AnswerLadderState state(each.model, {}, false, false);
            QCOMPARE(LadderStepRules::opensSetup(state, LadderRung::appleIntelligence), each.opens);
            for (const LadderRung other : {LadderRung::builtIn, LadderRung::yourAgent, LadderRung::apiKey})
                QVERIFY(!LadderStepRules::opensSetup(state, other));
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("LadderStepRules", velmora::test::LadderStepRulesTests)
#include "LadderStepRulesTests.moc"
