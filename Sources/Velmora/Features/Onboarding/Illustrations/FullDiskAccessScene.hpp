// The access drawing as a function of its clock time: a cursor glides to the
// toggle of Velmora's row in a small settings window and presses it, the
// toggle turns on, dashed connectors fill with the accent and three
// protected folders unlock one after another. Until access is granted the
// story loops, rewinding itself between 5.6 s and 6.2 s; granted, it plays
// once. Coordinates are those of the 600 x 196 drawing.
#pragma once

#include <array>
#include <string>

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace velmora::FullDiskAccessScene {

inline const QPointF toggle{290, 104};
inline const QPointF connectorOrigin{322, 104};
inline const QRectF window{40, 27, 280, 142};

struct Folder {
    const char* symbol;
    const char* label;
    int ink;  // into the illustration ramp
    QPointF centre;
};

const std::array<Folder, 3>& folders();

struct Frame {
    double cursor = 0;               // travel to the toggle, 0 to 1
    double press = 0;                // depth of the click
    double on = 0;                   // the toggle's position
    double flow = 0;                 // how far the accent has run along the connectors
    std::array<double, 3> unlock{};  // per folder; may overshoot 1 a little
    double highlight = 0;            // the product row's highlight
};

Frame frame(double t, bool granted);

// The cursor's point for a travel (on an arc 10 pt above the chord at mid-way).
QPointF cursorPoint(double travel);
double cursorOpacity(double travel, bool granted);
// The connector to a folder, from the origin to (442, the folder's centre y).
QPainterPath connector(int folder);

// A folder's look at its unlock value.
struct FolderLook {
    bool open = false;
    double opacity = 0.75;
    QColor fill;  // velTone mixed toward the ramp colour
    double symbolOpacity = 0.35;
    double badgeScale = 1;
};

FolderLook folderLook(int folder, double unlock);
// The folder outline in a rectangle: a tab on the upper left, rounded corners.
QPainterPath folderShape(const QRectF& rect);

}  // namespace velmora::FullDiskAccessScene
