// The drawings' frames for QML.
#include "Features/WhatsNew/Art/ArtFrames.hpp"

#include <cmath>
#include <optional>

#include "Design/Brand/IllustrationInk.hpp"
#include "Features/WhatsNew/Art/AIArtScene.hpp"
#include "Features/WhatsNew/Art/ArtInk.hpp"
#include "Features/WhatsNew/Art/ArtTiming.hpp"
#include "Features/WhatsNew/Art/DevCachesArtScene.hpp"
#include "Features/WhatsNew/Art/ReclaimArtScene.hpp"
#include "Features/WhatsNew/Art/StorageArtScene.hpp"
#include "Features/WhatsNew/Art/SupportArtScene.hpp"
#include "Features/WhatsNew/Art/UnusedArtScene.hpp"
#include "Features/WhatsNew/Art/WatchArtScene.hpp"

namespace velmora {

namespace {

// Bar segments ("x", "width", "color") for QML.
template <typename Segments>
QVariantList segmentList(const Segments& segments) {
    QVariantList list;
    for (const auto& segment : segments) {
        list.push_back(QVariantMap{{QStringLiteral("x"), segment.x},
                                   {QStringLiteral("width"), segment.width},
                                   {QStringLiteral("color"), segment.color}});
    }
    return list;
}

}  // namespace

double ArtFrames::clockTime(double entrance, double period, double restLoop, double pinned, bool reduceMotion,
                            bool running, double start, double now) const {
    const ArtTiming timing{entrance, period, restLoop};
    return timing.shown(std::isnan(pinned) ? std::nullopt : std::optional<double>(pinned), reduceMotion,
                        running, start, now);
}

double ArtFrames::stopTime(double entrance, double period, double restLoop) const {
    return ArtTiming{entrance, period, restLoop}.stop();
}

QVariantMap ArtFrames::ai(double t) const {
    const AIArtScene::Frame f = AIArtScene::frame(t);
    QVariantList bars;
    for (std::size_t i = 0; i < f.bars.size(); ++i) {
        const auto& b = f.bars[i];
        bars.push_back(QVariantMap{{QStringLiteral("name"), QString::fromUtf8(AIArtScene::bars()[i].name)},
                                   {QStringLiteral("width"), b.width},
                                   {QStringLiteral("value"), b.value},
                                   {QStringLiteral("color"), b.color}});
    }
    return {{QStringLiteral("lt"), f.lt},
            {QStringLiteral("wire"), f.wire},
            {QStringLiteral("pulse"), f.pulse},
            {QStringLiteral("dot"), f.dot.has_value()},
            {QStringLiteral("dotX"), f.dot.value_or(QPointF()).x()},
            {QStringLiteral("dotY"), f.dot.value_or(QPointF()).y()},
            {QStringLiteral("glow"), f.glow},
            {QStringLiteral("avatarScale"), f.avatarScale},
            {QStringLiteral("avatarOpacity"), f.avatarOpacity},
            {QStringLiteral("bubbleScale"), f.bubbleScale},
            {QStringLiteral("bubbleOpacity"), f.bubbleOpacity},
            {QStringLiteral("text"), f.text},
            {QStringLiteral("caret"), f.caret},
            {QStringLiteral("cardScale"), f.cardScale},
            {QStringLiteral("cardOpacity"), f.cardOpacity},
            {QStringLiteral("bars"), bars}};
}

QVariantMap ArtFrames::storage(double t) const {
    const StorageArtScene::Frame f = StorageArtScene::frame(t);
    return {{QStringLiteral("u"), f.u},
            {QStringLiteral("reveal"), f.reveal},
            {QStringLiteral("appear"), f.appear},
            {QStringLiteral("lensX"), f.lens.x()},
            {QStringLiteral("lensY"), f.lens.y()},
            {QStringLiteral("ring"), f.ring},
            {QStringLiteral("line"), f.line},
            {QStringLiteral("cardScale"), f.cardScale},
            {QStringLiteral("cardOpacity"), f.cardOpacity}};
}

QVariantList ArtFrames::storageLedger(double width) const {
    return segmentList(StorageArtScene::ledger(width));
}

QVariantMap ArtFrames::devCaches(double t) const {
    const DevCachesArtScene::Frame f = DevCachesArtScene::frame(t);
    QVariantList folders;
    for (std::size_t i = 0; i < f.folders.size(); ++i) {
        const auto& folder = f.folders[i];
        const auto& cache = DevCachesArtScene::caches()[i];
        folders.push_back(QVariantMap{{QStringLiteral("x"), folder.rect.x()},
                                      {QStringLiteral("y"), folder.rect.y()},
                                      {QStringLiteral("width"), folder.rect.width()},
                                      {QStringLiteral("height"), folder.rect.height()},
                                      {QStringLiteral("opacity"), folder.opacity},
                                      {QStringLiteral("value"), DevCachesArtScene::sizeText(folder.value)},
                                      {QStringLiteral("name"), QString::fromUtf8(cache.name)},
                                      {QStringLiteral("symbol"), QString::fromUtf8(cache.symbol)},
                                      {QStringLiteral("color"), folder.color}});
    }
    return {{QStringLiteral("u"), f.u},
            {QStringLiteral("shadowOpacity"), f.shadowOpacity},
            {QStringLiteral("cardOpacity"), f.cardOpacity},
            {QStringLiteral("total"), DevCachesArtScene::sizeText(f.total)},
            {QStringLiteral("share"), segmentList(f.share)},
            {QStringLiteral("folders"), folders}};
}

QVariantMap ArtFrames::reclaim(double t) const {
    const ReclaimArtScene::Frame f = ReclaimArtScene::frame(t);
    QVariantList chips;
    for (std::size_t i = 0; i < f.chips.size(); ++i) {
        const auto& chip = f.chips[i];
        const auto& item = ReclaimArtScene::items()[i];
        chips.push_back(QVariantMap{{QStringLiteral("x"), chip.centre.x()},
                                    {QStringLiteral("y"), chip.centre.y()},
                                    {QStringLiteral("scale"), chip.scale},
                                    {QStringLiteral("opacity"), chip.opacity},
                                    {QStringLiteral("shadow"), chip.shadow},
                                    {QStringLiteral("z"), chip.z},
                                    {QStringLiteral("name"), QString::fromUtf8(item.name)},
                                    {QStringLiteral("size"), QString::fromUtf8(item.size)},
                                    {QStringLiteral("symbol"), QString::fromUtf8(item.symbol)},
                                    {QStringLiteral("color"), IllustrationInk::tile(item.ink, 1).color()}});
    }
    QVariantList slots;
    for (std::size_t k = 0; k < f.slots.size(); ++k) {
        const auto row = ReclaimArtScene::rows[static_cast<std::size_t>(ReclaimArtScene::trashed[k])];
        slots.push_back(QVariantMap{{QStringLiteral("y"), row}, {QStringLiteral("opacity"), f.slots[k]}});
    }
    return {{QStringLiteral("chips"), chips},
            {QStringLiteral("slots"), slots},
            {QStringLiteral("held"), ReclaimArtScene::counterText(f.bin.held)},
            {QStringLiteral("fill"), f.bin.fill},
            {QStringLiteral("binScale"), f.bin.scale},
            {QStringLiteral("binOpacity"), f.bin.opacity},
            {QStringLiteral("counterOpacity"), f.bin.counterOpacity},
            {QStringLiteral("badge"), f.bin.badge},
            {QStringLiteral("draw"), f.arrow.draw},
            {QStringLiteral("arrowOpacity"), f.arrow.opacity},
            {QStringLiteral("headOpacity"), f.arrow.headOpacity}};
}

QVariantMap ArtFrames::support(double t) const {
    const SupportArtScene::Frame f = SupportArtScene::frame(t);
    const SupportArtScene::Plane plane = f.plane.value_or(SupportArtScene::Plane{});
    return {{QStringLiteral("trail"), f.trail},
            {QStringLiteral("trailOpacity"), f.trailOpacity},
            {QStringLiteral("cardScale"), f.cardScale},
            {QStringLiteral("cardOpacity"), f.cardOpacity},
            {QStringLiteral("line1"), f.line1},
            {QStringLiteral("line2"), f.line2},
            {QStringLiteral("buttonScale"), f.buttonScale},
            {QStringLiteral("sent"), f.sent},
            {QStringLiteral("plane"), f.plane.has_value()},
            {QStringLiteral("planeX"), plane.centre.x()},
            {QStringLiteral("planeY"), plane.centre.y()},
            {QStringLiteral("planeRotation"), plane.rotation},
            {QStringLiteral("planeScale"), plane.scale},
            {QStringLiteral("trayScale"), f.trayScale},
            {QStringLiteral("trayOpacity"), f.trayOpacity},
            {QStringLiteral("badge"), f.badge},
            {QStringLiteral("tint"), f.tint}};
}

QVariantMap ArtFrames::unused(double t) const {
    const UnusedArtScene::Frame f = UnusedArtScene::frame(t);
    QVariantList rows;
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
        const auto& row = f.rows[i];
        const auto& item = UnusedArtScene::items()[i];
        QVariantList pills;
        for (const auto& pill : row.pills) {
            pills.push_back(QVariantMap{{QStringLiteral("k"), pill.k},
                                        {QStringLiteral("scale"), pill.scale},
                                        {QStringLiteral("markScale"), pill.markScale}});
        }
        rows.push_back(QVariantMap{{QStringLiteral("opacity"), row.opacity},
                                   {QStringLiteral("offsetX"), row.offsetX},
                                   {QStringLiteral("flag"), row.flag},
                                   {QStringLiteral("name"), QString::fromUtf8(item.name)},
                                   {QStringLiteral("age"), QString::fromUtf8(item.age)},
                                   {QStringLiteral("size"), QString::fromUtf8(item.size)},
                                   {QStringLiteral("mono"), item.mono},
                                   {QStringLiteral("worktree"), !item.hex.has_value()},
                                   {QStringLiteral("symbol"), QString::fromUtf8(item.symbol)},
                                   {QStringLiteral("color"), item.hex ? ArtInk::category(*item.hex, 1).color()
                                                                      : QColor(Qt::transparent)},
                                   {QStringLiteral("pills"), pills}});
    }
    return {{QStringLiteral("lt"), f.lt},
            {QStringLiteral("panelOpacity"), f.panelOpacity},
            {QStringLiteral("panelScale"), f.panelScale},
            {QStringLiteral("rows"), rows}};
}

QVariantMap ArtFrames::watch(double t) const {
    const WatchArtScene::Frame f = WatchArtScene::frame(t);
    const WatchArtScene::Ring ring = f.ring.value_or(WatchArtScene::Ring{});
    QVariantList fills;
    for (const double fill : f.fills) fills.push_back(fill);
    return {{QStringLiteral("lt"), f.lt},
            {QStringLiteral("intro"), f.intro},
            {QStringLiteral("reveal"), f.reveal},
            {QStringLiteral("lineOpacity"), f.lineOpacity},
            {QStringLiteral("maskWidth"), f.maskWidth},
            {QStringLiteral("areaOpacity"), f.areaOpacity},
            {QStringLiteral("headX"), f.head.x()},
            {QStringLiteral("headY"), f.head.y()},
            {QStringLiteral("headOpacity"), f.headOpacity},
            {QStringLiteral("warnIn"), f.warnIn},
            {QStringLiteral("warnGlow"), f.warnGlow},
            {QStringLiteral("ring"), f.ring.has_value()},
            {QStringLiteral("ringDiameter"), ring.diameter},
            {QStringLiteral("ringOpacity"), ring.opacity},
            {QStringLiteral("fills"), fills},
            {QStringLiteral("highlight"), f.highlight},
            {QStringLiteral("panelScale"), f.panelScale},
            {QStringLiteral("panelOpacity"), f.panelOpacity}};
}

}  // namespace velmora
