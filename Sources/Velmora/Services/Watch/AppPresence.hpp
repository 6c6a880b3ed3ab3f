// Whether the application runs as an accessory: no window of its own, only the
// tray icon (where the desktop has a tray). One object for the process.
#pragma once

#include <QObject>

namespace velmora {

class AppPresence : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAccessory READ isAccessory NOTIFY isAccessoryChanged)

public:
    enum class Policy { regular, accessory };

    explicit AppPresence(QObject* parent = nullptr) : QObject(parent) {}
    static AppPresence& shared();

    bool isAccessory() const { return accessory_; }
    // Sets the policy; isAccessory is true exactly for accessory.
    void setActivationPolicy(Policy policy);

Q_SIGNALS:
    void isAccessoryChanged();

private:
    bool accessory_ = false;
};

}  // namespace velmora
