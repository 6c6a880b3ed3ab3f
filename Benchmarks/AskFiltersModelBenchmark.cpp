// The Ask filter search as the Ask page runs it, through the shared filter
// model (the criteria folded from the chips in force, the search on a worker
// pool, the result landing on the GUI thread with its rows and the kept
// selection), beside the bare AskFilterSearch::askFilterSearch of the same
// criteria with the same limits, home folder and desktop search on the
// calling thread, alternated pair by pair, on the Ask filter benchmarks'
// generated index of 1,000,000 records (and a second scan beside it). Both
// run on the pool's one thread, kept on one processor for the whole run: on a
// machine whose processors change speed from second to second, the model's
// search on the pool and the bare one on another thread read pairs from 0.96
// to 1.77. The GUI thread is left where the scheduler puts it. Meanwhile
// the longest gap between two turns of the GUI thread's event loop during the
// model's searches, which must stay under a frame at 60 Hz.
//
// Rows of Benchmarks/run-all.sh: per question the model over the bare search
// (target at most 1.10), then the longest gap of all the model's searches
// (target under 16 ms). Exits 1 when the model's search fails or counts other
// matches than the bare one. VELMORA_BENCH_PAIRS pairs, 5 by default.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "Ask/AskFilterLimits.hpp"
#include "Ask/AskFilterSearch.hpp"
#include "AskBenchLayout.hpp"
#include "BenchRow.hpp"
#include "BenchTimer.hpp"
#include "EventLoopGaps.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "PinnedProcessor.hpp"
#include "Platform/SpotlightReading.hpp"

namespace {

using namespace velmora;

// One search of the model to its landed result; its match count.
std::int64_t modelSearch(AskFiltersModel& model, const AskBenchLayout::Case& question, GeneratedIndex& index,
                         bench::EventLoopGaps& gaps) {
    QEventLoop loop;
    const auto connection = QObject::connect(&model, &AskFiltersModel::isLoadingChanged, [&] {
        if (!model.isLoading()) loop.quit();
    });
    gaps.start();
    model.start(AskFilterParse{question.name, question.chips, {}}, index.store, AskBenchLayout::bigScan);
    if (model.isLoading()) loop.exec();
    gaps.stop();
    QObject::disconnect(connection);
    if (model.failed() || !model.result()) throw std::runtime_error("the model's search failed");
    return model.result()->matchCount;
}

// The same search as the model's service runs it, on the calling thread.
std::int64_t bareSearch(const AskBenchLayout::Case& question, GeneratedIndex& index) {
    static const UnavailableSpotlightReader desktopSearch;
    return AskFilterSearch::askFilterSearch(*index.store, AskBenchLayout::bigScan, question.criteria(),
                                            AskFilterLimits::rows, AskFilterLimits::openedChecks,
                                            AskBenchLayout::home, &desktopSearch)
        .matchCount;
}

// Runs `work` on the pool's thread and waits for it to end; what it throws is
// thrown here.
template <typename Work>
void onPoolThread(QThreadPool& pool, Work&& work) {
    std::promise<void> done;
    pool.start([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

int run() {
    auto& index = AskBenchLayout::index(1);
    // One thread that lives for the whole run, so that the model's searches
    // and the bare ones all run on it, on the processor it is pinned to.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    std::optional<PinnedProcessor> pin;
    onPoolThread(pool, [&] { pin.emplace(); });
    AskFiltersModel model(AskFiltersServices::system(&pool));
    std::vector<double> longestGaps;
    for (const auto& question : AskBenchLayout::cases()) {
        // One untimed run of each side first: the index's pages and the pool's thread warm for both.
        std::int64_t matches = 0;
        onPoolThread(pool, [&] { matches = bareSearch(question, index); });
        bench::EventLoopGaps warming;
        modelSearch(model, question, index, warming);
        std::vector<double> ours;
        std::vector<double> bare;
        for (int i = 0; i < alternatedPairs(); ++i) {
            bench::EventLoopGaps searchGaps;
            std::int64_t found = 0;
            ours.push_back(
                bench::millisecondsOf([&] { found = modelSearch(model, question, index, searchGaps); }));
            longestGaps.push_back(searchGaps.longestMs());
            if (found != matches) {
                fmt::print(stderr, "'{}': the model counted {} matches, the bare search {}\n", question.name,
                           found, matches);
                return 1;
            }
            onPoolThread(pool, [&] {
                bare.push_back(bench::millisecondsOf([&] { found = bareSearch(question, index); }));
            });
            fmt::print("pair {}: '{}' model {:.1f} ms (longest gap {:.1f} ms), bare {:.1f} ms\n", i + 1,
                       question.name, ours.back(), longestGaps.back(), bare.back());
            std::fflush(stdout);
        }
        printPairRow(fmt::format("Ask filter model '{}', 1M records / the bare search", question.name), ours,
                     bare, "ms", "<=1.10",
                     fmt::format("{} matches; the model's search on a worker pool, the bare one on its "
                                 "thread, pinned to one processor",
                                 matches));
    }
    onPoolThread(pool, [&] { pin.reset(); });
    const double longest = *std::max_element(longestGaps.begin(), longestGaps.end());
    printBenchRow(
        "Ask filter model, the GUI thread's longest event-loop gap during its searches", longest,
        std::nullopt, "ms", "<=16", static_cast<int>(longestGaps.size()),
        fmt::format("the longest of the searches' longest gaps (1 ms timer); their median {:.1f} ms",
                    benchMedian(longestGaps)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The model's service searches below the user's home folder: the generated scan's.
    ::setenv("HOME", velmora::AskBenchLayout::home.c_str(), 1);
    QCoreApplication application(argc, argv);
    try {
        return run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
