// The flag that makes the What's New card and its drawings stand still on
// their rest poses beside the desktop's reduce-motion setting: false unless
// the gallery or a test sets it. QML's singleton `WhatsNewMotion`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora {

class WhatsNewMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool whatsNewReduceMotion READ whatsNewReduceMotion WRITE setWhatsNewReduceMotion NOTIFY
                   whatsNewReduceMotionChanged)

public:
    using QObject::QObject;

    bool whatsNewReduceMotion() const { return reduceMotion_; }
    void setWhatsNewReduceMotion(bool on);

Q_SIGNALS:
    void whatsNewReduceMotionChanged();

private:
    bool reduceMotion_ = false;
};

}  // namespace velmora
