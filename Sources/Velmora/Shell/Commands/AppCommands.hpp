// The application's one list of commands: what the macOS build keeps in its
// menu bar, shown here by the main window's primary menu (the menu button at
// the end of the toolbar) and by the tray icon's menu, with the same titles,
// keys and states in both. Each entry has its group, its title (Mac words
// adapted), its key (Ctrl for Command) and its action; an entry whose owner
// has not given it an action yet is hidden everywhere, and its key does
// nothing. Where the desktop has no tray, nothing offers to hide to it:
// "Close Window" takes the hide entry's place and key, and closing follows
// the keep-running rule.
//
// Threading: the GUI thread only. The actions run on it, synchronously.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "Model/PlatformWords.hpp"
#include "Platform/TrayIcon.hpp"

namespace velmora {

class AppCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The command list is the application's.")
    // The window menu's visible entries in order, each a map with "id",
    // "group", "title", "key" ("" for none), "enabled" and "separatorBefore".
    Q_PROPERTY(QVariantList entries READ entriesForQml NOTIFY entriesChanged)
    Q_PROPERTY(bool trayAvailable READ trayAvailable NOTIFY entriesChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    // Groups in the order the menus show them.
    enum class Group { panel, about, welcomeGuide, updates, settings, support, quit };

    // The entries' identifiers, for the owners that wire them.
    struct Ids {
        static constexpr const char* openPanel = "openPanel";
        static constexpr const char* about = "about";
        static constexpr const char* welcomeGuide = "welcomeGuide";
        static constexpr const char* checkForUpdates = "checkForUpdates";
        static constexpr const char* whatsNew = "whatsNew";
        static constexpr const char* settings = "settings";
        static constexpr const char* reportProblem = "reportProblem";
        static constexpr const char* sendFeedback = "sendFeedback";
        static constexpr const char* hideToTray = "hideToTray";
        static constexpr const char* closeWindow = "closeWindow";
        static constexpr const char* quit = "quit";
    };

    // Where a list is shown: the tray's menu starts with the entry that opens
    // the tray panel (a tray that only opens its menu on a click reaches the
    // panel there); otherwise both lists are the same.
    enum class Placement { window, tray };

    struct Entry {
        std::string id;
        Group group = Group::about;
        QString title;
        // The key as shortcuts and key badges write it ("Ctrl+Q"); empty for none.
        QString key;
        bool enabled = true;
        bool separatorBefore = false;
        bool operator==(const Entry&) const = default;
    };

    // The titles take `words`' names for Mac things; the About entry is
    // always wired (it asks the window to show its About box).
    explicit AppCommands(bool trayAvailable, const PlatformWords& words = PlatformWords::system(),
                         QObject* parent = nullptr);
    ~AppCommands() override;

    // Gives an entry its action (shown from then on); an empty action hides
    // it again. Unknown identifiers are ignored.
    void setAction(const std::string& id, std::function<void()> action);
    void setEnabled(const std::string& id, bool enabled);
    void setTitle(const std::string& id, const QString& title);

    bool trayAvailable() const { return trayAvailable_; }
    void setTrayAvailable(bool available);

    // The visible entries of a placement, in order.
    std::vector<Entry> entries(Placement placement) const;
    QVariantList entriesForQml() const;

    // Runs a visible, enabled entry's action; false (and nothing runs) for a
    // hidden, disabled or unknown entry.
    Q_INVOKABLE bool trigger(const QString& id);

    // The tray menu: filled from the tray placement now and whenever the list
    // changes; a click on the icon opens the panel.
    void bindTray(TrayIcon& tray);

    QString version() const;

Q_SIGNALS:
    void entriesChanged();
    // The About entry ran: the window shows its About box.
    void aboutRequested();
    // "Report a Problem…" or "Send Feedback…" ran: the main window shows the
    // report form of that category ("bug" or "feedback").
    void reportRequested(const QString& category);

private:
    struct Command {
        std::string id;
        Group group;
        QString title;
        QString key;
        bool enabled = true;
        std::function<void()> action;
    };

    bool visible(const Command& command, Placement placement) const;
    Command* find(const std::string& id);
    std::vector<TrayIcon::Entry> trayEntries();

    std::vector<Command> commands_;
    bool trayAvailable_ = false;
};

}  // namespace velmora
