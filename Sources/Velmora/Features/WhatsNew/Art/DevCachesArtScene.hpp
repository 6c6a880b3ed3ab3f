// The developer-caches drawing as a function of its time t, on the 520 x 240
// stage: three cache folders drop one after another onto a stack, each
// counting its size up as it lands, while a card beside the stack adds the
// sizes up over a share bar; then all of it fades and rises away and the
// 4-second loop starts again.
#pragma once

#include <array>
#include <vector>

#include <QColor>
#include <QRectF>
#include <QString>

#include "Features/WhatsNew/Art/ArtTiming.hpp"

namespace velmora::DevCachesArtScene {

inline constexpr ArtTiming timing{0, 4.0, 2.6};
inline constexpr double shareWidth = 124;

struct Cache {
    const char* name;
    const char* symbol;
    int ink;  // into the illustrations' ramp
    double gigabytes;
    double width;
};
const std::array<Cache, 3>& caches();

// The caches' sizes added up in list order.
double grandTotal();
// t modulo 4, with a negative t or one that is not a number as 0.
double loopTime(double t);
// The size cache i shows at loop time u.
double count(int index, double u);
// "%.1f GB" of the size, never below 0.
QString sizeText(double gigabytes);

struct Folder {
    QRectF rect;  // on the stage
    double opacity = 0;
    double value = 0;
    QColor color;
};

struct Segment {
    double x = 0;
    double width = 0;
    QColor color;
};

struct Frame {
    double u = 0;
    double shadowOpacity = 1;
    std::array<Folder, 3> folders;
    double cardOpacity = 0;
    double total = 0;
    std::vector<Segment> share;  // of a `shareWidth` bar
};

Frame frame(double t);

}  // namespace velmora::DevCachesArtScene
