// The unused-items drawing's frames for QML.
#include "Features/WhatsNew/Art/UnusedArtFrames.hpp"

#include <QVariantList>

#include "Features/WhatsNew/Art/ArtInk.hpp"
#include "Features/WhatsNew/Art/UnusedArtScene.hpp"

namespace velmora {

// Joins the scene's moving values with the fixed texts of its items. The keys are the contract
// with the QML that reads them, so renaming one here means renaming it there.
QVariantMap UnusedArtFrames::frame(double t) const {
    const UnusedArtScene::Frame f = UnusedArtScene::frame(t);
    QVariantList rows;
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
        const auto& row = f.rows[i];
        // Rows and items are paired by index, so both arrays must keep the same order and length.
        const auto& item = UnusedArtScene::items()[i];
        QVariantList pills;
        for (const auto& pill : row.pills) {
            // Only the clamped k is passed on, not the raw progress; the overshoot reaches QML
            // through the two scales.
            pills.push_back(QVariantMap{{QStringLiteral("k"), pill.k},
                                        {QStringLiteral("scale"), pill.scale},
                                        {QStringLiteral("markScale"), pill.markScale}});
        }
        // An item without a hex is the worktree: the flag is set and the colour is only a
        // transparent placeholder, so that "color" holds a colour in each row. The others get
        // their category ink fully lit.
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
    // The loop time goes out next to the finished values. The panel's two values and the rows
    // belong to the same t, as they come from one scene frame.
    return {{QStringLiteral("lt"), f.lt},
            {QStringLiteral("panelOpacity"), f.panelOpacity},
            {QStringLiteral("panelScale"), f.panelScale},
            {QStringLiteral("rows"), rows}};
}

}  // namespace velmora
