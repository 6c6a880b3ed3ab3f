/*
 * Boils the state of one explain run down to a single map that the answer section draws without
 * further decisions. describe first settles which text is shown, and nearly everything else
 * follows from that: the caption, the shimmer, the hint and the detail rows all depend on whether
 * the text is empty or on its source. Nothing is kept between calls, so the map has to be rebuilt
 * whenever an input changes.
 */
#include "Features/Explain/ExplainAnswerView.hpp"

#include <array>

#include <QVariantList>

#include "Design/Formatting/QtText.hpp"
#include "Explain/ExplainItemPrompt.hpp"
#include "Features/AgentAccess/HandOffButtons.hpp"
#include "Features/AgentAccess/LadderStepRules.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/ExplainFactSheet.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

QVariantMap row(const std::string& label, const std::string& value) {
    return {{QStringLiteral("label"), qtText(label)}, {QStringLiteral("value"), qtText(value)}};
}

// Absent and empty count the same: a draft field the model has started but not yet filled gives no
// row.
bool filled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The hint while nothing can answer: a connected client that takes no
// hand-off (Claude Code reads the index over MCP only) is named, so that the
// hint does not seem to overlook it.
std::string hintText(const std::vector<AgentClientID>& others) {
    if (others.empty()) return L10n::tr("Connect an AI app to ask about it");
    std::string names;
    // Commas between names and " and " before the last: three clients read "A, B and C", two read
    // "A and B".
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (i > 0) names += i + 1 == others.size() ? " and " : ", ";
        names += AgentClients::displayName(others[i]);
    }
    if (others.size() == 1)
        return L10n::tr("{} is connected but takes no hand-off. Connect an AI app that does to ask about it.",
                        names);
    return L10n::tr("{} are connected but take no hand-off. Connect an AI app that does to ask about it.",
                    names);
}

}  // namespace

QVariantMap ExplainAnswerView::describe(const Input& input, const PlatformWords& words) {
    const bool fromKey = input.aiText && input.aiText->source == InvestigationSummarySource::claude;
    // An answer replaces the draft's summary as soon as it is present, even with an empty text;
    // the two are never mixed.
    const std::string text = input.aiText ? input.aiText->text : input.draft.summary.value_or("");
    const bool busy = input.aiBusy.has_value();

    QVariantList rows;
    // These rows belong to the draft, so they go once an answer has taken its place. Confidence is
    // nested under "If removed" and does not appear alone.
    if (!text.empty() && input.expanded && !input.aiText && filled(input.draft.whatBreaks)) {
        rows.append(row(L10n::tr("If removed"), *input.draft.whatBreaks));
        if (input.draft.confidence) rows.append(row(L10n::tr("Confidence"), *input.draft.confidence));
    }

    // One usable way to ask, a run under way or a text already there is enough to suppress the
    // hint.
    const bool hint =
        text.empty() && !busy && !input.modelAvailable && !input.keyActive && input.handoffClients.empty();
    // The ways to make a rung usable: connecting an AI app, adding a key.
    static constexpr std::array<LadderRung, 2> ways{LadderRung::yourAgent, LadderRung::apiKey};

    const QVariantList clients = HandOffButtons::rows(input.handoffClients, [](AgentClientID client) {
        return L10n::tr("Copy a prompt for {}", AgentClients::displayName(client));
    });

    // hintText is filled whether or not the hint is due, so the view must go by hint. The Claude
    // button hides once the text came from the key, and during a run it stays visible but
    // disabled.
    return {
        {QStringLiteral("busy"), busy},
        {QStringLiteral("text"), qtText(text)},
        {QStringLiteral("expanded"), input.expanded},
        {QStringLiteral("help"),
         input.expanded ? qtText(L10n::tr("Show less")) : qtText(L10n::tr("Show all"))},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("caption"), text.empty() ? QString()
                                    : fromKey    ? qtText(ExplainItemPrompt::claudeLabel())
                                                 : qtText(ExplainFactSheet::label)},
        {QStringLiteral("shimmer"), text.empty() && busy},
        {QStringLiteral("hint"), hint},
        {QStringLiteral("hintText"), qtText(hintText(input.otherClients))},
        {QStringLiteral("ways"),
         hint && input.ladder ? LadderStepRules::steps(*input.ladder, ways, words) : QVariantList{}},
        {QStringLiteral("error"), qtText(input.aiError.value_or(""))},
        {QStringLiteral("claude"),
         QVariantMap{{QStringLiteral("shown"), input.keyActive && !fromKey},
                     {QStringLiteral("enabled"), !busy},
                     {QStringLiteral("help"), qtText(AnthropicAsk::banner(words))}}},
        {QStringLiteral("clients"), clients},
    };
}

}  // namespace velmora
