// The user's own API key for the cloud model: whether the user switched it
// on, whether one is stored, and the key itself. So far nothing is stored
// here: the switch is off, no key is kept and none is read (the key's own
// settings fill this). The key never reaches QML, a log or an error text.
// GUI thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>

namespace velmora {

class APIKeySettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY changed)

public:
    using KeyReader = std::function<std::optional<std::string>()>;

    explicit APIKeySettings(QObject* parent = nullptr);
    static APIKeySettings& shared();

    bool enabled() const { return enabled_; }
    bool hasKey() const { return hasKey_; }
    // The stored key; none when it cannot be read or none is stored.
    std::optional<std::string> key() const { return reader_ ? reader_() : std::nullopt; }

    // What tests (and later the key's settings) set.
    void setEnabled(bool enabled);
    void setHasKey(bool hasKey);
    void setKeyReader(KeyReader reader) { reader_ = std::move(reader); }

Q_SIGNALS:
    void changed();

private:
    bool enabled_ = false;
    bool hasKey_ = false;
    KeyReader reader_;
};

}  // namespace velmora
