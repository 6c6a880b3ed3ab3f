// The Docker panel's figures as QML maps.
#include "Features/DevCaches/DockerRowTexts.hpp"

#include <QStringList>
#include <QVariantList>

#include "Design/Formatting/Formatting.hpp"
#include "Docker/DockerPruneKind.hpp"
#include "Features/DevCaches/DiskImageMeterFigures.hpp"
#include "Features/DevCaches/DockerRowFigures.hpp"

namespace velmora {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QStringList texts(const std::vector<std::string>& values) {
    QStringList list;
    for (const auto& value : values) list.push_back(text(value));
    return list;
}

std::int64_t count(const QVariant& value) {
    return byteCount(value.toDouble());
}

}  // namespace

DockerRowTexts::DockerRowTexts(QObject* parent) : QObject(parent) {}

QVariantMap DockerRowTexts::meter(const QVariantMap& image, double prunable, const QVariant& followUp) const {
    VMDiskImage disk;
    disk.apparentBytes = count(image.value(QStringLiteral("apparentBytes")));
    disk.allocatedBytes = count(image.value(QStringLiteral("allocatedBytes")));
    std::optional<DockerFollowUp> following;
    if (followUp.canConvert<QVariantMap>() && !followUp.toMap().isEmpty()) {
        const QVariantMap map = followUp.toMap();
        following = DockerFollowUp{count(map.value(QStringLiteral("baseline"))),
                                   count(map.value(QStringLiteral("current"))), Date{},
                                   map.value(QStringLiteral("measuring")).toBool()};
    }
    const auto figures = DiskImageMeterFigures::of(disk, count(prunable), following);
    QVariantMap map{{QStringLiteral("onDisk"), static_cast<double>(figures.onDisk)},
                    {QStringLiteral("inUse"), static_cast<double>(figures.inUse)},
                    {QStringLiteral("prunePart"), static_cast<double>(figures.prunePart)},
                    {QStringLiteral("scale"), figures.scale},
                    {QStringLiteral("onDiskText"), text(figures.onDiskText())},
                    {QStringLiteral("fileSizeText"), text(figures.fileSizeText())},
                    {QStringLiteral("fileSizeHelp"), text(DiskImageMeterFigures::fileSizeHelp())},
                    {QStringLiteral("inUseText"), text(figures.inUseText())},
                    {QStringLiteral("showsPrune"), figures.showsPrune},
                    {QStringLiteral("pruneText"), text(figures.pruneText())},
                    {QStringLiteral("neverWrittenText"), text(figures.neverWrittenText())},
                    {QStringLiteral("hasFollowUp"), figures.followUp.has_value()},
                    {QStringLiteral("infoTitle"), text(DiskImageMeterFigures::infoTitle())},
                    {QStringLiteral("infoParagraphs"), texts(DiskImageMeterFigures::infoParagraphs())}};
    if (figures.followUp) {
        const auto& line = *figures.followUp;
        map.insert({{QStringLiteral("pillText"), text(line.pillText)},
                    {QStringLiteral("pillTone"), text(line.pillTone)},
                    {QStringLiteral("pillSymbol"), text(line.pillSymbol)},
                    {QStringLiteral("followUpText"), text(line.text)},
                    {QStringLiteral("followUpColor"), text(line.textColor)}});
    }
    return map;
}

QVariantMap DockerRowTexts::partRow(const QString& kind, const QVariantMap& entry, bool hasRecord,
                                    bool hasScan) const {
    const auto part = DockerPruneKind::fromRawValue(kind.toStdString());
    if (!part) return {};
    DockerUsageEntry usage{count(entry.value(QStringLiteral("totalCount"))),
                           count(entry.value(QStringLiteral("active"))),
                           count(entry.value(QStringLiteral("sizeBytes"))),
                           count(entry.value(QStringLiteral("reclaimableBytes")))};
    const auto row = DockerRowFigures::partRow(*part, usage, hasRecord, hasScan);
    const char* review = row.review == DockerRowFigures::Review::button      ? "button"
                         : row.review == DockerRowFigures::Review::scanFirst ? "scanFirst"
                                                                             : "nothing";
    return {{QStringLiteral("title"), text(row.title)},
            {QStringLiteral("detail"), text(row.detail)},
            {QStringLiteral("detailColor"), text(row.detailColor)},
            {QStringLiteral("trackValue"), row.trackValue},
            {QStringLiteral("trackScale"), row.trackScale},
            {QStringLiteral("trackHelp"), text(row.trackHelp)},
            {QStringLiteral("pill"), row.pill.map()},
            {QStringLiteral("sizeText"), text(row.sizeText)},
            {QStringLiteral("sizeColor"), text(row.sizeColor)},
            {QStringLiteral("ofText"), text(row.ofText)},
            {QStringLiteral("infoTitle"), text(row.infoTitle)},
            {QStringLiteral("infoParagraphs"), texts(row.infoParagraphs)},
            {QStringLiteral("review"), QString::fromLatin1(review)},
            {QStringLiteral("reviewText"), text(row.reviewText)},
            {QStringLiteral("reviewHelp"), text(row.reviewHelp)}};
}

QVariantMap DockerRowTexts::wholeImageRow(const QVariantMap& record) const {
    DevCacheRecord row;
    row.sizeBytes = count(record.value(QStringLiteral("sizeBytes")));
    row.safety = record.value(QStringLiteral("safety")).toString().toStdString();
    const QString note = record.value(QStringLiteral("note")).toString();
    if (!note.isEmpty()) row.note = note.toStdString();
    const auto whole = DockerRowFigures::wholeImageRow(row);
    return {{QStringLiteral("title"), text(whole.title)},
            {QStringLiteral("command"), text(whole.command)},
            {QStringLiteral("pill"), whole.pill.map()},
            {QStringLiteral("sizeText"), text(whole.sizeText)},
            {QStringLiteral("sizeCaption"), text(whole.sizeCaption)},
            {QStringLiteral("sizeHelp"), text(whole.sizeHelp)},
            {QStringLiteral("infoTitle"), text(whole.infoTitle)},
            {QStringLiteral("infoParagraphs"), texts(whole.infoParagraphs)}};
}

QString DockerRowTexts::reviewTitle() const {
    return text(DockerRowFigures::reviewTitle());
}

}  // namespace velmora
