// The Ask page's side in C++: what the page draws of the controller's state
// (as plain values), the derived preview of the question being typed, and
// the page's buttons and hooks. Created by the page over the application
// state with the system's services; tests hand it their own.
//
// Threading: GUI thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include "Features/Ask/AskController.hpp"
#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class AskPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool hasScan READ hasScan NOTIFY changed)
    Q_PROPERTY(QString question READ question WRITE setQuestion NOTIFY changed)
    Q_PROPERTY(bool canAsk READ canAsk NOTIFY changed)
    Q_PROPERTY(QString asked READ asked NOTIFY changed)
    Q_PROPERTY(bool hasAsked READ hasAsked NOTIFY changed)
    Q_PROPERTY(int source READ source NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantMap builtIn READ builtIn NOTIFY changed)
    Q_PROPERTY(QVariantList toolCards READ toolCards NOTIFY changed)
    Q_PROPERTY(QVariantList ladderSteps READ ladderSteps NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QVariantList handoffs READ handoffs NOTIFY changed)
    Q_PROPERTY(QString followUp READ followUp NOTIFY changed)
    Q_PROPERTY(bool showsAnswerCard READ showsAnswerCard NOTIFY changed)
    Q_PROPERTY(bool showsShimmer READ showsShimmer NOTIFY changed)
    Q_PROPERTY(bool showsNoQueryPill READ showsNoQueryPill NOTIFY changed)
    Q_PROPERTY(bool showsHandoffs READ showsHandoffs NOTIFY changed)
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText CONSTANT)
    Q_PROPERTY(QVariantMap preview READ preview NOTIFY changed)
    Q_PROPERTY(bool showsFilterCard READ showsFilterCard NOTIFY changed)
    Q_PROPERTY(bool canFillGaps READ canFillGaps NOTIFY changed)
    Q_PROPERTY(QStringList examples READ examples CONSTANT)
    Q_PROPERTY(QStringList noMatchExamples READ noMatchExamples CONSTANT)
    Q_PROPERTY(QString modelLabel READ modelLabel CONSTANT)
    Q_PROPERTY(QString keyLabel READ keyLabel CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)

public:
    // The page's first example, before the built-in answers' own; without a
    // desktop search (Linux) one by the modified date, which the scan holds.
    static constexpr const char* firstExample = "Over 1 GB, not opened since June, in Downloads";
    static constexpr const char* firstExampleWithoutDesktopSearch = "Over 1 GB, not modified since June, in Downloads";

    explicit AskPage(QObject* parent = nullptr);
    // Over this state with these services (tests).
    AskPage(VelmoraAppState& state, AskControllerServices services, const PlatformWords& words,
            QObject* parent = nullptr);
    ~AskPage() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    AskController* controller() const { return controller_.get(); }

    bool hasScan() const;
    QString question() const;
    void setQuestion(const QString& question);
    bool canAsk() const;
    QString asked() const;
    bool hasAsked() const;
    int source() const;
    bool running() const;
    bool noMatch() const;
    QString answer() const;
    QString errorText() const;
    QVariantMap builtIn() const;
    QVariantList toolCards() const;
    QVariantList ladderSteps() const;
    QString statusLine() const;
    QVariantList handoffs() const;
    // "appleIntelligence", "apiKey" or "" for the built-in card's one follow-up.
    QString followUp() const;
    bool showsAnswerCard() const;
    bool showsShimmer() const;
    bool showsNoQueryPill() const;
    bool showsHandoffs() const;
    bool showsBanner() const;
    QString bannerText() const;
    // The filters the typed question would use; empty when it was asked
    // already or is not a filter search.
    QVariantMap preview() const;
    bool showsFilterCard() const;
    bool canFillGaps() const;
    // This system's examples; the overloads for a system with a desktop search or without.
    static QStringList examples();
    static QStringList noMatchExamples();
    static QStringList examples(bool desktopSearch);
    static QStringList noMatchExamples(bool desktopSearch);
    QString modelLabel() const;
    QString keyLabel() const;
    QString subtitle() const;

    Q_INVOKABLE void submit();
    Q_INVOKABLE void stop();
    // An example chip: the question becomes its text and is asked.
    Q_INVOKABLE void ask(const QString& text);
    Q_INVOKABLE void handoff(const QString& client);
    Q_INVOKABLE void askAppleIntelligence();
    Q_INVOKABLE void askWithKey();
    // A ladder rung clicked: "your agent" opens Agent access, the key rung
    // asks for the key sheet (`keySheetRequested`).
    Q_INVOKABLE void selectRung(int rung);
    Q_INVOKABLE void connectApp();
    Q_INVOKABLE void appear();
    Q_INVOKABLE void leave();
    Q_INVOKABLE void keySheetClosed();
    // The filter card's review: the plan of the picks, in the reclaim sheet.
    Q_INVOKABLE void review();

Q_SIGNALS:
    void appStateChanged();
    void changed();
    void keySheetRequested();

private:
    void attach(VelmoraAppState& state, AskControllerServices services);
    void historyChanged();

    const PlatformWords& words_;
    QPointer<VelmoraAppState> state_;
    std::unique_ptr<AskController> controller_;
    std::optional<std::string> parseText_;
    std::optional<std::string> historyHead_;
};

}  // namespace velmora
