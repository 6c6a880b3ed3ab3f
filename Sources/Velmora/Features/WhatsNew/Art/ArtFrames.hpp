// The What's New drawings' clock rule and frames for their QML: each frame a
// map of plain values (positions, sizes, opacities, colours, trims, texts)
// for a time t. QML's singleton `ArtFrames`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

class ArtFrames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The clock's time for a timing; a NaN `pinned` is no pin.
    Q_INVOKABLE double clockTime(double entrance, double period, double restLoop, double pinned,
                                 bool reduceMotion, bool running, double start, double now) const;
    Q_INVOKABLE double stopTime(double entrance, double period, double restLoop) const;

    // "lt", "wire", "pulse", "dot" (shown), "dotX", "dotY", "glow", "avatarScale",
    // "avatarOpacity", "bubbleScale", "bubbleOpacity", "text", "caret", "cardScale",
    // "cardOpacity" and "bars" (each "name", "width", "value", "color").
    Q_INVOKABLE QVariantMap ai(double t) const;
    // "u", "reveal", "appear", "lensX", "lensY", "ring", "line", "cardScale" and
    // "cardOpacity"; the map itself is StorageMapArt's.
    Q_INVOKABLE QVariantMap storage(double t) const;
    // The usage bar's segments ("x", "width", "color") for a bar `width` wide.
    Q_INVOKABLE QVariantList storageLedger(double width) const;
    // "u", "shadowOpacity", "cardOpacity", "total" (its text), "share" (each "x",
    // "width", "color") and "folders" (each "x", "y", "width", "height",
    // "opacity", "value" (its text), "name", "symbol", "color").
    Q_INVOKABLE QVariantMap devCaches(double t) const;
    // "chips" (each "x", "y" (the centre), "scale", "opacity", "shadow", "z", "name",
    // "size", "symbol", "color"), "slots" (each "y", "opacity"), "held" (the
    // counter's text), "fill", "binScale", "binOpacity", "counterOpacity", "badge",
    // "draw", "arrowOpacity" and "headOpacity".
    Q_INVOKABLE QVariantMap reclaim(double t) const;
    // "trail", "trailOpacity", "cardScale", "cardOpacity", "line1", "line2",
    // "buttonScale", "sent", "plane" (shown), "planeX", "planeY", "planeRotation",
    // "planeScale", "trayScale", "trayOpacity", "badge" and "tint".
    Q_INVOKABLE QVariantMap support(double t) const;
    // "lt", "panelOpacity", "panelScale" and "rows" (each "opacity", "offsetX",
    // "flag", "name", "age", "size", "mono", "worktree" (no tile: the worktree
    // glyph), "symbol", "color" and "pills", each "k", "scale" and "markScale").
    Q_INVOKABLE QVariantMap unused(double t) const;
    // "lt", "intro", "reveal", "lineOpacity", "maskWidth",
    // "areaOpacity", "headX", "headY", "headOpacity",
    // "warnIn", "warnGlow", "ring" (shown), "ringDiameter", "ringOpacity",
    // "fills" (five, in filling order), "highlight", "panelScale" and "panelOpacity".
    Q_INVOKABLE QVariantMap watch(double t) const;
};

}  // namespace velmora
