// The signal and confidence pills of the Unused section.
#include "Features/Unused/UnusedPills.hpp"

#include "Features/Unused/UnusedStyle.hpp"
#include "Model/L10n.hpp"

namespace velmora::UnusedPills {

// Turns a signal or a confidence into a finished pill value, with the verdict alone deciding a
// signal's tone and opacity.
UnusedPill signal(const UnusedSignal& signal, const std::function<std::string(UnusedDate)>& shortDate) {
    UnusedPill pill;
    pill.text = signal.detail;
    pill.symbol = UnusedStyle::icon(signal.kind);
    // Only `unused` is blue. A `context` signal is grey at 0.8, any other verdict grey at full
    // opacity.
    pill.tone = signal.verdict == UnusedVerdict::unused ? "blue" : "grey";
    pill.opacity = signal.verdict == UnusedVerdict::context ? 0.8 : 1.0;
    pill.help = signal.source;
    // Without a date, `shortDate` is not called.
    if (signal.date) pill.help += " \u00B7 " + shortDate(*signal.date);
    return pill;
}

UnusedPill confidence(UnusedConfidence confidence) {
    if (confidence == UnusedConfidence::high) return {L10n::tr("high"), "ok", "checkmark", 1.0, {}};
    return {L10n::tr("medium"), "grey", {}, 1.0, {}};
}

}  // namespace velmora::UnusedPills
