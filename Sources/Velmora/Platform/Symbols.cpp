// Symbol names to icon-theme names, and their tinting.
#include "Platform/Symbols.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QTransform>
#include <QUrl>
#include <QUrlQuery>

namespace velmora {

namespace Symbols {

namespace {

// Where the theme's icon draws another picture at the sizes the views use,
// the application draws its own: the theme's "go-up" and "go-down" are
// chevrons, which beside a label read as carets, and "go-next" too; its pan
// arrows are filled triangles where a chevron is an open stroke; its question
// mark is cut out of a diamond, which at chip size reads as the replacement
// character; its mail icon is an upload tray, its "ok" a bare tick, its
// transmit icon two crossing arrows, its "run" a gear and its branch-like
// icon a shuffle; and it has no hourglass, dashed circle, document with bars,
// cloud, pointing hand or bolt on its side. Its "add-on" is a jigsaw piece,
// its mouse no pointer, its presentation an easel, its indent arrows no merge,
// its text editor no braces, its terminal no "</>", its offline icon no cloud,
// its new window no arrow leaving a square, its food a fork and knife, its
// descending sort an arrow beside bars (no narrowing lines) and its play icon
// a bare triangle, its download folder a bare arrow, and its link icon at
// chip size a bar between two chevrons; it has no exclamation mark in a ring.
// Its empty tray and raised hand are a no-entry sign, its stacked layers a
// list, its tag a page with a plus, its sliders a pencil, its globe a swirl,
// its folder with a gear a page; its cleared-field and struck-pencil icons are
// a backspace key, its removal and closing icons have no ring, and its error
// icon, shown for the octagon and the filled exclamation mark, a minus in a disc.
// Its struck-out delete icon is a ringed "x", its stop icon a bare "x", its
// chat icons a bubble with a plus (no lines of text, no filled bubble), its
// "other" settings a gear (no wrench), its utilities icon neither a wrench
// nor a screwdriver, and its no-route icon a question mark (no path from one
// point to another). Its locks, shut and open, and its bell are filled, so
// the outlined ones read as the filled, the bell with a badge has no badge,
// and its pause icon has no ring.
constexpr const char* drawnArrowUp = "velmora-arrow-up";
constexpr const char* drawnArrowUpRight = "velmora-arrow-up-right";
constexpr const char* drawnArrowDownRight = "velmora-arrow-down-right";
constexpr const char* drawnArrowUpCircle = "velmora-arrow-up-circle";
constexpr const char* drawnArrowDownCircle = "velmora-arrow-down-circle";
constexpr const char* drawnArrowDownCircleFill = "velmora-arrow-down-circle-fill";
constexpr const char* drawnQuestionMark = "velmora-question-mark";
constexpr const char* drawnQuestionMarkCircle = "velmora-question-mark-circle";
constexpr const char* drawnQuestionMarkBubble = "velmora-question-mark-bubble";
constexpr const char* drawnHourglass = "velmora-hourglass";
constexpr const char* drawnCircleDashed = "velmora-circle-dashed";
constexpr const char* drawnChartDocument = "velmora-chart-bar-doc";
constexpr const char* drawnArrowRight = "velmora-arrow-right";
constexpr const char* drawnPointingHand = "velmora-hand-point-right";
constexpr const char* drawnChevronDown = "velmora-chevron-down";
constexpr const char* drawnChevronRight = "velmora-chevron-right";
constexpr const char* drawnChevronUpDown = "velmora-chevron-up-down";
constexpr const char* drawnEnvelope = "velmora-envelope";
constexpr const char* drawnCheckmarkCircle = "velmora-checkmark-circle";
constexpr const char* drawnCloudArrowUp = "velmora-cloud-arrow-up";
constexpr const char* drawnBoltHorizontal = "velmora-bolt-horizontal";
constexpr const char* drawnBranch = "velmora-branch";
constexpr const char* drawnCube = "velmora-cube";
constexpr const char* drawnCubeFill = "velmora-cube-fill";
constexpr const char* drawnPointerRays = "velmora-pointer-rays";
constexpr const char* drawnChartUptrend = "velmora-chart-uptrend";
constexpr const char* drawnChartLine = "velmora-chart-line";
constexpr const char* drawnMerge = "velmora-merge";
constexpr const char* drawnBraces = "velmora-braces";
constexpr const char* drawnLink = "velmora-link";
constexpr const char* drawnLinkPlus = "velmora-link-plus";
constexpr const char* drawnCloudSlash = "velmora-cloud-slash";
constexpr const char* drawnArrowOutOfSquare = "velmora-arrow-out-of-square";
constexpr const char* drawnCode = "velmora-code";
constexpr const char* drawnPlayCircle = "velmora-play-circle";
constexpr const char* drawnNarrowingLines = "velmora-narrowing-lines";
constexpr const char* drawnMug = "velmora-mug";
constexpr const char* drawnTrayArrowDown = "velmora-tray-arrow-down";
constexpr const char* drawnExclamationCircle = "velmora-exclamation-circle";
constexpr const char* drawnExclamationCircleFill = "velmora-exclamation-circle-fill";
constexpr const char* drawnTray = "velmora-tray";
constexpr const char* drawnLayers = "velmora-layers";
constexpr const char* drawnXmarkCircle = "velmora-xmark-circle";
constexpr const char* drawnXmarkCircleFill = "velmora-xmark-circle-fill";
constexpr const char* drawnMinusCircle = "velmora-minus-circle";
constexpr const char* drawnXmarkOctagon = "velmora-xmark-octagon";
constexpr const char* drawnTag = "velmora-tag";
constexpr const char* drawnSliders = "velmora-sliders";
constexpr const char* drawnPencilSlash = "velmora-pencil-slash";
constexpr const char* drawnHandRaised = "velmora-hand-raised";
constexpr const char* drawnGlobe = "velmora-globe";
constexpr const char* drawnFolderGear = "velmora-folder-gear";
constexpr const char* drawnTrashSlash = "velmora-trash-slash";
constexpr const char* drawnTrashSlashFill = "velmora-trash-slash-fill";
constexpr const char* drawnXmarkOctagonFill = "velmora-xmark-octagon-fill";
constexpr const char* drawnTextBubble = "velmora-text-bubble";
constexpr const char* drawnBubbleFill = "velmora-bubble-fill";
constexpr const char* drawnWrench = "velmora-wrench";
constexpr const char* drawnWrenchScrewdriver = "velmora-wrench-screwdriver";
constexpr const char* drawnCurvePath = "velmora-curve-path";
constexpr const char* drawnLock = "velmora-lock";
constexpr const char* drawnLockOpen = "velmora-lock-open";
constexpr const char* drawnBell = "velmora-bell";
constexpr const char* drawnBellFill = "velmora-bell-fill";
constexpr const char* drawnBellBadge = "velmora-bell-badge";
constexpr const char* drawnPauseCircle = "velmora-pause-circle";

// One of the application's own drawings, in a square of side 1: lines drawn
// with round caps and joins, shapes filled, and lines cut out of the shapes
// (the arrow in a filled disc).
struct Drawing {
    QPainterPath lines;
    QPainterPath shapes;
    QPainterPath cuts;
    // About the weight of the theme's symbolic icons (2 of 16); a drawing with
    // a ring around its sign takes thinner lines.
    qreal weight = 0.125;
};

constexpr qreal ringWeight = 0.1;

// `path` shrunk by `factor` towards the point (x, y).
QPainterPath shrunk(const QPainterPath& path, qreal factor, qreal x = 0.5, qreal y = 0.5) {
    return QTransform::fromTranslate(x, y).scale(factor, factor).translate(-x, -y).map(path);
}

// The area a pen of `weight` covers along `path`, with the round caps and
// joins the drawings take, to fill as a shape.
QPainterPath stroked(const QPainterPath& path, qreal weight) {
    QPainterPathStroker stroker;
    stroker.setWidth(weight);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// Both paths' strokes in one path, as they are (no union of their areas).
QPainterPath joined(QPainterPath first, const QPainterPath& second) {
    first.addPath(second);
    return first;
}

// Straight lines through the points in turn, back to the first when closed.
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false) {
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0) path.moveTo(point);
        else path.lineTo(point);
    }
    if (closed) path.closeSubpath();
    return path;
}

// A circle centred on (x, y): filled, a disc; stroked, a `ring` about the middle.
QPainterPath disc(qreal radius, qreal x = 0.5, qreal y = 0.5) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), radius, radius);
    return path;
}

QPainterPath ring(qreal radius) {
    return disc(radius);
}

QPainterPath arrowUp() {
    QPainterPath path;
    path.moveTo(0.5, 0.86);
    path.lineTo(0.5, 0.16);
    path.moveTo(0.2, 0.46);
    path.lineTo(0.5, 0.16);
    path.lineTo(0.8, 0.46);
    return path;
}

QPainterPath arrowDown() {
    return QTransform(1, 0, 0, -1, 0, 1).map(arrowUp());
}

// A quarter turn clockwise about the middle: up becomes right.
QPainterPath turnedRight(const QPainterPath& path) {
    return QTransform(0, 1, -1, 0, 1, 0).map(path);
}

// An open "v": two strokes meeting at the bottom.
QPainterPath chevronDown() {
    return polyline({{0.2, 0.36}, {0.5, 0.66}, {0.8, 0.36}});
}

// A "^" above a "v", apart.
QPainterPath chevronUpDown() {
    return joined(polyline({{0.28, 0.38}, {0.5, 0.16}, {0.72, 0.38}}),
                  polyline({{0.28, 0.62}, {0.5, 0.84}, {0.72, 0.62}}));
}

// A closed envelope: its outline and the flap's two edges meeting in the middle.
QPainterPath envelope() {
    QPainterPath path;
    path.addRoundedRect(QRectF(0.08, 0.2, 0.84, 0.6), 0.08, 0.08);
    return joined(path, polyline({{0.12, 0.26}, {0.5, 0.54}, {0.88, 0.26}}));
}

QPainterPath tick() {
    return polyline({{0.22, 0.52}, {0.42, 0.72}, {0.78, 0.3}});
}

// A cloud's outline: three bumps over a flat bottom.
QPainterPath cloud() {
    QPainterPath left;
    left.addEllipse(QPointF(0.25, 0.6), 0.17, 0.17);
    QPainterPath top;
    top.addEllipse(QPointF(0.5, 0.46), 0.24, 0.24);
    QPainterPath right;
    right.addEllipse(QPointF(0.75, 0.6), 0.17, 0.17);
    QPainterPath bottom;
    bottom.addRect(QRectF(0.25, 0.6, 0.5, 0.17));
    return left.united(top).united(right).united(bottom).simplified();
}

// A hand pointing right: a fist with its index finger out along the top,
// two knuckle lines below the finger.
QPainterPath pointingHand() {
    QPainterPath fist;
    fist.addRoundedRect(QRectF(0.1, 0.34, 0.5, 0.54), 0.12, 0.12);
    QPainterPath finger;
    finger.addRoundedRect(QRectF(0.4, 0.34, 0.52, 0.18), 0.09, 0.09);
    QPainterPath path = fist.united(finger).simplified();
    path.addPath(polyline({{0.42, 0.65}, {0.6, 0.65}}));
    path.addPath(polyline({{0.42, 0.77}, {0.58, 0.77}}));
    return path;
}

// A lightning bolt lying on its side, its points to the left and right.
QPainterPath boltHorizontal() {
    return polyline({{0.94, 0.56}, {0.44, 0.24}, {0.44, 0.48}, {0.06, 0.42}, {0.56, 0.76}, {0.56, 0.52}}, true);
}

// A stem that forks low: one line straight up, one bending off to the right
// and up beside it, each ending in a filled head wide enough to tell apart at
// the size of a row's mark; the heads are `branchHeads`.
QPainterPath branchLines() {
    QPainterPath path;
    path.moveTo(0.28, 0.94);
    path.lineTo(0.28, 0.32);
    path.moveTo(0.28, 0.8);
    path.cubicTo(0.28, 0.6, 0.74, 0.64, 0.74, 0.44);
    path.lineTo(0.74, 0.32);
    return path;
}

QPainterPath branchHeads() {
    QPainterPath path;
    for (const qreal x : {0.28, 0.74}) path.addPath(polyline({{x - 0.16, 0.36}, {x + 0.16, 0.36}, {x, 0.06}}, true));
    return path;
}

// From the lower left corner to the upper right, the head's two arms along
// the square's sides.
QPainterPath arrowUpRight() {
    QPainterPath path;
    path.moveTo(0.2, 0.8);
    path.lineTo(0.78, 0.22);
    path.moveTo(0.34, 0.22);
    path.lineTo(0.78, 0.22);
    path.lineTo(0.78, 0.66);
    return path;
}

QPainterPath arrowDownRight() {
    return QTransform(1, 0, 0, -1, 0, 1).map(arrowUpRight());
}

// The hook of a question mark; its dot is `questionDot`.
QPainterPath questionHook() {
    QPainterPath path;
    path.moveTo(0.28, 0.32);
    path.cubicTo(0.28, 0.19, 0.38, 0.1, 0.5, 0.1);
    path.cubicTo(0.63, 0.1, 0.72, 0.19, 0.72, 0.31);
    path.cubicTo(0.72, 0.42, 0.63, 0.47, 0.57, 0.51);
    path.cubicTo(0.52, 0.54, 0.5, 0.57, 0.5, 0.63);
    return path;
}

QPainterPath questionDot() {
    QPainterPath path;
    path.addEllipse(QPointF(0.5, 0.86), 0.085, 0.085);
    return path;
}

// A speech bubble: a rounded body over the upper part, its tail at the lower left.
QPainterPath bubble() {
    QPainterPath path;
    const QRectF body(0.08, 0.1, 0.84, 0.64);
    const qreal corner = 0.36;
    path.moveTo(0.44, body.bottom());
    path.arcTo(QRectF(body.right() - corner, body.bottom() - corner, corner, corner), 270, 90);
    path.arcTo(QRectF(body.right() - corner, body.top(), corner, corner), 0, 90);
    path.arcTo(QRectF(body.left(), body.top(), corner, corner), 90, 90);
    path.arcTo(QRectF(body.left(), body.bottom() - corner, corner, corner), 180, 90);
    path.lineTo(0.26, body.bottom());
    path.lineTo(0.2, 0.92);
    path.closeSubpath();
    return path;
}

// Two glasses meeting at the waist, between a bar above and one below.
QPainterPath hourglass() {
    QPainterPath path;
    path.moveTo(0.22, 0.1);
    path.lineTo(0.78, 0.1);
    path.moveTo(0.22, 0.9);
    path.lineTo(0.78, 0.9);
    path.moveTo(0.3, 0.1);
    path.cubicTo(0.3, 0.36, 0.5, 0.4, 0.5, 0.5);
    path.cubicTo(0.5, 0.6, 0.3, 0.64, 0.3, 0.9);
    path.moveTo(0.7, 0.1);
    path.cubicTo(0.7, 0.36, 0.5, 0.4, 0.5, 0.5);
    path.cubicTo(0.5, 0.6, 0.7, 0.64, 0.7, 0.9);
    return path;
}

// A circle of eight dashes with gaps between them.
QPainterPath dashedCircle() {
    QPainterPath path;
    const QRectF box(0.08, 0.08, 0.84, 0.84);
    constexpr int dashes = 8;
    // Each dash is centred between two of the compass points, the gaps on
    // them; the round caps lengthen the dashes by about 17 degrees.
    constexpr qreal sweep = 10;
    for (int dash = 0; dash < dashes; ++dash) {
        const qreal from = (dash + 0.5) * 360.0 / dashes - sweep / 2;
        path.arcMoveTo(box, from);
        path.arcTo(box, from, sweep);
    }
    return path;
}

// A page with a folded corner and three bars of a chart across it.
QPainterPath chartDocument() {
    QPainterPath path = polyline({{0.6, 0.08}, {0.16, 0.08}, {0.16, 0.92}, {0.84, 0.92}, {0.84, 0.32}}, true);
    path.moveTo(0.34, 0.44);
    path.lineTo(0.62, 0.44);
    path.moveTo(0.34, 0.61);
    path.lineTo(0.52, 0.61);
    path.moveTo(0.34, 0.78);
    path.lineTo(0.66, 0.78);
    return path;
}

// A cube seen from above a corner: its outline and the three edges that
// meet at the near corner; `cubeFaces` is the outline alone, to fill, the
// edges cut out of it.
QPainterPath cubeFaces() {
    return polyline({{0.5, 0.08}, {0.88, 0.28}, {0.88, 0.72}, {0.5, 0.92}, {0.12, 0.72}, {0.12, 0.28}}, true);
}

QPainterPath cubeEdges() {
    return joined(polyline({{0.12, 0.28}, {0.5, 0.48}, {0.88, 0.28}}), polyline({{0.5, 0.48}, {0.5, 0.92}}));
}

// A pointer with its tip below the middle, short rays around the tip.
QPainterPath pointerWithRays() {
    QPainterPath path = polyline(
        {{0.42, 0.42}, {0.42, 0.9}, {0.55, 0.78}, {0.64, 0.94}, {0.72, 0.9}, {0.63, 0.74}, {0.8, 0.74}}, true);
    path.addPath(polyline({{0.42, 0.26}, {0.42, 0.08}}));
    path.addPath(polyline({{0.26, 0.42}, {0.08, 0.42}}));
    path.addPath(polyline({{0.3, 0.3}, {0.18, 0.18}}));
    path.addPath(polyline({{0.55, 0.29}, {0.67, 0.17}}));
    path.addPath(polyline({{0.29, 0.55}, {0.17, 0.67}}));
    return path;
}

// The two axes of a chart, meeting at the lower left.
QPainterPath chartAxes() {
    return polyline({{0.12, 0.1}, {0.12, 0.88}, {0.9, 0.88}});
}

// A line that climbs in steps, over the axes.
QPainterPath chartUptrend() {
    return joined(chartAxes(), polyline({{0.28, 0.68}, {0.46, 0.46}, {0.6, 0.58}, {0.86, 0.24}}));
}

// A line that rises and falls, over the axes.
QPainterPath chartLine() {
    QPainterPath path = chartAxes();
    path.moveTo(0.28, 0.66);
    path.cubicTo(0.42, 0.16, 0.56, 0.86, 0.86, 0.3);
    return path;
}

// Two strokes from the lower corners meeting in a stem that runs up to a
// filled head; the head is `mergeHead`.
QPainterPath mergeLines() {
    QPainterPath path;
    path.moveTo(0.2, 0.92);
    path.cubicTo(0.2, 0.7, 0.5, 0.7, 0.5, 0.52);
    path.moveTo(0.8, 0.92);
    path.cubicTo(0.8, 0.7, 0.5, 0.7, 0.5, 0.52);
    path.lineTo(0.5, 0.3);
    return path;
}

QPainterPath mergeHead() {
    return polyline({{0.33, 0.34}, {0.67, 0.34}, {0.5, 0.08}}, true);
}

// "{ }": a left brace and its mirror, the middle empty.
QPainterPath braces() {
    QPainterPath left;
    left.moveTo(0.4, 0.12);
    left.cubicTo(0.3, 0.12, 0.28, 0.18, 0.28, 0.3);
    left.lineTo(0.28, 0.4);
    left.cubicTo(0.28, 0.46, 0.24, 0.5, 0.14, 0.5);
    left.cubicTo(0.24, 0.5, 0.28, 0.54, 0.28, 0.6);
    left.lineTo(0.28, 0.7);
    left.cubicTo(0.28, 0.82, 0.3, 0.88, 0.4, 0.88);
    return joined(left, QTransform(-1, 0, 0, 1, 1, 0).map(left));
}

// Two rounded links of a chain crossing the square from the lower left to
// the upper right, each through the other.
QPainterPath chainLinks() {
    QPainterPath path;
    for (const QPointF centre : {QPointF(0.34, 0.66), QPointF(0.66, 0.34)}) {
        QPainterPath link;
        link.addRoundedRect(QRectF(-0.26, -0.13, 0.52, 0.26), 0.13, 0.13);
        path.addPath(QTransform::fromTranslate(centre.x(), centre.y()).rotate(-45).map(link));
    }
    return path;
}

// A plus sign centred on (x, y), `arm` from the centre to each end.
QPainterPath plus(qreal x, qreal y, qreal arm) {
    return joined(polyline({{x - arm, y}, {x + arm, y}}), polyline({{x, y - arm}, {x, y + arm}}));
}

// A square open at its upper right corner, an arrow leaving it through the gap.
QPainterPath arrowOutOfSquare() {
    return joined(polyline({{0.44, 0.26}, {0.14, 0.26}, {0.14, 0.86}, {0.74, 0.86}, {0.74, 0.56}}),
                  shrunk(arrowUpRight(), 0.62, 0.86, 0.14));
}

// "</>": two open chevrons facing away from each other, a slash between them.
QPainterPath codeSign() {
    return joined(joined(polyline({{0.3, 0.3}, {0.1, 0.5}, {0.3, 0.7}}), polyline({{0.7, 0.3}, {0.9, 0.5}, {0.7, 0.7}})),
                  polyline({{0.58, 0.2}, {0.42, 0.8}}));
}

// A play triangle pointing right, a little right of the middle so that it
// looks centred.
QPainterPath playTriangle() {
    return polyline({{0.4, 0.32}, {0.68, 0.5}, {0.4, 0.68}}, true);
}

// Three lines centred one above another, each shorter than the one above.
QPainterPath narrowingLines() {
    return joined(joined(polyline({{0.12, 0.28}, {0.88, 0.28}}), polyline({{0.26, 0.5}, {0.74, 0.5}})),
                  polyline({{0.4, 0.72}, {0.6, 0.72}}));
}

// A mug: a body with rounded lower corners, its handle on the right.
QPainterPath mug() {
    QPainterPath path = polyline({{0.14, 0.2}, {0.14, 0.76}});
    path.quadTo(0.14, 0.86, 0.24, 0.86);
    path.lineTo(0.56, 0.86);
    path.quadTo(0.66, 0.86, 0.66, 0.76);
    path.lineTo(0.66, 0.2);
    path.closeSubpath();
    path.moveTo(0.66, 0.34);
    path.cubicTo(0.94, 0.34, 0.94, 0.7, 0.66, 0.7);
    return path;
}

// An open tray, an arrow coming down into it.
QPainterPath trayWithArrowDown() {
    return joined(polyline({{0.1, 0.56}, {0.1, 0.88}, {0.9, 0.88}, {0.9, 0.56}}),
                  shrunk(arrowDown(), 0.62, 0.5, 0.3));
}

// An exclamation mark's stroke; its dot is `exclamationDot`.
QPainterPath exclamationStroke() {
    return polyline({{0.5, 0.28}, {0.5, 0.56}});
}

QPainterPath exclamationDot() {
    QPainterPath path;
    path.addEllipse(QPointF(0.5, 0.72), 0.065, 0.065);
    return path;
}

// An "x" centred in the square, `arm` from the centre to each end along both axes.
QPainterPath cross(qreal arm) {
    return joined(polyline({{0.5 - arm, 0.5 - arm}, {0.5 + arm, 0.5 + arm}}),
                  polyline({{0.5 - arm, 0.5 + arm}, {0.5 + arm, 0.5 - arm}}));
}

// An empty tray seen from the front: its rim sloping in to the top, its
// floor with the dip in the middle.
QPainterPath tray() {
    return joined(polyline({{0.1, 0.56}, {0.24, 0.16}, {0.76, 0.16}, {0.9, 0.56}, {0.9, 0.86}, {0.1, 0.86}}, true),
                  polyline({{0.1, 0.56}, {0.34, 0.56}, {0.4, 0.66}, {0.6, 0.66}, {0.66, 0.56}, {0.9, 0.56}}));
}

// Three layers seen from above, stacked: the top one whole, the edges of two below.
QPainterPath layers() {
    QPainterPath path = polyline({{0.5, 0.1}, {0.9, 0.32}, {0.5, 0.54}, {0.1, 0.32}}, true);
    path.addPath(polyline({{0.1, 0.5}, {0.5, 0.72}, {0.9, 0.5}}));
    path.addPath(polyline({{0.1, 0.68}, {0.5, 0.9}, {0.9, 0.68}}));
    return path;
}

// An octagon with flat sides towards the square's sides.
QPainterPath octagon(qreal apothem) {
    QPainterPath path;
    const qreal radius = apothem / std::cos(M_PI / 8);
    for (int corner = 0; corner < 8; ++corner) {
        const qreal angle = M_PI / 8 + corner * M_PI / 4;
        const QPointF point(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle));
        if (corner == 0) path.moveTo(point);
        else path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// A price tag: its point at the lower right, its eyelet at the upper left.
QPainterPath tagOutline() {
    return polyline({{0.1, 0.1}, {0.5, 0.1}, {0.92, 0.52}, {0.52, 0.92}, {0.1, 0.5}}, true);
}

// Three rails across the square, a knob on each at another place.
QPainterPath sliderRails() {
    QPainterPath path;
    for (const qreal y : {0.22, 0.5, 0.78}) path.addPath(polyline({{0.1, y}, {0.9, y}}));
    return path;
}

QPainterPath sliderKnobs() {
    return joined(joined(disc(0.11, 0.68, 0.22), disc(0.11, 0.32, 0.5)), disc(0.11, 0.6, 0.78));
}

// A pencil from its point at the lower left to its end at the upper right.
QPainterPath pencil() {
    const QPainterPath flat = polyline({{0.1, 0.5}, {0.3, 0.41}, {0.9, 0.41}, {0.9, 0.59}, {0.3, 0.59}}, true);
    return QTransform::fromTranslate(0.5, 0.5).rotate(-45).translate(-0.5, -0.5).map(flat);
}

// A raised open hand, its palm towards us: four fingers up, the thumb out to the left.
QPainterPath hand() {
    QPainterPath path;
    path.addRoundedRect(QRectF(0.26, 0.46, 0.52, 0.46), 0.16, 0.16);
    const std::pair<qreal, qreal> fingers[] = {{0.3, 0.26}, {0.44, 0.14}, {0.58, 0.16}, {0.72, 0.28}};
    for (const auto& [x, top] : fingers) {
        QPainterPath finger;
        finger.addRoundedRect(QRectF(x - 0.05, top, 0.1, 0.6 - top), 0.05, 0.05);
        path = path.united(finger);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-0.05, -0.22, 0.1, 0.3), 0.05, 0.05);
    path = path.united(QTransform::fromTranslate(0.3, 0.74).rotate(-40).map(thumb));
    return path.simplified();
}

// A globe: its rim, a meridian through the middle, one to each side and the equator.
QPainterPath globe() {
    QPainterPath path = ring(0.44);
    path.addEllipse(QPointF(0.5, 0.5), 0.2, 0.44);
    path.addPath(polyline({{0.5, 0.06}, {0.5, 0.94}}));
    path.addPath(polyline({{0.06, 0.5}, {0.94, 0.5}}));
    return path;
}

// A folder, its lower right corner left open for `gear`.
QPainterPath folderAroundBadge() {
    return polyline({{0.46, 0.86}, {0.08, 0.86}, {0.08, 0.14}, {0.36, 0.14}, {0.44, 0.26}, {0.92, 0.26}, {0.92, 0.46}});
}

// A gear centred on (x, y): a disc with four bars through it for its teeth;
// the hole at its middle is cut out.
QPainterPath gearTeeth(qreal x, qreal y) {
    QPainterPath path;
    for (int bar = 0; bar < 4; ++bar) {
        const QPainterPath line = polyline({{x - 0.2, y}, {x + 0.2, y}});
        path.addPath(QTransform::fromTranslate(x, y).rotate(45 * bar).translate(-x, -y).map(line));
    }
    return path;
}

// A trash can: its lid with the handle on top, its body narrowing to the
// floor; `trashBody` is the body alone, to fill.
QPainterPath trashBody() {
    return polyline({{0.22, 0.3}, {0.28, 0.9}, {0.72, 0.9}, {0.78, 0.3}}, true);
}

QPainterPath trashLid() {
    return joined(polyline({{0.12, 0.22}, {0.88, 0.22}}), polyline({{0.38, 0.22}, {0.38, 0.1}, {0.62, 0.1}, {0.62, 0.22}}));
}

// A slash from the upper left corner to the lower right, and beside it, a
// pen's width below, the gap it cuts out of what it crosses.
QPainterPath slash() {
    return polyline({{0.1, 0.1}, {0.9, 0.9}});
}

QPainterPath slashGap() {
    return polyline({{0.04, 0.18}, {0.84, 0.98}});
}

// Two lines of text, the second shorter, in the body of `bubble`.
QPainterPath textLines() {
    return joined(polyline({{0.28, 0.32}, {0.72, 0.32}}), polyline({{0.28, 0.52}, {0.58, 0.52}}));
}

// A wrench lying from the lower left to the upper right: its handle, and its
// head a ring open towards the upper right for the jaws.
QPainterPath wrench() {
    QPainterPath path;
    const QRectF head(0.48, 0.18, 0.36, 0.36);
    path.arcMoveTo(head, 90);
    path.arcTo(head, 90, 270);
    path.moveTo(0.53, 0.47);
    path.lineTo(0.16, 0.84);
    return path;
}

// A screwdriver lying from the upper left to the lower right, across
// `wrench`: its shaft, and its handle a filled capsule, `screwdriverHandle`.
QPainterPath screwdriverShaft() {
    return polyline({{0.16, 0.16}, {0.6, 0.6}});
}

QPainterPath screwdriverHandle() {
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(-0.17, -0.08, 0.34, 0.16), 0.08, 0.08);
    return QTransform::fromTranslate(0.74, 0.74).rotate(45).map(capsule);
}

// A path winding from a point at the upper left, right, back left below it
// and right again, to a point at the lower right; the points are rings.
QPainterPath curvePath() {
    QPainterPath path;
    path.moveTo(0.3, 0.2);
    path.lineTo(0.64, 0.2);
    path.arcTo(QRectF(0.49, 0.2, 0.3, 0.3), 90, -180);
    path.lineTo(0.36, 0.5);
    path.arcTo(QRectF(0.21, 0.5, 0.3, 0.3), 90, 180);
    path.lineTo(0.7, 0.8);
    path.addPath(disc(0.09, 0.18, 0.2));
    path.addPath(disc(0.09, 0.82, 0.8));
    return path;
}

// A padlock: its shackle an arch over the body, the body a rounded box;
// open, the shackle stands raised, its right leg clear of the body.
QPainterPath padlock(bool open = false) {
    const qreal lift = open ? 0.08 : 0;
    QPainterPath path;
    path.addRoundedRect(QRectF(0.2, 0.46, 0.6, 0.44), 0.1, 0.1);
    path.moveTo(0.33, 0.46);
    path.lineTo(0.33, 0.3 - lift);
    path.arcTo(QRectF(0.33, 0.13 - lift, 0.34, 0.34), 180, -180);
    path.lineTo(0.67, open ? 0.28 : 0.46);
    return path;
}

// A bell: its dome rounded on top, its sides flaring out to the rim; the
// clapper under the rim is `clapper`, to fill.
QPainterPath bellBody() {
    QPainterPath path;
    path.moveTo(0.12, 0.74);
    path.cubicTo(0.24, 0.62, 0.26, 0.54, 0.26, 0.42);
    path.cubicTo(0.26, 0.25, 0.36, 0.14, 0.5, 0.14);
    path.cubicTo(0.64, 0.14, 0.74, 0.25, 0.74, 0.42);
    path.cubicTo(0.74, 0.54, 0.76, 0.62, 0.88, 0.74);
    path.closeSubpath();
    return path;
}

QPainterPath clapper() {
    QPainterPath path;
    path.moveTo(0.38, 0.82);
    path.arcTo(QRectF(0.38, 0.72, 0.24, 0.2), 180, 180);
    path.closeSubpath();
    return path;
}

// The two bars of a pause sign, `half` from the middle to each end.
QPainterPath pauseBars(qreal half) {
    return joined(polyline({{0.4, 0.5 - half}, {0.4, 0.5 + half}}), polyline({{0.6, 0.5 - half}, {0.6, 0.5 + half}}));
}

// The application's own drawings, by the name the table gives them.
const std::map<std::string, Drawing>& drawings() {
    static const std::map<std::string, Drawing> map = [] {
        std::map<std::string, Drawing> made;
        made[drawnArrowUp] = {arrowUp(), {}, {}};
        made[drawnArrowUpRight] = {arrowUpRight(), {}, {}};
        made[drawnArrowDownRight] = {arrowDownRight(), {}, {}};
        made[drawnArrowUpCircle] = {joined(ring(0.44), shrunk(arrowUp(), 0.56)), {}, {}, ringWeight};
        made[drawnArrowDownCircle] = {joined(ring(0.44), shrunk(arrowDown(), 0.56)), {}, {}, ringWeight};
        made[drawnArrowDownCircleFill] = {{}, disc(0.48), shrunk(arrowDown(), 0.56), ringWeight};
        made[drawnQuestionMark] = {questionHook(), questionDot(), {}};
        // The sign inside a ring or a bubble, smaller, towards the middle of
        // its frame; its dot shrinks less, so that it still shows at chip size.
        const auto signIn = [](qreal factor, qreal y) {
            const QPainterPath dot = shrunk(questionDot(), factor, 0.5, y);
            return std::pair{shrunk(questionHook(), factor, 0.5, y),
                             shrunk(dot, 1.4, 0.5, dot.boundingRect().center().y())};
        };
        const auto [ringHook, ringDot] = signIn(0.54, 0.5);
        made[drawnQuestionMarkCircle] = {joined(ring(0.44), ringHook), ringDot, {}, ringWeight};
        const auto [bubbleHook, bubbleDot] = signIn(0.46, 0.4);
        made[drawnQuestionMarkBubble] = {joined(bubble(), bubbleHook), bubbleDot, {}, ringWeight};
        made[drawnHourglass] = {hourglass(), {}, {}, ringWeight};
        made[drawnCircleDashed] = {dashedCircle(), {}, {}};
        made[drawnChartDocument] = {chartDocument(), {}, {}, ringWeight};
        made[drawnArrowRight] = {turnedRight(arrowUp()), {}, {}};
        made[drawnPointingHand] = {pointingHand(), {}, {}, ringWeight};
        made[drawnChevronDown] = {chevronDown(), {}, {}};
        made[drawnChevronRight] = {QTransform(0, -1, 1, 0, 0, 1).map(chevronDown()), {}, {}};
        made[drawnChevronUpDown] = {chevronUpDown(), {}, {}, ringWeight};
        made[drawnEnvelope] = {envelope(), {}, {}, ringWeight};
        made[drawnCheckmarkCircle] = {joined(ring(0.44), shrunk(tick(), 0.6)), {}, {}, ringWeight};
        made[drawnCloudArrowUp] = {joined(cloud(), shrunk(arrowUp(), 0.42, 0.5, 0.6)), {}, {}, ringWeight};
        made[drawnBoltHorizontal] = {boltHorizontal(), {}, {}, ringWeight};
        made[drawnBranch] = {branchLines(), branchHeads(), {}};
        made[drawnCube] = {joined(cubeFaces(), cubeEdges()), {}, {}, ringWeight};
        made[drawnCubeFill] = {{}, cubeFaces(), cubeEdges(), ringWeight};
        made[drawnPointerRays] = {pointerWithRays(), {}, {}, ringWeight};
        made[drawnChartUptrend] = {chartUptrend(), {}, {}, ringWeight};
        made[drawnChartLine] = {chartLine(), {}, {}, ringWeight};
        made[drawnMerge] = {mergeLines(), mergeHead(), {}, ringWeight};
        made[drawnBraces] = {braces(), {}, {}, ringWeight};
        made[drawnLink] = {chainLinks(), {}, {}, ringWeight};
        made[drawnLinkPlus] = {joined(shrunk(chainLinks(), 0.74, 0.38, 0.38), plus(0.8, 0.8, 0.13)), {}, {}, ringWeight};
        made[drawnCloudSlash] = {joined(cloud(), polyline({{0.16, 0.16}, {0.84, 0.9}})), {}, {}, ringWeight};
        made[drawnArrowOutOfSquare] = {arrowOutOfSquare(), {}, {}, ringWeight};
        made[drawnCode] = {codeSign(), {}, {}, ringWeight};
        made[drawnPlayCircle] = {ring(0.44), playTriangle(), {}, ringWeight};
        made[drawnNarrowingLines] = {narrowingLines(), {}, {}};
        made[drawnMug] = {mug(), {}, {}, ringWeight};
        made[drawnTrayArrowDown] = {trayWithArrowDown(), {}, {}, ringWeight};
        made[drawnExclamationCircle] = {joined(ring(0.44), exclamationStroke()), exclamationDot(), {}, ringWeight};
        // Cut out of a disc, the dot is drawn smaller, the pen's width around it.
        made[drawnExclamationCircleFill] = {{}, disc(0.48), joined(polyline({{0.5, 0.24}, {0.5, 0.5}}), disc(0.03, 0.5, 0.74)), ringWeight};
        made[drawnTray] = {tray(), {}, {}, ringWeight};
        made[drawnLayers] = {layers(), {}, {}, ringWeight};
        made[drawnXmarkCircle] = {joined(ring(0.44), cross(0.16)), {}, {}, ringWeight};
        made[drawnXmarkCircleFill] = {{}, disc(0.48), cross(0.16), ringWeight};
        made[drawnMinusCircle] = {joined(ring(0.44), polyline({{0.3, 0.5}, {0.7, 0.5}})), {}, {}, ringWeight};
        made[drawnXmarkOctagon] = {joined(octagon(0.44), cross(0.15)), {}, {}, ringWeight};
        made[drawnTag] = {tagOutline(), disc(0.07, 0.3, 0.3), {}, ringWeight};
        made[drawnSliders] = {sliderRails(), sliderKnobs(), {}, ringWeight};
        made[drawnPencilSlash] = {joined(pencil(), polyline({{0.16, 0.16}, {0.84, 0.84}})), {}, {}, ringWeight};
        made[drawnHandRaised] = {{}, hand(), {}, ringWeight};
        made[drawnGlobe] = {globe(), {}, {}, ringWeight};
        made[drawnFolderGear] = {joined(folderAroundBadge(), gearTeeth(0.72, 0.72)), disc(0.14, 0.72, 0.72), disc(0.04, 0.72, 0.72), ringWeight};
        made[drawnTrashSlash] = {joined(joined(trashLid(), trashBody()), slash()), {}, slashGap(), ringWeight};
        made[drawnTrashSlashFill] = {joined(trashLid(), slash()), trashBody(), slashGap(), ringWeight};
        made[drawnXmarkOctagonFill] = {{}, octagon(0.48), cross(0.15), ringWeight};
        made[drawnTextBubble] = {joined(bubble(), textLines()), {}, {}, ringWeight};
        made[drawnBubbleFill] = {{}, bubble(), {}, ringWeight};
        made[drawnWrench] = {wrench(), {}, {}};
        made[drawnWrenchScrewdriver] = {joined(wrench(), screwdriverShaft()), screwdriverHandle(), {}, ringWeight};
        made[drawnCurvePath] = {curvePath(), {}, {}, ringWeight};
        made[drawnLock] = {padlock(), {}, {}, ringWeight};
        made[drawnLockOpen] = {padlock(true), {}, {}, ringWeight};
        made[drawnBell] = {bellBody(), clapper(), {}, ringWeight};
        made[drawnBellFill] = {{}, joined(bellBody(), clapper()), {}, ringWeight};
        // The bell a little smaller towards the lower left, the badge at the
        // upper right with the pen's width cleared around it; the bell's
        // stroke is a shape here, so that the clearing spares the badge.
        const QPainterPath bell = joined(stroked(shrunk(bellBody(), 0.86, 0.3, 0.94), ringWeight),
                                         shrunk(clapper(), 0.86, 0.3, 0.94));
        made[drawnBellBadge] = {{}, bell.subtracted(disc(0.18, 0.78, 0.22)).united(disc(0.13, 0.78, 0.22)), {}, ringWeight};
        made[drawnPauseCircle] = {joined(ring(0.44), pauseBars(0.15)), {}, {}, ringWeight};
        return made;
    }();
    return map;
}

QImage draw(const Drawing& drawing, const QSize& size, const QColor& color) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(size.width(), size.height());
    painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
    painter.scale(side, side);
    painter.fillPath(drawing.shapes, color);
    QPen pen(color, drawing.weight);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(drawing.lines);
    if (!drawing.cuts.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.drawPath(drawing.cuts);
    }
    return image;
}

}  // namespace

const std::map<std::string, std::string>& table() {
    static const std::map<std::string, std::string> map{
        {"info.circle", "help-about-symbolic"},
        {"trash.slash", drawnTrashSlash},
        {"trash.slash.fill", drawnTrashSlashFill},
        {"hand.raised", drawnHandRaised},
        {"lock.shield", "security-high-symbolic"},
        {"exclamationmark", "emblem-important-symbolic"},
        {"exclamationmark.triangle", "dialog-warning-symbolic"},
        {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
        {"xmark.octagon", drawnXmarkOctagon},
        {"checkmark", "object-select-symbolic"},
        {"minus", "list-remove-symbolic"},
        {"envelope", drawnEnvelope},
        {"checkmark.circle.fill", "emblem-default-symbolic"},
        {"xmark", "window-close-symbolic"},
        {"arrow.clockwise", "view-refresh-symbolic"},
        {"magnifyingglass", "system-search-symbolic"},
        {"folder", "folder-symbolic"},
        {"doc", "text-x-generic-symbolic"},
        {"trash", "user-trash-symbolic"},
        {"internaldrive", "drive-harddisk-symbolic"},
        {"externaldrive", "drive-removable-media-symbolic"},
        {"gearshape", "emblem-system-symbolic"},
        {"chevron.down", drawnChevronDown},
        {"chevron.up.chevron.down", drawnChevronUpDown},
        {"chevron.right", drawnChevronRight},
        {"arrow.right", drawnArrowRight},
        {"clock", "document-open-recent-symbolic"},
        {"lock", drawnLock},
        {"sparkles", "starred-symbolic"},
        {"ellipsis", "view-more-symbolic"},
        {"line.3.horizontal", "open-menu-symbolic"},
        {"square.and.arrow.up", "document-send-symbolic"},
        {"bolt.fill", "thunderbolt-symbolic"},
        {"arrow.uturn.backward.circle.fill", "edit-undo-symbolic"},
        {"xmark.octagon.fill", drawnXmarkOctagonFill},
        // A reclaim's outcome.
        {"arrow.uturn.backward", "edit-undo-symbolic"},
        {"arrow.triangle.2.circlepath", "view-refresh-symbolic"},
        {"lock.fill", "changes-prevent-symbolic"},
        {"arrow.counterclockwise", "object-rotate-left-symbolic"},
        // The reclaim sheet's worktree section.
        {"checkmark.shield", "security-high-symbolic"},
        {"arrow.triangle.branch", drawnBranch},
        {"questionmark.circle", drawnQuestionMarkCircle},
        // The reclaim sheet's app-removal tags.
        {"bolt.horizontal", drawnBoltHorizontal},
        {"person.crop.circle.badge.checkmark", "avatar-default-symbolic"},
        {"person.crop.circle", "avatar-default-symbolic"},
        // The sidebar's sections.
        {"square.grid.2x2", "view-grid-symbolic"},
        {"square.split.bottomrightquarter", "view-dual-symbolic"},
        {"doc.badge.ellipsis", "x-office-document-symbolic"},
        {"calendar", "x-office-calendar-symbolic"},
        {"text.bubble", drawnTextBubble},
        {"moon.zzz", "weather-clear-night-symbolic"},
        {"doc.on.doc", "edit-copy-symbolic"},
        {"folder.badge.gearshape", drawnFolderGear},
        {"app.badge", "application-x-executable-symbolic"},
        {"chevron.left.forwardslash.chevron.right", drawnCode},
        {"clock.arrow.circlepath", "document-revert-symbolic"},
        {"point.3.connected.trianglepath.dotted", "network-workgroup-symbolic"},
        {"lifepreserver", "system-help-symbolic"},
        // The storage map's inspector (lock.fill stands above) and its skipped-folders note.
        {"eye.slash", "view-conceal-symbolic"},
        {"scope", "find-location-symbolic"},
        {"lock.open", drawnLockOpen},
        {"arrow.down.forward.square", "go-jump-symbolic"},
        // The Ask page's answers: notices and the verdict levels.
        // (arrow.triangle.2.circlepath, checkmark.shield and lock.fill stand above.)
        {"tray", drawnTray},
        {"eye", "view-reveal-symbolic"},
        {"questionmark", drawnQuestionMark},
        // The Ask page's chips, marks and answer ladder; the on-device model
        // has no symbol of its own and takes a variant of "sparkles".
        {"apple.intelligence", "semi-starred-symbolic"},
        {"scalemass", "drive-multidisk-symbolic"},
        {"icloud.and.arrow.up", drawnCloudArrowUp},
        {"hourglass", drawnHourglass},
        // The Ask page: the question card, the cards' marks and the kinds of
        // the large-file rows.
        {"arrow.up", drawnArrowUp},
        {"questionmark.bubble", drawnQuestionMarkBubble},
        {"key", "dialog-password-symbolic"},
        {"film", "video-x-generic-symbolic"},
        {"archivebox", "package-x-generic-symbolic"},
        {"app", "application-x-executable-symbolic"},
        {"photo.on.rectangle", "image-x-generic-symbolic"},
        // The explain panel's sections, its breakdown row and the way back.
        {"tag", drawnTag},
        {"square.stack.3d.up", drawnLayers},
        {"chart.bar.doc.horizontal", drawnChartDocument},
        {"chevron.left", "go-previous-symbolic"},
        // The Unused section: the signal kinds, the kind groups and its cards.
        {"globe", drawnGlobe},
        {"pencil.slash", drawnPencilSlash},
        {"hammer", "applications-engineering-symbolic"},
        {"iphone", "phone-symbolic"},
        {"iphone.and.arrow.forward", "phone-apple-iphone-symbolic"},
        {"xmark.circle", drawnXmarkCircle},
        {"arrow.up.circle", drawnArrowUpCircle},
        {"shippingbox", "package-x-generic-symbolic"},
        {"tag.slash", "edit-clear-all-symbolic"},
        {"arrow.down.circle", drawnArrowDownCircle},
        {"square.stack", "view-paged-symbolic"},
        {"cable.connector", "media-removable-symbolic"},
        {"power", "system-shutdown-symbolic"},
        {"play.circle", drawnPlayCircle},
        {"power.circle", "system-run-symbolic"},
        {"pencil", "document-edit-symbolic"},
        {"arrow.triangle.merge", drawnMerge},
        {"icloud.slash", drawnCloudSlash},
        {"link", drawnLink},
        {"link.badge.plus", drawnLinkPlus},
        {"clock.badge.xmark", "alarm-symbolic"},
        {"scissors", "edit-cut-symbolic"},
        {"terminal", "utilities-terminal-symbolic"},
        {"point.topleft.down.to.point.bottomright.curvepath", drawnCurvePath},
        {"app.dashed", "preferences-desktop-apps-symbolic"},
        {"tray.and.arrow.down", drawnTrayArrowDown},
        {"checkmark.seal", "emblem-default-symbolic"},
        // The watch rule's face: a bell without a rule, a filled one with one
        // (its label and colour tell them apart as well).
        {"bell", drawnBell},
        {"bell.fill", drawnBellFill},
        // The Protected settings tab (lock.fill and eye.slash stand above).
        {"plus", "list-add-symbolic"},
        {"minus.circle", drawnMinusCircle},
        // The drive picker: a network volume and the empty list.
        {"network", "network-server-symbolic"},
        {"externaldrive.badge.questionmark", "drive-removable-media-symbolic"},
        {"exclamationmark.circle.fill", drawnExclamationCircleFill},
        // The app-removal refusals: a general refusal and one that needs an administrator.
        {"exclamationmark.circle", drawnExclamationCircle},
        {"person.badge.key", "dialog-password-symbolic"},
        // The Unused lists' filter field: its funnel and its clear button.
        {"line.3.horizontal.decrease", drawnNarrowingLines},
        {"xmark.circle.fill", drawnXmarkCircleFill},
        // The storage trend card's empty state.
        {"chart.xyaxis.line", drawnChartLine},
        // The range histogram's growth-event markers.
        {"arrowtriangle.down.fill", "pan-down-symbolic"},
        {"folder.fill", "folder-symbolic"},
        // The Docker card's engine states (power, arrow.triangle.branch,
        // questionmark.circle and terminal stand above).
        {"checkmark.circle", drawnCheckmarkCircle},
        // The Index settings tab: a refusal that waits for a scan or a reclaim.
        {"pause.circle", drawnPauseCircle},
        // The Dev Caches page's model library.
        {"cpu", "media-flash-symbolic"},
        // The explain panel's hand-off buttons.
        {"arrow.up.forward.app", drawnArrowOutOfSquare},
        {"doc.on.clipboard", "edit-paste-symbolic"},
        // The range histogram's growth tooltip.
        {"arrow.up.right", drawnArrowUpRight},
        // The Time Range page without dated files.
        {"calendar.badge.exclamationmark", "x-office-calendar-symbolic"},
        // The agent action confirmation and the AI client icon.
        {"doc.text", "text-x-generic-symbolic"},
        {"hand.point.right", drawnPointingHand},
        {"terminal.fill", "utilities-terminal-symbolic"},
        // The disk watch card's adjust button.
        {"slider.horizontal.3", drawnSliders},
        // The Time Range page's note without an earlier scan to compare with.
        {"arrow.left.arrow.right", "object-flip-horizontal-symbolic"},
        // The Time Range page's "Since previous scan" column headings.
        {"arrow.down.right", drawnArrowDownRight},
        // The Duplicates page: the keep buttons, the clone mode and the unfinished swaps.
        {"largecircle.fill.circle", "radio-checked-symbolic"},
        {"circle", "media-record-symbolic"},
        {"square.on.square.dashed", "edit-copy-symbolic"},
        {"exclamationmark.arrow.triangle.2.circlepath", "dialog-warning-symbolic"},
        // The developer tools' caches without a glyph above.
        {"mug", drawnMug},
        {"curlybraces", drawnBraces},
        {"gearshape.2", "emblem-system-symbolic"},
        {"cube", drawnCube},
        {"cube.box", "package-x-generic-symbolic"},
        {"cursorarrow.rays", drawnPointerRays},
        {"face.smiling", "face-smile-symbolic"},
        {"sparkle", "starred-symbolic"},
        // The tray panel's today section: the forecast and the rule over its limit.
        {"chart.line.uptrend.xyaxis", drawnChartUptrend},
        {"bell.badge", drawnBellBadge},
        // The tray panel footer's "Open Velmora".
        {"macwindow", "focus-windows-symbolic"},
        {"house", "user-home-symbolic"},
        {"eye.fill", "view-reveal-symbolic"},
        // The welcome guide's access drawing.
        {"envelope.fill", "mail-unread-symbolic"},
        {"message.fill", drawnBubbleFill},
        {"lock.open.fill", "changes-allow-symbolic"},
        // The answer ladder's mark of rungs that leave the computer, and the setup popover's checklist.
        {"icloud", "weather-overcast-symbolic"},
        {"circle.dashed", drawnCircleDashed},
        // The growth explanation's build-output rows and its built-in rung.
        {"shipping", "package-x-generic-symbolic"},
        {"list.bullet.rectangle", "view-list-symbolic"},
        // The Agent access page: the server pill's dot and the setup card's disclosures.
        {"circle.fill", "media-record-symbolic"},
        {"wrench.and.screwdriver", drawnWrenchScrewdriver},
        {"wrench.adjustable", drawnWrench},
        // The Projects page without repositories.
        {"folder.badge.questionmark", "folder-symbolic"},
        // The What's New drawings: the developer caches' folders.
        {"hammer.fill", "applications-engineering-symbolic"},
        {"cube.fill", drawnCubeFill},
        {"shippingbox.fill", "package-x-generic-symbolic"},
        // The reclaim and support drawings.
        {"opticaldiscdrive.fill", "media-optical-symbolic"},
        {"trash.fill", "user-trash-full-symbolic"},
        {"paperplane.fill", "mail-send-symbolic"},
        // The update banner and the Updates tab.
        {"arrow.down.circle.fill", drawnArrowDownCircleFill},
        // The watch drawing's menu bar.
        {"wifi", "network-wireless-signal-excellent-symbolic"},
        {"battery.75percent", "battery-level-70-symbolic"},
    };
    return map;
}

void ensureIconTheme() {
    if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QStringLiteral("hicolor")) {
        return;
    }
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder :
         {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")}) {
        if (!paths.contains(folder)) paths.push_back(folder);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QImage render(const QString& symbol, const QSize& size, const QColor& color) {
    const auto found = table().find(symbol.toStdString());
    if (found == table().end()) {
        return {};
    }
    if (const auto drawn = drawings().find(found->second); drawn != drawings().end()) {
        return size.isEmpty() ? QImage() : draw(drawn->second, size, color);
    }
    const QIcon icon = QIcon::fromTheme(QString::fromStdString(found->second));
    if (icon.isNull()) {
        return {};
    }
    QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    // Keep the icon's coverage, replace its colour.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

QString source(const QString& symbol, const QColor& color) {
    QString url = QStringLiteral("image://symbol/") + symbol + QStringLiteral("?color=");
    if (color.isValid()) {
        const QString name = color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
        url += QString::fromLatin1(QUrl::toPercentEncoding(name));
    }
    return url;
}

void install(QQmlEngine& engine) {
    ensureIconTheme();
    if (engine.imageProvider(QStringLiteral("symbol")) == nullptr) {
        engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider());
    }
}

}  // namespace Symbols

SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QString name = id.section(QLatin1Char('?'), 0, 0);
    const QUrlQuery query(id.section(QLatin1Char('?'), 1));
    QColor color(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    if (!color.isValid()) color = QColor(250, 250, 250);
    const QSize want = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(16, 16);
    QImage image = Symbols::render(name, want, color);
    if (image.isNull()) {
        image = QImage(want, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size) *size = image.size();
    return image;
}

}  // namespace velmora
