/*
 * Turns a snapshot of the filter search into the one map of display values that the card's QML
 * reads. AskFilterCardState::of copies the model's values, and card() combines them with the time,
 * locale, home folder and wording it is handed. The smaller rules each build one line or decision;
 * those that return text use an empty string for "show nothing". Whether desktop search exists
 * changes the wording in several places, which have to agree.
 */
#include "Features/Ask/AskFilterCardRules.hpp"

#include <algorithm>
#include <filesystem>

#include <QVariantList>

#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterFormat.hpp"
#include "Ask/AskFilterGuessPrompt.hpp"
#include "AskAnswers/AnswerNotice.hpp"
#include "Design/Components/LargeFileRowFacts.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/Ask/AskChipRules.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "Model/L10n.hpp"
#include "Unused/UnusedAge.hpp"

namespace velmora {

namespace {

QVariantList strings(const std::vector<std::string>& texts) {
    QVariantList list;
    for (const auto& text : texts) list.append(qtText(text));
    return list;
}

// Decides three things together: the label beside the chips, the extra info paragraph, and whether
// gap filling is still offered.
bool anyModelChip(const std::vector<AskFilterChip>& chips) {
    return std::any_of(chips.begin(), chips.end(), [](const AskFilterChip& chip) {
        return chip.origin == AskFilterOrigin::appleIntelligence;
    });
}

QVariantMap statusLine(const std::string& symbol, const std::string& text, const std::string& help = {}) {
    return {{QStringLiteral("symbol"), qtText(symbol)},
            {QStringLiteral("text"), qtText(text)},
            {QStringLiteral("help"), qtText(help)}};
}

// "/a/b.mov" gives "b.mov"; a path that ends in a slash has no file name, so the whole path is
// shown instead of nothing.
std::string lastComponent(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

// An empty result leaves the row with its usual age. A known date wins over the never flag, and a
// record with neither counts as no information.
std::optional<LargeFileRowFacts::AgeOverride> openedAge(const AskFilterCardState& state,
                                                        const std::string& path, Date now,
                                                        const PlatformWords& words) {
    // The lookup is optional in the state, and calling an empty std::function would throw.
    if (!state.lastOpened) return std::nullopt;
    const auto opened = state.lastOpened(path);
    if (!opened) return std::nullopt;
    if (opened->date) {
        return LargeFileRowFacts::AgeOverride{
            UnusedAge::text(*opened->date, now),
            L10n::tr(words.adapt("Last opened {}, from Spotlight"), formatShortDate(*opened->date))};
    }
    if (opened->never)
        return LargeFileRowFacts::AgeOverride{L10n::tr("never"),
                                              L10n::tr(words.adapt("Never opened, from Spotlight"))};
    return std::nullopt;
}

}  // namespace

// Most values are copied here, but neverReclaimed is left for the caller to fill in, as it depends
// on the application state and not on the model.
AskFilterCardState AskFilterCardState::of(const AskFiltersModel& model) {
    AskFilterCardState state;
    state.parse = model.parse();
    state.activeChips = model.activeChips();
    state.result = model.result();
    state.rows = model.rows();
    state.isLoading = model.isLoading();
    state.failed = model.failed();
    state.stopped = model.stopped();
    state.aiRunning = model.aiRunning();
    state.aiError = model.aiError();
    state.visibleCount = model.visibleCount();
    state.selection = model.selection();
    state.skipped = model.skipped();
    state.maxBytes = model.maxBytes();
    state.dateField = model.dateField();
    state.hasOpenedChip = model.hasOpenedChip();
    state.desktopSearch = model.desktopSearch();
    // Unlike the copied values, this asks the model at the time of the call and holds it by
    // reference, so the snapshot must not outlive the model.
    state.lastOpened = [&model](const std::string& path) -> std::optional<Opened> {
        const auto opened = model.lastOpened(path);
        if (!opened) return std::nullopt;
        return Opened{opened->date, opened->never};
    };
    return state;
}

std::string AskFilterCardRules::noDesktopSearchLine() {
    return L10n::tr(
        "Linux has no desktop search that records when files were opened, so no file matches an "
        "opened date.");
}

std::string AskFilterCardRules::countText(std::int64_t count) {
    return "in " + formatCount(count) + (count == 1 ? " file" : " files");
}

// One line per refused file, with a break only between lines: "a.mov: reason", then "b.mov:
// reason".
std::string AskFilterCardRules::skippedHelp(const std::vector<LargeFilesPlan::Refusal>& skipped) {
    std::string help;
    for (const auto& refusal : skipped) {
        if (!help.empty()) help += '\n';
        help += lastComponent(refusal.path) + ": " + refusal.reason.message();
    }
    return help;
}

// Needs a floor that the search added itself, a finished result and at least one hidden file; a
// missing count is treated as 0. The floor is read from the active chips, so the line goes away
// with its chip.
std::string AskFilterCardRules::floorLine(const AskFilterCardState& state) {
    const auto floor = AskFilterCriteria(state.activeChips).implicitFloor;
    if (!floor || !state.result || state.result->hiddenByFloor.value_or(0) < 1) return {};
    const auto hidden = *state.result->hiddenByFloor;
    return L10n::tr(
        "The Over {} chip was added, not asked for: it hides {} smaller {}. Remove it to see them.",
        AskFilterFormat::size(*floor), formatCount(hidden), hidden == 1 ? "file" : "files");
}

// The first reason that applies wins, so the order matters. A stopped or failed search comes first
// because its result says nothing about the filters. The added size floor comes before the
// opened-date reasons, as it is something the user can undo by removing a chip.
std::string AskFilterCardRules::emptyLine(const AskFilterCardState& state, const PlatformWords& words) {
    if (state.stopped) return L10n::tr("Stopped. Change a chip or ask again.");
    if (state.failed) return L10n::tr("Could not read the scan. Try again after the next scan.");
    if (state.result && state.result->folderNotInScan) return AnswerNotices::text(AnswerNotice::notIndexed);
    if (state.result && state.result->missingAddedDates)
        return AnswerNotices::text(AnswerNotice::needsRescanForDates);
    if (auto floor = floorLine(state); !floor.empty()) return floor;
    if (state.result && state.result->opened && !state.desktopSearch) return noDesktopSearchLine();
    // Blames the missing records only when they account for every file checked: 40 checked and 40
    // unknown gets this line, 40 and 39 does not. With 0 checked the counts are equal too, hence
    // the test above 0.
    if (state.result && state.result->opened && state.result->opened->checked > 0 &&
        state.result->opened->checked == state.result->opened->unknown)
        return L10n::tr(words.adapt("Spotlight has no open dates for these files."));
    return L10n::tr("Nothing matches these filters.");
}

std::vector<std::string> AskFilterCardRules::infoParagraphs(const AskFilterCardState& state,
                                                            const PlatformWords& words) {
    std::vector<std::string> paragraphs{
        L10n::tr(
            "Your words become filters with fixed rules. Remove a chip and the list updates. Words that were "
            "not used stay visible."),
        L10n::tr(words.adapt(
            "Sizes are decimal, like Finder. A date with no word before it reads Date Added. Month "
            "names mean the most recent one."))};
    // Just one of these three branches adds a paragraph on opened dates. Without desktop search
    // the counts would mean nothing, so that case comes first. With it, a result gives its
    // figures, and a chip whose result is not there yet gets the plain sentence.
    if (((state.result && state.result->opened) || state.hasOpenedChip) && !state.desktopSearch) {
        paragraphs.push_back(noDesktopSearchLine());
    } else if (state.result && state.result->opened) {
        const auto& opened = *state.result->opened;
        std::string text = L10n::tr(words.adapt("Opened dates come from Spotlight on this Mac; the scan has "
                                                "none. Checked the {} largest of {} files."),
                                    formatCount(opened.checked), formatCount(opened.candidates));
        // With 500 checked of 1200 and 12 unknown the paragraph has both sentences; with 0 unknown
        // the second is left out.
        if (opened.unknown > 0)
            text += " " + L10n::tr(words.adapt("{} had no Spotlight record and are left out."),
                                   formatCount(opened.unknown));
        paragraphs.push_back(text);
    } else if (state.hasOpenedChip) {
        paragraphs.push_back(
            L10n::tr(words.adapt("Opened dates come from Spotlight on this Mac; the scan has none.")));
    }
    if (anyModelChip(state.activeChips)) paragraphs.push_back(AskFilterGuessPrompt::label(words));
    paragraphs.push_back(
        L10n::tr("Files in the Trash, system folders and Velmora's own index are never listed. "
                 "Selected files go to the Trash through the normal preview."));
    return paragraphs;
}

// Leftover words are what the model works from, so without them there is nothing to offer. An
// active chip from the model also hides the button, so a second fill is not offered on top of the
// first.
bool AskFilterCardRules::showsGapFill(const AskFilterCardState& state, bool canFillGaps) {
    return canFillGaps && state.parse && !state.parse->unparsed.empty() && !anyModelChip(state.activeChips);
}

// Sets the same keys on each call, with empty strings or lists where there is nothing to show, so
// QML does not meet an undefined value. A new value should be set unconditionally as well.
QVariantMap AskFilterCardRules::card(const AskFilterCardState& state, bool canFillGaps, Date now,
                                     const Calendar& calendar, const std::string& locale,
                                     const std::string& home, const PlatformWords& words) {
    QVariantMap card;
    // Header.
    card[QStringLiteral("hasResult")] = state.result.has_value();
    card[QStringLiteral("matchBytes")] =
        qtText(state.result ? formatBytes(state.result->matchBytes) : std::string());
    card[QStringLiteral("countText")] =
        qtText(state.result ? countText(state.result->matchCount) : std::string());
    card[QStringLiteral("isLoading")] = state.isLoading;
    // Names Spotlight only when opened dates are asked for and can be looked up; otherwise just
    // the index is being read.
    card[QStringLiteral("loaderLabel")] =
        qtText(state.hasOpenedChip && state.desktopSearch ? L10n::tr(words.adapt("Reading Spotlight"))
                                                          : L10n::tr("Reading the index"));
    card[QStringLiteral("infoParagraphs")] = strings(infoParagraphs(state, words));

    // Chips and status lines.
    card[QStringLiteral("chips")] = AskChipRules::chips(state.activeChips, calendar, locale);
    card[QStringLiteral("unparsed")] =
        strings(state.parse ? state.parse->unparsed : std::vector<std::string>{});
    card[QStringLiteral("noFilters")] = state.activeChips.empty();
    QVariantList lines;
    // Follows the active chips and not the result, so the warning is already there while the slow
    // search runs.
    if (!AskFilterCriteria(state.activeChips).minBytes)
        lines.append(
            statusLine("hourglass", L10n::tr("No size floor: every file is read, this can take minutes.")));
    if (state.result && state.result->opened && state.desktopSearch) {
        const auto& opened = *state.result->opened;
        lines.append(statusLine(
            "eye",
            L10n::tr(words.adapt("Spotlight checked {} of {}, {} unknown"), formatCount(opened.checked),
                     formatCount(opened.candidates), formatCount(opened.unknown)),
            L10n::tr(words.adapt(
                "The scan has no open dates. Spotlight is read for the largest files; files it does "
                "not know are left out."))));
    }
    // Shown here only above a list that has rows; for an empty list emptyLine carries the same
    // sentence, so it does not appear twice.
    if (!state.rows.empty()) {
        if (auto floor = floorLine(state); !floor.empty())
            lines.append(statusLine("line.3.horizontal.decrease", floor));
    }
    card[QStringLiteral("statusLines")] = lines;
    card[QStringLiteral("showsGapFill")] = showsGapFill(state, canFillGaps);
    card[QStringLiteral("gapFillText")] = qtText(L10n::tr(words.adapt("Fill gaps with Apple Intelligence")));
    card[QStringLiteral("gapFillHelp")] =
        qtText(L10n::tr(words.adapt("Reads the words above on this Mac and adds labeled chips")));
    card[QStringLiteral("aiRunning")] = state.aiRunning;
    card[QStringLiteral("aiLabel")] =
        qtText(anyModelChip(state.activeChips) ? AskFilterGuessPrompt::label(words) : std::string());
    card[QStringLiteral("aiError")] = qtText(state.aiError.value_or(std::string()));

    // The list.
    const int visible = std::clamp(state.visibleCount, 0, static_cast<int>(state.rows.size()));
    QVariantList rows;
    for (int i = 0; i < visible; ++i) {
        const auto& row = state.rows[static_cast<std::size_t>(i)];
        auto facts =
            LargeFileRowFacts::row(row, state.maxBytes, state.dateField, state.selection.contains(row.path),
                                   openedAge(state, row.path, now, words), now, home, words);
        // An empty function means that no row has a reason to be list-only, so it is tested before
        // the call.
        rows.append(LargeFileRowFacts::neverReclaimed(
            std::move(facts), state.neverReclaimed ? state.neverReclaimed(row.path) : std::nullopt));
    }
    card[QStringLiteral("rows")] = rows;
    // With 45 rows and 30 visible, 15 are hidden, and the button offers 15 or one page, whichever
    // is smaller.
    const int hidden = static_cast<int>(state.rows.size()) - visible;
    card[QStringLiteral("moreText")] = qtText(
        hidden > 0 ? L10n::tr("Show {} more", std::min(hidden, AskFiltersModel::pageSize)) : std::string());
    // The skeleton and the empty line both need a list without rows, and isLoading picks between
    // them. Rows kept during a reload suppress both.
    card[QStringLiteral("showsSkeleton")] = state.rows.empty() && state.isLoading;
    card[QStringLiteral("emptyLine")] =
        qtText(state.rows.empty() && !state.isLoading ? emptyLine(state, words) : std::string());

    // Footer.
    const auto summary = state.selection.summary(state.rows);
    card[QStringLiteral("showsFooter")] = !state.rows.empty();
    // Numbers in QML's JavaScript are doubles, which hold whole counts exactly up to 2^53.
    card[QStringLiteral("pickedCount")] = static_cast<double>(summary.count);
    card[QStringLiteral("pickedBytes")] = qtText(formatBytes(summary.bytes));
    card[QStringLiteral("pickedText")] = qtText("\u00B7 " + formatCount(summary.count) + " selected");
    card[QStringLiteral("skippedText")] =
        qtText(state.skipped.empty() ? std::string() : L10n::tr("{} skipped", state.skipped.size()));
    card[QStringLiteral("skippedHelp")] = qtText(skippedHelp(state.skipped));
    return card;
}

}  // namespace velmora
