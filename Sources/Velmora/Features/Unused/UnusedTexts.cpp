// The Unused section's fixed texts for QML.
#include "Features/Unused/UnusedTexts.hpp"

#include <QVariantMap>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/ShortenedText.hpp"
#include "Features/Unused/UnusedDetailLine.hpp"
#include "Features/Unused/UnusedPageModel.hpp"
#include "Features/Unused/WorktreeEntryDetails.hpp"
#include "Features/Unused/WorktreeStyle.hpp"

#include "Design/Formatting/QtText.hpp"
#include "Features/Unused/UnusedHomeTexts.hpp"
#include "Features/Unused/UnusedPills.hpp"
#include "Model/L10n.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

// Converts the section's C++ texts and descriptors into the strings, lists and maps that QML can
// read. The two details calls take a page and a row key, look the entry up in the page's catalog,
// build its details and pass them to a map function that only converts. When the lookup finds
// nothing they return an empty map, so QML has to cope with missing keys. Nothing is kept between
// calls.
QString UnusedTexts::backLinkHelp() {
    // The wording is adapted to the platform first, so tr is given the adapted text and not this
    // literal.
    return QString::fromStdString(L10n::tr(PlatformWords::system().adapt("Back to Unused (\u2318[)")));
}

QVariantList UnusedTexts::ruleRows() {
    QVariantList rows;
    // The rows are made from the standard thresholds, so the lines shown follow those values and
    // are not repeated here.
    for (const auto& row : UnusedHomeTexts::ruleRows(UnusedThresholds::standard())) {
        rows.push_back(QVariantMap{{QStringLiteral("symbol"), QString::fromStdString(row.symbol)},
                                   {QStringLiteral("title"), QString::fromStdString(row.title)},
                                   {QStringLiteral("line"), QString::fromStdString(row.line)},
                                   {QStringLiteral("applies"), row.applies}});
    }
    return rows;
}

QString UnusedTexts::ruleFooter() {
    return QString::fromStdString(UnusedHomeTexts::ruleFooter().paragraph);
}

QString UnusedTexts::ruleFooterNotHere() {
    return QString::fromStdString(UnusedHomeTexts::ruleFooter().notHere);
}

// Only the exact text "high" gives the high pill; "High", an empty text or anything else gives
// medium. Opacity and help are left out of the map, as a confidence pill always has 1.0 and no
// help.
QVariantMap UnusedTexts::confidencePill(const QString& confidence) {
    const auto pill = UnusedPills::confidence(confidence == QStringLiteral("high") ? UnusedConfidence::high
                                                                                  : UnusedConfidence::medium);
    return {{QStringLiteral("text"), QString::fromStdString(pill.text)},
            {QStringLiteral("tone"), QString::fromStdString(pill.tone)},
            {QStringLiteral("symbol"), QString::fromStdString(pill.symbol)}};
}

namespace {

// The one shape of a detail line, used for item lines, worktree lines, blockers and the build line
// alike. A key renamed here changes for all of them.
QVariantMap lineMap(const UnusedDetailLine& line) {
    return {{QStringLiteral("key"), qtText(line.key)},
            {QStringLiteral("value"), qtText(line.value)},
            {QStringLiteral("mono"), line.mono},
            {QStringLiteral("tone"), qtText(line.tone)}};
}

QVariantList lineList(const std::vector<UnusedDetailLine>& lines) {
    QVariantList list;
    for (const auto& line : lines) list.push_back(lineMap(line));
    return list;
}

// Gives a borrowed pointer into the page's catalog, which the callers use within their own call
// and do not keep. qobject_cast gives null for a null page or one of another type, so both end as
// "no entry". The id arrives as the text key of a row and is turned back into bytes for the
// lookup.
const UnusedEntry* entryOf(QObject* page, const QString& id) {
    auto* model = qobject_cast<UnusedPageModel*>(page);
    return model ? model->browser().catalog().entry(QtPath::keyBytes(id)) : nullptr;
}

}  // namespace

QVariantMap UnusedTexts::itemDetails(QObject* page, const QString& entryId) {
    const auto* entry = entryOf(page, entryId);
    // An unknown id and an entry without an item both end as an empty optional, so the one check
    // below covers them.
    const auto item = entry ? entry->item() : std::nullopt;
    if (!item) return {};
    // Uses the same path shortening and date format as the list rows, so a date reads alike in a
    // row and in its details.
    return itemDetailsMap(UnusedItemDetails::of(*item, &UnusedTexts::shortPath, [](UnusedDate date) {
        return formatShortDate(std::chrono::time_point_cast<Date::duration>(date));
    }));
}

QVariantMap UnusedTexts::itemDetailsMap(const UnusedItemDetails& details) {
    QVariantList signalLines;
    for (const auto& line : details.signals) {
        // The symbol has its own tone, separate from the text. `items` is wrapped in a QVariant so
        // that the string list goes in as one value.
        signalLines.push_back(QVariantMap{{QStringLiteral("symbol"), qtText(line.symbol)},
                                          {QStringLiteral("symbolTone"), qtText(line.symbolTone)},
                                          {QStringLiteral("detail"), qtText(line.detail)},
                                          {QStringLiteral("source"), qtText(line.source)},
                                          {QStringLiteral("items"), QVariant(qtTexts(line.items))}});
    }
    return {{QStringLiteral("signals"), signalLines}, {QStringLiteral("lines"), lineList(details.lines)}};
}

// Asks only that the entry exists, not that it holds an item as itemDetails does; what to show is
// left to WorktreeEntryDetails::of.
QVariantMap UnusedTexts::worktreeDetails(QObject* page, const QString& entryId) {
    const auto* entry = entryOf(page, entryId);
    if (!entry) return {};
    return worktreeDetailsMap(WorktreeEntryDetails::of(*entry, &UnusedTexts::shortPath));
}

QVariantMap UnusedTexts::worktreeDetailsMap(const WorktreeEntryDetails& details) {
    QVariantList blockers;
    for (const auto& blocker : details.blockers) {
        // Each blocker keeps its evidence beside its line, so QML need not match two lists by
        // position.
        blockers.push_back(QVariantMap{{QStringLiteral("line"), lineMap(blocker.line)},
                                       {QStringLiteral("evidence"), QVariant(qtTexts(blocker.evidence))}});
    }
    const QStringList clearPaths = QtPath::texts(details.clearIncrementalPaths);
    // Without a build line, `build` is still present but holds an invalid QVariant, which QML sees
    // as undefined. Test the value there, not whether the key exists.
    return {{QStringLiteral("lines"), lineList(details.lines)},
            {QStringLiteral("blockers"), blockers},
            {QStringLiteral("build"), details.build ? QVariant(lineMap(*details.build)) : QVariant()},
            {QStringLiteral("buildInUse"), details.buildInUse},
            {QStringLiteral("place"), lineList(details.place)},
            {QStringLiteral("hasButtons"), details.hasButtons},
            {QStringLiteral("revealPath"), QtPath::text(details.revealPath)},
            {QStringLiteral("copyCommand"), qtText(details.copyCommand)},
            {QStringLiteral("showsClearIncremental"), details.showsClearIncremental},
            {QStringLiteral("clearIncrementalHelp"), qtText(details.clearIncrementalHelp)},
            {QStringLiteral("clearIncrementalPaths"), QVariant(clearPaths)}};
}

QVariantMap UnusedTexts::agentBadge(const QString& agent) {
    // A text that names no known agent gets the badge of `manual`, so QML always receives a
    // complete style.
    const auto found = worktreeAgentFromRaw(agent.toStdString());
    const auto style = AgentBadgeStyle::of(found.value_or(WorktreeAgent::manual));
    return {{QStringLiteral("label"), qtText(style.label)},
            {QStringLiteral("text"), qtText(style.text)},
            {QStringLiteral("fill"), qtText(style.fill)},
            {QStringLiteral("fillOpacity"), style.fillOpacity}};
}

QString UnusedTexts::revealTitle() {
    // As in backLinkHelp, the platform's wording is settled before the translation.
    return qtText(L10n::tr(PlatformWords::system().adapt("Reveal in Finder")));
}

void UnusedTexts::copyText(const QString& value) {
    ShortenedText::copy(value);
}

// Handed over as the `shortPath` function by the list rows and both details calls, so a change
// here alters paths in all of them.
std::string UnusedTexts::shortPath(const std::string& path) {
    return abbreviateHome(path);
}

}  // namespace velmora
