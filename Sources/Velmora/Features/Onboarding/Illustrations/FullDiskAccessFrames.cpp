// The access drawing's frames for QML.
#include "Features/Onboarding/Illustrations/FullDiskAccessFrames.hpp"

#include <QVariantList>

#include "Features/Onboarding/Illustrations/FullDiskAccessScene.hpp"

namespace velmora {

// Packs the scene's structs into maps, since QML reads values by key. frameAt() covers what moves
// with the clock, and one entry of its "unlock" list is what folderAt() takes to describe that
// folder, so the QML calls them in that order. Nothing is stored: the same arguments give the same
// map. The pointer's centre lies 5 right of and 8 below the scene's cursor point, so at the end of
// its travel, (296, 108), it is reported as (301, 116).
QVariantMap FullDiskAccessFrames::frameAt(double t, bool granted) const {
    const auto f = FullDiskAccessScene::frame(t, granted);
    const QPointF at = FullDiskAccessScene::cursorPoint(f.cursor);
    return {{QStringLiteral("cursor"), f.cursor},
            {QStringLiteral("press"), f.press},
            {QStringLiteral("on"), f.on},
            {QStringLiteral("flow"), f.flow},
            {QStringLiteral("unlock"), QVariantList{f.unlock[0], f.unlock[1], f.unlock[2]}},
            {QStringLiteral("highlight"), f.highlight},
            {QStringLiteral("cursorX"), at.x() + 5},
            {QStringLiteral("cursorY"), at.y() + 8},
            {QStringLiteral("cursorOpacity"), FullDiskAccessScene::cursorOpacity(f.cursor, granted)}};
}

QVariantMap FullDiskAccessFrames::folderAt(int folder, double unlock) const {
    // Checked before the scene is asked, because its table lookup throws for an index out of
    // range; QML gets an empty map instead.
    if (folder < 0 || folder > 2) return {};
    const auto look = FullDiskAccessScene::folderLook(folder, unlock);
    // Label, symbol and centre come from the fixed table and do not change with `unlock`.
    const auto& entry = FullDiskAccessScene::folders().at(static_cast<std::size_t>(folder));
    return {{QStringLiteral("open"), look.open},
            {QStringLiteral("opacity"), look.opacity},
            {QStringLiteral("fill"), look.fill},
            {QStringLiteral("symbolOpacity"), look.symbolOpacity},
            {QStringLiteral("badgeScale"), look.badgeScale},
            {QStringLiteral("label"), QString::fromLatin1(entry.label)},
            {QStringLiteral("symbol"), QString::fromLatin1(entry.symbol)},
            {QStringLiteral("x"), entry.centre.x()},
            {QStringLiteral("y"), entry.centre.y()}};
}

}  // namespace velmora
