// The filter search model on a gated fake search and a scripted gap-filler:
// which chips are in force, only the latest run landing, cancel and stop,
// paging, picks and the plan they make, gap filling, the derived values,
// notifications only on real changes, and quitting during a search.
#include <QSignalSpy>
#include <QTest>

#include <condition_variable>
#include <mutex>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "PlannedPicks.hpp"
#include "Ask/AskRoute.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScanFixture.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

// The model gets this as its clock through services.now, so nothing it derives from the time
// changes between runs.
const Date askFiltersModelNow = dateFromUnix(1'718'445'600, 0);  // 2024-06-15

// A search that waits, call by call, until the test lets it return (or it is
// stopped), recording what it was asked.
class GatedSearch {
public:
    // Shared between the pool thread that searches and the test thread. criteria and stop are set
    // before the call is listed, so a test can read them once waitCalls() has returned; the last
    // three fields change under lock_.
    struct Call {
        AskFilterCriteria criteria;
        std::stop_token stop;
        bool released = false;
        bool fails = false;
        AskFilterResult result;
    };

    // The returned function keeps a pointer to this gate, so the gate has to outlive every search
    // on the pool. The world's destructor sees to that.
    AskFiltersServices::Search search() {
        return
            [this](IndexStore&, const std::string&, const AskFilterCriteria& criteria, std::stop_token stop) {
                auto call = std::make_shared<Call>();
                call->criteria = criteria;
                call->stop = stop;
                std::unique_lock guard(lock_);
                // Listed before the wait, so a test can see and inspect a call that is still held.
                // The index is the order of arrival over the whole test.
                calls_.push_back(call);
                changed_.notify_all();
                // The wait gives up the lock, so several calls can be held at once. It also ends
                // when a stop is requested, without any release; the call then returns its
                // default, empty result, which the model has to ignore.
                changed_.wait(guard, stop, [&] { return call->released; });
                if (call->fails) throw std::runtime_error("The index could not be read.");
                return call->result;
            };
    }

    // Counts all calls so far, including finished ones, and gives up after ten seconds. It blocks
    // the test thread without running events, so no queued outcome reaches the model in the
    // meantime.
    bool waitCalls(std::size_t count) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(10), [&] { return calls_.size() >= count; });
    }
    // at() throws for a call that has not arrived, so wait for it first. The shared pointer keeps
    // the call valid after its search has ended.
    std::shared_ptr<Call> call(std::size_t index) {
        std::lock_guard guard(lock_);
        return calls_.at(index);
    }
    std::size_t count() {
        std::lock_guard guard(lock_);
        return calls_.size();
    }
    // Calls still held at the gate: neither let go nor stopped.
    int held() {
        std::lock_guard guard(lock_);
        int count = 0;
        // Adds 0 or 1 per call. A call drops out as soon as it is released or stopped, even if its
        // thread has not finished yet; settle() builds on that difference.
        for (const auto& call : calls_) count += !call->released && !call->stop.stop_requested();
        return count;
    }
    // Result and failure are stored in the same locked step as the flag, so a woken search cannot
    // see the flag without them.
    void release(std::size_t index, AskFilterResult result, bool fails = false) {
        {
            std::lock_guard guard(lock_);
            calls_.at(index)->result = std::move(result);
            calls_.at(index)->fails = fails;
            calls_.at(index)->released = true;
        }
        // Wakes all waiters, since several calls share one condition; each checks its own flag and
        // the others go back to waiting.
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    // The plain condition_variable has no wait that takes a stop token, so the _any form is
    // required.
    std::condition_variable_any changed_;
    std::vector<std::shared_ptr<Call>> calls_;
};

// A gap-filler that answers what the test scripted, counting its requests.
class ScriptedGuessing : public AskFilterGuessing {
public:
    // answer, error and hold are read on the pool thread without the lock. The tests set them
    // while no guess is running.
    AskFilterGuess answer;
    std::exception_ptr error;
    // Mutable because guess() is const, and atomic because the test polls it while a guess may be
    // running.
    mutable std::atomic<int> requests{0};
    mutable std::mutex lock;
    mutable std::condition_variable_any released;
    bool hold = false;
    bool open = false;

    AskFilterGuess guess(const AskFilterParse&, Date, std::stop_token stop) const override {
        // Counted before the hold, so a test can wait until a guess has really begun and is still
        // unanswered.
        ++requests;
        if (hold) {
            std::unique_lock guard(lock);
            // Ends on letGo() or on a stop request. Either way the scripted answer is returned, so
            // a stopped guess still delivers something the model must drop.
            released.wait(guard, stop, [this] { return open; });
        }
        // An error set by the test wins over the answer.
        if (error) std::rethrow_exception(error);
        return answer;
    }
    // Opens the gate for good: later guesses pass straight through, even with hold set.
    void letGo() {
        {
            std::lock_guard guard(lock);
            open = true;
        }
        released.notify_all();
    }
};

AskFilterChip askFiltersModelChip(AskFilterClause clause, AskFilterOrigin origin = AskFilterOrigin::parsed,
                                  std::string phrase = "words") {
    return AskFilterChip{std::move(clause), origin, std::move(phrase)};
}

// This chip and the next are both the input and the expected value in many checks, so changing one
// changes both sides.
const AskFilterChip askFiltersModelFloorChip =
    askFiltersModelChip(AskFilterClause::minSize(100'000'000), AskFilterOrigin::implicit, "");
const AskFilterChip videoChip =
    askFiltersModelChip(AskFilterClause::kind(AskFileKind::video), AskFilterOrigin::parsed, "videos");

// "videos … twenty": the implicit floor, videos, and words the parser left.
AskFilterParse videos() {
    // The order matters: tests expect the active chips as floor, then videos. The words in the
    // last field are what allows a gap fill to start.
    return AskFilterParse{
        "videos from the trip twenty", {askFiltersModelFloorChip, videoChip}, {"from the trip twenty"}};
}

// The default kind is one that can be picked; rows of kind app and library are refused by
// toggle().
AskFilterRow fileRow(std::string path, std::int64_t bytes, LargeFileKind kind = LargeFileKind::video) {
    AskFilterRow row;
    row.path = std::move(path);
    row.bytes = bytes;
    row.kind = kind;
    return row;
}

AskFilterResult resultOf(std::vector<AskFilterRow> rows) {
    AskFilterResult result;
    // Count and bytes are taken before the rows are moved out, so the totals fit the list.
    result.matchCount = static_cast<std::int64_t>(rows.size());
    for (const auto& row : rows) result.matchBytes += row.bytes;
    result.rows = std::move(rows);
    return result;
}

// Sizes fall from 1000, so the largest comes first. The prefix tells the answers of two runs
// apart, while equal arguments give an equal result, which equalWritesNotifyNobody() needs.
AskFilterResult manyRows(int count, const std::string& prefix = "/h/f") {
    std::vector<AskFilterRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back(fileRow(prefix + std::to_string(i), 1000 - i));
    return resultOf(std::move(rows));
}

// Members are destroyed in reverse order: the store goes before the folder that holds its
// database.
struct AskFiltersModelWorld {
    TempDir dir;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir / "index.sqlite");
    GatedSearch gate;
    std::shared_ptr<ScriptedGuessing> guessing = std::make_shared<ScriptedGuessing>();
    std::unique_ptr<AskFiltersModel> model;

    // The default token has no source behind it, so it cannot request a stop. Only the quitting
    // test passes a real one.
    explicit AskFiltersModelWorld(std::stop_token quit = {}) {
        AskFiltersServices services;
        services.pool = &pool;
        services.search = gate.search();
        services.guessing = guessing;
        services.now = [] { return askFiltersModelNow; };
        services.quit = std::move(quit);
        model = std::make_unique<AskFiltersModel>(std::move(services));
    }
    ~AskFiltersModelWorld() {
        // Model first, then the pool. waitForDone() has no time limit here, so dropping the model
        // must stop the searches still held at the gate. Waiting at all keeps the gate alive until
        // the last of them has left it.
        model.reset();
        pool.waitForDone();
    }

    void start(AskFilterParse parse) { model->start(std::move(parse), store, "S"); }
    void run() { model->run(store, "S"); }
    // Lets the search at `index` return and hands its outcome to the model.
    bool land(std::size_t index, AskFilterResult result, bool fails = false) {
        gate.release(index, std::move(result), fails);
        settle();
        return true;
    }
    // Waits until the pool runs nothing but the searches still held at the
    // gate, then lets every queued hand-back run.
    void settle() {
        // With two searches held and one released, the gate holds 1 while 2 threads are active, so
        // this waits for the released one to end. A gap fill is not counted as held and therefore
        // has to finish as well: call letGo() first.
        QVERIFY(QTest::qWaitFor([&] { return pool.activeThreadCount() <= gate.held(); }, 10000));
        // A thread may post its outcome just before it ends, after the wait last ran events, so
        // they are run once more.
        QCoreApplication::processEvents();
    }
};

}  // namespace

class AskFiltersModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void activeChipsAndWhatTheSearchIsAsked() {
        AskFiltersModelWorld world;
        world.start(videos());
        QVERIFY(world.gate.waitCalls(1));
        // The search gets the criteria built from the chips in force, not the sentence.
        QCOMPARE(world.gate.call(0)->criteria, AskFilterCriteria({askFiltersModelFloorChip, videoChip}));
        QCOMPARE(world.model->activeChips(),
                 (std::vector<AskFilterChip>{askFiltersModelFloorChip, videoChip}));

        // The implicit floor removed: no minimum.
        world.model->remove(askFiltersModelFloorChip, world.store, "S");
        QVERIFY(world.gate.waitCalls(2));
        // No value at all, rather than a minimum of 0.
        QCOMPARE(world.gate.call(1)->criteria.minBytes, std::optional<std::int64_t>());
        QVERIFY(world.gate.call(0)->stop.stop_requested());  // the older search was cancelled

        // Every chip removed: no condition at all, the largest files.
        world.model->remove(videoChip, world.store, "S");
        QVERIFY(world.gate.waitCalls(3));
        // Equal to default criteria, so nothing of the removed chips is left behind.
        QCOMPARE(world.gate.call(2)->criteria, AskFilterCriteria());
        QVERIFY(world.model->activeChips().empty());
        QVERIFY(world.land(2, manyRows(3)));

        // Removing is by slot, so every chip of the slot goes, and a new start forgets it.
        world.start(videos());
        QVERIFY(world.gate.waitCalls(4));
        // Checked on the same parse as before: without the reset the two removed slots would hide
        // both chips again.
        QCOMPARE(world.model->removed(), std::set<std::string>());
        QCOMPARE(world.model->activeChips().size(), std::size_t(2));
    }

    void onlyTheLatestRunLands() {
        AskFiltersModelWorld world;
        world.start(videos());
        QVERIFY(world.gate.waitCalls(1));  // so the calls stand in the order of the runs
        world.run();
        QVERIFY(world.gate.waitCalls(2));
        // The first search returns late, after the second began: dropped.
        world.gate.release(0, manyRows(1, "/old/"));
        world.settle();
        // The late answer had one row. Neither it nor the end of its search may touch the model
        // while the second search is held.
        QVERIFY(!world.model->result());
        QVERIFY(world.model->isLoading());
        QVERIFY(world.land(1, manyRows(2, "/new/")));
        QCOMPARE(world.model->rows().size(), std::size_t(2));
        // The prefix proves which run the rows came from.
        QCOMPARE(world.model->rows().front().path, std::string("/new/0"));
        QVERIFY(!world.model->isLoading());
    }

    void cancelAndStop() {
        AskFiltersModelWorld world;
        // With nothing running, cancel and stop must change nothing: no new generation and no
        // stopped flag.
        const auto before = world.model->generation();
        world.model->cancel();
        world.model->stop();
        QCOMPARE(world.model->generation(), before);
        QVERIFY(!world.model->stopped());

        world.start(videos());
        QVERIFY(world.gate.waitCalls(1));
        QVERIFY(world.land(0, manyRows(3)));
        world.run();  // the old result stays while the new one is read
        QVERIFY(world.gate.waitCalls(2));
        QVERIFY(world.model->result());
        world.model->stop();
        QVERIFY(world.model->stopped());
        QVERIFY(!world.model->isLoading());
        // Unlike a new run, a stop drops the three rows that were still on show.
        QVERIFY(!world.model->result());
        QVERIFY(world.gate.call(1)->stop.stop_requested());
        // The stop itself wakes the held search, so no release is needed. Its empty result is
        // handed back here and has to be ignored.
        world.settle();
        QVERIFY(!world.model->result());  // the stopped search's partial answer never lands

        // A new run clears the flag; a cancel drops the result but is no stop.
        world.run();
        QVERIFY(world.gate.waitCalls(3));
        QVERIFY(!world.model->stopped());
        world.model->cancel();
        QVERIFY(!world.model->stopped());
        QVERIFY(!world.model->isLoading());
        QVERIFY(world.gate.call(2)->stop.stop_requested());

        // A failed read keeps the result it had.
        world.run();
        QVERIFY(world.gate.waitCalls(4));
        // Gives the failing run below a result of two rows to keep.
        QVERIFY(world.land(3, manyRows(2)));
        world.run();
        QVERIFY(world.gate.waitCalls(5));
        // The search throws before it would return the empty result given here.
        QVERIFY(world.land(4, {}, true));
        QVERIFY(world.model->failed());
        QCOMPARE(world.model->rows().size(), std::size_t(2));
    }

    void pagingAndPicks() {
        AskFiltersModelWorld world;
        world.model->showMore();
        // The count is capped at the number of rows, none so far. A fresh model already stands at
        // 25, as equalWritesNotifyNobody() relies on, and start() sets it back to that.
        QCOMPARE(world.model->visibleCount(), 0);  // no result
        world.start(videos());
        QVERIFY(world.gate.waitCalls(1));
        QCOMPARE(world.model->visibleCount(), 25);
        QVERIFY(world.land(0, manyRows(60)));
        world.model->showMore();
        // Steps of 25 capped at the rows: 25 + 25 = 50, then 75 is cut to 60, and a further call
        // stays there.
        QCOMPARE(world.model->visibleCount(), 50);
        world.model->showMore();
        QCOMPARE(world.model->visibleCount(), 60);
        world.model->showMore();
        QCOMPARE(world.model->visibleCount(), 60);

        // Picks beyond the visible page stay; a new result keeps only listed ones.
        world.model->toggle("/h/f1");
        world.model->toggle("/h/f55");
        world.model->toggle("/h/f59");
        world.model->toggle("/elsewhere");  // no row
        // Four toggles and three picks: a path that is not among the rows is ignored.
        QCOMPARE(world.model->selection().paths().size(), std::size_t(3));
        world.run();
        // Back to the first page as soon as the run begins, before its answer is in.
        QCOMPARE(world.model->visibleCount(), 25);
        QVERIFY(world.gate.waitCalls(2));
        // 56 rows run from f0 to f55, so f55 is the last one that stays and f59 falls out.
        QVERIFY(world.land(1, manyRows(56)));
        QCOMPARE(world.model->selection().paths(), (std::unordered_set<std::string>{"/h/f1", "/h/f55"}));

        // Applications and libraries cannot be picked.
        world.run();
        QVERIFY(world.gate.waitCalls(3));
        // f1 is listed again and keeps its pick. f55 is not and loses it.
        QVERIFY(world.land(2, resultOf({fileRow("/h/Tool.app/bin", 5, LargeFileKind::app),
                                        fileRow("/h/lib", 4, LargeFileKind::library), fileRow("/h/f1", 3)})));
        world.model->toggle("/h/Tool.app/bin");
        world.model->toggle("/h/lib");
        QCOMPARE(world.model->selection().paths(), (std::unordered_set<std::string>{"/h/f1"}));
        world.model->toggle("/h/f1");
        QVERIFY(world.model->selection().isEmpty());
    }

    void derivedValues() {
        AskFiltersModelWorld world;
        QCOMPARE(world.model->maxBytes(), std::int64_t(0));
        const auto modified = askFiltersModelChip(
            AskFilterClause::date(AskDateField::modified, {std::nullopt, askFiltersModelNow}));
        const auto added = askFiltersModelChip(
            AskFilterClause::date(AskDateField::added, {std::nullopt, askFiltersModelNow}));
        const auto opened = askFiltersModelChip(
            AskFilterClause::date(AskDateField::opened, {std::nullopt, askFiltersModelNow}));
        // The added chip comes first and still the modified date is used, so the order of the
        // chips does not decide.
        world.start(AskFilterParse{"q", {added, modified}, {}});
        QCOMPARE(world.model->dateField(), FileDateField::modified);
        QVERIFY(!world.model->hasOpenedChip());
        QVERIFY(world.gate.waitCalls(1));
        // Passed by copy to both runs below, so the same rows are seen once without and once with
        // an opened chip.
        auto withOpened = manyRows(2);
        withOpened.rows[0].lastOpened = askFiltersModelNow;
        withOpened.rows[1].neverOpened = true;
        QVERIFY(world.land(0, withOpened));
        QCOMPARE(world.model->lastOpened("/h/f0"),
                 std::optional<AskFiltersModel::Opened>());  // no opened chip
        QCOMPARE(world.model->maxBytes(), std::int64_t(1000));

        world.start(AskFilterParse{"q", {opened}, {}});
        // An opened chip alone does not change the row's own date, which stays Date Added.
        QCOMPARE(world.model->dateField(), FileDateField::added);
        QVERIFY(world.model->hasOpenedChip());
        QVERIFY(world.gate.waitCalls(2));
        QVERIFY(world.land(1, withOpened));
        // The date comes with the never-opened flag off; the second row has the flag and no date.
        // A path outside the result gives no value at all.
        QCOMPARE(world.model->lastOpened("/h/f0"),
                 (std::optional<AskFiltersModel::Opened>({askFiltersModelNow, false})));
        QCOMPARE(world.model->lastOpened("/h/f1"),
                 (std::optional<AskFiltersModel::Opened>({std::nullopt, true})));
        QCOMPARE(world.model->lastOpened("/h/none"), std::optional<AskFiltersModel::Opened>());
        QCOMPARE(world.model->rows().size(), std::size_t(2));

        world.run();
        QVERIFY(world.gate.waitCalls(3));
        // A default result has no rows, so the maximum cannot be read from a first row.
        QVERIFY(world.land(2, AskFilterResult{}));
        QCOMPARE(world.model->maxBytes(), std::int64_t(0));  // a result without rows
    }

    void fillingGaps() {
        AskFiltersModelWorld world;
        // Nothing without a parse, without unparsed words, or while a fill runs.
        world.model->fillGaps(world.store, "S");
        world.start(AskFilterParse{"videos", {videoChip}, {}});
        // The parse has no words left over, so the guess must not be asked, which the request
        // count below proves.
        world.model->fillGaps(world.store, "S");
        world.settle();
        QCOMPARE(world.guessing->requests.load(), 0);
        QVERIFY(!world.model->aiRunning());

        // A guess that fills no slot: the sentence, and no new search.
        world.start(videos());
        QVERIFY(world.gate.waitCalls(2));
        // Stops the search so that the later fill can be seen to start one again by itself.
        world.model->stop();
        world.guessing->answer = AskFilterGuess{};
        world.model->fillGaps(world.store, "S");
        // True at once, before the pool has answered, so a caller can show progress straight away.
        QVERIFY(world.model->aiRunning());
        world.settle();
        QVERIFY(!world.model->aiRunning());
        QCOMPARE(world.model->aiError(),
                 std::optional<std::string>("Apple Intelligence found no filter in these words."));
        // Still the two searches from the starts above: no new chip, no new search.
        QCOMPARE(world.gate.count(), std::size_t(2));

        // One that fills a slot replaces the floor, comes after the parsed
        // chips and runs again, also after a stop.
        world.guessing->answer.minSizeMB = 20;
        world.model->fillGaps(world.store, "S");
        // The earlier sentence goes when a new fill begins, not when it ends.
        QVERIFY(!world.model->aiError());
        world.settle();
        QCOMPARE(world.model->aiChips().size(), std::size_t(1));
        const auto modelChip = world.model->aiChips().front();
        QCOMPARE(modelChip.origin, AskFilterOrigin::appleIntelligence);
        // The model's size chip takes the size slot, so the implicit floor of 100 MB gives way
        // although the parse still contains it.
        QCOMPARE(world.model->activeChips(), (std::vector<AskFilterChip>{videoChip, modelChip}));
        QVERIFY(world.gate.waitCalls(3));
        QCOMPARE(world.gate.call(2)->criteria.minBytes, std::optional<std::int64_t>(20'000'000));
        QVERIFY(!world.model->stopped());

        // A removed model chip stays out when the gaps are filled again.
        world.model->remove(modelChip, world.store, "S");
        world.model->fillGaps(world.store, "S");
        world.settle();
        // The chip is found again and kept in aiChips(), but its slot is among the removed ones,
        // so activeChips() leaves it out.
        QCOMPARE(world.model->aiChips().size(), std::size_t(1));
        QCOMPARE(world.model->activeChips(), (std::vector<AskFilterChip>{videoChip}));

        // A failing guess reads as its sentence.
        world.guessing->error =
            std::make_exception_ptr(OnDeviceModelError("Busy.", OnDeviceModelError::Kind::rateLimited));
        world.model->fillGaps(world.store, "S");
        world.settle();
        // The sentence is chosen by the kind of the error; its own text, "Busy.", is not shown.
        QCOMPARE(world.model->aiError(),
                 std::optional<std::string>("The on-device model is busy. Try again in a moment."));
        QVERIFY(!world.model->aiRunning());
    }

    void aNewQuestionDropsARunningGapFill() {
        AskFiltersModelWorld world;
        // Set before the fill starts, since the guess reads it without the lock.
        world.guessing->hold = true;
        world.guessing->answer.minSizeMB = 20;
        world.start(videos());
        world.model->fillGaps(world.store, "S");
        // Without this wait the new question could come before the guess had begun, and the drop
        // of a running one would go untested.
        QVERIFY(QTest::qWaitFor([&] { return world.guessing->requests.load() == 1; }, 10000));
        world.start(videos());
        // Off at once, without waiting for the old guess to return.
        QVERIFY(!world.model->aiRunning());
        world.guessing->letGo();
        world.settle();
        // The dropped answer named a size of 20 MB and would have made a chip.
        QVERIFY(world.model->aiChips().empty());
        QVERIFY(!world.model->aiError());
        QVERIFY(!world.model->aiRunning());

        world.model->clear();
        QVERIFY(!world.model->parse());
        QVERIFY(!world.model->result());
        QVERIFY(world.model->activeChips().empty());
    }

    void thePlanOfThePicks() {
        TempDir dir;
        TempDefaults defaults;
        QThreadPool pool;
        const std::string home = realPath(dir.path()) + "/h";
        // The two files match the sizes in the rows below, 2000 and 3000 bytes. gone.mp4 is listed
        // there but not written to disk.
        writeFile(std::filesystem::path(home) / "Movies/a.mp4", std::string(2000, 'a'));
        writeFile(std::filesystem::path(home) / "Movies/b.mp4", std::string(3000, 'b'));
        auto store = std::make_shared<IndexStore>(dir / "index.sqlite");
        // Metadata and completion are written for the same scan id that the state is then set to.
        // Planning draws on this store; the world has one of its own.
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {home});
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        AppStateEnvironment environment{defaults.defaults(), home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(store, std::move(environment));
        state.setCurrentScanId("S");

        AskFiltersModelWorld world;
        world.start(videos());
        QVERIFY(world.gate.waitCalls(1));
        QVERIFY(world.land(
            0, resultOf({fileRow(home + "/Movies/b.mp4", 3000), fileRow(home + "/Movies/a.mp4", 2000),
                         fileRow(home + "/Tool.app/x", 1, LargeFileKind::app),
                         fileRow(home + "/gone.mp4", 1)})));
        // A pick that cannot be planned only: no plan, and the refusal is kept.
        world.model->toggle(home + "/gone.mp4");
        // The path is a row and can be picked, but planning finds no file there, so nothing is
        // left to plan.
        QVERIFY(!plannedPicks(*world.model, state));
        QCOMPARE(world.model->skipped().size(), std::size_t(1));
        QCOMPARE(world.model->skipped().front().path, home + "/gone.mp4");
        world.model->clearSelection();
        // Clearing the picks also clears the refusals they caused.
        QVERIFY(world.model->skipped().empty() && world.model->selection().isEmpty());

        world.model->toggle(home + "/Movies/a.mp4");
        world.model->toggle(home + "/Movies/b.mp4");
        const auto plan = plannedPicks(*world.model, state);
        QVERIFY(plan);
        QCOMPARE(plan->scanId, std::string("S"));
        QCOMPARE(plan->items.size(), std::size_t(2));
        QVERIFY(world.model->skipped().empty());

        // Without a scan there is no plan.
        state.setCurrentScanId(std::nullopt);
        // a.mp4 and b.mp4 are still picked and could be planned a moment ago, so the missing scan
        // is the only cause.
        QVERIFY(!plannedPicks(*world.model, state));

        // Every start empties the refusals.
        world.model->toggle(home + "/gone.mp4");
        state.setCurrentScanId("S");
        // Drops a.mp4 and b.mp4 too, so that the next planning is left with the refused pick
        // alone.
        world.model->clearSelection();
        world.model->toggle(home + "/gone.mp4");
        // Called for its effect on skipped(); the plan itself does not matter here.
        plannedPicks(*world.model, state);
        QVERIFY(!world.model->skipped().empty());
        // The parse equals the one before, so the refusals are emptied even when the question has
        // not changed.
        world.start(videos());
        QVERIFY(world.model->skipped().empty());
    }

    void equalWritesNotifyNobody() {
        AskFiltersModelWorld world;
        // The spies are attached before the first call, so that a signal from clear() on an empty
        // model would be caught.
        QSignalSpy loading(world.model.get(), &AskFiltersModel::isLoadingChanged);
        QSignalSpy result(world.model.get(), &AskFiltersModel::resultChanged);
        QSignalSpy removed(world.model.get(), &AskFiltersModel::removedChanged);
        QSignalSpy visible(world.model.get(), &AskFiltersModel::visibleCountChanged);
        QSignalSpy stopped(world.model.get(), &AskFiltersModel::stoppedChanged);
        QSignalSpy parse(world.model.get(), &AskFiltersModel::parseChanged);
        world.model->clear();  // everything already empty
        // Counts cannot be negative, so a sum of 0 means that each one is 0.
        QCOMPARE(loading.count() + result.count() + removed.count() + visible.count() + stopped.count() +
                     parse.count(),
                 0);
        world.start(videos());
        QCOMPARE(parse.count(), 1);
        QCOMPARE(loading.count(), 1);
        QCOMPARE(visible.count(), 0);  // already 25
        QVERIFY(world.gate.waitCalls(1));
        world.start(videos());  // the same parse again
        QCOMPARE(parse.count(), 1);
        // The second start replaces a running search. Loading stays true throughout; switching it
        // off and on would raise the count to 3.
        QCOMPARE(loading.count(), 1);
        QVERIFY(world.gate.waitCalls(2));
        QVERIFY(world.land(1, manyRows(3)));
        QCOMPARE(result.count(), 1);
        world.run();
        QVERIFY(world.gate.waitCalls(3));
        // The old result stays while the new one is read, and an equal one does not replace it
        // with a signal. Clearing it in between would also show up in this count.
        QVERIFY(world.land(2, manyRows(3)));  // the same result
        QCOMPARE(result.count(), 1);
    }

    void aRealSearchOverAScannedHome() {
        TempDir dir;
        TempDefaults defaults;
        const std::string home = realPath(dir.path()) + "/home";
        // Set before the home is filled and scanned, and held to the end of the test.
        const ScopedEnv homeVariable("HOME", home);
        writeFixtureHome(home);
        // 27 clips make one full page of 25 plus 2. Sizes grow from 1'100'000 by 4096 each, so all
        // are over 1 MB, no two are equal, and clip-26 is the largest at 1'206'496 bytes.
        for (int i = 0; i < 27; ++i)
            writeFile(std::filesystem::path(home) / "Movies" / ("clip-" + std::to_string(i) + ".mp4"),
                      std::string(1'100'000 + i * 4096, 'v'));
        // Two videos below 1 MB, which the size in the question must leave out.
        writeFile(std::filesystem::path(home) / "Movies/small.mp4", std::string(200'000, 's'));
        writeFile(std::filesystem::path(home) / "Movies/tiny.mp4", std::string(9'000, 't'));
        auto store = std::make_shared<IndexStore>(dir / "index.sqlite");
        workflowScan(*store, "S", home);
        QThreadPool pool;
        AppStateEnvironment environment{defaults.defaults(), home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(store, std::move(environment));
        bool loaded = false;
        // The callback writes to a local variable, so the test has to wait for it before going on.
        state.loadScan("S", [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));

        // The real services take the place of the gate and the scripted guess from here on.
        auto services = AskFiltersServices::system(&pool);
        services.quit = state.quitToken();
        AskFiltersModel model(std::move(services));
        const auto route = AskRoute::route("videos over 1 MB", askFiltersModelNow, Calendar("UTC", 1));
        QVERIFY(route.filterParse());
        model.start(*route.filterParse(), store, "S");
        // start() switches loading on before it returns, so this wait cannot end before the search
        // has.
        QVERIFY(QTest::qWaitFor([&] { return !model.isLoading(); }, 30000));
        QVERIFY(!model.failed());
        QCOMPARE(model.rows().size(), std::size_t(27));
        QCOMPARE(model.visibleCount(), 25);
        model.showMore();
        // 25 + 25 is cut to the 27 rows there are.
        QCOMPARE(model.visibleCount(), 27);
        QCOMPARE(model.rows().front().path, home + "/Movies/clip-26.mp4");

        model.toggle(home + "/Movies/clip-3.mp4");
        model.toggle(home + "/Movies/clip-26.mp4");
        // The plan arrives later through the callback, so the sheet is waited for below. The
        // callback refers to state, which must still exist then.
        model.plan(state, [&](std::optional<ReclaimPlan> plan) { state.presentPlan(plan); });
        QVERIFY(QTest::qWaitFor([&] { return state.activeSheet().has_value(); }, 30000));
        // Gives null if another kind of sheet is open, hence the check before it is used. It
        // points into the state and holds while this sheet stays open.
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
        QVERIFY(sheet);
        // A set, because the order of the plan's items is not part of the check.
        std::set<std::string> planned;
        for (const auto& item : sheet->plan.items) planned.insert(item.filePath().value_or(item.path));
        QCOMPARE(planned, (std::set<std::string>{home + "/Movies/clip-26.mp4", home + "/Movies/clip-3.mp4"}));
        // Lets pool work end while the model and the state, both destroyed before the pool, still
        // exist.
        pool.waitForDone();
    }

    void quittingStopsARunningSearch() {
        TempDir dir;
        TempDefaults defaults;
        // The search runs on the world's pool, not on this one, so the state can reach it only
        // through the quit token.
        QThreadPool statePool;
        auto store = std::make_shared<IndexStore>(dir / "index.sqlite");
        AppStateEnvironment environment{defaults.defaults(), dir.path().string(), &statePool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(store, std::move(environment));

        AskFiltersModelWorld world(state.quitToken());
        world.start(videos());
        QVERIFY(world.gate.waitCalls(1));
        const auto started = std::chrono::steady_clock::now();
        // True means that the work ended within the two seconds allowed.
        QVERIFY(state.stopWork(std::chrono::seconds(2)));
        QVERIFY(world.gate.call(0)->stop.stop_requested());
        QVERIFY(world.pool.waitForDone(500));
        // Stopping and emptying the pool together must stay under half a second, so the search has
        // to react to the token and not run into a time limit.
        QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::milliseconds(500));
        // Runs any outcome the stopped search has queued; a model that took it would have a result
        // in the next check.
        QCoreApplication::processEvents();
        QVERIFY(!world.model->result());  // nothing landed late
    }
};

}  // namespace velmora::test

// Registered from outside the namespace under its full name; the moc include below serves the
// Q_OBJECT class defined in this source file.
VELMORA_APP_TEST("AskFiltersModel", velmora::test::AskFiltersModelTests)
#include "AskFiltersModelTests.moc"
