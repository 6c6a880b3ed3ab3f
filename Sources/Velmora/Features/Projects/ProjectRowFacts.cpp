/*
 * Flattens a project record into the nested map that one row is drawn from. row() first settles
 * the age column, then takes the bar's figures from bar(), the pills from ProjectPills and the
 * details panel's lines from ProjectDetails, and puts them all under string keys. Sizes go out
 * both as formatted text and as plain numbers, so the drawing side can scale a bar without parsing
 * text. Nothing is cached here, so a changed record, clock or home needs another call.
 */
#include "Features/Projects/ProjectRowFacts.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/Projects/ProjectDetails.hpp"
#include "Features/Projects/ProjectPills.hpp"
#include "Features/Projects/ProjectRowText.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"
#include "Unused/UnusedAge.hpp"

namespace velmora::ProjectRowFacts {

namespace {

// The switch has no default and the ready case breaks out to the last return, so a phase value
// outside the three cases also reads "ready".
QString phaseName(ProjectRecord::Phase phase) {
    switch (phase) {
        case ProjectRecord::Phase::sizing: return QStringLiteral("sizing");
        case ProjectRecord::Phase::checking: return QStringLiteral("checking");
        case ProjectRecord::Phase::ready: break;
    }
    return QStringLiteral("ready");
}

// Copies four text fields; the number a pill also carries does not reach the map.
QVariantMap pillMap(const UnusedPill& pill) {
    return {{QStringLiteral("text"), qtText(pill.text)},
            {QStringLiteral("tone"), qtText(pill.tone)},
            {QStringLiteral("symbol"), qtText(pill.symbol)},
            {QStringLiteral("help"), qtText(pill.help)}};
}

}  // namespace

Bar bar(const ProjectRecord& record) {
    const std::int64_t build = record.buildBytes();
    // The total may be unknown, or smaller than the build output. With no total and 300 bytes of
    // build output, whole becomes 300 and the bar is full; with a total of 500 and 200 of build
    // output, it is filled to 200 of 500.
    const std::int64_t whole = std::max(record.totalBytes.value_or(0), build);
    // The scale is raised to 1 when both sizes are zero, so a division by it stays defined, while
    // whole keeps the real 0 for the help text.
    return {whole, static_cast<double>(std::max<std::int64_t>(whole, 1)), build};
}

QVariantMap row(const ProjectRecord& record, UnusedDate now, const std::string& home, const ShortDate& given) {
    // An empty std::function tests false, which is how the default argument selects the views'
    // formatter. The cast brings the time point to the duration formatShortDate() takes.
    const ShortDate shortDate = given ? given : ShortDate([](UnusedDate date) {
        return formatShortDate(std::chrono::time_point_cast<Date::duration>(date));
    });
    const bool selectable = record.isSelectable();
    const bool ready = record.phase == ProjectRecord::Phase::ready;
    // Stays empty for a selectable record; the markHelp and hint entries below then use their
    // click texts instead.
    const std::string reason = selectable ? std::string() : ProjectRowText::notSelectable(record);

    // The age column: a shimmer until ready, the age of the last commit, an
    // empty text for unverified facts without a date, else "No commits".
    QString ageKind = QStringLiteral("text");
    std::string age;
    std::string ageHelp;
    // The phase is tested before the facts, so a commit date that is already known still shows as
    // a shimmer until the record is ready.
    if (!ready) {
        ageKind = QStringLiteral("shimmer");
    } else if (record.lastCommit) {
        age = UnusedAge::text(*record.lastCommit, now);
        ageHelp = L10n::tr("Last commit {}", shortDate(*record.lastCommit));
    } else if (record.isUnverified()) {
        // "No commits" would be a claim that unverified facts cannot support, so the text is left
        // empty. A record with a date never gets here, even if unverified.
        ageKind = QStringLiteral("empty");
    } else {
        ageKind = QStringLiteral("noCommits");
        age = L10n::tr("No commits");
    }

    const auto figures = bar(record);
    const auto pills = ProjectPills::of(record);
    QVariantList pillList;
    // Order matters: the pills are appended as of() listed them. Its gitPending flag travels
    // separately in the map.
    for (const auto& pill : pills.pills) pillList.push_back(pillMap(pill));

    QVariantList folderList;
    for (const auto& line : ProjectDetails::folderLines(record)) {
        // The path serves as the key too, which requires it to be unique within one record's
        // lines. The byte count becomes a double, the number type of JavaScript, and stays exact
        // up to 2^53.
        folderList.push_back(QVariantMap{{QStringLiteral("key"), QtPath::text(line.path)},
                                         {QStringLiteral("path"), QtPath::text(line.path)},
                                         {QStringLiteral("relative"), qtText(line.relative)},
                                         {QStringLiteral("symbol"), qtText(line.symbol)},
                                         {QStringLiteral("word"), qtText(line.word)},
                                         {QStringLiteral("freeable"), line.freeable},
                                         {QStringLiteral("bytes"), static_cast<double>(line.bytes)},
                                         {QStringLiteral("size"), qtText(formatBytes(line.bytes))}});
    }
    QVariantList infoList;
    // Takes the same formatter as the age help, so both write a date the same way.
    for (const auto& line : ProjectDetails::infoLines(record, shortDate)) {
        infoList.push_back(QVariantMap{{QStringLiteral("key"), qtText(line.key)},
                                       {QStringLiteral("value"), qtText(line.value)},
                                       {QStringLiteral("mono"), line.mono},
                                       {QStringLiteral("tone"), qtText(line.tone)}});
    }

    const std::int64_t build = record.buildBytes();
    // The root goes through QtPath::text() because the page controller turns it back with
    // QtPath::bytes() to find the record again; the name is only for display and has no way back.
    // An unknown total gives an empty text, not a zero size.
    return {{QStringLiteral("key"), QtPath::text(record.root)},
            {QStringLiteral("root"), QtPath::text(record.root)},
            {QStringLiteral("name"), qtText(VisibleName::of(record.name()))},
            {QStringLiteral("folder"), qtText(abbreviateHome(record.root, home))},
            {QStringLiteral("phase"), phaseName(record.phase)},
            {QStringLiteral("selectable"), selectable},
            {QStringLiteral("markHelp"),
             qtText(selectable ? L10n::tr("Click the row to select its build folders") : reason)},
            {QStringLiteral("hint"), qtText(selectable ? L10n::tr("Click to select its build folders") : reason)},
            {QStringLiteral("ageKind"), ageKind},
            {QStringLiteral("age"), qtText(age)},
            {QStringLiteral("ageHelp"), qtText(ageHelp)},
            {QStringLiteral("total"), qtText(record.totalBytes ? formatBytes(*record.totalBytes) : std::string())},
            {QStringLiteral("totalHelp"), qtText(record.sizeIsLowerBound
                                                   ? L10n::tr("At least this much (the walk stopped early)")
                                                   : L10n::tr("Whole repo, source and history included"))},
            {QStringLiteral("barScale"), figures.scale},
            {QStringLiteral("barValue"), static_cast<double>(figures.filled)},
            {QStringLiteral("barOpacity"), selectable ? 0.9 : 0.4},
            {QStringLiteral("barHelp"),
             qtText(L10n::tr("{} of {} is build output", formatBytes(figures.filled), formatBytes(figures.whole)))},
            {QStringLiteral("build"), qtText(build < 1 ? std::string("None") : formatBytes(build))},
            {QStringLiteral("gitPending"), pills.gitPending},
            {QStringLiteral("pills"), pillList},
            {QStringLiteral("folders"), folderList},
            {QStringLiteral("infoLines"), infoList}};
}

}  // namespace velmora::ProjectRowFacts
