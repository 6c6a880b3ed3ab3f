// The indeterminate loader's mark: its state is a function of the shared
// clock (`time`, seconds since 2001), so every loader on screen runs in step;
// with reduce motion it rests on the final mark and stops redrawing. An
// inline loader (14 points, on accent buttons) draws its grey tiles light.
#pragma once

#include "Design/Brand/LedgerMarkView.hpp"

namespace velmora {

class LedgerLoaderCanvas : public velmora::LedgerMarkView {
    Q_OBJECT
    QML_ELEMENT
    // "inline" (14), "section" (28), "large" (64) or "custom" (side).
    Q_PROPERTY(QString size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sizeChanged)
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    explicit LedgerLoaderCanvas(QQuickItem* parent = nullptr);

    QString size() const { return size_; }
    void setSize(const QString& size);
    double side() const;
    void setSide(double side);
    double time() const { return time_; }
    void setTime(double seconds);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);

    LedgerInk ink() const override;

    // The side of a named size; custom gives the custom side.
    static double sideOf(const QString& size, double customSide);

Q_SIGNALS:
    void sizeChanged();
    void timeChanged();
    void reduceMotionChanged();

private:
    void refresh();

    QString size_ = QStringLiteral("section");
    double customSide_ = 28;
    double time_ = 0;
    bool reduceMotion_ = false;
};

}  // namespace velmora
