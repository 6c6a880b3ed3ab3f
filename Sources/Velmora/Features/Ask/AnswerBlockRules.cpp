#include "Features/Ask/AnswerBlockRules.hpp"

#include <algorithm>
#include <numeric>

#include <QColor>
#include <QVariantList>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Design/Theme/Theme.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/Category.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"
#include "State/AppSourceSlice.hpp"
#include "UnusedValues/UnusedKind.hpp"

namespace velmora {

namespace {

QVariant optionalText(const std::optional<std::string>& text) {
    return text ? QVariant(qtText(*text)) : QVariant();
}

std::string bytesText(std::int64_t bytes) {
    return formatBytes(bytes);
}

std::string shortDate(Date date) {
    return formatShortDate(date);
}

std::string shortDate(UnusedDate date) {
    return formatShortDate(std::chrono::time_point_cast<std::chrono::microseconds>(date));
}

// One file or folder row: its name, the path with the home folder as "~"
// (the full path as help), the detail, the size and the meter when given.
QVariantMap pathRow(const std::string& path, const std::optional<std::string>& detail,
                    std::optional<std::int64_t> bytes, const QColor& color, std::optional<double> fraction,
                    const PlatformWords& words) {
    QVariantMap row;
    row[QStringLiteral("path")] = QtPath::text(path);
    row[QStringLiteral("name")] = qtText(VisibleName::of(AnswerBlockRules::pathName(path)));
    row[QStringLiteral("shortPath")] = qtText(abbreviateHome(path));
    row[QStringLiteral("detail")] = optionalText(detail);
    row[QStringLiteral("hasBytes")] = bytes.has_value();
    row[QStringLiteral("bytes")] = bytes ? QVariant(static_cast<double>(*bytes)) : QVariant();
    row[QStringLiteral("sizeText")] = bytes ? qtText(bytesText(*bytes)) : QString();
    row[QStringLiteral("color")] = color;
    row[QStringLiteral("hasFraction")] = fraction.has_value();
    row[QStringLiteral("fraction")] = fraction.value_or(0.0);
    row[QStringLiteral("revealHelp")] = qtText(AnswerBlockRules::revealHelp(words));
    return row;
}

QVariantMap appRow(const AppCost& app) {
    return {{QStringLiteral("name"), qtText(VisibleName::of(app.displayName))},
            {QStringLiteral("bundleId"), qtText(VisibleName::of(app.bundleId))},
            {QStringLiteral("sizeText"), qtText(bytesText(app.totalBytes))}};
}

QVariantList appRows(const std::vector<AppCost>& apps) {
    QVariantList rows;
    for (const auto& app : apps) rows.push_back(appRow(app));
    return rows;
}

QVariantMap tile(const std::string& label, const std::string& value) {
    return {{QStringLiteral("label"), qtText(label)}, {QStringLiteral("value"), qtText(value)}};
}

QVariantList texts(const std::vector<std::string>& values) {
    QVariantList list;
    for (const auto& value : values) list.push_back(qtText(value));
    return list;
}

QVariantMap withKind(const char* kind, QVariantMap values) {
    values[QStringLiteral("kind")] = QString::fromLatin1(kind);
    return values;
}

QVariantMap stats(const std::vector<AnswerStat>& stats) {
    QVariantList tiles;
    for (const auto& stat : stats) {
        const std::string value = stat.bytes   ? bytesText(*stat.bytes)
                                  : stat.count ? formatCount(*stat.count)
                                               : std::string();
        tiles.push_back(tile(stat.label, value));
    }
    return withKind("stats", {{QStringLiteral("tiles"), tiles}});
}

QVariantMap categories(const std::vector<CategoryRollupRow>& given) {
    const auto rows = AnswerBlockRules::sortedCategories(given);
    const double scale = AnswerBlockRules::categoryScale(rows);
    QVariantList segments;
    QVariantList list;
    for (const auto& row : rows) {
        const QColor color = Theme::color(std::optional<Category>(row.category));
        segments.push_back(
            QVariantMap{{QStringLiteral("id"), qtText(std::string(Categories::rawValue(row.category)))},
                        {QStringLiteral("value"), static_cast<double>(row.totalAllocSize)},
                        {QStringLiteral("color"), color},
                        {QStringLiteral("opacity"), 1.0}});
        list.push_back(
            QVariantMap{{QStringLiteral("name"), qtText(Categories::displayName(row.category))},
                        {QStringLiteral("color"), color},
                        {QStringLiteral("share"),
                         qtText(formatShare(static_cast<double>(row.totalAllocSize) / scale * 100.0, 0))},
                        {QStringLiteral("sizeText"), qtText(bytesText(row.totalAllocSize))}});
    }
    return withKind("categories", {{QStringLiteral("segments"), segments},
                                   {QStringLiteral("scale"), scale},
                                   {QStringLiteral("rows"), list}});
}

QVariantMap files(const FileSearchResult& result, const PlatformWords& words) {
    QVariantList rows;
    for (const auto& file : result.files)
        rows.push_back(pathRow(file.path, AnswerBlockRules::fileDetail(file), file.bytes,
                               Theme::color(file.category), std::nullopt, words));
    return withKind("files", {{QStringLiteral("notApplied"), !result.unsupportedFilters.empty()},
                              {QStringLiteral("notAppliedText"), qtText(L10n::tr("not applied: never opened"))},
                              {QStringLiteral("rows"), rows}});
}

QVariantMap folders(const FolderListing& listing, const PlatformWords& words) {
    QVariantList rows;
    for (const auto& child : listing.children) {
        const std::string detail = child.isDirectory ? L10n::plural(child.fileCount, "{} file", "{} files",
                                                                    formatCount(child.fileCount))
                                                     : std::string("file");
        std::optional<double> fraction;
        if (listing.rootBytes >= 1)
            fraction = static_cast<double>(child.bytes) / static_cast<double>(listing.rootBytes);
        rows.push_back(
            pathRow(child.path, detail, child.bytes, Theme::color(child.dominantCategory), fraction, words));
    }
    return withKind("folders", {{QStringLiteral("rows"), rows}});
}

QVariantMap app(const AppAnswer& answer, const PlatformWords& words) {
    const auto& lookup = answer.lookup;
    QVariantMap values;
    values[QStringLiteral("hasApp")] = lookup.app.has_value();
    QVariantList chips;
    QVariantList items;
    if (lookup.app) {
        values[QStringLiteral("app")] = appRow(*lookup.app);
        for (const auto& slice : lookup.app->breakdown)
            chips.push_back(qtText(AppSourceSlice::label(slice.source) + " " + bytesText(slice.bytes)));
        // A named empty detail: g++ 12 at -O3 warns that a temporary one may be used uninitialized.
        const std::optional<std::string> noDetail;
        for (const auto& item : lookup.largestItems)
            items.push_back(
                pathRow(item.path, noDetail, item.bytes, Theme::color(Category::apps), std::nullopt, words));
    }
    values[QStringLiteral("chips")] = chips;
    values[QStringLiteral("items")] = items;
    values[QStringLiteral("candidatesTitle")] = qtText(L10n::tr(lookup.app ? "Other matches" : "Matches"));
    values[QStringLiteral("candidates")] = appRows(lookup.candidates);
    return withKind("app", values);
}

QVariantMap devCaches(const DevCacheSummary& summary, const PlatformWords& words) {
    QVariantList rows;
    for (const auto& location : summary.locations) {
        const auto tier = AnswerBlockRules::tier(location.safety);
        rows.push_back(QVariantMap{
            {QStringLiteral("row"), pathRow(location.path, DevCacheDetectorCatalog::displayName(location.detector),
                                            std::nullopt, Theme::color(Category::devCache), std::nullopt, words)},
            {QStringLiteral("tier"), qtText(tier.word)},
            {QStringLiteral("tone"), qtText(tier.tone)},
            {QStringLiteral("help"), qtText(L10n::tr("Tier from {} detector",
                                                     DevCacheDetectorCatalog::displayName(location.detector)))},
            {QStringLiteral("sizeText"), qtText(bytesText(location.bytes))}});
    }
    return withKind("devCaches", {{QStringLiteral("rows"), rows}});
}

QVariantMap range(const RangeSummary& summary, const PlatformWords& words) {
    QVariantList tiles{
        tile(L10n::tr(summary.field == FileDateField::modified ? "Modified in range" : "Added in range"),
             bytesText(summary.inRangeBytes)),
        tile(L10n::tr("Files"), formatCount(summary.inRangeFileCount)),
        tile(L10n::tr("Everything else"), bytesText(summary.outsideBytes + summary.undatedBytes))};
    QVariantList chips;
    for (const auto& row : summary.byCategory)
        chips.push_back(qtText(Categories::displayName(row.category) + " " + bytesText(row.totalAllocSize)));
    QVariantList folderRows;
    for (const auto& folder : summary.topFolders)
        folderRows.push_back(pathRow(folder.path,
                                     L10n::plural(folder.inRangeFileCount, "{} file", "{} files",
                                                  formatCount(folder.inRangeFileCount)),
                                     folder.inRangeBytes, Theme::color("accent"), std::nullopt, words));
    QVariantList fileRows;
    for (const auto& file : summary.largestFiles)
        fileRows.push_back(pathRow(file.path, AnswerBlockRules::rangeFileDetail(file), file.bytes,
                                   Theme::color(file.category), std::nullopt, words));
    return withKind("range", {{QStringLiteral("tiles"), tiles},
                              {QStringLiteral("chips"), chips},
                              {QStringLiteral("foldersTitle"), qtText(L10n::tr("Folders"))},
                              {QStringLiteral("folders"), folderRows},
                              {QStringLiteral("filesTitle"), qtText(L10n::tr("Largest files"))},
                              {QStringLiteral("files"), fileRows}});
}

QVariantMap unused(const std::vector<UnusedAnswerRow>& items, const PlatformWords& words) {
    QVariantList rows;
    for (const auto& item : items) {
        std::optional<std::string> detail;
        if (item.lastSignalDate) detail = "last sign of use " + shortDate(*item.lastSignalDate);
        rows.push_back(QVariantMap{
            {QStringLiteral("row"),
             pathRow(item.path, detail, std::nullopt, Theme::color("brand"), std::nullopt, words)},
            {QStringLiteral("signals"), qtText(L10n::plural(item.signalCount, "{} signal", "{} signals"))},
            {QStringLiteral("help"), qtText(displayName(item.kind))},
            {QStringLiteral("sizeText"), qtText(bytesText(item.bytes))}});
    }
    return withKind("unused", {{QStringLiteral("rows"), rows}});
}

QVariantMap verdict(const PathVerdict& verdict, const PlatformWords& words) {
    const auto look = AnswerBlockRules::verdictLook(verdict.level);
    const std::string none = "-";
    QVariantList tiles{tile(L10n::tr("Size"), verdict.isIndexed ? bytesText(verdict.bytes) : none),
                       tile(L10n::tr("Files"), verdict.isIndexed ? formatCount(verdict.fileCount) : none),
                       tile(L10n::tr("Owner"), verdict.owner.value_or(none)),
                       tile(L10n::tr("Last change"),
                            verdict.newestFileModified ? shortDate(*verdict.newestFileModified) : none)};
    std::string help;
    for (const auto& part : {verdict.purpose, verdict.whatBreaks}) {
        if (!part) continue;
        if (!help.empty()) help += "\n";
        help += *part;
    }
    return withKind(
        "verdict",
        {{QStringLiteral("label"), qtText(PathVerdict::label(verdict.level))},
         {QStringLiteral("symbol"), qtText(look.symbol)},
         {QStringLiteral("tone"), qtText(look.tone)},
         {QStringLiteral("source"), optionalText(verdict.source)},
         {QStringLiteral("regenerates"),
          verdict.regenerable ? QVariant(qtText(AnswerBlockRules::regenerableText(*verdict.regenerable)))
                              : QVariant()},
         {QStringLiteral("path"), QtPath::text(verdict.path)},
         {QStringLiteral("hasBytes"), verdict.isIndexed},
         {QStringLiteral("bytes"),
          verdict.isIndexed ? QVariant(static_cast<double>(verdict.bytes)) : QVariant()},
         {QStringLiteral("revealHelp"), qtText(AnswerBlockRules::revealHelp(words))},
         {QStringLiteral("tiles"), tiles},
         {QStringLiteral("purpose"), optionalText(verdict.purpose)},
         {QStringLiteral("purposeHelp"), qtText(help)}});
}

QVariantMap notice(AnswerNotice notice) {
    QVariantMap values{{QStringLiteral("symbol"), qtText(AnswerBlockRules::noticeSymbol(notice))},
                       {QStringLiteral("text"), qtText(AnswerNotices::text(notice))}};
    if (const auto button = AnswerBlockRules::noticeButton(notice)) {
        values[QStringLiteral("button")] = qtText(button->label);
        values[QStringLiteral("tab")] = static_cast<int>(button->tab);
    }
    return withKind("notice", values);
}

}  // namespace

std::optional<std::string> AnswerBlockRules::fileDetail(const QueryFileRow& row) {
    std::vector<std::string> parts;
    if (row.addedAt) parts.push_back("added " + shortDate(*row.addedAt));
    if (row.modifiedAt) parts.push_back("modified " + shortDate(*row.modifiedAt));
    if (parts.empty()) return std::nullopt;
    std::string joined = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) joined += " \u00B7 " + parts[i];
    return joined;
}

std::optional<std::string> AnswerBlockRules::rangeFileDetail(const QueryFileRow& row) {
    if (row.addedAt) return "added " + shortDate(*row.addedAt);
    if (row.modifiedAt) return "modified " + shortDate(*row.modifiedAt);
    return std::nullopt;
}

std::vector<CategoryRollupRow> AnswerBlockRules::sortedCategories(std::vector<CategoryRollupRow> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.totalAllocSize > b.totalAllocSize; });
    return rows;
}

double AnswerBlockRules::categoryScale(const std::vector<CategoryRollupRow>& rows) {
    double total = 0;
    for (const auto& row : rows) total += static_cast<double>(row.totalAllocSize);
    return std::max(total, 1.0);
}

std::string AnswerBlockRules::pathName(const std::string& path) {
    std::string_view trimmed = path;
    if (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.remove_suffix(1);
    const auto slash = trimmed.rfind('/');
    if (slash == std::string_view::npos || trimmed.size() == 1) return std::string(trimmed);
    return std::string(trimmed.substr(slash + 1));
}

AnswerBlockRules::Look AnswerBlockRules::verdictLook(PathVerdict::Level level) {
    using Level = PathVerdict::Level;
    switch (level) {
        case Level::rebuildable:
            return {"arrow.triangle.2.circlepath", "ok"};
        case Level::lowRisk:
            return {"checkmark.shield", "ok"};
        case Level::review:
            return {"eye", "warn"};
        case Level::losesData:
            return {"exclamationmark.triangle.fill", "danger"};
        case Level::keep:
            return {"lock.fill", "purple"};
        case Level::unknown:
            break;
    }
    return {"questionmark", "grey"};
}

std::string AnswerBlockRules::regenerableText(Regenerable regenerable) {
    switch (regenerable) {
        case Regenerable::yes:
            return L10n::tr("regenerates");
        case Regenerable::partial:
            return L10n::tr("partly regenerates");
        case Regenerable::no:
            break;
    }
    return L10n::tr("does not regenerate");
}

AnswerBlockRules::Tier AnswerBlockRules::tier(ReclaimSafety safety) {
    switch (safety) {
        case ReclaimSafety::auto_:
            return {"auto", "ok"};
        case ReclaimSafety::confirm:
            return {"confirm", "warn"};
        case ReclaimSafety::destructive:
            break;
    }
    return {"destructive", "danger"};
}

std::string AnswerBlockRules::noticeSymbol(AnswerNotice notice) {
    return notice == AnswerNotice::empty ? "tray" : "info.circle";
}

std::optional<AnswerBlockRules::NoticeButton> AnswerBlockRules::noticeButton(AnswerNotice notice) {
    switch (notice) {
        case AnswerNotice::unusedNotRun:
            return NoticeButton{L10n::tr("Open Unused"), AppTab::unused};
        case AnswerNotice::needsRescanForDates:
            return NoticeButton{L10n::tr("Open Overview"), AppTab::overview};
        case AnswerNotice::empty:
        case AnswerNotice::notIndexed:
        case AnswerNotice::noOpenedDates:
        case AnswerNotice::noSuchFolder:
            break;
    }
    return std::nullopt;
}

std::string AnswerBlockRules::revealHelp(const PlatformWords& words) {
    return L10n::tr(words.adapt("Reveal in Finder"));
}

QVariantMap AnswerBlockRules::block(const AnswerBlock& block, const PlatformWords& words) {
    using Kind = AnswerBlock::Kind;
    switch (block.kind()) {
        case Kind::stats:
            return stats(*block.as<std::vector<AnswerStat>>());
        case Kind::categories:
            return categories(*block.as<std::vector<CategoryRollupRow>>());
        case Kind::files:
            return files(*block.as<FileSearchResult>(), words);
        case Kind::folders:
            return folders(*block.as<FolderListing>(), words);
        case Kind::apps:
            return withKind("apps", {{QStringLiteral("rows"), appRows(*block.as<std::vector<AppCost>>())}});
        case Kind::app:
            return app(*block.as<AppAnswer>(), words);
        case Kind::devCaches:
            return devCaches(*block.as<DevCacheSummary>(), words);
        case Kind::range:
            return range(*block.as<RangeSummary>(), words);
        case Kind::unused:
            return unused(*block.as<std::vector<UnusedAnswerRow>>(), words);
        case Kind::verdict:
            return verdict(*block.as<PathVerdict>(), words);
        case Kind::notice:
            break;
    }
    return notice(*block.as<AnswerNotice>());
}

QVariantMap AnswerBlockRules::toolCard(const AskToolEvent& event, const PlatformWords& words) {
    const auto shown = event.result.block();
    const auto* failure = event.result.as<AskFailure>();
    return {{QStringLiteral("title"), qtText(event.title)},
            {QStringLiteral("tool"), qtText(event.tool)},
            {QStringLiteral("chips"), texts(event.chips)},
            {QStringLiteral("block"), shown ? QVariant(block(*shown, words)) : QVariant()},
            {QStringLiteral("failure"), failure ? qtText(failure->message) : QString()}};
}

QVariantMap AnswerBlockRules::toolCard(const AskToolCall& call, const PlatformWords& words) {
    return {{QStringLiteral("title"), qtText(call.title)},
            {QStringLiteral("tool"), qtText(call.tool)},
            {QStringLiteral("chips"), texts(call.chips)},
            {QStringLiteral("block"), block(call.block, words)},
            {QStringLiteral("failure"), QString()}};
}

}  // namespace velmora
