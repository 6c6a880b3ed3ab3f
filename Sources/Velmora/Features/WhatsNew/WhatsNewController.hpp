// Whether the notes of the running version are shown, and which version the
// user has seen. When the main window comes on screen, checkOnLaunch()
// decides: a first launch (nothing seen yet) only records the version; a
// newer version than the last one seen shows its notes, and closing them
// records it (without notes it is only recorded); the same or an older
// version does nothing. VELMORA_SHOW_WHATS_NEW set to exactly "1" shows the
// notes at every check and records nothing. present() (the "What’s New"
// command) shows them on request and never records. The running version is
// the build's version (absent when empty); its notes are the file
// ReleaseNotes/<version>.md built into the application, UTF-8 only.
//
// Threading: the main thread only. Properties notify only on a real change.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/UserDefaults.hpp"
#include "Update/ReleaseNotes.hpp"

class QJSEngine;
class QQmlEngine;

namespace velmora {

class WhatsNewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(bool hasNotes READ hasNotes CONSTANT)
    // "" without a running version.
    Q_PROPERTY(QString version READ versionText CONSTANT)
    // The notes: "title", "highlights" (each "text", "plain" and "art") and
    // "details" ("" for none); empty without notes.
    Q_PROPERTY(QVariantMap notes READ notesMap CONSTANT)

public:
    // The value of an environment variable; none when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    static constexpr const char* lastSeenKey = "velmora.lastSeenVersion";
    static constexpr const char* forceVariable = "VELMORA_SHOW_WHATS_NEW";
    static constexpr const char* notesFolder = ":/Velmora/ReleaseNotes";

    // An empty version counts as none; the notes are those of `notesText`.
    WhatsNewController(UserDefaults defaults, std::optional<std::string> version,
                       const std::optional<std::string>& notesText, Environment environment = processEnvironment(),
                       QObject* parent = nullptr);

    // The process's controller: the standard defaults, the running version
    // and its built-in notes.
    static WhatsNewController& shared();
    static WhatsNewController* create(QQmlEngine*, QJSEngine*);

    // The build's version; none when it has none.
    static std::optional<std::string> runningVersion();
    // The text of <folder>/<version>.md; none when it is missing, unreadable
    // or not valid UTF-8.
    static std::optional<std::string> loadNotesText(const std::string& version,
                                                    const QString& folder = QString::fromLatin1(notesFolder));
    static Environment processEnvironment();

    bool isPresented() const { return presented_; }
    const std::optional<ReleaseNotes>& notes() const { return notes_; }
    bool hasNotes() const { return notes_.has_value(); }
    const std::optional<std::string>& version() const { return version_; }
    QString versionText() const { return QString::fromStdString(version_.value_or(std::string())); }
    QVariantMap notesMap() const;
    // Whether closing the card records the version.
    bool recordsOnDismiss() const { return recordOnDismiss_; }

    Q_INVOKABLE void checkOnLaunch();
    Q_INVOKABLE void present();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void isPresentedChanged();

private:
    void setPresented(bool value);
    void recordVersion();

    UserDefaults defaults_;
    std::optional<std::string> version_;
    std::optional<ReleaseNotes> notes_;
    Environment environment_;
    bool presented_ = false;
    bool recordOnDismiss_ = false;
};

}  // namespace velmora
