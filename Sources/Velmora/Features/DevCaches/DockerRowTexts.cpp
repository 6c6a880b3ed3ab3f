// The Docker panel's figures as QML maps.
#include "Features/DevCaches/DockerRowTexts.hpp"

#include <QStringList>
#include <QVariantList>

#include "Design/Formatting/Formatting.hpp"
#include "Docker/DockerPruneKind.hpp"
#include "Features/DevCaches/DiskImageMeterFigures.hpp"
#include "Features/DevCaches/DockerRowFigures.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

// Bridges QML and the figure rules: each map that comes in is unpacked into the C++ structs, the
// figures are computed elsewhere, and the result is flattened into a map with string keys. Numbers
// arrive as doubles and pass through this helper on their way to integer counts; a missing key
// reads as 0 before that conversion. The object keeps no state, so calls are independent and may
// come in any order.
std::int64_t count(const QVariant& value) {
    return byteCount(value.toDouble());
}

}  // namespace

DockerRowTexts::DockerRowTexts(QObject* parent) : QObject(parent) {}

// Only the two sizes of the disk image are filled in, and the other members keep their defaults. A
// figure that needs more of the image must have it copied here first.
QVariantMap DockerRowTexts::meter(const QVariantMap& image, double prunable, const QVariant& followUp) const {
    VMDiskImage disk;
    disk.apparentBytes = count(image.value(QStringLiteral("apparentBytes")));
    disk.allocatedBytes = count(image.value(QStringLiteral("allocatedBytes")));
    std::optional<DockerFollowUp> following;
    // An invalid variant and an empty map both mean that nothing is being followed. A map with any
    // key counts as a follow-up, even when its baseline is missing and reads as 0.
    if (followUp.canConvert<QVariantMap>() && !followUp.toMap().isEmpty()) {
        const QVariantMap map = followUp.toMap();
        // The members are set by position. The QML map carries no time, so the date gets a default
        // value that must not be taken for a real moment.
        following = DockerFollowUp{count(map.value(QStringLiteral("baseline"))),
                                   count(map.value(QStringLiteral("current"))), Date{},
                                   map.value(QStringLiteral("measuring")).toBool()};
    }
    const auto figures = DiskImageMeterFigures::of(disk, count(prunable), following);
    // Byte counts go out as doubles because that is QML's number type. They stay exact up to 2^53
    // bytes, about 9 PB, and are rounded beyond that.
    QVariantMap map{{QStringLiteral("onDisk"), static_cast<double>(figures.onDisk)},
                    {QStringLiteral("inUse"), static_cast<double>(figures.inUse)},
                    {QStringLiteral("prunePart"), static_cast<double>(figures.prunePart)},
                    {QStringLiteral("scale"), figures.scale},
                    {QStringLiteral("onDiskText"), qtText(figures.onDiskText())},
                    {QStringLiteral("fileSizeText"), qtText(figures.fileSizeText())},
                    {QStringLiteral("fileSizeHelp"), qtText(DiskImageMeterFigures::fileSizeHelp())},
                    {QStringLiteral("inUseText"), qtText(figures.inUseText())},
                    {QStringLiteral("showsPrune"), figures.showsPrune},
                    {QStringLiteral("pruneText"), qtText(figures.pruneText())},
                    {QStringLiteral("neverWrittenText"), qtText(figures.neverWrittenText())},
                    {QStringLiteral("hasFollowUp"), figures.followUp.has_value()},
                    {QStringLiteral("infoTitle"), qtText(DiskImageMeterFigures::infoTitle())},
                    {QStringLiteral("infoParagraphs"), qtTexts(DiskImageMeterFigures::infoParagraphs())}};
    // These keys exist only with a follow-up, so a view must test `hasFollowUp` before it reads
    // them; otherwise it gets undefined. None of them repeats a key from above, so the merge
    // replaces nothing.
    if (figures.followUp) {
        const auto& line = *figures.followUp;
        map.insert({{QStringLiteral("pillText"), qtText(line.pillText)},
                    {QStringLiteral("pillTone"), qtText(line.pillTone)},
                    {QStringLiteral("pillSymbol"), qtText(line.pillSymbol)},
                    {QStringLiteral("followUpText"), qtText(line.text)},
                    {QStringLiteral("followUpColor"), qtText(line.textColor)}});
    }
    return map;
}

QVariantMap DockerRowTexts::partRow(const QString& kind, const QVariantMap& entry, bool hasRecord,
                                    bool hasScan) const {
    const auto part = DockerPruneKind::fromRawValue(kind.toStdString());
    if (!part) return {};
    // Also set by position: total, active, size, reclaimable. All four come from the same helper
    // with the same type, so swapping two would still compile and show wrong figures.
    DockerUsageEntry usage{count(entry.value(QStringLiteral("totalCount"))),
                           count(entry.value(QStringLiteral("active"))),
                           count(entry.value(QStringLiteral("sizeBytes"))),
                           count(entry.value(QStringLiteral("reclaimableBytes")))};
    const auto row = DockerRowFigures::partRow(*part, usage, hasRecord, hasScan);
    // The enum becomes a word that the views can compare. The last branch takes whatever is left,
    // so a new `Review` value would show as "nothing" until it gets its own branch here.
    const char* review = row.review == DockerRowFigures::Review::button      ? "button"
                         : row.review == DockerRowFigures::Review::scanFirst ? "scanFirst"
                                                                             : "nothing";
    // `pill` is a nested map, while the paragraphs go out as a list. `reviewText` and `reviewHelp`
    // are present even when empty, so views can bind to them without a check.
    return {{QStringLiteral("title"), qtText(row.title)},
            {QStringLiteral("detail"), qtText(row.detail)},
            {QStringLiteral("detailColor"), qtText(row.detailColor)},
            {QStringLiteral("trackValue"), row.trackValue},
            {QStringLiteral("trackScale"), row.trackScale},
            {QStringLiteral("trackHelp"), qtText(row.trackHelp)},
            {QStringLiteral("pill"), row.pill.map()},
            {QStringLiteral("sizeText"), qtText(row.sizeText)},
            {QStringLiteral("sizeColor"), qtText(row.sizeColor)},
            {QStringLiteral("ofText"), qtText(row.ofText)},
            {QStringLiteral("infoTitle"), qtText(row.infoTitle)},
            {QStringLiteral("infoParagraphs"), qtTexts(row.infoParagraphs)},
            {QStringLiteral("review"), QString::fromLatin1(review)},
            {QStringLiteral("reviewText"), qtText(row.reviewText)},
            {QStringLiteral("reviewHelp"), qtText(row.reviewHelp)}};
}

// Builds a partial record holding just what the whole-image figures read: size, safety and note.
// If those figures start to use another field, it has to be copied here too, or they will see its
// default.
QVariantMap DockerRowTexts::wholeImageRow(const QVariantMap& record) const {
    DevCacheRecord row;
    row.sizeBytes = count(record.value(QStringLiteral("sizeBytes")));
    row.safety = record.value(QStringLiteral("safety")).toString().toStdString();
    const QString note = record.value(QStringLiteral("note")).toString();
    // A missing note and an empty one both read as an empty string and leave the optional unset,
    // so the details then hold the consequence alone.
    if (!note.isEmpty()) row.note = note.toStdString();
    const auto whole = DockerRowFigures::wholeImageRow(row);
    return {{QStringLiteral("title"), qtText(whole.title)},
            {QStringLiteral("command"), qtText(whole.command)},
            {QStringLiteral("pill"), whole.pill.map()},
            {QStringLiteral("sizeText"), qtText(whole.sizeText)},
            {QStringLiteral("sizeCaption"), qtText(whole.sizeCaption)},
            {QStringLiteral("sizeHelp"), qtText(whole.sizeHelp)},
            {QStringLiteral("infoTitle"), qtText(whole.infoTitle)},
            {QStringLiteral("infoParagraphs"), qtTexts(whole.infoParagraphs)}};
}

QString DockerRowTexts::reviewTitle() const {
    return qtText(DockerRowFigures::reviewTitle());
}

}  // namespace velmora
