/*
 * Turns a ladder state into a list of maps that QML can draw without knowing the ladder's types.
 * The shorter steps() hands LadderRungs::allCases to the longer one, which reads a rung's status
 * once for "status" and "symbol", while help() and opensSetup() ask the state again for
 * themselves. Nothing is kept between calls, so a changed state shows only once steps() is called
 * again.
 */
#include "Features/AgentAccess/LadderStepRules.hpp"

#include <QVariantMap>

#include "Agents/AgentClientID.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/L10n.hpp"

namespace velmora {

std::string LadderStepRules::symbol(RungStatus status) {
    switch (status) {
        case RungStatus::ready:
            return "checkmark";
        case RungStatus::waiting:
            return "hourglass";
        case RungStatus::off:
            return "minus";
        case RungStatus::unavailable:
            return "xmark";
    }
    // Reached only by a value outside the listed statuses, which is then drawn like an unavailable
    // rung.
    return "xmark";
}

std::string LadderStepRules::help(const AnswerLadderState& state, LadderRung rung,
                                  const PlatformWords& words) {
    switch (rung) {
        case LadderRung::builtIn:
            return L10n::tr("Answers common questions straight from the index. Always on.");
        case LadderRung::appleIntelligence:
            // A status line from the state wins over the general description, which is the text
            // only when there is none.
            if (auto line = state.statusLine(words)) return *line;
            return L10n::tr(words.adapt("Apple Intelligence answers open questions on this Mac."));
        case LadderRung::yourAgent:
            // Any status but ready, so waiting and unavailable too, gets the invitation to
            // connect; the agent's label is put in the text only when ready.
            if (state.status(rung) != RungStatus::ready)
                return L10n::tr(words.adapt("Connect Claude, Cursor or VS Code to hand questions off."));
            return L10n::tr("Hand a question to {}.", state.shortLabel(rung, words));
        case LadderRung::apiKey:
            if (!state.apiKeyActive())
                return L10n::tr("Off. Add your Anthropic key to answer open questions.");
            return AnthropicAsk::banner(words);
    }
    return {};
}

bool LadderStepRules::opensSetup(const AnswerLadderState& state, LadderRung rung) {
    // The other rungs have no setup popover, whatever their status.
    if (rung != LadderRung::appleIntelligence) return false;
    const RungStatus status = state.status(rung);
    return status == RungStatus::waiting || status == RungStatus::off;
}

QVariantList LadderStepRules::steps(const AnswerLadderState& state, const PlatformWords& words) {
    return steps(state, LadderRungs::allCases, words);
}

QVariantList LadderStepRules::steps(const AnswerLadderState& state, std::span<const LadderRung> rungs,
                                    const PlatformWords& words) {
    QVariantList list;
    for (const LadderRung rung : rungs) {
        const RungStatus status = state.status(rung);
        // "leavesHelp" and "modelState" are the same in every map, so a delegate needs only its
        // own entry. The raw status is a view, hence its size is passed along with its data.
        list.append(QVariantMap{
            {QStringLiteral("rung"), static_cast<int>(rung)},
            {QStringLiteral("title"), QString::fromStdString(LadderRungs::title(rung, words))},
            {QStringLiteral("shortLabel"), QString::fromStdString(state.shortLabel(rung, words))},
            {QStringLiteral("status"),
             QString::fromUtf8(rawValue(status).data(), int(rawValue(status).size()))},
            {QStringLiteral("symbol"), QString::fromStdString(symbol(status))},
            {QStringLiteral("leaves"), !LadderRungs::staysOnMac(rung)},
            {QStringLiteral("help"), QString::fromStdString(help(state, rung, words))},
            {QStringLiteral("leavesHelp"), QString::fromStdString(L10n::tr(words.adapt("Leaves this Mac")))},
            {QStringLiteral("opensSetup"), opensSetup(state, rung)},
            {QStringLiteral("modelState"), QString::fromStdString(std::string(FoundationModelStates::rawValue(state.foundationModel)))},
        });
    }
    return list;
}

}  // namespace velmora
