// The drawing of a storage-map layout in one pass: every group as a tinted
// panel with a header band, its size on the right and its name on the left,
// then every leaf as a gradient tile with its name and size where they fit,
// each coloured by its node's category. Hover and selection are drawn by the
// map's own light layers above, so a layout is painted once. Pure: it keeps
// no state, and render() may run on any thread (it paints into an image).
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include "Features/StorageMap/TreemapPainter.hpp"
#include "Features/StorageMap/TreemapTextMeasurer.hpp"
#include "StorageMap/TreemapLayoutResult.hpp"

namespace velmora {

class TreemapRenderer {
public:
    // The faces of the labels: names in the text face, sizes in the monospaced one.
    struct Fonts {
        QFont groupName;
        QFont groupSize;
        QFont leafName;
        QFont leafSize;
        static Fonts standard();
    };

    static void paint(const TreemapLayoutResult& layout, TreemapPainter& painter,
                      const TreemapTextMeasurer& measurer, const Fonts& fonts = Fonts::standard());

    // The layout painted into a transparent image of its size at the pixel
    // ratio; a null image when the layout has less than a pixel either way.
    static QImage render(const TreemapLayoutResult& layout, double devicePixelRatio);

    // The text as it fits the width: whole, else cut at a user-perceived
    // character with "…" keeping at least 3 characters, else empty.
    static QString fittedLabel(const QString& text, const QFont& font, double width,
                               const TreemapTextMeasurer& measurer);

private:
    static void drawGroup(const TreemapTile& tile, TreemapPainter& painter,
                          const TreemapTextMeasurer& measurer, const Fonts& fonts);
    static void drawLeaf(const TreemapTile& tile, TreemapPainter& painter,
                         const TreemapTextMeasurer& measurer, const Fonts& fonts);
};

}  // namespace velmora
