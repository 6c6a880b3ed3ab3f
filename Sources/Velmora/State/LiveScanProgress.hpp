// The progress of the running scan, or of the last one: phase, overall
// fraction (which never goes back), the estimate of seconds left and when it
// was taken, the stage count, the detail line, a log held to 2000 entries and
// the failures met. Once the scan is finishing only the log and the failures
// move. Lives on the main thread; each field notifies its own observers and
// only on a real change (the log, failures and finished phases on every
// in-place change).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "Model/Date.hpp"
#include "Model/ScanFailure.hpp"
#include "State/ScanLogEntry.hpp"
#include "Workflow/ScanWorkflowProgress.hpp"

namespace velmora {

class LiveScanProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The live scan progress is the application state's.")
    Q_PROPERTY(QString kind READ kindText NOTIFY kindChanged)
    Q_PROPERTY(QString detail READ detailText NOTIFY detailChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(bool finishing READ finishing NOTIFY finishingChanged)
    Q_PROPERTY(int phaseIndex READ phaseIndex NOTIFY phaseChanged)

public:
    using Phase = ScanWorkflowProgress::Phase;
    static constexpr std::size_t maxLogEntries = 2000;

    explicit LiveScanProgress(QObject* parent = nullptr);

    const std::string& kind() const { return kind_; }
    Phase phase() const { return phase_; }
    double fraction() const { return fraction_; }
    const std::optional<double>& secondsLeft() const { return secondsLeft_; }
    Date updatedAt() const { return updatedAt_; }
    const std::optional<Date>& startedAt() const { return startedAt_; }
    const std::optional<ScanStageCount>& stage() const { return stage_; }
    const std::string& detail() const { return detail_; }
    const std::vector<ScanLogEntry>& log() const { return log_; }
    const std::vector<ScanFailure>& failures() const { return failures_; }
    bool finishing() const { return finishing_; }
    const std::set<Phase>& finishedPhases() const { return finishedPhases_; }

    // Failures summed by their counts, a count below 2 counting as 1: all of
    // them, or those of one kind (entries not read, rows not saved).
    std::int64_t failedItemCount() const;
    std::int64_t failedItemCount(ScanFailure::Kind kind) const;
    // The estimate counted down to `at`: absent without one, never negative.
    std::optional<double> timeLeft(Date at) const;

    // The label of the running scan's kind; the application state sets it.
    void setKind(std::string kind);
    // Begins a new scan's progress; the kind stays.
    void reset(Date startedAt);
    // Takes one report of the core workflow.
    void apply(const ScanWorkflowProgress& report, Date now);
    // The workflow returned its result: fraction 1, nothing left, complete.
    void markFinishing();
    // Appends an entry, dropping the oldest progress entry (else the oldest
    // entry) past 2000.
    void appendLog(ScanLogEntry entry);

    QString kindText() const { return QString::fromStdString(kind_); }
    QString detailText() const { return QString::fromStdString(detail_); }
    int phaseIndex() const { return std::min(static_cast<int>(phase_), 5); }
    // The views' time left at a time of their clock (seconds since 2001), undefined without an estimate.
    Q_INVOKABLE QVariant timeLeftAt(double clockSeconds) const;
    QString phaseName() const { return QString::fromStdString(ScanWorkflowProgress::displayName(phase_)); }

Q_SIGNALS:
    void kindChanged();
    void phaseChanged();
    void fractionChanged();
    void secondsLeftChanged();
    void updatedAtChanged();
    void startedAtChanged();
    void stageChanged();
    void detailChanged();
    void logChanged();
    void failuresChanged();
    void finishingChanged();
    void finishedPhasesChanged();

private:
    void setPhase(Phase phase);
    void setFraction(double fraction);
    void setSecondsLeft(std::optional<double> seconds);
    void setUpdatedAt(Date date);
    void setStartedAt(std::optional<Date> date);
    void setStage(std::optional<ScanStageCount> stage);
    void setDetail(std::string detail);
    void setFinishing(bool finishing);

    std::string kind_;
    Phase phase_ = Phase::scanning;
    double fraction_ = 0;
    std::optional<double> secondsLeft_;
    Date updatedAt_ = distantPast();
    std::optional<Date> startedAt_;
    std::optional<ScanStageCount> stage_;
    std::string detail_;
    std::vector<ScanLogEntry> log_;
    std::vector<ScanFailure> failures_;
    bool finishing_ = false;
    std::set<Phase> finishedPhases_;
};

}  // namespace velmora
