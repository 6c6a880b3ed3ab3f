// The growth explanation view's state and its runs: the explanation of the
// subject (computed on the state's pool, at a higher priority than the
// pool's other work, from the store and scan read on the GUI thread), the
// key it was computed for, the load's error, the summary and who wrote it,
// the summary being written, its error, the details' disclosure and the
// copied prompt. What the view draws of an explanation is `describe`.
//
// The explanation shows only while its key is the subject's: after a change
// of subject the old one is kept but not shown until the new one lands. A
// result, summary or error that comes back for another key is dropped. When
// the index changes (another scan, a reclaim or a put-back patched it)
// `indexChanged` asks the view to load the subject again; the shown
// explanation stays until the new one lands.
//
// Every load of more than 0 bytes ends with the on-device summary when the
// model is available (on Linux never: no session is made). "Ask Claude"
// asks the Anthropic API with the stored key; the view never stops it (the
// application's quit does), and a late answer finds another key.
//
// Threading: GUI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include "Features/AgentAccess/AnswerServices.hpp"
#include "Features/Explain/ExplainAnswerView.hpp"
#include "Features/Explain/GrowthExplainSubject.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "State/LinkedStop.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class ExplainGrowthController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QVariant subject READ subject WRITE setSubject NOTIFY subjectChanged)
    Q_PROPERTY(QString subjectKey READ subjectKey NOTIFY subjectKeyChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadErrorText NOTIFY changed)
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)
    Q_PROPERTY(QVariantMap summary READ summaryView NOTIFY changed)
    Q_PROPERTY(bool summarizing READ isSummarizing NOTIFY changed)
    Q_PROPERTY(QString summaryError READ summaryErrorText NOTIFY changed)
    Q_PROPERTY(QVariantMap ladder READ ladder NOTIFY changed)
    Q_PROPERTY(bool showDetails READ showDetails WRITE setShowDetails NOTIFY changed)
    Q_PROPERTY(bool copied READ copied NOTIFY changed)

public:
    explicit ExplainGrowthController(QObject* parent = nullptr);
    // With these services (tests).
    explicit ExplainGrowthController(AnswerServices services, QObject* parent = nullptr);
    ~ExplainGrowthController() override;
    // Other services from now on (views' tests and previews).
    void setServices(AnswerServices services);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    // A GrowthExplainSubject; nothing for any other value.
    QVariant subject() const;
    void setSubject(const QVariant& subject);
    void setSubject(const std::optional<GrowthExplainSubject>& subject);
    QString subjectKey() const;

    const std::optional<GrowthExplanation>& explanation() const { return explanation_; }
    const std::optional<std::string>& loadedKey() const { return loadedKey_; }
    const std::optional<std::string>& loadError() const { return loadError_; }
    const std::optional<ExplainAnswerText>& summaryText() const { return summary_; }
    const std::optional<InvestigationSummarySource>& summarizingSource() const { return summarizing_; }
    const std::optional<std::string>& summaryError() const { return summaryError_; }
    // The explanation is there and belongs to the subject shown.
    bool showing() const;
    QString loadErrorText() const;
    QVariantMap content() const;
    QVariantMap summaryView() const;
    bool isSummarizing() const { return summarizing_.has_value(); }
    QString summaryErrorText() const;
    QVariantMap ladder() const;
    bool showDetails() const { return showDetails_; }
    void setShowDetails(bool open);
    bool copied() const { return copied_; }

    // Clears the error, the summary and the copy mark, then explains the
    // subject again (the shown explanation stays while it loads).
    Q_INVOKABLE void load();
    // The summary through the stored key; nothing without one.
    Q_INVOKABLE void askClaude();
    // The hand-off prompt to the desktop chat application.
    Q_INVOKABLE void handOff();
    // The hand-off prompt alone on the clipboard; the copy mark until the next load.
    Q_INVOKABLE void copyPrompt();
    // The plan of the reclaimable rows to the review sheet (nothing without one).
    Q_INVOKABLE void review();

    // An explanation given as it is for the subject shown, a summary state
    // as it is (the gallery's samples).
    void showExplanation(GrowthExplanation explanation);
    void showSummary(std::optional<ExplainAnswerText> summary,
                     std::optional<InvestigationSummarySource> running, std::optional<std::string> error);

    // The theme colour name of a group's place: accent, brand, catDocs,
    // catSystem, catMedia, again from the sixth.
    Q_INVOKABLE static QString groupColor(int index);
    // What the view draws of an explanation; see ExplainGrowthView.qml for the keys.
    static QVariantMap describe(const GrowthExplanation& explanation, const std::string& home);
    static constexpr std::size_t topGroups = 5;
    static constexpr std::size_t shownReclaimable = 5;
    static constexpr std::size_t shownItems = 8;

Q_SIGNALS:
    void appStateChanged();
    void subjectChanged();
    void subjectKeyChanged();
    // The state's scan or its index changed: the subject is to be explained again.
    void indexChanged();
    void changed();

private:
    std::string home() const;
    std::string currentKey() const;
    // True while `key` is both the loaded and the shown subject's key.
    bool current(const std::string& key) const;
    void summarizeOnDevice(const GrowthExplanation& explanation, const std::string& key);
    void stopOnDevice();
    std::string prompt() const;

    AnswerServices services_;
    QPointer<VelmoraAppState> state_;
    std::optional<GrowthExplainSubject> subject_;
    std::optional<GrowthExplanation> explanation_;
    std::optional<std::string> loadedKey_;
    std::optional<std::string> loadError_;
    std::optional<ExplainAnswerText> summary_;
    std::optional<InvestigationSummarySource> summarizing_;
    std::optional<std::string> summaryError_;
    bool showDetails_ = false;
    bool copied_ = false;
    std::uint64_t generation_ = 0;
    std::shared_ptr<LinkedStop> onDevice_;
};

}  // namespace velmora
