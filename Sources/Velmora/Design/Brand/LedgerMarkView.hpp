// The painted brand mark of QML: the largest centred square that fits, in a
// state and an ink. LedgerMark shows a preset ("final", "full", "allGrey");
// the loaders derive from it and compute their state from the clock.
#pragma once

#include <QColor>
#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

#include "Design/Brand/LedgerInk.hpp"
#include "Design/Brand/LedgerMarkState.hpp"

namespace velmora {

class LedgerMarkView : public velmora::PaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    // "brand", "brandOnAccent" or "mono" (with monoColor).
    Q_PROPERTY(QString ink READ inkName WRITE setInkName NOTIFY inkChanged)
    Q_PROPERTY(QColor monoColor READ monoColor WRITE setMonoColor NOTIFY inkChanged)

public:
    explicit LedgerMarkView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString inkName() const { return inkName_; }
    void setInkName(const QString& name);
    QColor monoColor() const { return monoColor_; }
    void setMonoColor(const QColor& color);

    const LedgerMarkState& markState() const { return state_; }
    virtual LedgerInk ink() const;

    // The colour and opacity a tile is drawn with now (for the tests).
    Q_INVOKABLE QColor tileColor(int tile) const;
    Q_INVOKABLE double tileOpacity(int tile) const;
    Q_INVOKABLE double tileLit(int tile) const;
    // Where a tile is drawn now, in the item's coordinates.
    Q_INVOKABLE QRectF tileRect(int tile) const;

Q_SIGNALS:
    void inkChanged();
    void markStateChanged();

protected:
    void setMarkState(const LedgerMarkState& state);

private:
    LedgerMarkState state_ = LedgerMarkState::final();
    QString inkName_ = QStringLiteral("brand");
    QColor monoColor_{Qt::white};
};

class LedgerMark : public velmora::LedgerMarkView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString preset READ preset WRITE setPreset NOTIFY presetChanged)

public:
    explicit LedgerMark(QQuickItem* parent = nullptr);

    QString preset() const { return preset_; }
    void setPreset(const QString& preset);

Q_SIGNALS:
    void presetChanged();

private:
    QString preset_ = QStringLiteral("final");
};

}  // namespace velmora
