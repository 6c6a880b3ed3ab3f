// The welcome drawing's frames for QML.
#include "Features/Onboarding/Illustrations/WelcomeFrames.hpp"

#include "Design/Brand/IllustrationInk.hpp"
#include "Features/Onboarding/Illustrations/LocalVignette.hpp"
#include "Features/Onboarding/Illustrations/PreviewVignette.hpp"
#include "Features/Onboarding/Illustrations/TrashVignette.hpp"
#include "Features/Onboarding/Illustrations/WelcomeScene.hpp"

namespace velmora {

// Turns the scene's and the vignettes' structs into maps and lists keyed by name, for QML to read.
// The methods keep no state: a result follows from the arguments, so the caller passes the current
// times again for each frame. blockAt also carries block 10's trip when feature is 1, while the
// rest of that vignette comes from trashAt. A block or visitor index out of range gives an empty
// map, checked before the tables are read.
QVariantMap WelcomeFrames::blockAt(int block, double t, int feature, double featureTime) const {
    if (block < 0 || block >= 12) return {};
    // fromRaw turns -1, or any other number without a feature, into none, and the block then
    // follows the clock time alone.
    const auto f = WelcomeScene::blockFrame(block, t, WelcomeFeatures::fromRaw(feature), featureTime);
    // Width and height come from this table entry and not from the frame, so they stay constant
    // and the scale has to be applied on top.
    const auto& b = WelcomeScene::blocks()[static_cast<std::size_t>(block)];
    return {{QStringLiteral("x"), f.position.x()},
            {QStringLiteral("y"), f.position.y()},
            {QStringLiteral("width"), b.rect.width()},
            {QStringLiteral("height"), b.rect.height()},
            {QStringLiteral("scale"), f.scale},
            {QStringLiteral("rotation"), f.rotation},
            {QStringLiteral("opacity"), f.opacity},
            {QStringLiteral("color"), f.color},
            {QStringLiteral("grey"), !b.ink.has_value()},
            {QStringLiteral("outline"), f.outline},
            {QStringLiteral("shadow"), f.shadow},
            {QStringLiteral("tripShadow"), f.tripShadow},
            {QStringLiteral("z"), f.z}};
}

QVariantList WelcomeFrames::ledgerSegments(double width) const {
    QVariantList list;
    // The order is that of ledger, with the grey blocks last, so "block" and not the position in
    // the list tells which block a segment stands for: the seventh segment is block 7, not 6.
    for (const auto& segment : WelcomeScene::ledger(width))
        list.push_back(QVariantMap{{QStringLiteral("block"), segment.block},
                                   {QStringLiteral("x"), segment.x},
                                   {QStringLiteral("width"), segment.width},
                                   {QStringLiteral("color"), segment.color}});
    return list;
}

double WelcomeFrames::ledgerFill(double t) const {
    return WelcomeScene::ledgerFill(t);
}

QVariantMap WelcomeFrames::previewAt(double featureTime) const {
    // The ring goes out without its 4-point margin, and pop only by way of the label's scale and
    // opacity.
    const auto f = PreviewVignette::frame(featureTime, PreviewVignette::pathStops());
    return {{QStringLiteral("ringX"), f.ring.x()},
            {QStringLiteral("ringY"), f.ring.y()},
            {QStringLiteral("ringWidth"), f.ring.width()},
            {QStringLiteral("ringHeight"), f.ring.height()},
            {QStringLiteral("opacity"), f.opacity},
            {QStringLiteral("labelScale"), f.labelScale},
            {QStringLiteral("labelOpacity"), f.labelOpacity},
            {QStringLiteral("labelX"), f.labelCentre.x()},
            {QStringLiteral("labelY"), f.labelCentre.y()},
            {QStringLiteral("check"), f.check}};
}

QVariantMap WelcomeFrames::trashAt(double featureTime) const {
    const auto g = TrashVignette::glyph(featureTime);
    return {{QStringLiteral("slotOpacity"), TrashVignette::slotOpacity(featureTime)},
            {QStringLiteral("visible"), g.visible},
            {QStringLiteral("scale"), g.scale},
            {QStringLiteral("badge"), g.badge},
            {QStringLiteral("trail"), g.trail},
            {QStringLiteral("trailOpacity"), g.trailOpacity}};
}

QVariantMap WelcomeFrames::boundaryAt(double featureTime) const {
    const auto b = LocalVignette::boundary(featureTime);
    return {{QStringLiteral("opacity"), b.opacity},
            {QStringLiteral("scale"), b.scale},
            {QStringLiteral("lockScale"), b.lockScale}};
}

QVariantMap WelcomeFrames::visitorAt(int visitor, double featureTime) const {
    // The [] below checks no bounds and the at() in visitorFrame would throw, so the range is
    // settled here; 5 is the size of visitors().
    if (visitor < 0 || visitor >= 5) return {};
    const auto f = LocalVignette::visitorFrame(visitor, featureTime);
    const int ink = LocalVignette::visitors()[static_cast<std::size_t>(visitor)].ink;
    return {{QStringLiteral("dotX"), f.dot.x()},
            {QStringLiteral("dotY"), f.dot.y()},
            {QStringLiteral("dotOpacity"), f.dotOpacity},
            {QStringLiteral("hitX"), f.hit.x()},
            {QStringLiteral("hitY"), f.hit.y()},
            {QStringLiteral("ringSize"), f.ringSize},
            {QStringLiteral("ringOpacity"), f.ringOpacity},
            {QStringLiteral("color"), IllustrationInk::tile(ink, 1).color()}};
}

}  // namespace velmora
