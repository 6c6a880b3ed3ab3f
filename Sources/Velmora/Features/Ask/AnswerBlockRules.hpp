// What the answer views draw of an answer block, decided here and handed to
// QML as plain values: the rows of files, folders and applications with their
// sizes, details and meters; category bars largest first with their scale
// and shares; the looks of verdicts, safety tiers and notices; and the card
// of one tool call. Every size, date and count comes from the block as the
// core computed it. Pure, GUI thread (texts are looked up in the
// application's string table).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QVariantMap>

#include "AskAnswers/AnswerBlock.hpp"
#include "AskAnswers/AskToolCall.hpp"
#include "Features/Ask/AskResult.hpp"
#include "Features/Ask/AskToolEvent.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/ReclaimSafety.hpp"
#include "State/AppTab.hpp"

namespace velmora {

namespace AnswerBlockRules {

// A symbol and a pill tone ("blue", "purple", "ok", "warn", "danger", "grey").
struct Look {
    std::string symbol;
    std::string tone;
    bool operator==(const Look&) const = default;
};

// "added " and "modified " with their short dates, joined by " · "; none
// without dates.
std::optional<std::string> fileDetail(const QueryFileRow& row);
// One date only: the added date, else the modified date.
std::optional<std::string> rangeFileDetail(const QueryFileRow& row);
// Largest first; rows of equal size keep their order.
std::vector<CategoryRollupRow> sortedCategories(std::vector<CategoryRollupRow> rows);
// The sum of the rows' bytes, at least 1.
double categoryScale(const std::vector<CategoryRollupRow>& rows);
// The last path component, a trailing "/" ignored.
std::string pathName(const std::string& path);
Look verdictLook(PathVerdict::Level level);
std::string regenerableText(Regenerable regenerable);
// A safety tier's word ("auto", "confirm", "destructive") and its tone (ok,
// warn, danger).
struct Tier {
    std::string word;
    std::string tone;
    bool operator==(const Tier&) const = default;
};
Tier tier(ReclaimSafety safety);
// "tray" for nothing found, "info.circle" otherwise.
std::string noticeSymbol(AnswerNotice notice);
// The page a notice's button opens, with the button's label.
struct NoticeButton {
    std::string label;
    AppTab tab;
    bool operator==(const NoticeButton&) const = default;
};
std::optional<NoticeButton> noticeButton(AnswerNotice notice);
// "Reveal in Finder", its words for the file manager from `words`.
std::string revealHelp(const PlatformWords& words = PlatformWords::system());

// The block as the views read it: "kind" and that kind's values.
QVariantMap block(const AnswerBlock& block, const PlatformWords& words = PlatformWords::system());

// The card of a tool call: "title", "tool", "chips", "block" (a block, or
// null) and "failure" (a text, empty for none).
QVariantMap toolCard(const AskToolEvent& event, const PlatformWords& words = PlatformWords::system());
QVariantMap toolCard(const AskToolCall& call, const PlatformWords& words = PlatformWords::system());

}  // namespace AnswerBlockRules

}  // namespace velmora
