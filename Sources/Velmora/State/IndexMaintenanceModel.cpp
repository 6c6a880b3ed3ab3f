// The index compaction model.
#include "State/IndexMaintenanceModel.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "State/Detached.hpp"

namespace velmora {

namespace {

// Joins several lambdas into one visitor, so that std::visit picks the branch by the phase's type;
// a phase without a matching branch fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

std::string bytes(std::int64_t value) {
    return ByteUnits::format(value, " ");
}

Date systemNow() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace

IndexMaintenanceModel::IndexMaintenanceModel(std::shared_ptr<IndexMaintaining> maintenance, QThreadPool* pool,
                                             Now now, QObject* parent)
    : QObject(parent),
      maintenance_(std::move(maintenance)),
      pool_(pool),
      now_(now ? std::move(now) : systemNow) {
    // The timer is only configured here; setPhase() starts and stops it. Each tick makes observers
    // read elapsedLine again, without a phase change.
    elapsedTimer_.setInterval(1000);
    connect(&elapsedTimer_, &QTimer::timeout, this, &IndexMaintenanceModel::elapsedChanged);
}

void IndexMaintenanceModel::setPhase(Phase phase) {
    // The comparison covers the figures too: a refresh that finds the same Ready values emits
    // nothing, while a Ready with other figures counts as a change.
    if (phase == phase_) return;
    phase_ = std::move(phase);
    // The elapsed line is the only part drawn on a clock, and only while compacting.
    if (std::holds_alternative<Compacting>(phase_)) {
        elapsedTimer_.start();
    } else {
        elapsedTimer_.stop();
    }
    // Both signals go out after phase_ and the timer are settled, so a slot reads the new phase.
    // The second also clears the elapsed line when compacting ends, as no further tick would do
    // it.
    Q_EMIT phaseChanged();
    Q_EMIT elapsedChanged();
}

void IndexMaintenanceModel::refresh() {
    // A refresh must not take away the question the user is answering, the running compaction or
    // its result; these phases are left through cancel(), compact() and reload().
    if (std::holds_alternative<Confirming>(phase_) || std::holds_alternative<Compacting>(phase_) ||
        std::holds_alternative<Done>(phase_)) {
        return;
    }
    // The old phase stays on screen until the new figures arrive.
    runDetached(
        pool_, this,
        [maintenance = maintenance_] {
            // Runs on the pool with its own reference to the service and touches no member of the
            // model. The refusal is judged on the very figures returned with it, so the two agree.
            auto stats = maintenance->stats();
            return std::make_pair(stats, maintenance->preflight(stats));
        },
        [this](DetachedResult<std::pair<IndexFileStats, std::optional<IndexCompactError>>> result) {
            // The user may have confirmed while this read was under way; its figures would
            // otherwise replace Compacting and stop the elapsed timer.
            if (std::holds_alternative<Compacting>(phase_)) return;
            if (result) {
                setPhase(Ready{result->first, result->second});
            } else {
                // No figures could be read, so the phase carries the message alone and content()
                // reports hasStats as false.
                setPhase(Failed{std::nullopt, result.error()});
            }
        });
}

void IndexMaintenanceModel::cancel() {
    const auto* confirming = std::get_if<Confirming>(&phase_);
    if (confirming == nullptr) return;
    // This has to come before refresh(), which returns at once while confirming. The refusal is
    // empty because beginConfirm() lets only a Ready without one through; the refresh then checks
    // again.
    setPhase(Ready{confirming->stats, std::nullopt});
    refresh();
}

void IndexMaintenanceModel::compact() {
    const auto* confirming = std::get_if<Confirming>(&phase_);
    if (confirming == nullptr) return;
    // A copy, because the next setPhase() replaces the variant's content and leaves `confirming`
    // dangling. The result handler needs the figures as well, to show them beside a failure.
    const IndexFileStats before = confirming->stats;
    setPhase(Compacting{before, now_()});
    // The pool's task holds the service (and through it the store) until the
    // compaction's thread is done, so that quitting waits for it.
    runDetached(
        pool_, this, [maintenance = maintenance_] { return maintenance->compact().get(); },
        [this, before](DetachedResult<IndexCompactResult> result) {
            if (result) {
                setPhase(Done{*result});
            } else {
                setPhase(Failed{before, result.error()});
            }
        });
}

void IndexMaintenanceModel::beginConfirm() {
    const auto* ready = std::get_if<Ready>(&phase_);
    // An empty or refused state cannot reach Confirming, and compact() acts from there only, so a
    // compaction always follows a Ready without a refusal.
    if (ready == nullptr || ready->refusal) return;
    setPhase(Confirming{ready->stats});
}

void IndexMaintenanceModel::reload() {
    // Leaving Done first is what makes the refresh work, since refresh() ignores a finished
    // compaction; it also takes the old figures off the screen.
    setPhase(Loading{});
    refresh();
}

QString IndexMaintenanceModel::phaseName() const {
    return std::visit(Overloaded{[](const Loading&) { return QStringLiteral("loading"); },
                                 [](const Ready&) { return QStringLiteral("ready"); },
                                 [](const Confirming&) { return QStringLiteral("confirming"); },
                                 [](const Compacting&) { return QStringLiteral("compacting"); },
                                 [](const Done&) { return QStringLiteral("done"); },
                                 [](const Failed&) { return QStringLiteral("failed"); }},
                      phase_);
}

QVariantMap IndexMaintenanceModel::statsContent(const IndexFileStats& stats) const {
    const auto thresholds = maintenance_->thresholds();
    const double share = freeShare(stats);
    // The thresholds decide two things separately: whether the pill shows at all, and whether it
    // is blue or grey. The bar's label counts the write-ahead log as in use.
    return {
        {QStringLiteral("hasStats"), true},
        {QStringLiteral("fileBytes"), text(bytes(stats.fileBytes()))},
        {QStringLiteral("pillVisible"), thresholds.isWorthCompacting(stats)},
        {QStringLiteral("pillText"), text(L10n::tr("{} can be freed", bytes(stats.reclaimableBytes())))},
        {QStringLiteral("pillTone"),
         thresholds.showsHint(stats) ? QStringLiteral("blue") : QStringLiteral("grey")},
        {QStringLiteral("share"), share},
        {QStringLiteral("showsFreePart"), showsFreePart(share)},
        {QStringLiteral("barLabel"),
         text(L10n::tr("{} in use, {} free pages", bytes(stats.inUseBytes() + stats.walBytes),
                       bytes(stats.reclaimableBytes())))},
    };
}

QVariantMap IndexMaintenanceModel::content() const {
    return std::visit(
        Overloaded{[](const Loading&) {
                       return QVariantMap{{QStringLiteral("hasStats"), false}};
                   },
                   [this](const Ready& ready) {
                       auto map = statsContent(ready.stats);
                       map.insert(QStringLiteral("canCompact"), !ready.refusal.has_value());
                       map.insert(QStringLiteral("refusal"),
                                  ready.refusal ? text(ready.refusal->errorDescription()) : QString());
                       // Having nothing to compact is good news and gets the checkmark; any other
                       // refusal gets the pause symbol. Without a refusal `nothing` is false and
                       // the refusal text is empty.
                       const bool nothing = ready.refusal && ready.refusal->kind() ==
                                                                 IndexCompactError::Kind::nothingToCompact;
                       map.insert(QStringLiteral("refusalSymbol"), nothing
                                                                       ? QStringLiteral("checkmark.circle")
                                                                       : QStringLiteral("pause.circle"));
                       map.insert(QStringLiteral("refusalIsOk"), nothing);
                       return map;
                   },
                   [this](const Confirming& confirming) {
                       auto map = statsContent(confirming.stats);
                       map.insert(QStringLiteral("confirmLine"), text(confirmLine(confirming.stats)));
                       return map;
                   },
                   [this](const Compacting& compacting) { return statsContent(compacting.stats); },
                   [this](const Done& done) {
                       // The main figures are those after the compaction; the earlier file size
                       // appears only in the "from" text.
                       auto map = statsContent(done.result.after);
                       map.insert(QStringLiteral("fromText"),
                                  text(L10n::tr("from {}", bytes(done.result.before.fileBytes()))));
                       map.insert(QStringLiteral("resultLine"), text(resultLine(done.result)));
                       return map;
                   },
                   [this](const Failed& failed) {
                       // Figures are there only when the compaction failed, so the tab can still
                       // draw the bar; after a failed read only the message is left.
                       auto map = failed.stats ? statsContent(*failed.stats)
                                               : QVariantMap{{QStringLiteral("hasStats"), false}};
                       map.insert(QStringLiteral("message"), text(failed.message));
                       return map;
                   }},
        phase_);
}

QString IndexMaintenanceModel::elapsedLine() const {
    const auto* compacting = std::get_if<Compacting>(&phase_);
    if (compacting == nullptr) return {};
    // Computed from the start time at each read rather than by counting ticks, so a late or lost
    // tick does not make it wrong.
    return text(timelineLine(compacting->stats, compacting->startedAt, now_()));
}

std::string IndexMaintenanceModel::confirmLine(const IndexFileStats& stats) {
    const double minutes = IndexMaintenance::estimatedSeconds(stats) / 60.0;
    // lround rounds halves away from zero: 80 seconds are 1.33 minutes and read "about a minute",
    // 90 seconds are 1.5 and read "about 2 min". Estimates under half a minute round to 0 and also
    // read as a minute.
    const long rounded = std::lround(minutes);
    const std::string phrase = rounded <= 1 ? "about a minute" : fmt::format("about {} min", rounded);
    return L10n::tr("Takes {}. Velmora pauses scans while it runs.", phrase);
}

std::string IndexMaintenanceModel::resultLine(const IndexCompactResult& result) {
    return L10n::tr("Freed {} in {}", bytes(result.freedBytes()),
                    ScanProgressFormat::duration(result.duration));
}

std::string IndexMaintenanceModel::timelineLine(const IndexFileStats& stats, Date startedAt, Date now) {
    // The clock can be set back during a compaction, which would make the difference negative; it
    // then shows as 0.
    const double elapsed = std::max(std::chrono::duration<double>(now - startedAt).count(), 0.0);
    std::string line = ScanProgressFormat::duration(static_cast<double>(std::lround(elapsed)));
    const double estimate = IndexMaintenance::estimatedSeconds(stats);
    // The test uses the unrounded estimate: 4.8 seconds adds nothing, although it would round to
    // 5.
    if (estimate >= 5)
        line += " of about " + ScanProgressFormat::duration(static_cast<double>(std::lround(estimate)));
    return line;
}

double IndexMaintenanceModel::freeShare(const IndexFileStats& stats) {
    // At least 1, so that empty index files give a share of 0 instead of a division by zero. With
    // 25 of 100 bytes reclaimable the share is 0.25.
    const double file = static_cast<double>(std::max<std::int64_t>(stats.fileBytes(), 1));
    return std::min(static_cast<double>(stats.reclaimableBytes()) / file, 1.0);
}

double IndexMaintenanceModel::inUseWidth(double share, double width) {
    // At a width of 200, a share of 0.25 gives 150 - 1 = 149 and a share of 0 the full 200. A
    // share of 1 gives -1, which the minimum below raises to 4.
    const double inUse = (1 - share) * width - (share > 0 ? 1 : 0);
    return std::max(inUse, 4.0);
}

}  // namespace velmora
