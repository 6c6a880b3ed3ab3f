/*
 * Turns folder children and age slices into ready-to-draw bar segments, histogram columns and
 * labels. The static functions on plain types hold the arithmetic and the hover rules. The
 * QVariant functions at the end convert QML's maps and numbers, call those functions and pack the
 * results back into maps. Nothing is kept between calls: the hovered path belongs to the caller,
 * which passes it in and stores what comes back.
 */
#include "Features/Investigation/InvestigationCharts.hpp"

#include <algorithm>

#include "Model/ByteUnits.hpp"
#include "Model/Category.hpp"
#include "Model/L10n.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

// Reads a hover value from QML. An undefined, null or empty value counts as no hover, so the
// "Other" segment, whose path is empty, does not dim the rest when its own path is handed in.
std::optional<std::string> optionalText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

// A key missing from a map reads as an empty string or 0 bytes, so the entry is kept. Sizes arrive
// as doubles, which hold whole numbers exactly up to 2^53.
std::vector<InvestigationChild> childrenOf(const QVariantList& list) {
    std::vector<InvestigationChild> children;
    for (const auto& entry : list) {
        const QVariantMap map = entry.toMap();
        InvestigationChild child;
        child.path = map.value(QStringLiteral("path")).toString().toStdString();
        child.name = map.value(QStringLiteral("name")).toString().toStdString();
        child.bytes = static_cast<std::int64_t>(map.value(QStringLiteral("bytes")).toDouble());
        child.dominantCategory =
            Categories::fromRaw(map.value(QStringLiteral("category")).toString().toStdString());
        children.push_back(std::move(child));
    }
    return children;
}

std::vector<AgeSlice> slicesOf(const QVariantList& list) {
    std::vector<AgeSlice> slices;
    for (const auto& entry : list) {
        const QVariantMap map = entry.toMap();
        const auto bucket = AgeBuckets::fromRaw(map.value(QStringLiteral("bucket")).toString().toStdString());
        // A slice whose bucket name is not recognised is left out, so it gets neither a column nor
        // a part in the label.
        if (!bucket) continue;
        slices.push_back(
            {*bucket, static_cast<std::int64_t>(map.value(QStringLiteral("bytes")).toDouble()), 0});
    }
    return slices;
}

}  // namespace

// Shares out the width that remains after the gaps, so segments and gaps together fill the bar
// when the sizes add up to the total. For width 100, children of 60 and 30, 10 other bytes and
// total 100, two gaps take 3 and the widths are 58.2, 29.1 and 9.7.
std::vector<InvestigationCharts::Segment> InvestigationCharts::barSegments(
    const std::vector<InvestigationChild>& children, std::int64_t otherBytes, std::int64_t total,
    double width) {
    const std::size_t count = children.size() + (otherBytes > 0 ? 1 : 0);
    // A total of 0 or less would divide by zero or turn widths negative; 1 stands in for it.
    const double denominator = total >= 2 ? static_cast<double>(total) : 1.0;
    // With many children in a narrow bar the gaps can exceed the width; the room is then 0 and the
    // segments have no width.
    const double room = std::max(0.0, width - segmentGap * static_cast<double>(count > 0 ? count - 1 : 0));
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& child = children[i];
        Segment segment;
        segment.path = child.path;
        segment.name = child.name;
        segment.width = std::max(0.0, room * static_cast<double>(child.bytes) / denominator);
        segment.fillOpacity = i % 2 == 0 ? 1.0 : 0.72;
        if (child.dominantCategory)
            segment.category = std::string(Categories::rawValue(*child.dominantCategory));
        segment.tooltip = L10n::tr("{} {}", child.name, ByteUnits::format(child.bytes));
        segments.push_back(std::move(segment));
    }
    if (otherBytes > 0) {
        Segment other;
        other.name = L10n::tr("Other");
        other.width = std::max(0.0, room * static_cast<double>(otherBytes) / denominator);
        other.tooltip = L10n::tr("Other {}", ByteUnits::format(otherBytes));
        other.other = true;
        segments.push_back(std::move(other));
    }
    return segments;
}

// Covers the children alone; the bytes under "Other" are not mentioned.
std::string InvestigationCharts::barLabel(const std::vector<InvestigationChild>& children) {
    std::string label;
    for (std::size_t i = 0; i < children.size() && i < 5; ++i) {
        if (i > 0) label += ", ";
        label += children[i].name + " " + ByteUnits::format(children[i].bytes);
    }
    return label;
}

double InvestigationCharts::segmentOpacity(const std::optional<std::string>& hovered,
                                           const std::string& path) {
    // With no hover everything stays at full opacity. While "/a" is hovered, "/b" gets 0.45, and
    // so does "Other", because its empty path differs too.
    return hovered && *hovered != path ? dimmedOpacity : 1.0;
}

std::optional<std::string> InvestigationCharts::afterLeave(const std::optional<std::string>& hovered,
                                                           const std::string& path) {
    // The pointer may enter the next segment before the leave of the last one is handled. If "/b"
    // is already hovered when "/a" is left, "/b" stays; clearing it regardless would lose the new
    // hover.
    if (hovered && *hovered == path) return std::nullopt;
    return hovered;
}

// Scales each column against the largest slice, in the order given, and adds no column for a
// bucket that is absent. With area 38 and a largest slice of 1000 bytes, 500 bytes give 19, 10
// bytes give 0.38 raised to 2 so that the column stays visible, and 0 bytes give 0.
std::vector<InvestigationCharts::Column> InvestigationCharts::histogram(const std::vector<AgeSlice>& slices,
                                                                        double area) {
    std::int64_t largest = 0;
    for (const auto& slice : slices) largest = std::max(largest, slice.bytes);
    const double denominator = largest >= 2 ? static_cast<double>(largest) : 1.0;
    std::vector<Column> columns;
    for (const auto& slice : slices) {
        Column column;
        column.bucket = slice.bucket;
        column.height =
            slice.bytes > 0 ? std::max(2.0, area * static_cast<double>(slice.bytes) / denominator) : 0.0;
        column.undated = slice.bucket == AgeBucket::undated;
        column.label = AgeBuckets::shortLabel(slice.bucket);
        column.tooltip =
            L10n::tr("{}: {}", AgeBuckets::displayName(slice.bucket), ByteUnits::format(slice.bytes));
        columns.push_back(std::move(column));
    }
    return columns;
}

std::string InvestigationCharts::histogramLabel(const std::vector<AgeSlice>& slices) {
    std::string label;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        if (i > 0) label += ", ";
        label += AgeBuckets::displayName(slices[i].bucket) + " " + ByteUnits::format(slices[i].bytes);
    }
    return label;
}

std::string InvestigationCharts::tierTone(ReclaimSafety tier) {
    switch (tier) {
        case ReclaimSafety::auto_:
            return "ok";
        case ReclaimSafety::confirm:
            return "warn";
        case ReclaimSafety::destructive:
            break;
    }
    // Destructive shares this return with any value outside the enum, so an unexpected tier shows
    // the strongest tone.
    return "danger";
}

QVariantList InvestigationCharts::segments(const QVariantList& children, double otherBytes, double total,
                                           double width) {
    QVariantList made;
    for (const auto& segment : barSegments(childrenOf(children), static_cast<std::int64_t>(otherBytes),
                                           static_cast<std::int64_t>(total), width))
        made.append(QVariantMap{{QStringLiteral("path"), qtText(segment.path)},
                                {QStringLiteral("name"), qtText(segment.name)},
                                {QStringLiteral("width"), segment.width},
                                {QStringLiteral("fillOpacity"), segment.fillOpacity},
                                {QStringLiteral("category"), qtText(segment.category)},
                                {QStringLiteral("tooltip"), qtText(segment.tooltip)},
                                {QStringLiteral("other"), segment.other}});
    return made;
}

QString InvestigationCharts::accessibleBar(const QVariantList& children) {
    return qtText(barLabel(childrenOf(children)));
}

double InvestigationCharts::opacity(const QVariant& hovered, const QString& path) {
    return segmentOpacity(optionalText(hovered), path.toStdString());
}

// When no hover remains, an invalid QVariant goes back, which QML sees as undefined and
// optionalText reads as no hover on the next call.
QVariant InvestigationCharts::leave(const QVariant& hovered, const QString& path) {
    const auto next = afterLeave(optionalText(hovered), path.toStdString());
    return next ? QVariant(qtText(*next)) : QVariant();
}

QVariantList InvestigationCharts::columns(const QVariantList& slices) {
    QVariantList made;
    // Uses the default area, so heights are on the scale of histogramHeight.
    for (const auto& column : histogram(slicesOf(slices)))
        made.append(QVariantMap{
            {QStringLiteral("bucket"), qtText(std::string(AgeBuckets::rawValue(column.bucket)))},
            {QStringLiteral("height"), column.height},
            {QStringLiteral("color"), column.undated ? QStringLiteral("catOther") : QStringLiteral("accent")},
            {QStringLiteral("label"), qtText(column.label)},
            {QStringLiteral("tooltip"), qtText(column.tooltip)}});
    return made;
}

QString InvestigationCharts::accessibleHistogram(const QVariantList& slices) {
    return qtText(histogramLabel(slicesOf(slices)));
}

QString InvestigationCharts::tone(const QString& tier) {
    const auto safety = reclaimSafetyFromRaw(tier.toStdString());
    // A tier name that cannot be read is treated as confirm and gives "warn", not "ok".
    return qtText(tierTone(safety.value_or(ReclaimSafety::confirm)));
}

QString InvestigationCharts::bytesText(double bytes) {
    // The cast drops any fraction of a byte before formatting.
    return qtText(ByteUnits::format(static_cast<std::int64_t>(bytes)));
}

}  // namespace velmora
