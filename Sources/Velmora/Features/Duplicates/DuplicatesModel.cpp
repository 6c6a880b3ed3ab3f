/*
 * Runs duplicate searches in the background and keeps the page's state consistent with their
 * results. A search or re-check copies what it needs, works on the pool, and comes back through
 * applyOutcome or applyRevalidation, which replace the result and prune selection and choices to
 * it. Two counters guard that return path: the generation marks searches and stops, the revision
 * marks result replacements, and work carrying an old number is dropped. State changes go through
 * setters that store first and signal afterwards, so a slot reads the new value. Edits to the
 * picks also clear the left-out files, which describe an earlier plan.
 */
#include "Features/Duplicates/DuplicatesModel.hpp"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QPointer>

#include "ScanEngine/APFSCloneDetector.hpp"
#include "State/Detached.hpp"

namespace velmora {

void DuplicatesModel::CancelFlag::set() {
    const std::lock_guard guard(lock_);
    value_ = true;
    // Stopping the linked stop as well reaches the candidate query, which watches the token and
    // not value_.
    stop_.stop();
}

bool DuplicatesModel::CancelFlag::isSet() const {
    const std::lock_guard guard(lock_);
    // The second test catches a quit, which arrives through the linked stop without set() being
    // called.
    return value_ || stop_.stopped();
}

DuplicatesModel::DuplicatesModel(QObject* parent)
    : DuplicatesModel(DuplicatesEnvironment::system(nullptr, {}, QDir::homePath().toStdString()), parent) {}

DuplicatesModel::DuplicatesModel(DuplicatesEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {}

DuplicatesModel& DuplicatesModel::shared() {
    static DuplicatesModel* model = new DuplicatesModel();  // lives as long as the process
    return *model;
}

void DuplicatesModel::setPhase(Phase value) {
    if (phase_ == value) return;
    phase_ = std::move(value);
    Q_EMIT phaseChanged();
}

void DuplicatesModel::setScanId(std::optional<std::string> value) {
    if (scanId_ == value) return;
    scanId_ = std::move(value);
    Q_EMIT scanIdChanged();
}

void DuplicatesModel::setResult(std::optional<DuplicateSearchResult> value) {
    // Raised before the equality test, so a re-check in flight goes stale even when the new result
    // equals the old one and no signal is sent.
    ++resultRevision_;
    if (result_ == value) return;
    result_ = std::move(value);
    Q_EMIT resultChanged();
}

void DuplicatesModel::setChoices(std::map<std::string, DuplicateChoice> value) {
    if (choices_ == value) return;
    choices_ = std::move(value);
    Q_EMIT choicesChanged();
}

void DuplicatesModel::setStays(DuplicateStays value) {
    stays_ = std::move(value);
    Q_EMIT choicesChanged();
}

void DuplicatesModel::setSelection(std::set<std::string> value) {
    if (selection_ == value) return;
    selection_ = std::move(value);
    Q_EMIT selectionChanged();
}

void DuplicatesModel::setExpanded(std::set<std::string> value) {
    if (expanded_ == value) return;
    expanded_ = std::move(value);
    Q_EMIT expandedChanged();
}

void DuplicatesModel::setSkipped(std::vector<DuplicatePlan::Refusal> value) {
    // Cleared before the comparison, because the flag has to fall even when the list was already
    // empty. A list with entries leaves it alone, since plan() sets it just before calling here.
    if (value.empty()) nothingPlanned_ = false;
    if (skipped_ == value) return;
    skipped_ = std::move(value);
    Q_EMIT skippedChanged();
}

void DuplicatesModel::choose(const std::string& groupId, DuplicateChoice choice) {
    // Editing a copy lets setChoices compare old with new and stay silent when the same choice is
    // made again.
    auto choices = choices_;
    choices[groupId] = std::move(choice);
    setChoices(std::move(choices));
}

void DuplicatesModel::searchIfNeeded(std::shared_ptr<IndexStore> store, const std::string& scanId, bool force) {
    // This comes before the force test, so a forced search is turned away during a cleanup too.
    if (environment_.cleanupBusy && environment_.cleanupBusy()) return;
    if (!force && scanId_ == scanId) {
        const auto kind = phase_.kind;
        if (result_ || kind == Phase::Kind::searching || kind == Phase::Kind::stopped ||
            kind == Phase::Kind::failed) {
            return;
        }
    }
    // The old search is told to stop, and the raised generation makes its late reports and outcome
    // count for nothing, however long it takes to end.
    if (cancel_) cancel_->set();
    const std::int64_t generation = ++generation_;
    auto cancel = std::make_shared<CancelFlag>(environment_.quit);
    cancel_ = cancel;
    // A forced search of the same scan skips this and keeps the old result, picks and opened
    // groups on show until the new outcome arrives. Another scan's group ids mean nothing here, so
    // everything goes, before the new scan id is announced.
    if (scanId_ != scanId) {
        searched_.reset();
        setResult(std::nullopt);
        setChoices({});
        setSelection({});
        setExpanded({});
    }
    setScanId(scanId);
    setSkipped({});
    setPhase(Phase::searching());

    // Reports come from the worker; each is applied on the main thread only
    // while this search is the current one and still running.
    QPointer<DuplicatesModel> guard(this);
    // This closure runs on the worker, so it does not touch the model there. It posts to the
    // application object, and the queued part checks that the model still exists before using it.
    // The phase test drops reports that arrive after the search has ended.
    auto report = [guard, generation](const DuplicateSearchProgress& progress) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, generation, progress] {
                if (!guard || guard->generation_ != generation || !guard->phase_.isSearching()) return;
                guard->setPhase(Phase::searching(progress));
            },
            Qt::QueuedConnection);
    };
    // The environment is copied into the work, so a setEnvironment call during the search affects
    // the next one and not this one.
    auto work = [environment = environment_, store = std::move(store), scanId, cancel, report]() -> Outcome {
        report(DuplicateSearchProgress{DuplicateSearchProgress::Stage::sizes, 0, 0});
        std::vector<std::string> leftoverPaths;
        DuplicateCandidates::Options options;
        // The reference is good because leftoverPaths outlives the candidate query, the one call
        // that is handed these options.
        options.leftover = [&leftoverPaths](const std::string& path) { leftoverPaths.push_back(path); };
        options.stop = cancel->token();
        const auto candidates = environment.candidates(store, scanId, options);
        // Sorting gives the leftovers a fixed order that does not depend on how the query came
        // across them.
        std::sort(leftoverPaths.begin(), leftoverPaths.end());
        std::vector<DuplicateLeftover> leftovers;
        for (const auto& path : leftoverPaths) {
            auto leftover = environment.inspectLeftover ? environment.inspectLeftover(path)
                                                        : DuplicateLeftover::inspect(path);
            if (leftover) leftovers.push_back(std::move(*leftover));
        }
        // A stopped query may have returned only part of the candidates, so they must not reach
        // the finder.
        if (cancel->isSet()) return std::nullopt;
        auto found = environment.find(scanId, candidates, [cancel] { return cancel->isSet(); }, report);
        if (!found) return std::nullopt;
        return found->listing(std::move(leftovers));
    };
    runDetached(environment_.pool != nullptr ? environment_.pool : QThreadPool::globalInstance(), this,
                std::move(work), [this, generation, cancel](DetachedResult<Outcome> outcome) {
                    const bool ok = outcome.ok();
                    applyOutcome(generation, cancel, ok, ok ? std::move(*outcome) : std::nullopt);
                });
}

void DuplicatesModel::applyOutcome(std::int64_t generation, const std::shared_ptr<CancelFlag>& cancel, bool ok,
                                   Outcome outcome) {
    // A mismatch means a newer search or stop() has already set the phase, and writing here would
    // overwrite it.
    if (generation != generation_) return;
    // Both places that set the flag also raise the generation, so a set flag with a matching
    // generation comes from quit.
    if (cancel->isSet()) {
        setPhase({Phase::Kind::stopped, std::nullopt});
        return;
    }
    if (ok && outcome) {
        // Pruning goes first, while the outcome is still intact, so the new result is never
        // announced with picks for groups it lacks. The copy into searched_ must likewise precede
        // the move.
        pruneTo(*outcome);
        searched_ = outcome;
        setResult(std::move(outcome));
        setPhase({Phase::Kind::done, std::nullopt});
    } else {
        // Reached when the work threw or the finder gave no result without being cancelled. A
        // result from an earlier search of this scan stays in place.
        setPhase({Phase::Kind::failed, std::nullopt});
    }
}

// Opened groups are not pruned, so a group that vanishes in one re-check and returns in a later
// one is still open.
void DuplicatesModel::pruneTo(const DuplicateSearchResult& result) {
    std::set<std::string> ids;
    for (const auto& group : result.groups) ids.insert(group.id);
    std::set<std::string> selection;
    for (const auto& id : selection_) {
        if (ids.contains(id)) selection.insert(id);
    }
    std::map<std::string, DuplicateChoice> choices;
    for (const auto& [id, choice] : choices_) {
        if (ids.contains(id)) choices.emplace(id, choice);
    }
    setSelection(std::move(selection));
    setChoices(std::move(choices));
}

void DuplicatesModel::stop() {
    if (!phase_.isSearching()) return;
    if (cancel_) cancel_->set();
    // The outcome of the stopped search will now be ignored, so the phase has to be settled here
    // and not when the worker ends.
    ++generation_;
    // Stopping a forced repeat falls back to done with the earlier result. Stopping a first search
    // gives stopped, which keeps searchIfNeeded from restarting it unforced.
    setPhase({result_ ? Phase::Kind::done : Phase::Kind::stopped, std::nullopt});
}

void DuplicatesModel::revalidate(std::shared_ptr<IndexStore> store) {
    if (!result_ || phase_.isSearching()) return;
    const std::int64_t generation = generation_;
    // The generation alone would miss a result set directly through setResult, which raises only
    // the revision.
    const std::int64_t revision = resultRevision_;
    // From the result as searched, not as last re-checked: files that an
    // undo or a put-back brought back form their groups again.
    auto work = [result = searched_ ? *searched_ : *result_, readFacts = environment_.readFacts,
                 inspect = environment_.inspectLeftover] {
        DuplicateSearchResult::ReadFacts facts = readFacts;
        if (!facts) {
            // The detector is built once and kept inside the closure, so one instance serves all
            // paths of this re-check.
            facts = [detector = APFSCloneDetector()](const std::string& path) { return detector.factsAtPath(path); };
        }
        return result.revalidated(facts, inspect);
    };
    runDetached(environment_.pool != nullptr ? environment_.pool : QThreadPool::globalInstance(), this,
                std::move(work),
                [this, generation, revision, store = std::move(store)](
                    DetachedResult<DuplicateSearchResult::Revalidation> revalidation) {
                    // A search that started, or a result that came, since makes this re-check stale.
                    if (!revalidation || generation != generation_ || revision != resultRevision_) return;
                    applyRevalidation(std::move(*revalidation), store);
                });
}

void DuplicatesModel::applyRevalidation(DuplicateSearchResult::Revalidation revalidation,
                                        const std::shared_ptr<IndexStore>& store) {
    // A split result is not applied; the forced search replaces it. Without a scan id there is
    // nothing to search, so the re-checked result is used after all.
    if (revalidation.split && scanId_) {
        searchIfNeeded(store, *scanId_, true);
        return;
    }
    auto refreshed = std::move(revalidation.result);
    pruneTo(refreshed);
    auto choices = choices_;
    for (const auto& group : refreshed.groups) {
        const auto found = choices.find(group.id);
        // pruneTo checks group ids only. A surviving group may have lost the very copy its choice
        // keeps; dropping that choice makes choice() return the default again.
        if (found != choices.end() && group.copy(found->second.keep) == nullptr) choices.erase(found);
    }
    setResult(std::move(refreshed));
    setChoices(std::move(choices));
    setSkipped({});
}

DuplicateChoice DuplicatesModel::choice(const DuplicateGroup& group) const {
    if (const auto found = choices_.find(group.id); found != choices_.end()) return found->second;
    return DuplicateChoice::defaultFor(group);
}

bool DuplicatesModel::cloneAllowed(const DuplicateGroup& group, const std::string& keep) {
    if (!group.cloneEligible) return false;
    const DuplicateCopy* kept = group.copy(keep);
    if (kept == nullptr) return false;
    // A clone shares blocks within one volume, so a single file elsewhere rules it out. With the
    // kept copy on device 5 and one file on device 7, the answer is false. The loop includes the
    // kept copy's own files, as they may differ too.
    const auto device = kept->device();
    for (const auto& copy : group.copies) {
        for (const auto& file : copy.files) {
            if (file.device != device) return false;
        }
    }
    return true;
}

void DuplicatesModel::setKeep(const std::string& keep, const DuplicateGroup& group) {
    auto current = choice(group);
    // Moving the keep can invalidate clone mode, so it drops to trash here. The user's new keep is
    // honoured and the mode gives way.
    if (current.mode == DuplicateMode::clone && !cloneAllowed(group, keep)) current.mode = DuplicateMode::trash;
    choose(group.id, {keep, current.mode});
    setSkipped({});
}

void DuplicatesModel::setMode(DuplicateMode mode, const DuplicateGroup& group) {
    const auto current = choice(group);
    // Here the request is ignored and the stored choice stays as it was. Trash passes without a
    // check.
    if (mode != DuplicateMode::trash && !cloneAllowed(group, current.keep)) return;
    choose(group.id, {current.keep, mode});
    setSkipped({});
}

void DuplicatesModel::toggle(const DuplicateGroup& group) {
    setSkipped({});
    auto selection = selection_;
    // erase returns how many ids it removed, so 0 means the group was not selected and is added.
    if (!selection.erase(group.id)) selection.insert(group.id);
    setSelection(std::move(selection));
}

void DuplicatesModel::toggleExpanded(const std::string& groupId) {
    auto expanded = expanded_;
    if (!expanded.erase(groupId)) expanded.insert(groupId);
    setExpanded(std::move(expanded));
}

bool DuplicatesModel::allSelected() const {
    // all_of is true for an empty range, so without this test an empty list would count as fully
    // selected.
    if (!result_ || result_->groups.empty()) return false;
    return std::all_of(result_->groups.begin(), result_->groups.end(),
                       [this](const DuplicateGroup& group) { return selection_.contains(group.id); });
}

void DuplicatesModel::toggleAll() {
    setSkipped({});
    // A partial selection is completed first: with one of three groups selected, this call selects
    // three and the next selects none.
    if (allSelected()) {
        setSelection({});
        return;
    }
    std::set<std::string> all;
    if (result_) {
        for (const auto& group : result_->groups) all.insert(group.id);
    }
    setSelection(std::move(all));
}

DuplicatesModel::Summary DuplicatesModel::summary() const {
    Summary summary;
    if (!result_) return summary;
    for (const auto& group : result_->groups) {
        if (!selection_.contains(group.id)) continue;
        ++summary.groups;
        const auto chosen = choice(group);
        for (const auto& copy : group.copies) {
            if (copy.id() != chosen.keep) summary.files += static_cast<std::int64_t>(copy.files.size());
        }
        // Counts what frees at once; bytes still held by local snapshots are not included.
        summary.bytes += stays_.freeableBytes(group, chosen.keep);
    }
    return summary;
}

std::optional<ReclaimPlan> DuplicatesModel::plan(const std::optional<std::string>& scanId,
                                                 const NeverReclaimedPaths& gate) {
    const auto scan = scanId ? scanId : scanId_;
    if (!scan) return std::nullopt;
    std::vector<DuplicateGroup> groups;
    std::map<std::string, DuplicateChoice> choices;
    if (result_) {
        for (const auto& group : result_->groups) {
            if (!selection_.contains(group.id)) continue;
            groups.push_back(group);
            // choice() fills in the default, so the planner receives an entry for each group it is
            // given.
            choices.emplace(group.id, choice(group));
        }
    }
    DuplicatePlanner planner(environment_.home, environment_.openFiles, environment_.ownPid, gate,
                             environment_.readVolume, environment_.now, environment_.newID);
    auto planned = planner.plan(*scan, groups, choices);
    // Must be read before the refusals are moved out below. Two refusals and no items give true;
    // two refusals and three items give false; an empty selection with no refusals gives false.
    nothingPlanned_ = !planned.refused.empty() && (!planned.plan || planned.plan->items.empty());
    setSkipped(std::move(planned.refused));
    return std::move(planned.plan);
}

std::optional<ReclaimPlan> DuplicatesModel::plan(const DuplicateLeftover& leftover,
                                                 const std::optional<std::string>& scanId) const {
    const auto scan = scanId ? scanId : scanId_;
    if (!scan) return std::nullopt;
    ReclaimPlan plan;
    // Without an id source the plan carries an empty id, while a missing clock falls back to the
    // system's.
    plan.id = environment_.newID ? environment_.newID() : std::string();
    plan.scanId = *scan;
    plan.createdAt = environment_.now ? environment_.now() : std::chrono::system_clock::now();
    plan.items.push_back(leftover.planItem());
    return plan;
}

}  // namespace velmora
