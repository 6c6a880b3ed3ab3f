// The protected and skipped paths of this index as the windows see them: the
// list's file beside the index, the list last read or written, a revision that
// rises by one with every real change of that list, and an optional notice:
// what the last edit had to say (a path already covered, a refused path, a
// file that could not be read, saved or reset). Every operation runs to its
// end on the main thread, each edit one locked read-change-write of the small
// file that starts from the file, never from the list held here. Coverage and
// refusals are the core list's; this model adds no rule of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include "Protection/ProtectionList.hpp"
#include "Protection/ProtectionStore.hpp"

namespace velmora {

class ProtectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The protection lists are the application state's.")
    Q_PROPERTY(QStringList protectedPaths READ protectedPathList NOTIFY protectedPathsChanged)
    Q_PROPERTY(QStringList skippedPaths READ skippedPathList NOTIFY skippedPathsChanged)
    Q_PROPERTY(bool isUnreadable READ isUnreadable NOTIFY isUnreadableChanged)
    Q_PROPERTY(int revision READ revisionNumber NOTIFY revisionChanged)
    // The notice's text, empty when there is none; the Protected tab clears it.
    Q_PROPERTY(QString notice READ noticeText WRITE setNoticeText NOTIFY noticeChanged)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `home`: the folder refused as a whole and shortened to "~" in notices
    // (the current user's by default); `now`: the time stamped on new entries
    // and on a file moved aside by a reset.
    explicit ProtectionModel(ProtectionStore store, QObject* parent = nullptr, std::string home = {},
                             Clock now = {});

    const ProtectionStore& store() const { return store_; }
    const ProtectionList& list() const { return list_; }
    std::int64_t revision() const { return revision_; }
    const std::optional<std::string>& notice() const { return notice_; }
    const std::string& home() const { return home_; }

    // An equal notice changes nothing.
    void setNotice(std::optional<std::string> notice);

    // Adds the paths to the list of that kind in one edit. The notice becomes
    // the edit's first message: "Already listed", "Inside " and the covering
    // entry, or a refusal; nothing when every path was added. A file that
    // could not be read or saved keeps that notice instead.
    void add(const std::vector<std::string>& paths, ProtectionKind kind);
    // Clears the notice, then removes the entries of that kind with the path's key.
    void remove(const std::string& path, ProtectionKind kind);
    // Moves the file aside (an unreadable one is kept beside the new one) and
    // starts two empty lists; a failure sets "Could not reset: …".
    Q_INVOKABLE void reset();
    // Reads the file again, as a plan about to be reviewed must.
    Q_INVOKABLE void reload();

    // The same for the views: kind "protected" or "skipped".
    Q_INVOKABLE void addPaths(const QStringList& paths, const QString& kind);
    Q_INVOKABLE void removePath(const QString& path, const QString& kind);

    static std::optional<ProtectionKind> kindNamed(const QString& name);

    QStringList protectedPathList() const;
    QStringList skippedPathList() const;
    bool isUnreadable() const { return list_.isUnreadable; }
    int revisionNumber() const { return static_cast<int>(revision_); }
    QString noticeText() const;
    void setNoticeText(const QString& text);
    QString filePath() const;

Q_SIGNALS:
    // Any change of the list (its entries or its unreadable mark).
    void listChanged();
    void protectedPathsChanged();
    void skippedPathsChanged();
    void isUnreadableChanged();
    void revisionChanged();
    void noticeChanged();

private:
    // Takes a new list; an equal one changes nothing.
    void apply(const ProtectionList& list);
    // Runs one edit of the file and publishes the list it saved; a file that
    // cannot be read or saved sets its notice and publishes the list reloaded.
    // Returns whether the edit was saved.
    bool edit(const std::function<void(ProtectionList&)>& change);

    ProtectionStore store_;
    std::string home_;
    Clock now_;
    ProtectionList list_;
    std::int64_t revision_ = 0;
    std::optional<std::string> notice_;
};

}  // namespace velmora
