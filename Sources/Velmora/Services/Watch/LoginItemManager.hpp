// The application as the user's login item: an XDG autostart entry
// "<app id>.desktop" in $XDG_CONFIG_HOME/autostart that starts this program
// with "--watch". Its presence is the status: our entry naming this program,
// not hidden and not disabled, is `enabled`; no entry, a hidden or disabled
// one, or one naming another program is `notRegistered` (registering writes
// it again); a copy run from a build folder, or an autostart folder that
// cannot be written, is `notFound`. `requiresApproval` never occurs here.
//
// Main thread only; the file calls are short and synchronous. Failures are
// never thrown: they leave the error's sentence in `lastError` and one
// "Velmora watch: login item … failed: " line in the log.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

namespace velmora {

class LoginItemManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int status READ statusValue NOTIFY statusChanged)
    Q_PROPERTY(QString statusLabel READ statusLabelText NOTIFY statusChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)

public:
    enum class Status { enabled, requiresApproval, notRegistered, notFound };
    // "On at login", "Needs approval", "Off", "Unavailable".
    static std::string label(Status status);

    // Where the entry lives and what it starts.
    struct Place {
        std::filesystem::path autostartFolder;
        // This program's absolute path; none when it cannot be read.
        std::optional<std::string> executable;
        // The program runs from a build folder (it never starts at login).
        bool inBuildFolder = false;
        std::string appId;
        // One line of text, never a format.
        std::function<void(const std::string&)> log;

        // $XDG_CONFIG_HOME/autostart, this program, the product's app id and the application log.
        static Place system();
    };

    explicit LoginItemManager(Place place = Place::system(), QObject* parent = nullptr);

    Status status() const { return status_; }
    const std::optional<std::string>& lastError() const { return lastError_; }
    std::filesystem::path entryPath() const;

    // Reads the entry again; notifies only on a change.
    void refresh();
    // Writes the entry, whatever the status; true when it was written.
    bool registerItem();
    // Deletes our entry whenever one exists, whatever it holds; with none
    // nothing is asked and the answer is true (`lastError` is kept).
    bool unregisterItem();

    // The entry's text for the executable; its Exec line quoted as desktop
    // entries require (blanks, quotes, "$", "\" and "%" stay one argument).
    static std::string entryText(const std::string& executable);
    // The program an Exec value starts (its first argument, unquoted), the
    // value read with the key file's escapes undone; none when it is empty
    // or its quoting is broken.
    static std::optional<std::string> execProgram(const std::string& value);

    int statusValue() const { return static_cast<int>(status_); }
    QString statusLabelText() const { return QString::fromStdString(label(status_)); }
    QString lastErrorText() const { return QString::fromStdString(lastError_.value_or("")); }

Q_SIGNALS:
    void statusChanged();
    void lastErrorChanged();

private:
    Status readStatus() const;
    void setStatus(Status status);
    void setLastError(std::optional<std::string> error);

    Place place_;
    Status status_ = Status::notRegistered;
    std::optional<std::string> lastError_;
};

}  // namespace velmora
