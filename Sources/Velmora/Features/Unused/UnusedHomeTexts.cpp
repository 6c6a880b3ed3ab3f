// The Unused home's texts and figures.
#include "Features/Unused/UnusedHomeTexts.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "Design/Formatting/NamesTheMac.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora::UnusedHomeTexts {

// Duplicates are found by comparing each whole note with those already kept, so the first of equal
// notes sets the position and two notes with the same message but different statuses both get a
// row. The scan is quadratic and needs only equality of the notes, no hash or order.
std::vector<UnusedNoteRow> noteRows(const std::vector<UnusedSourceNote>& notes, const PlatformWords& words) {
    std::vector<UnusedNoteRow> rows;
    // Holds pointers into `notes`, so nothing is copied; they stay valid because the vector is
    // const here and outlives the loop.
    std::vector<const UnusedSourceNote*> seen;
    for (const auto& note : notes) {
        if (std::any_of(seen.begin(), seen.end(), [&](const auto* other) { return *other == note; })) continue;
        seen.push_back(&note);
        switch (note.status) {
            case UnusedSourceNote::Status::permissionDenied:
                // Only this status is a "warn" row; the other two are drawn grey. The platform's
                // wording is put in before the translation, so the adapted text is the one looked
                // up.
                rows.push_back({L10n::tr(words.adapt("Full Disk Access")), "warn", note.message});
                break;
            case UnusedSourceNote::Status::unavailable:
                rows.push_back({L10n::tr("unavailable"), "grey", note.message});
                break;
            case UnusedSourceNote::Status::failed: rows.push_back({L10n::tr("failed"), "grey", note.message}); break;
        }
    }
    return rows;
}

// Builds the whole Mac table first, then overwrites single rows by position where the system is
// another one. The table keeps its six rows and their titles on both systems, and only `line` and
// `applies` differ.
std::vector<UnusedRuleRow> ruleRows(const UnusedThresholds& t, const PlatformWords& words) {
    // Only the two titles, line 5 and the reasons are translated; the rest
    // reads as written in every language, its day counts ungrouped.
    std::vector<UnusedRuleRow> rows{
        {"arrow.triangle.branch", L10n::tr("Build folders"),
         fmt::format("no commit or git activity in {} days, output untouched", t.repoInactiveDays)},
        {"iphone", "Simulators",
         fmt::format("not used in {} days, no recent device, or superseded", t.simulatorRuntimeUnusedDays)},
        {"shippingbox", "Docker images",
         fmt::format("no container uses it, and untagged or pulled {}+ days ago", t.dockerImageAgeDays)},
        {"app.dashed", "Apps",
         words.adapt(fmt::format("not launched in {} days per Spotlight, launch log or Screen Time",
                                 t.appNotLaunchedDays))},
        {"tray.and.arrow.down", L10n::tr("Downloads, documents"),
         L10n::tr(words.adapt("Spotlight says not opened in {} days, plus an old date"),
                  t.documentNotOpenedDays)},
        {"externaldrive", "iOS backups",
         fmt::format("older than {} days and superseded or device gone", t.backupAgeDays)},
    };
    // On the Mac every row keeps the default `applies = true`.
    if (namesTheMac(words)) return rows;
    // Linux has no simulators and no device backups, and nothing records
    // when an app or a file was last opened, which those rules need.
    const auto notHere = [&rows](std::size_t row, std::string reason) {
        // Only the text and the flag are replaced. The symbol and title stay, so the dimmed row
        // still names the rule it stands for.
        rows[row].line = std::move(reason);
        rows[row].applies = false;
    };
    // The numbers are positions in the list above, counted from 0: 1 is Simulators, 3 Apps, 4
    // Downloads and documents, 5 iOS backups. Rows 0 and 2, build folders and Docker images, go on
    // applying. Inserting or reordering a row above means changing these indexes too, or the wrong
    // rule is dimmed.
    notHere(1, L10n::tr("Not on Linux"));
    notHere(3, L10n::tr("Not on Linux: nothing records when an app was last opened"));
    notHere(4, L10n::tr("Not on Linux: no desktop search records when a file was opened"));
    notHere(5, L10n::tr("Not on Linux"));
    return rows;
}

// Returns one of two complete paragraphs instead of patching one text, because each is a single
// translation key. An edit to the shared sentences has to be made in both.
UnusedRuleFooter ruleFooter(const PlatformWords& words) {
    if (!namesTheMac(words)) {
        // Linux keeps camera originals and footage in Pictures and Videos; it
        // runs none of the Mac's library applications, proposes no apps and
        // has no simulators.
        return {L10n::tr("High confidence: three signals, or two strong ones. Camera raws, video masters and "
                         "anything in Pictures or Videos stay at medium. Repos with recent edits are never "
                         "listed. Paths go to the Trash; Docker images are removed by Docker itself. Nothing "
                         "happens until you review the plan."),
                L10n::tr("Photo and video libraries: not on Linux")};
    }
    // The second member is left an empty string, which says that no part of the paragraph is out
    // of place on this system.
    return {
        L10n::tr(
            "High confidence: three signals, or two strong ones. Camera raws, video masters and anything "
            "in Pictures or Movies stay at medium, and nothing inside a Photos, Lightroom, Capture One or "
            "Final Cut library is listed. Running apps, apps that start at login, and repos with recent "
            "edits are never listed. Paths go to the Trash; simulators and Docker images are removed by "
            "their own tools. Nothing happens until you review the plan."),
        {}};
}

// Gathers the row's values in one pass from the selection and the group. The name is set early
// because the help, label and open texts below are built from it.
UnusedKindRowFigures kindRow(const UnusedSelection& selection, const UnusedCatalog::Group& group,
                             const UnusedThresholds& thresholds) {
    UnusedKindRowFigures row;
    row.group = group.id;
    row.name = displayName(group.id);
    row.line = line(group.id, thresholds);
    row.state = selection.state(group);
    // A group without a selectable entry keeps its row, but its box is disabled and drawn at 0.45
    // opacity.
    row.boxEnabled = !group.selectable.empty();
    row.boxOpacity = row.boxEnabled ? 1.0 : 0.45;
    const bool all = row.state == UnusedSelection::CheckState::all;
    // The help text tells what a click would do, so it turns to "Deselect all" once everything is
    // selected. The label below stays the same in every state, and `boxValue` carries the state to
    // assistive technologies.
    row.boxHelp = all ? L10n::tr("Deselect all {}", row.name) : L10n::tr("Select all {}", row.name);
    row.boxLabel = L10n::tr("Select all {}", row.name);
    switch (row.state) {
        case UnusedSelection::CheckState::all: row.boxValue = "checked"; break;
        case UnusedSelection::CheckState::some: row.boxValue = "mixed"; break;
        case UnusedSelection::CheckState::none: row.boxValue = "unchecked"; break;
    }
    row.openLabel = L10n::tr("Open {}", row.name);
    // With nothing selected the pill stays unset, not "0 of n". It counts against the selectable
    // entries while the count line below uses `group.count()`: with a count of 12, 10 of them
    // selectable and 3 selected, the pill reads "3 of 10 selected" beside "12 items".
    if (const auto selected = selection.selectedCount(group); selected > 0) {
        row.selectedPill = L10n::tr("{} of {} selected", selected, group.selectableCount());
    }
    row.count = L10n::group(L10n::plural(group.count(), "{} item", "{} items"), group.count());
    row.size = bytes(group.totalBytes);
    return row;
}

// Five of these symbols also stand as literals in `ruleRows`, with the branch symbol used there
// for build folders. Change both places to keep the popover and the kind rows alike.
std::string kindSymbol(UnusedKindGroup group) {
    switch (group) {
        case UnusedKindGroup::worktrees: return "arrow.triangle.branch";
        case UnusedKindGroup::inactiveBuilds: return "hammer";
        case UnusedKindGroup::simulators: return "iphone";
        case UnusedKindGroup::docker: return "shippingbox";
        case UnusedKindGroup::apps: return "app.dashed";
        case UnusedKindGroup::downloads: return "tray.and.arrow.down";
        case UnusedKindGroup::documents: return "doc";
        case UnusedKindGroup::iosBackups: return "externaldrive";
    }
    // The switch has no default, so a compiler can warn about a group added without a symbol. This
    // line answers only for a value outside the cases.
    return "doc";
}

// Related groups share a colour: the two git ones are violet, and simulators, Docker and apps are
// blue. The blue is also the fallback after the switch.
std::string kindColor(UnusedKindGroup group) {
    switch (group) {
        case UnusedKindGroup::worktrees:
        case UnusedKindGroup::inactiveBuilds: return "#AC4BFF";
        case UnusedKindGroup::simulators:
        case UnusedKindGroup::docker:
        case UnusedKindGroup::apps: return "#4A7DFF";
        case UnusedKindGroup::downloads: return "#F2557A";
        case UnusedKindGroup::documents: return "#2DD4BF";
        case UnusedKindGroup::iosBackups: return "#F5A524";
    }
    return "#4A7DFF";
}

// The line is two plurals joined, since items and kinds each need their own form. The space
// between them belongs to the second text, so a translation of it must keep that space.
std::string heroCounts(const UnusedCatalog& catalog) {
    const auto items = catalog.itemCount();
    const auto kinds = static_cast<std::int64_t>(catalog.groups.size());
    // The count is passed twice: `plural` picks the form by it, and `group` needs it to set the
    // separators, so 1234 items in 3 kinds read "1,234 items in 3 kinds".
    return L10n::group(L10n::plural(items, "{} item", "{} items"), items) +
           L10n::plural(kinds, " in {} kind", " in {} kinds");
}

// The first half goes through `tr` and not `plural` because its wording does not depend on the
// number; only "kind" and "kinds" do.
std::string selectionCounts(const UnusedSelection::Summary& summary) {
    return L10n::group(L10n::tr("\u00B7 {} selected", summary.count), summary.count) +
           L10n::plural(summary.kinds, " across {} kind", " across {} kinds");
}

// `kindRow` writes its size through this function as well, so the separator between number and
// unit is chosen in one place.
std::string bytes(std::int64_t value) { return ByteUnits::format(value, " "); }

}  // namespace velmora::UnusedHomeTexts
