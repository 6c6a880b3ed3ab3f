// The stale worktrees page's own texts.
#include "Features/Unused/WorktreesPageTexts.hpp"

#include <fmt/format.h>

#include <QString>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

std::string WorktreesPageTexts::tabLine(WorktreeTab tab, std::int64_t count, std::int64_t bytes) {
    switch (tab) {
        case WorktreeTab::remove:
            return fmt::format("{} merged and clean \u00b7 {}", count, ByteUnits::format(bytes, " "));
        case WorktreeTab::freeBuild:
            return L10n::plural(count, "{} kept worktree \u00b7 {}", "{} kept worktrees \u00b7 {}", count,
                                ByteUnits::format(bytes, " "));
        case WorktreeTab::nothingToDo:
            return L10n::tr("{} kept as they are", count);
    }
    return {};
}

std::string WorktreesPageTexts::stripSymbol(WorktreeTab tab) {
    switch (tab) {
        case WorktreeTab::remove:
            return "arrow.triangle.branch";
        case WorktreeTab::freeBuild:
            return "trash";
        case WorktreeTab::nothingToDo:
            return "checkmark.shield";
    }
    return {};
}

std::string WorktreesPageTexts::explainLine(WorktreeTab tab) {
    switch (tab) {
        case WorktreeTab::remove:
            return L10n::tr("The whole folder goes, via git worktree remove. Branch kept.");
        case WorktreeTab::freeBuild:
            return L10n::tr("Only build folders go to the Trash. Source and git stay.");
        case WorktreeTab::nothingToDo:
            return L10n::tr("Kept, nothing to free. Listed so you know they were checked.");
    }
    return {};
}

std::vector<std::string> WorktreesPageTexts::explainDetail(WorktreeTab tab) {
    std::vector<std::string> texts;
    switch (tab) {
        case WorktreeTab::remove:
            texts = {
                L10n::tr(
                    "**Removes the whole worktree folder** with `git worktree remove`, then `git worktree "
                    "prune`."),
                L10n::tr("Only worktrees whose work is merged or pushed and that have no changes. Every "
                         "blocker is checked again right before. Never forced; the branch and every commit "
                         "stay.")};
            break;
        case WorktreeTab::freeBuild:
            texts = {
                L10n::tr(
                    "**These worktrees stay** because they hold work. Only their build folders go to the "
                    "Trash (`node_modules`, `target`, `.build`, `DerivedData`, `Pods` and similar)."),
                L10n::tr("Source files and git history are not touched; the next build recreates the "
                         "folders. Build folders in your other projects are under **Build folders of "
                         "inactive projects**.")};
            break;
        case WorktreeTab::nothingToDo:
            texts = {
                L10n::tr(
                    "**Kept and nothing to free:** changes, unpushed commits, a lock, an open process or "
                    "recent work keep them, or you chose Keep."),
                L10n::tr("Shown so you know they were checked.")};
            break;
    }
    for (auto& text : texts) text = styled(text);
    return texts;
}

std::string WorktreesPageTexts::styled(const std::string& text) {
    std::string out;
    bool bold = false;
    bool code = false;
    std::size_t run = 0;  // where the plain text since the last mark starts
    const auto flush = [&](std::size_t end) {
        out += QString::fromStdString(text.substr(run, end - run)).toHtmlEscaped().toStdString();
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "**") == 0 && !code) {
            flush(at);
            out += bold ? "</b>" : "<b>";
            bold = !bold;
            run = ++at + 1;
        } else if (text[at] == '`') {
            flush(at);
            out += code ? "</code>" : "<code>";
            code = !code;
            run = at + 1;
        }
    }
    flush(text.size());
    if (code) out += "</code>";
    if (bold) out += "</b>";
    return out;
}

std::string WorktreesPageTexts::censusText(const std::optional<WorktreeCensus>& census) {
    if (!census) return {};
    return L10n::group(L10n::tr("{} checked", census->checked), census->checked) +
           L10n::plural(census->repos, " in {} repo", " in {} repos");
}

std::string WorktreesPageTexts::censusHelp(const std::optional<WorktreeCensus>& census) {
    if (!census || census->hiddenSmall < 1) return {};
    return L10n::tr("{} under 20 MB not shown", census->hiddenSmall);
}

std::optional<WorktreesPageTexts::Action> WorktreesPageTexts::action(const UnusedEntry& entry) {
    if (!entry.worktree) return std::nullopt;
    switch (entry.role) {
        case UnusedEntry::Role::wholeWorktree:
        case UnusedEntry::Role::worktreeBuild:
            return Action{Action::Kind::keep, L10n::tr("Keep"),
                          L10n::tr("Keep this worktree: it moves to Nothing to do")};
        case UnusedEntry::Role::worktreeKept:
            if (entry.isKept)
                return Action{Action::Kind::unkeep, L10n::tr("Unkeep"),
                              L10n::tr("Check it again with the others")};
            if (entry.worktree->canUnlockAndRemove())
                return Action{Action::Kind::unlockAndRemove, L10n::tr("Unlock and remove"),
                              L10n::tr("The lock's process is gone. Unlocks, then runs the usual re-checked "
                                       "remove.")};
            return std::nullopt;
        case UnusedEntry::Role::item:
        case UnusedEntry::Role::prune:
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<WorktreesPageTexts::RuleRow> WorktreesPageTexts::ruleRows(const UnusedThresholds& thresholds) {
    const std::string days = std::to_string(thresholds.worktreeIdleDays);
    return {
        {"", L10n::tr("Removable when"), "", "accentText"},
        {"checkmark.seal", L10n::tr("Merged"), "or squash merged, or remote gone", ""},
        {"clock", L10n::tr("Plus a second signal"), "idle " + days + "+ days, temp folder, or agent made",
         ""},
        {"", "", "", ""},
        {"", L10n::tr("Never while"), "", "dangerText"},
        {"pencil", L10n::tr("Changes"), "changed or untracked files", ""},
        {"arrow.up.circle", L10n::tr("Unpushed"), "or never pushed", ""},
        {"lock", L10n::tr("Locked, submodules, in use"), "or active in " + days + " days", ""},
        {"", "", "", ""},
        {"terminal", "git worktree remove", "no --force, re-checked first; branch kept", ""},
        {"trash", "Build output", "git-ignored, to the Trash", ""},
    };
}

}  // namespace velmora
