// Answer blocks and tool call cards for the answer views, made by the
// application's own rules from sample values of the core (paths under the
// test's HOME), a file-manager reveal that only records, and a page switch
// that only records. Registered as "AnswerWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QTemporaryDir>
#include <QThreadPool>

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class VelmoraAppState;
}

namespace velmora::test {

class AnswerAppState;

class AnswerWorld : public QObject {
    Q_OBJECT
    // The application state the views are given; its page switch is selectTab().
    Q_PROPERTY(velmora::VelmoraAppState* state READ state CONSTANT)
    Q_PROPERTY(QStringList revealed MEMBER revealed NOTIFY changed)
    Q_PROPERTY(QStringList openedFolders MEMBER openedFolders NOTIFY changed)
    Q_PROPERTY(int selectedTab MEMBER selectedTab NOTIFY changed)
    Q_PROPERTY(QString home READ home CONSTANT)

public:
    explicit AnswerWorld(QObject* parent = nullptr);
    ~AnswerWorld() override;

    // A sample block by name ("files", "folders", "categories", …).
    Q_INVOKABLE QVariantMap block(const QString& name) const;
    // A sample tool call card by name ("failure", "noArguments", "range", …).
    Q_INVOKABLE QVariantMap card(const QString& name) const;
    // A chip by origin and clause ("parsed", "implicit", "model", "opened",
    // "modified", "emptyPhrase"), as the chip views read it.
    Q_INVOKABLE QVariantMap chip(const QString& name) const;
    // A preview by name ("empty", "allUsed", "onlyWords", "mixed", "longWord").
    Q_INVOKABLE QVariantMap preview(const QString& name) const;
    // The ladder strip of a state ("linux", "cloud", "ready").
    Q_INVOKABLE QVariantList ladderSteps(const QString& name) const;
    // Shows sample facts in an explain panel's controller ("cache", "file",
    // "system", "unused", "destructive", "confirm", "userProtected" refused
    // by a protected ~/Projects, "trash" refused as already in the Trash).
    Q_INVOKABLE void explainSample(QObject* controller, const QString& name) const;
    // The folder investigation panel's model in a sample state: "loaded",
    // "summarizing", "partial", "failed" or "notIndexed".
    Q_INVOKABLE void investigationSample(QObject* model, const QString& name) const;
    // Shows a sample answer in an explain panel's controller ("draft" open
    // with its rows, "key" from Claude, "busy" with no text yet, "error" under
    // a draft). With `ladder` the API key is on (for every panel, until this
    // world goes).
    Q_INVOKABLE void explainAnswer(QObject* controller, const QString& name, bool ladder);
    // The names of every sample block.
    Q_INVOKABLE QStringList blockNames() const;
    // The page switch of the notices.
    Q_INVOKABLE void selectTab(int tab);
    // Where the reveal goes: `fails` makes the file manager refuse.
    Q_INVOKABLE void setRevealFails(bool fails) { revealFails_ = fails; }

    QString home() const;
    VelmoraAppState* state() const;

    QStringList revealed;
    QStringList openedFolders;
    int selectedTab = -1;

Q_SIGNALS:
    void changed();

private:
    QTemporaryDir dir_;
    QThreadPool pool_;
    std::unique_ptr<AnswerAppState> state_;
    bool revealFails_ = false;
    bool ladderSet_ = false;
};

}  // namespace velmora::test
