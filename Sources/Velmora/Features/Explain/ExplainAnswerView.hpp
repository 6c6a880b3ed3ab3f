// What the explain panel's answer section draws, as plain values: the text
// shown (the key answer, else the on-device draft's summary), whether it is
// open in full, the "If removed" and "Confidence" rows of an open draft,
// the caption naming where the text came from, the busy loader, the
// shimmer of a run without text yet, the hint when no way to ask is
// usable with the ladder rungs that make one usable, the error line, and
// the ladder buttons ("Claude" and one per connected client). Pure; any
// thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QVariantMap>

#include "Agents/AgentClientID.hpp"
#include "AskAnswers/AnswerLadderState.hpp"
#include "Features/Explain/ExplainDraft.hpp"
#include "Messages/InvestigationSummarySource.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

// A model's finished answer and who wrote it.
struct ExplainAnswerText {
    std::string text;
    InvestigationSummarySource source = InvestigationSummarySource::claude;

    bool operator==(const ExplainAnswerText&) const = default;
};

namespace ExplainAnswerView {

struct Input {
    ExplainDraft draft;
    std::optional<ExplainAnswerText> aiText;
    std::optional<InvestigationSummarySource> aiBusy;
    std::optional<std::string> aiError;
    bool expanded = false;  // the answer section is open
    bool modelAvailable = false;
    bool keyActive = false;  // switched on and a key stored
    std::vector<AgentClientID> handoffClients;
    // Connected clients that take no hand-off: the hint names them.
    std::vector<AgentClientID> otherClients;
    // The answer ladder, whose rungs the hint offers; none offered without it.
    std::optional<AnswerLadderState> ladder;
};

// Keys: busy, text, expanded, help ("Show all"/"Show less"), rows (label,
// value), caption, shimmer, hint, hintText, ways (with the hint: the ladder's
// "your agent" and API key rungs as LadderStepRules gives them, else none),
// error, claude {shown, enabled, help}, clients [{id, symbol, help}].
QVariantMap describe(const Input& input, const PlatformWords& words = PlatformWords::system());

}  // namespace ExplainAnswerView

}  // namespace velmora
