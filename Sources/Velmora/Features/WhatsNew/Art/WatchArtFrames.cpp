// The watch drawing's frames for QML.
#include "Features/WhatsNew/Art/WatchArtFrames.hpp"

#include <QVariantList>

#include "Features/WhatsNew/Art/WatchArtScene.hpp"

namespace velmora {

// Flattens one WatchArtScene::Frame into a string-keyed map, so QML can read a frame's values as
// plain numbers, booleans and a list. The object holds no state: the same t gives the same map.
// The scene's alive and open values have no keys of their own and reach QML only through the
// opacities, fills and scale computed from them.
QVariantMap WatchArtFrames::frame(double t) const {
    const WatchArtScene::Frame f = WatchArtScene::frame(t);
    // With no ring showing, the defaults (8 and 0.8) stand in, so both ring keys still hold
    // numbers; "ring" alone says whether to draw it.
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
