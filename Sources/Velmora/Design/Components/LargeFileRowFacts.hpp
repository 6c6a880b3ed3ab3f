// What one large-file row draws, decided here and handed to QML as plain
// values: the name and its folder with the home folder as "~", the kind's
// symbol and colour, the size and its bar fraction, the age with its
// tooltip (or the caller's override), whether the row can be picked and why
// not (a list-only kind, or a place that is never reclaimed). Pure, GUI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QVariantMap>

#include "DateRange/FileDateField.hpp"
#include "LargeFiles/LargeFileRow.hpp"
#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

namespace LargeFileRowFacts {

// Replaces the age column and its tooltip.
struct AgeOverride {
    std::string text;
    std::string help;
};

// "film", "externaldrive", "archivebox", "app", "photo.on.rectangle", "doc".
std::string symbol(LargeFileKind kind);
// The Theme colour's name ("catMedia", …).
std::string colorName(LargeFileKind kind);
// For list-only kinds, why the row cannot be picked; empty otherwise.
std::string listOnlyHelp(LargeFileKind kind);
double fraction(std::int64_t bytes, std::int64_t maxBytes);
std::string ageText(const LargeFileRow& row, FileDateField field, Date now);
std::string dateHelp(const LargeFileRow& row, FileDateField field);

// "path", "name", "folder", "folderHelp", "bytes", "sizeText", "fraction",
// "symbol", "color", "kindLabel", "listOnly", "listOnlyHelp", "ageText",
// "ageHelp", "selected", "revealHelp", "revealLabel", "quickLookLabel";
// "path" in the form QtPath carries, so that it names the file exactly.
QVariantMap row(const LargeFileRow& row, std::int64_t maxBytes, FileDateField field, bool selected,
                const std::optional<AgeOverride>& age, Date now, const std::string& home,
                const PlatformWords& words = PlatformWords::system());
// The row of a path that is never reclaimed: list-only, not selected, with
// the rule's sentence as its help and "neverReclaimed" true. Without a
// sentence the row as it is.
QVariantMap neverReclaimed(QVariantMap row, const std::optional<std::string>& sentence);

}  // namespace LargeFileRowFacts

}  // namespace velmora
