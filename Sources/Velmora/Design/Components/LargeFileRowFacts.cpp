/*
 * Turns one large-file row into the map of plain values that its QML delegate reads. `row` does
 * the gathering: it takes symbol, colour, bar fraction and age from the small functions above it,
 * and passes texts through the formatters and the translator. `neverReclaimed` is an optional
 * second step on that finished map, overwriting the entries that decide whether the row can be
 * picked. Nothing is kept between calls; the clock, the home folder and the largest size come in
 * as arguments.
 */
#include "Design/Components/LargeFileRowFacts.hpp"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"
#include "Unused/UnusedAge.hpp"

namespace velmora {

std::string LargeFileRowFacts::symbol(LargeFileKind kind) {
    switch (kind) {
        // `other` breaks out to the return below the switch, which also answers for a value
        // outside the enumerators.
        case LargeFileKind::video:
            return "film";
        case LargeFileKind::diskImage:
            return "externaldrive";
        case LargeFileKind::archive:
            return "archivebox";
        case LargeFileKind::app:
            return "app";
        case LargeFileKind::library:
            return "photo.on.rectangle";
        case LargeFileKind::other:
            break;
    }
    return "doc";
}

std::string LargeFileRowFacts::colorName(LargeFileKind kind) {
    switch (kind) {
        case LargeFileKind::video:
        case LargeFileKind::library:
            return "catMedia";
        case LargeFileKind::diskImage:
            return "catSystem";
        case LargeFileKind::archive:
            return "catDocs";
        case LargeFileKind::app:
            return "catApps";
        case LargeFileKind::other:
            break;
    }
    return "catOther";
}

std::string LargeFileRowFacts::listOnlyHelp(LargeFileKind kind) {
    // Must cover the kinds for which `isListOnly()` is true: `row` fills "listOnly" from that call
    // and the reason from here, so a kind missing here would be locked with an empty help.
    if (kind == LargeFileKind::app) return L10n::tr("Remove apps from Apps");
    if (kind == LargeFileKind::library) return L10n::tr("Manage libraries in their own app");
    return {};
}

double LargeFileRowFacts::fraction(std::int64_t bytes, std::int64_t maxBytes) {
    // An empty list or zero-sized files give no usable maximum, and the division would yield
    // infinity or NaN. Otherwise 25 of 100 bytes gives 0.25, and 150 of 100 is held at 1.
    if (maxBytes <= 0) return 0;
    return std::clamp(static_cast<double>(bytes) / static_cast<double>(maxBytes), 0.0, 1.0);
}

std::string LargeFileRowFacts::ageText(const LargeFileRow& row, FileDateField field, Date now) {
    const auto date = row.date(field);
    // The dash keeps the age column filled for a row without this date; `dateHelp` tests the same
    // date, so its tooltip explains the dash.
    if (!date) return "-";
    return UnusedAge::text(*date, now);
}

std::string LargeFileRowFacts::dateHelp(const LargeFileRow& row, FileDateField field) {
    const auto date = row.date(field);
    if (!date) return "No date in this scan";
    return std::string(field == FileDateField::modified ? "Modified " : "Added ") + formatShortDate(*date);
}

QVariantMap LargeFileRowFacts::row(const LargeFileRow& row, std::int64_t maxBytes, FileDateField field,
                                   bool selected, const std::optional<AgeOverride>& age, Date now,
                                   const std::string& home, const PlatformWords& words) {
    const std::string folder = std::filesystem::path(row.path).parent_path().string();
    const std::string name = VisibleName::of(row.name());
    // "path" carries the real path, to identify the file, while "name" and "folderHelp" go through
    // `VisibleName` and are for display. Don't use those two to find the file.
    return {{QStringLiteral("path"), QtPath::text(row.path)},
            {QStringLiteral("name"), qtText(name)},
            {QStringLiteral("folder"), qtText(abbreviateHome(folder, home))},
            {QStringLiteral("folderHelp"), qtText(VisibleName::of(row.path))},
            {QStringLiteral("bytes"), static_cast<double>(row.bytes)},
            {QStringLiteral("sizeText"), qtText(formatBytes(row.bytes))},
            {QStringLiteral("fraction"), fraction(row.bytes, maxBytes)},
            {QStringLiteral("symbol"), qtText(symbol(row.kind))},
            {QStringLiteral("color"), qtText(colorName(row.kind))},
            {QStringLiteral("kindLabel"), qtText(row.kind.shortLabel())},
            {QStringLiteral("listOnly"), row.kind.isListOnly()},
            {QStringLiteral("listOnlyHelp"), qtText(listOnlyHelp(row.kind))},
            {QStringLiteral("ageText"), qtText(age ? age->text : ageText(row, field, now))},
            {QStringLiteral("ageHelp"), qtText(age ? age->help : dateHelp(row, field))},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("revealHelp"), qtText(L10n::tr(words.adapt("Reveal in Finder")))},
            {QStringLiteral("revealLabel"), qtText(L10n::tr(words.adapt("Reveal {} in Finder"), name))},
            {QStringLiteral("quickLookLabel"), qtText(L10n::tr(words.adapt("Quick Look {}"), name))},
            {QStringLiteral("neverReclaimed"), false}};
}

QVariantMap LargeFileRowFacts::neverReclaimed(QVariantMap row, const std::optional<std::string>& sentence) {
    // Without a sentence no rule applies, and the map goes back with the "neverReclaimed" false
    // that `row` put there.
    if (!sentence) return row;
    // Inserting under an existing key replaces its value, so these win over what the kind or the
    // caller's selection had set. The map was taken by value, so the caller's own copy keeps its
    // entries.
    row.insert(QStringLiteral("listOnly"), true);
    row.insert(QStringLiteral("listOnlyHelp"), qtText(*sentence));
    row.insert(QStringLiteral("selected"), false);
    row.insert(QStringLiteral("neverReclaimed"), true);
    return row;
}

}  // namespace velmora
