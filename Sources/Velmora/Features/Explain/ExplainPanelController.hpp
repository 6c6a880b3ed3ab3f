// The explain panel's state and its loading: the facts of the panel's path
// (gathered on the state's pool from values copied on the GUI thread), the
// open sections, and whether the folder breakdown shows instead of the
// explanation. What the panel draws of the facts is `view`, plain values
// made by `describe`.
//
// A load replaced by a newer one (another path, or the same path loaded
// again) never lands: each load carries a generation, and its facts apply
// only while that generation is current and their path is the panel's.
// The facts' work runs to its end even when the panel goes; it holds copied
// lists and the shared store, never the panel.
//
// Every load ends with the on-device explanation of the facts, when the
// model is available and the facts have an index context (on Linux never:
// no session is made). Its drafts, and the answer of the user's own key
// ("Claude"), apply only while the panel shows facts of the path they were
// asked for; a newer load stops the on-device run, and so does the panel
// going (which also stops a key request). `aiBusy` is left to the run that
// set it.
//
// Threading: GUI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

#include "Features/Explain/ExplainAnswerView.hpp"
#include "Features/Explain/ExplainDraft.hpp"
#include "Features/Explain/ExplainFacts.hpp"
#include "Features/Explain/ExplainFooter.hpp"
#include "Features/Explain/ExplainSection.hpp"
#include "Features/AgentAccess/AnswerServices.hpp"
#include "State/LinkedStop.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class ExplainPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QVariant allocSize READ allocSize WRITE setAllocSize NOTIFY changed)
    Q_PROPERTY(bool startExpanded READ startExpanded WRITE setStartExpanded NOTIFY changed)
    Q_PROPERTY(bool startInvestigating READ startInvestigating WRITE setStartInvestigating NOTIFY changed)
    Q_PROPERTY(bool investigating READ investigating NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QStringList open READ openList NOTIFY changed)
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    Q_PROPERTY(QVariantMap footer READ footer NOTIFY changed)
    Q_PROPERTY(QVariantMap answer READ answer NOTIFY changed)

public:
    explicit ExplainPanelController(QObject* parent = nullptr);
    // With these facts' environment (tests).
    ExplainPanelController(ExplainFacts::Environment environment, QObject* parent = nullptr);
    // With these facts' environment and these services (tests).
    ExplainPanelController(ExplainFacts::Environment environment, AnswerServices services,
                           QObject* parent = nullptr);
    ~ExplainPanelController() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString path() const { return path_; }
    void setPath(const QString& path);
    QVariant allocSize() const;
    void setAllocSize(const QVariant& size);
    bool startExpanded() const { return startExpanded_; }
    void setStartExpanded(bool value);
    bool startInvestigating() const { return startInvestigating_; }
    void setStartInvestigating(bool value);
    // `investigating` when set, else `startInvestigating`.
    bool investigating() const { return investigating_.value_or(startInvestigating_); }
    bool loaded() const { return facts_.has_value(); }
    const std::optional<ExplainFacts>& facts() const { return facts_; }
    const std::set<ExplainSection>& open() const { return open_; }
    QStringList openList() const;
    QVariantMap view() const;
    // The footer's controls; see ExplainFooter for what each case means.
    QVariantMap footer() const;
    // The answer section; see ExplainAnswerView for the keys.
    QVariantMap answer() const;
    const ExplainDraft& draft() const { return draft_; }
    const std::optional<ExplainAnswerText>& aiText() const { return aiText_; }
    const std::optional<InvestigationSummarySource>& aiBusy() const { return aiBusy_; }
    const std::optional<std::string>& aiError() const { return aiError_; }

    // Facts given as they are, the sections as a load opens them (the
    // gallery's samples).
    void showFacts(ExplainFacts facts);
    // An answer given as it is (the gallery's samples): a key answer opens in full.
    void showAnswer(ExplainDraft draft, std::optional<ExplainAnswerText> text,
                    std::optional<InvestigationSummarySource> busy, std::optional<std::string> error);

    // The facts cleared, the sections reset, the facts read again.
    Q_INVOKABLE void load();
    // "what", "inside", "safe" or "ai": opened when closed, closed when open.
    Q_INVOKABLE void toggle(const QString& section);
    Q_INVOKABLE void showInvestigation();
    // Back from the breakdown: the explanation shows and loads.
    Q_INVOKABLE void showExplanation();

    // The footer's actions. `review` and `openTrash` ask the panel to close
    // first (closeRequested); what follows is the state's, never the panel's.
    Q_INVOKABLE void reveal();
    // Protects or unprotects the path as the footer offers it, then loads again.
    Q_INVOKABLE void protect();
    Q_INVOKABLE void unprotect();
    // The plan of the loaded facts reaches the review sheet 0.15 s after the close.
    Q_INVOKABLE void review();
    // Closes the panel and shows the Trash page.
    Q_INVOKABLE void openTrash();

    // The answer section's actions. "Claude" asks the Anthropic API with the
    // stored key (nothing without a key or an index context); a hand-off
    // gives the path's question to the client of that raw id.
    Q_INVOKABLE void explainWithClaude();
    Q_INVOKABLE void handOff(const QString& client);
    // A rung the hint offers: "your agent" closes the panel and shows Agent
    // access; the API key rung asks for the key sheet (keySheetRequested).
    Q_INVOKABLE void selectRung(int rung);
    static constexpr std::chrono::milliseconds reviewDelay{150};

    // What the panel draws of the facts; see ExplainPathPanel.qml for the keys.
    static QVariantMap describe(const std::string& path, const std::optional<ExplainFacts>& facts,
                                const ExplainFacts::Environment& environment);

Q_SIGNALS:
    void appStateChanged();
    void pathChanged();
    void changed();
    void closeRequested();
    void keySheetRequested();

private:
    // The panel's path as its bytes (`path` is carried as QtPath carries it).
    std::string pathBytes() const;
    ExplainFacts::Environment environment() const;
    ExplainFooter footerFacts() const;
    void watchLadder();
    // True while the panel shows facts of `path`.
    bool showing(const std::string& path) const;
    void explainOnDevice(const ExplainFacts& facts);
    void stopOnDevice();
    void endRun(InvestigationSummarySource source);

    std::optional<ExplainFacts::Environment> environment_;
    QPointer<VelmoraAppState> state_;
    QString path_;
    std::optional<std::int64_t> allocSize_;
    bool startExpanded_ = false;
    bool startInvestigating_ = false;
    std::optional<bool> investigating_;
    std::optional<ExplainFacts> facts_;
    std::set<ExplainSection> open_;
    std::uint64_t generation_ = 0;
    AnswerServices services_;
    ExplainDraft draft_;
    std::optional<ExplainAnswerText> aiText_;
    std::optional<InvestigationSummarySource> aiBusy_;
    std::optional<std::string> aiError_;
    std::shared_ptr<LinkedStop> onDevice_;
    std::shared_ptr<LinkedStop> keyRequest_;
    QMetaObject::Connection protectionWatch_;
    QMetaObject::Connection tabWatch_;
};

}  // namespace velmora
