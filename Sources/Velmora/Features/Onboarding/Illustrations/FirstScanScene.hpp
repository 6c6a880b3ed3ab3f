// The first-scan drawing as a function of its clock time: a beam sweeps a
// 30 x 8 grid of grey disk blocks, each column taking its colour as the beam
// passes, then the cells melt into seven coloured regions with four grey
// patches cut out of them (space to free). While a scan runs the beam sweeps
// the coloured grid over and over and the regions never show. Coordinates
// are those of the 600 x 214 drawing.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QColor>
#include <QPainterPath>
#include <QRectF>

namespace velmora::FirstScanScene {

inline constexpr int columns = 30;
inline constexpr int rows = 8;
inline constexpr double pitch = 19.4;
inline constexpr double cellSide = 15;
inline constexpr double gridLeft = 11.2;
inline constexpr double gridTop = 40;
inline constexpr double gridWidth = columns * pitch - 4.4;
inline constexpr double beamCentreY = 107.4;
inline constexpr double beamHeight = rows * pitch - 4.4 + 24;

// A block of whole cells: columns [c0, c1), rows [r0, r1).
struct Block {
    int c0, c1, r0, r1;
    bool contains(int c, int r) const { return c >= c0 && c < c1 && r >= r0 && r < r1; }
};

struct Region {
    Block block;
    int ink;  // into the illustration ramp, modulo its length
};

const std::array<Region, 7>& regions();
const std::array<Block, 4>& freePatches();

QRectF blockRect(const Block& block);
QRectF cellRect(int column, int row);
// How far a free patch's cut-out reaches past the patch: the gap between blocks.
inline constexpr double patchMargin = 4.4;
// A region as the map draws it, once the cells have melted `reveal` of the
// way: its rounded block with every free patch (and its margin) cut out.
QPainterPath regionShape(const Region& region, double reveal);

// The sweep's progress, none without a beam.
std::optional<double> beamProgress(double t, bool scanning);
// The beam's x: the grid's left edge without a beam.
double beamX(std::optional<double> progress);
double beamOpacity(double t, bool scanning, double progress);
// How far the cells have melted into the regions (0 cells, 1 regions).
double reveal(double t, bool scanning);

double cellLit(int column, double t, bool scanning);
// A cell's ramp index; none for a grey cell (inside a free patch or no region).
std::optional<int> cellInk(int column, int row);
// The glow of a column near the beam (0 without a beam).
double cellGlow(int column, std::optional<double> beamX);
// The diagonal pattern of four shades, 0.78 to 1.
double cellShade(int column, int row);

struct Cell {
    QRectF rect;     // grown by the glow
    QColor color;    // at its opacity
    double white;    // the glow's white over it (opacity)
};

struct Frame {
    std::optional<double> progress;
    double beamX = gridLeft;
    double beamOpacity = 0;
    double reveal = 0;
    std::vector<Cell> cells;  // none once the map has replaced them
};

Frame frame(double t, bool scanning);

}  // namespace velmora::FirstScanScene
