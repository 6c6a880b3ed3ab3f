/*
 * Turns a loaded FolderInvestigation and the panel's Input into one nested QVariantMap that QML
 * can draw. describe() is the entry point: it calls one helper per section, and each helper reads
 * the investigation without changing it. No state is kept between calls, so a change of age field,
 * summary or key means describing the whole panel again. Text is formatted here, while byte
 * figures for bars and chips stay numbers. growthHelp() and builtInText() are shared between
 * sections, so a change to either shows wherever its sentence is used.
 */
#include "Features/Investigation/InvestigationPanelView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

#include <QVariantList>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/AgentAccess/HandOffButtons.hpp"
#include "Features/Investigation/InvestigateFolderPanel.hpp"
#include "Investigation/InvestigationHeadline.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/InvestigationPrompt.hpp"
#include "Model/Category.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"
#include "Query/AgeBucket.hpp"
#include "Query/FileTypeFamily.hpp"
#include "Query/ReclaimableSource.hpp"

namespace velmora::InvestigationPanelView {

namespace {

QVariantMap row(const std::string& label, const std::string& value) {
    return {{QStringLiteral("label"), qtText(label)}, {QStringLiteral("value"), qtText(value)}};
}

// The switch has no default, so a compiler that checks enum switches can point out a source added
// later without a symbol.
const char* sourceSymbol(ReclaimableSource source) {
    switch (source) {
        case ReclaimableSource::devCache: return "hammer";
        case ReclaimableSource::agentModel: return "cpu";
        case ReclaimableSource::unused: return "moon.zzz";
        case ReclaimableSource::staleWorktree: return "arrow.triangle.branch";
        case ReclaimableSource::buildOutput: return "shippingbox";
    }
    // Reached only by a value outside the cases above; it keeps the function returning a valid
    // string.
    return "hammer";
}

// Only builtIn is grey, as no model wrote that text. The symbol has two named cases and a
// fallback: any source that is neither builtIn nor claude gets "apple.intelligence", so a further
// source needs its own branch here.
QVariantMap sourcePill(InvestigationSummarySource source, const PlatformWords& words) {
    const bool builtIn = source == InvestigationSummarySource::builtIn;
    const char* symbol = builtIn ? "list.bullet.rectangle"
                         : source == InvestigationSummarySource::claude ? "icloud.and.arrow.up"
                                                                        : "apple.intelligence";
    return {{QStringLiteral("text"), qtText(words.adapt(InvestigationSummarySources::label(source)))},
            {QStringLiteral("symbol"), QString::fromUtf8(symbol)},
            {QStringLiteral("tone"), builtIn ? QStringLiteral("grey") : QStringLiteral("purple")}};
}

// Rows for the first five children, in the order the investigation holds them. With eight children
// the bar still gets eight entries and this list five, so the two lengths must not be assumed
// equal.
QVariantList childRows(const FolderInvestigation& investigation, bool drillable) {
    QVariantList rows;
    for (std::size_t i = 0; i < investigation.children.size() && i < 5; ++i) {
        const auto& child = investigation.children[i];
        // A file is never openable, and neither is a folder when the host cannot drill. The help
        // text follows the same flag: an openable row says what a click does, any other shows its
        // path.
        const bool openable = drillable && child.isDirectory;
        // "path" carries the path itself through QtPath, while "name" goes through VisibleName for
        // display. Use "path" to find the folder again, not the name. The percentage is rounded to
        // the nearest whole number, halves away from zero: a share of 0.125 gives 13%, one of
        // 0.004 gives 0%, so the rows need not add up to 100.
        rows.append(QVariantMap{
            {QStringLiteral("path"), QtPath::text(child.path)},
            {QStringLiteral("name"), qtText(VisibleName::of(child.name))},
            {QStringLiteral("symbol"), child.isDirectory ? QStringLiteral("folder") : QStringLiteral("doc")},
            {QStringLiteral("category"),
             child.dominantCategory ? qtText(Categories::rawValue(*child.dominantCategory)) : QString()},
            {QStringLiteral("opacity"), i % 2 == 0 ? 1.0 : 0.72},
            {QStringLiteral("sizeText"), qtText(formatBytes(child.bytes))},
            {QStringLiteral("shareText"), qtText(fmt::format("{}%", std::llround(child.share * 100.0)))},
            {QStringLiteral("openable"), openable},
            {QStringLiteral("help"),
             openable ? qtText(L10n::tr("Open in the Storage Map")) : qtText(VisibleName::of(child.path))}});
    }
    return rows;
}

// Every returned child for the bar, with the rest as "Other".
QVariantMap bar(const FolderInvestigation& investigation) {
    QVariantList children;
    // Byte counts cross to QML as doubles, since its numbers are doubles. They stay exact up to
    // 2^53 bytes, about 9 petabytes.
    for (const auto& child : investigation.children)
        children.append(QVariantMap{
            {QStringLiteral("path"), QtPath::text(child.path)},
            {QStringLiteral("name"), qtText(VisibleName::of(child.name))},
            {QStringLiteral("bytes"), static_cast<double>(child.bytes)},
            {QStringLiteral("isDirectory"), child.isDirectory},
            {QStringLiteral("category"),
             child.dominantCategory ? qtText(Categories::rawValue(*child.dominantCategory)) : QString()}});
    return {{QStringLiteral("children"), children},
            {QStringLiteral("otherBytes"), static_cast<double>(investigation.otherChildrenBytes)},
            {QStringLiteral("total"), static_cast<double>(investigation.totalBytes)}};
}

QVariantMap typeSection(const FolderInvestigation& investigation) {
    // The base is the bytes the type pass covered, not the folder's totalBytes, so the slices are
    // measured against what was actually read. The floor of 1 keeps the scale above zero for an
    // empty folder or a pass that read nothing.
    const std::int64_t scale = std::max<std::int64_t>(investigation.coverage.bytes, 1);
    QVariantList segments;
    QVariantList rows;
    QStringList help;
    // Each slice becomes a bar segment and a line of the help text, but only the first three get a
    // row with a percentage. With five families the help has five lines and the legend three rows.
    for (std::size_t i = 0; i < investigation.typeMix.size(); ++i) {
        const auto& slice = investigation.typeMix[i];
        const QString color = qtText(InvestigateFolderPanel::colorName(slice.family));
        const std::string name = FileTypeFamilies::displayName(slice.family);
        segments.append(QVariantMap{{QStringLiteral("id"), qtText(FileTypeFamilies::rawValue(slice.family))},
                                    {QStringLiteral("value"), static_cast<double>(slice.bytes)},
                                    {QStringLiteral("color"), color}});
        help << qtText(name + " " + formatBytes(slice.bytes));
        if (i < 3)
            rows.append(QVariantMap{
                {QStringLiteral("name"), qtText(name)},
                {QStringLiteral("color"), color},
                {QStringLiteral("percentText"),
                 qtText(fmt::format("{}%", InvestigationHeadline::percent(slice.bytes, scale)))}});
    }
    return {{QStringLiteral("scale"), static_cast<double>(scale)},
            {QStringLiteral("segments"), segments},
            {QStringLiteral("help"), help.join(QLatin1Char('\n'))},
            {QStringLiteral("rows"), rows}};
}

QVariantMap ageSection(const FolderInvestigation& investigation, FileDateField field) {
    // Anything but modified shows the added profile, and the "field" value below uses the same
    // test, so the label and the slices cannot disagree.
    const AgeProfile& shown = field == FileDateField::modified ? investigation.modified : investigation.added;
    QVariantList slices;
    for (const auto& slice : shown.slices())
        slices.append(QVariantMap{{QStringLiteral("bucket"), qtText(AgeBuckets::rawValue(slice.bucket))},
                                  {QStringLiteral("bytes"), static_cast<double>(slice.bytes)}});
    // The switch between the two fields is offered only when both profiles have dates; with one of
    // them undated there is nothing to switch to.
    const bool both = investigation.added.hasDates() && investigation.modified.hasDates();
    return {{QStringLiteral("control"), both},
            {QStringLiteral("field"), field == FileDateField::modified ? QStringLiteral("modified")
                                                                       : QStringLiteral("added")},
            {QStringLiteral("slices"), slices}};
}

// Chips come in two kinds: at most one for the reclaimable item this folder lies inside, placed
// first, then one per group found within it.
QVariantMap reclaimableSection(const FolderInvestigation& investigation, const std::string& home) {
    QVariantList chips;
    // The enclosing item has no byte figure of its own here, so its chip carries -1, which tells
    // it apart from a group of 0 bytes. The drawing side has to test for it before formatting.
    if (const auto& enclosing = investigation.enclosing)
        chips.append(QVariantMap{
            {QStringLiteral("icon"), QStringLiteral("square.dashed")},
            {QStringLiteral("text"), qtText(L10n::tr("Part of {}", enclosing->title))},
            {QStringLiteral("bytes"), -1.0},
            {QStringLiteral("tier"), qtText(rawValue(enclosing->tier))},
            {QStringLiteral("help"), qtText(enclosing->detail + ": " + abbreviateHome(enclosing->path, home))}});
    // group.count is passed twice on purpose: the first picks the singular or plural sentence, the
    // second fills its first placeholder.
    for (const auto& group : investigation.reclaimableGroups())
        chips.append(QVariantMap{
            {QStringLiteral("icon"), QString::fromUtf8(sourceSymbol(group.source))},
            {QStringLiteral("text"), qtText(displayName(group.source))},
            {QStringLiteral("bytes"), static_cast<double>(group.bytes)},
            {QStringLiteral("tier"), qtText(rawValue(group.tier))},
            {QStringLiteral("help"), qtText(L10n::plural(group.count, "{} item, {} tier", "{} items, {} tier",
                                                    group.count, rawValue(group.tier)))}});
    // A folder that only lies inside a reclaimable item still shows the section, but with an empty
    // bytesText when its own sum is below 1.
    const std::int64_t bytes = investigation.reclaimableBytes();
    return {{QStringLiteral("shown"), !investigation.reclaimable.empty() || investigation.enclosing.has_value()},
            {QStringLiteral("bytesText"), bytes >= 1 ? qtText(formatBytes(bytes)) : QString()},
            {QStringLiteral("chips"), chips}};
}

QVariantMap summarySection(const FolderInvestigation& investigation, const Input& input,
                           const PlatformWords& words) {
    // Without a model's summary the source is builtIn, and the text below falls back to
    // builtInText() on the same condition, so the pill always names the writer of the text shown.
    const auto source = input.summary ? input.summary->source : InvestigationSummarySource::builtIn;
    const bool busy = input.summarizing.has_value();
    const bool fromKey = source == InvestigationSummarySource::claude;
    // A running request does not hide a summary already there. If an on-device text is shown while
    // Claude is asked, busy is true, shimmer is false, and pill and text stay as they were. The
    // Claude button disappears once the shown summary came from Claude, and is only disabled while
    // any summary runs.
    return {{QStringLiteral("pill"), sourcePill(source, words)},
            {QStringLiteral("busy"), busy},
            {QStringLiteral("shimmer"), busy && !input.summary},
            {QStringLiteral("text"),
             qtText(input.summary ? input.summary->text : builtInText(investigation, input.home))},
            {QStringLiteral("error"), qtText(input.summaryError.value_or(""))},
            {QStringLiteral("claude"), QVariantMap{{QStringLiteral("shown"), input.keyReady && !fromKey},
                                                   {QStringLiteral("enabled"), !busy},
                                                   {QStringLiteral("help"), qtText(AnthropicAsk::banner(words))}}},
            {QStringLiteral("clients"), HandOffButtons::rows(input.handoffClients, [](AgentClientID client) {
                 return L10n::tr("Copy for {}", AgentClients::displayName(client));
             })}};
}

// Rows appear in a fixed order, and those without a fact behind them (build folders, growth,
// signature) are left out rather than shown empty.
QVariantList detailRows(const FolderInvestigation& investigation, const std::string& home) {
    QVariantList rows;
    rows.append(row(L10n::tr("Path"), abbreviateHome(investigation.path, home)));
    rows.append(row(L10n::tr("Bytes"), L10n::grouped(investigation.totalBytes) + " B"));
    rows.append(row(L10n::tr("Files"), L10n::grouped(investigation.fileCount)));
    // This counts the files the type and age pass read, which can be fewer than the "Files" row
    // above when the pass stopped early; the suffix says so.
    rows.append(
        row(L10n::tr("Read"), L10n::plural(investigation.coverage.fileCount, "{} file", "{} files",
                                           L10n::grouped(investigation.coverage.fileCount)) +
                                  (investigation.coverage.complete ? "" : L10n::tr(" (stopped early)"))));
    if (investigation.buildProjectCount >= 1)
        rows.append(row(L10n::tr("Build folders"),
                        L10n::plural(investigation.buildProjectCount, "{} project", "{} projects")));
    if (investigation.growth) rows.append(row(L10n::tr("Last scan"), growthHelp(*investigation.growth)));
    if (const auto& match = investigation.signature) {
        rows.append(row(L10n::tr("Owner"), match->signature.owner));
        rows.append(row(L10n::tr("Purpose"), match->signature.purpose));
    }
    // At most eight items are listed, each labelled with its tier. Further ones are not mentioned
    // here, though the chips' sums come from the investigation itself.
    for (std::size_t i = 0; i < investigation.reclaimable.size() && i < 8; ++i) {
        const auto& item = investigation.reclaimable[i];
        rows.append(row(std::string(rawValue(item.tier)),
                        item.title + " \u00b7 " + formatBytes(item.bytes) + " \u00b7 " + item.detail));
    }
    rows.append(row(L10n::tr("Method"), L10n::tr("Scan index; tiers from Velmora detectors")));
    // The first eight characters are enough to recognise a scan. substr from position 0 accepts a
    // shorter id and returns it whole.
    rows.append(row(L10n::tr("Scan"), investigation.scanId.substr(0, 8)));
    rows.append(row(L10n::tr("Took"), fmt::format("{:.2f} s", investigation.durationSeconds)));
    return rows;
}

}  // namespace

// Serves both the pill's help and the "Last scan" detail row. A growth without a date puts
// "previous scan" where the date would stand.
std::string growthHelp(const FolderGrowth& growth) {
    const std::string then = growth.thenDate ? formatShortDate(*growth.thenDate) : std::string("previous scan");
    return formatBytes(growth.thenBytes) + " on " + then + ", " + formatBytes(growth.nowBytes) + " now";
}

QVariantMap growthPill(const std::optional<FolderGrowth>& growth) {
    // An empty map stands for "no pill", so the drawing side must check for it before reading any
    // key. Zero change counts as none, which leaves only two directions below.
    if (!growth || growth->deltaBytes() == 0) return {};
    const std::int64_t delta = growth->deltaBytes();
    // The magnitude as an unsigned figure, safe for the most negative change.
    const auto magnitude = delta > 0 ? static_cast<std::uint64_t>(delta) : 0 - static_cast<std::uint64_t>(delta);
    // The sign is written by hand (a true minus sign, U+2212) and the size formatted without one.
    // For a delta of -5 the unsigned subtraction gives 5. The most negative int64 gives 2^63, one
    // more than INT64_MAX, so it is capped before the cast back to a signed value.
    return {{QStringLiteral("text"), QString::fromUtf8(delta > 0 ? "+" : "\u2212") +
                                         qtText(formatBytes(static_cast<std::int64_t>(
                                             std::min<std::uint64_t>(magnitude, INT64_MAX))))},
            {QStringLiteral("symbol"), delta > 0 ? QStringLiteral("arrow.up.right") : QStringLiteral("arrow.down.right")},
            {QStringLiteral("help"), qtText(growthHelp(*growth))}};
}

// Used whenever no model summary exists, so it must always yield something. Three facts A, B and C
// give "A · B" and drop C; a single fact stands alone without the dot.
std::string builtInText(const FolderInvestigation& investigation, const std::string& home) {
    const auto facts = InvestigationPrompt::facts(investigation, home);
    if (facts.empty()) return investigation.headline;
    return facts.size() == 1 ? facts[0] : facts[0] + " \u00b7 " + facts[1];
}

// Builds every section even for a folder that is not indexed; "indexed" is passed along so the
// drawing side can decide what to show. The keys are the contract with QML, where a renamed one
// reads as undefined instead of failing to compile.
QVariantMap describe(const FolderInvestigation& investigation, const Input& input, const PlatformWords& words) {
    return {
        {QStringLiteral("name"), qtText(VisibleName::of(investigation.name()))},
        {QStringLiteral("indexed"), investigation.isIndexed},
        {QStringLiteral("growth"), growthPill(investigation.growth)},
        {QStringLiteral("sizeText"), qtText(formatBytes(investigation.totalBytes))},
        {QStringLiteral("filesText"), qtText(L10n::plural(investigation.fileCount, "{} file", "{} files",
                                                          formatCount(investigation.fileCount)))},
        {QStringLiteral("partial"), !investigation.coverage.complete},
        {QStringLiteral("headline"), qtText(investigation.headline)},
        {QStringLiteral("bar"), bar(investigation)},
        {QStringLiteral("children"), childRows(investigation, input.drillable)},
        {QStringLiteral("types"), typeSection(investigation)},
        {QStringLiteral("age"), ageSection(investigation, input.ageField)},
        {QStringLiteral("reclaimable"), reclaimableSection(investigation, input.home)},
        {QStringLiteral("summary"), summarySection(investigation, input, words)},
        {QStringLiteral("details"), detailRows(investigation, input.home)},
    };
}

}  // namespace velmora::InvestigationPanelView
