// The Unused section's fixed texts that QML shows but C++ builds (through the
// platform's words): the back link's help, the two-signal rule's rows and
// the confidence pills.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

struct UnusedItemDetails;
struct WorktreeEntryDetails;

class UnusedTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString backLinkHelp READ backLinkHelp CONSTANT)
    Q_PROPERTY(QVariantList ruleRows READ ruleRows CONSTANT)
    Q_PROPERTY(QString ruleFooter READ ruleFooter CONSTANT)
    Q_PROPERTY(QString ruleFooterNotHere READ ruleFooterNotHere CONSTANT)

public:
    explicit UnusedTexts(QObject* parent = nullptr) : QObject(parent) {}

    static QString backLinkHelp();
    // {symbol, title, line, applies} per row, from the standard thresholds.
    static QVariantList ruleRows();
    // The paragraph under the rows, and the dimmed line of what of it does
    // not apply here (empty where all does).
    static QString ruleFooter();
    static QString ruleFooterNotHere();
    // {text, tone, symbol} of a confidence ("high" or "medium").
    Q_INVOKABLE static QVariantMap confidencePill(const QString& confidence);
    // The details of the catalog entry with the id in the page's browser
    // model: {signals, lines} of an item, or the worktree entry's details
    // ({lines, blockers, build, buildInUse, place, buttons…}); empty for an
    // unknown id.
    Q_INVOKABLE static QVariantMap itemDetails(QObject* page, const QString& entryId);
    Q_INVOKABLE static QVariantMap worktreeDetails(QObject* page, const QString& entryId);
    // The same maps of descriptors already built.
    static QVariantMap itemDetailsMap(const UnusedItemDetails& details);
    static QVariantMap worktreeDetailsMap(const WorktreeEntryDetails& details);
    // A path as the rows and details show it ("~/..." inside the home folder).
    static std::string shortPath(const std::string& path);
    // The badge of an agent by its stored name: {label, text, fill, fillOpacity}.
    Q_INVOKABLE static QVariantMap agentBadge(const QString& agent);
    // "Reveal in Finder" in this system's words.
    Q_PROPERTY(QString revealTitle READ revealTitle CONSTANT)
    static QString revealTitle();
    // Puts exactly the text on the clipboard as plain text.
    Q_INVOKABLE static void copyText(const QString& text);
};

}  // namespace velmora
