// The Index settings' compaction model: the figures of the index files and
// the reason against compacting now, the user's confirmation, the compaction
// and its outcome, as one phase the tab draws. The figures are read on the
// state's pool and the compaction waits there too; each outcome comes back as
// a queued call. Nothing here compacts without the user's confirmation:
// compact() acts only from `confirming`. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include "Model/Date.hpp"
#include "State/IndexMaintaining.hpp"

class QThreadPool;

namespace velmora {

class IndexMaintenanceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The index maintenance model is the application state's.")
    // loading, ready, confirming, compacting, done or failed.
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
    // The phase's texts and figures for the tab (keys in content()).
    Q_PROPERTY(QVariantMap content READ content NOTIFY phaseChanged)
    // While compacting: the elapsed time, with the estimate when it is 5 s or more.
    Q_PROPERTY(QString elapsedLine READ elapsedLine NOTIFY elapsedChanged)

public:
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Ready {
        IndexFileStats stats;
        std::optional<IndexCompactError> refusal;
        bool operator==(const Ready&) const = default;
    };
    struct Confirming {
        IndexFileStats stats;
        bool operator==(const Confirming&) const = default;
    };
    struct Compacting {
        IndexFileStats stats;
        Date startedAt;
        bool operator==(const Compacting&) const = default;
    };
    struct Done {
        IndexCompactResult result;
        bool operator==(const Done&) const = default;
    };
    struct Failed {
        std::optional<IndexFileStats> stats;  // only when the compaction failed
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    using Phase = std::variant<Loading, Ready, Confirming, Compacting, Done, Failed>;
    using Now = std::function<Date()>;

    IndexMaintenanceModel(std::shared_ptr<IndexMaintaining> maintenance, QThreadPool* pool, Now now = {},
                          QObject* parent = nullptr);

    const Phase& phase() const { return phase_; }
    // Observers hear of a change only: an equal phase changes nothing.
    void setPhase(Phase phase);
    const IndexMaintaining& maintenance() const { return *maintenance_; }

    QString phaseName() const;
    QVariantMap content() const;
    QString elapsedLine() const;

    // Reads the figures and the refusal again; nothing while confirming,
    // compacting or done, and a result arriving while compacting is dropped.
    Q_INVOKABLE void refresh();
    // Back from the confirmation to ready, then a refresh.
    Q_INVOKABLE void cancel();
    // Runs the compaction; only from the confirmation.
    Q_INVOKABLE void compact();
    // The Compact index button: ready without a refusal becomes the confirmation.
    Q_INVOKABLE void beginConfirm();
    // Done and Retry: loading, then a refresh.
    Q_INVOKABLE void reload();
    // The usage bar's in-use part for a free share and the bar's width.
    Q_INVOKABLE double usageInUseWidth(double share, double width) const { return inUseWidth(share, width); }

    static std::string confirmLine(const IndexFileStats& stats);
    static std::string resultLine(const IndexCompactResult& result);
    // The compacting line at `now`: the elapsed time, then " of about " and
    // the estimate when that is at least 5 seconds.
    static std::string timelineLine(const IndexFileStats& stats, Date startedAt, Date now);
    // The free pages' share of the index files, at most 1.
    static double freeShare(const IndexFileStats& stats);
    // The in-use capsule: the rest of the width, 1 point less beside a free
    // part, never under 4 points.
    static double inUseWidth(double share, double width);
    // The free capsule shows above half a percent.
    static bool showsFreePart(double share) { return share > 0.005; }

Q_SIGNALS:
    void phaseChanged();
    void elapsedChanged();

private:
    QVariantMap statsContent(const IndexFileStats& stats) const;

    std::shared_ptr<IndexMaintaining> maintenance_;
    QThreadPool* pool_;
    Now now_;
    Phase phase_ = Loading{};
    QTimer elapsedTimer_;
};

}  // namespace velmora
