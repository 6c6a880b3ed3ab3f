/*
 * Turns a path, the explanation's facts and the protection list into the values the footer draws.
 * The protect half depends on the list alone and is settled first. The trailing half needs the
 * facts, and a plan takes precedence over a refusal.
 */
#include "Features/Explain/ExplainFooter.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"

namespace velmora {

ExplainFooter ExplainFooter::describe(const std::string& path, const std::optional<ExplainFacts>& facts,
                                      const ProtectionList& list, const std::string& home, bool trashSelected,
                                      const PlatformWords& words) {
    ExplainFooter footer;
    footer.revealTitle = L10n::tr(words.adapt("Reveal in Finder"));

    const std::string normal = ProtectionList::normalize(path);
    // Exact match before enclosing entry: a path that is itself listed gets unprotect even when a
    // parent is listed too.
    if (list.contains(normal, ProtectionKind::protected_)) {
        footer.protect = Protect::unprotect;
        footer.protectHelp = L10n::tr("Take it off your protected list");
    } else if (const auto entry = list.protectingEntry(normal)) {
        footer.protect = Protect::protectedInside;
        footer.protectHelp = L10n::tr("Inside {}, which is protected", abbreviateHome(*entry, home));
    } else if (!ProtectionList::refusal(normal, home)) {
        footer.protect = Protect::protect;
        footer.protectHelp = L10n::tr("Never offer it for cleanup");
    }

    // Without facts the trailing control stays none, while the protect control set above still
    // stands.
    if (!facts) return footer;
    if (const auto* plan = facts->planResult.plan()) {
        const auto action = facts->action();
        footer.trailing = Trailing::review;
        footer.danger = plan->tier() == PlanTier::requiresConsequenceWarning;
        footer.trailingText =
            L10n::tr("{}. Opens the reclaim preview; nothing moves until you confirm there.",
                     action ? action->actionTitle : L10n::tr("Move to Trash"));
        return footer;
    }
    // Reached when plan() gave null. The refusal is dereferenced unchecked, so a result without a
    // plan must hold one.
    const auto& refusal = *facts->planResult.refusal();
    footer.trailing = refusal.kind() == SingleItemRefusal::Kind::inTrash && !trashSelected
                          ? Trailing::openTrash
                          : Trailing::message;
    footer.trailingText = refusal.message();
    return footer;
}

}  // namespace velmora
