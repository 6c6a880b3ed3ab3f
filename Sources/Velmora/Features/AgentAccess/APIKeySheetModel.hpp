// What the API key sheet shows and does, over the key's settings (the shared
// ones unless a test gives others): the switch, which turns on only with a
// key; the stored key's place; the entry's Save rule; saving, which empties
// the entry on success or when there was nothing to keep; removing; and the
// last failure's sentence, kept until a save or a removal succeeds or the
// sheet closes (`reset`). The key itself never reaches QML: only the pasted
// draft goes in. GUI thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class APIKeySettings;

class APIKeySheetModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject* settings READ settings WRITE setSettings NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY changed)
    Q_PROPERTY(bool isOn READ isOn NOTIFY changed)
    Q_PROPERTY(bool showsTokenNotice READ showsTokenNotice NOTIFY changed)
    Q_PROPERTY(QString placeName READ placeName NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QString tokenNotice READ tokenNotice CONSTANT)
    Q_PROPERTY(QString modelName READ modelName CONSTANT)

public:
    explicit APIKeySheetModel(QObject* parent = nullptr);

    QObject* settings() const;
    void setSettings(QObject* settings);

    bool enabled() const;
    bool hasKey() const;
    bool isOn() const { return enabled() && hasKey(); }
    bool showsTokenNotice() const;
    QString placeName() const;
    QString errorText() const { return errorText_; }
    static QString placeholder();
    static QString tokenNotice();
    static QString modelName();

    // Whether Save is enabled: the draft holds more than spaces and tabs (line breaks count).
    Q_INVOKABLE static bool canSave(const QString& draft);
    // Saves the draft; true when the entry should be emptied (saved, or nothing to keep).
    Q_INVOKABLE bool save(const QString& draft);
    Q_INVOKABLE void removeKey();
    // The switch: on only while a key is stored.
    Q_INVOKABLE void setSwitch(bool on);
    // The sheet closed: the failure's sentence goes.
    Q_INVOKABLE void reset();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();

private:
    APIKeySettings* settings_ = nullptr;
    QMetaObject::Connection watch_;
    QString errorText_;
};

}  // namespace velmora
