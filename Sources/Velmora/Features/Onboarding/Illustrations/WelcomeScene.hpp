// The welcome drawing as a function of its clock time t: a heap of twelve
// tilted blocks settles into a disk map, the blocks take their colours, a
// thin ledger bar fills with them, and the three grey blocks (the space to
// free) lift out with an accent outline. The trash vignette sends block 10
// on a trip of its own. Coordinates are those of the 420 x 232 canvas.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>

#include "Features/Onboarding/Illustrations/WelcomeFeature.hpp"

namespace velmora::WelcomeScene {

inline const QSizeF canvas{420, 232};
inline const QPointF mapOrigin{60, 24};
inline const QPointF heapCentre{210, 106};
inline const QRectF ledgerBar{60, 209, 300, 6};  // 300 x 6 centred at (210, 212)

struct Block {
    QRectF rect;             // in map coordinates
    std::optional<int> ink;  // into the illustration ramp; none is a grey block
    QPointF heap;            // offset in the heap, from its centre
    double tilt;             // degrees, while in the heap
};

// The twelve blocks tiling the 300 x 168 map with 4-point gaps; 6, 8 and 10 are grey.
const std::array<Block, 12>& blocks();
// A block's rectangle on the canvas.
QRectF canvasRect(int block);

// The grey blocks' stand-out, 0 to 1, shared by all three.
double standOut(double t);

struct BlockFrame {
    QPointF position;  // the block's centre on the canvas
    double scale = 1;
    double rotation = 0;  // degrees
    double opacity = 1;
    QColor color;
    double outline = 0;     // opacity of a grey block's accent outline
    double shadow = 0;      // opacity of the small shadow
    double tripShadow = 0;  // opacity of the wide shadow
    int z = 0;
};

// Block i at clock time t, with the feature and feature time τ the tour hands over.
BlockFrame blockFrame(int block, double t, std::optional<WelcomeFeature> feature = std::nullopt,
                      double featureTime = 0);

struct LedgerSegment {
    int block;
    double x;  // from the bar's leading edge
    double width;
    QColor color;
};

// The inked blocks first, then the grey ones, each in table order, across a bar `width` wide.
std::vector<LedgerSegment> ledger(double width);
// How much of the bar's width shows, 0 to 1.
double ledgerFill(double t);

}  // namespace velmora::WelcomeScene
