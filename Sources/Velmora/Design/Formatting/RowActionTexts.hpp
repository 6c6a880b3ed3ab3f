// The row actions' texts that name the desktop: the reveal action reads in
// this system's words. One shared object serves the views (QML's singleton).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "Model/PlatformWords.hpp"

class QQmlEngine;
class QJSEngine;

namespace velmora {

class RowActionTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString reveal READ reveal CONSTANT)

public:
    explicit RowActionTexts(const PlatformWords& words = PlatformWords::system(), QObject* parent = nullptr);

    static RowActionTexts* create(QQmlEngine* engine, QJSEngine* script);

    QString reveal() const { return reveal_; }
    // "Explain Movies with AI": a folder by its last component, "/" by itself.
    Q_INVOKABLE static QString explainLabel(const QString& path);
    // "Explain Tue, Mar 5 with AI".
    Q_INVOKABLE static QString explainLabelFor(const QString& title);

private:
    QString reveal_;
};

}  // namespace velmora
