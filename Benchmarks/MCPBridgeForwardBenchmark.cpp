// What forwarding over the bridge adds to a tool call: list_scans answered by
// the in-app server directly (the local call) beside the same call sent by a
// velmora-mcp session over the bridge socket to that server, p50 of 1,000
// calls one after another, each on a thread of its own, and in waves of 100
// calls at once. "Adds" is the forwarded p50 less the local p50 measured the
// same way, in alternating blocks of 100 calls. One row per way of calling
// for Benchmarks/run-all.sh, against the figure to hold: forwarding adds
// under 1 ms at p50. Exits 0 whether it holds or not; 2 when a call fails.
//
// The index (a handful of scans) lives in the temporary folder and is removed
// at exit. A failure that ends the run (a socket path over the limit, when
// the temporary folder's own path is long) is one line on stderr and exit
// status 1. Build with optimisation and without sanitizers for figures worth
// comparing (Benchmarks/mcp-bridge-forward.sh does).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <latch>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "BenchExit.hpp"
#include "BenchFolder.hpp"
#include "BenchRow.hpp"
#include "Bridge/BridgeLink.hpp"
#include "Bridge/BridgePeerCheck.hpp"
#include "BridgeServer/BridgeServer.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Protocol/JSONValue.hpp"
#include "Server/MCPServer.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string listScans =
    R"({"id":1,"jsonrpc":"2.0","method":"tools/call","params":{"arguments":{},"name":"list_scans"}})";

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double p50(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double timed(MCPServer& server) {
    const auto start = Clock::now();
    const auto reply = server.handle(listScans);
    const auto elapsed = millis(Clock::now() - start);
    if (!reply || reply->find("\"isError\":true") != std::string::npos) {
        std::fprintf(stderr, "list_scans failed: %s\n", reply ? reply->c_str() : "(no reply)");
        std::exit(2);
    }
    return elapsed;
}

std::vector<double> sequential(MCPServer& server, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) samples.push_back(timed(server));
    return samples;
}

// Each call on a thread of its own, as velmora-mcp and the host answer lines.
std::vector<double> ownThreads(MCPServer& server, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        double sample = 0;
        std::thread([&] { sample = timed(server); }).join();
        samples.push_back(sample);
    }
    return samples;
}

// Calls at once: the threads are made first and wait at a latch, so every
// call is in flight together and making threads is left out of the figures.
std::vector<double> atOnce(MCPServer& server, int count) {
    std::vector<double> samples(static_cast<std::size_t>(count));
    std::latch go(count + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            go.arrive_and_wait();
            samples[static_cast<std::size_t>(i)] = timed(server);
        });
    }
    go.arrive_and_wait();
    for (auto& t : threads) t.join();
    return samples;
}

// Calls per block; local and forwarded blocks alternate.
constexpr int block = 100;

struct SideBySide {
    std::vector<double> local;
    std::vector<double> forwarded;
    std::vector<double> blockAdds;  // each block pair's forwarded p50 less its local p50
};

// Blocks of 100 calls, local and forwarded in turn, so that a change in the
// load of a shared machine falls on both sides alike.
SideBySide sideBySide(MCPServer& app, MCPServer& session, std::vector<double> (*run)(MCPServer&, int),
                      int count) {
    SideBySide samples;
    for (int done = 0; done < count; done += block) {
        const auto local = run(app, block);
        const auto forwarded = run(session, block);
        samples.blockAdds.push_back(p50(forwarded) - p50(local));
        samples.local.insert(samples.local.end(), local.begin(), local.end());
        samples.forwarded.insert(samples.forwarded.end(), forwarded.begin(), forwarded.end());
    }
    return samples;
}

}  // namespace

int run() {
    const auto folder = bench::benchFolder("bridge-forward");
    const auto database = folder / "index.sqlite";
    {
        IndexStore store(database);
        for (int n = 0; n < 5; ++n) {
            const std::string id = fmt::format("scan-{}", n);
            ScanSummaryStore::writeScanMetadata(store, id, Date{std::chrono::seconds{1772600000 + n * 1000}},
                                                {"/home/bench"});
            ScanSummaryStore::markScanComplete(store, id, Date{std::chrono::seconds{1772600100 + n * 1000}});
        }
    }
    const std::string socket = (folder / "velmora.sock").string();
    MCPServer app(database.string(), MCPServer::AppHost{});
    BridgeServer server(socket, app, ::getuid(), BridgePeerCheck::none());
    server.start();
    auto link = std::make_shared<BridgeLink>(socket, nullptr, 8, 9.5);
    MCPServer session((folder / "session.sqlite").string(), link);

    // Warm both ends: the index is open and the connection made.
    sequential(app, 20);
    sequential(session, 20);

    constexpr int calls = 1000;
    const struct {
        const char* label;
        std::vector<double> (*run)(MCPServer&, int);
    } rounds[] = {{"one after another", sequential},
                  {"each on its own thread", ownThreads},
                  {"in waves of 100 at once", atOnce}};
    for (const auto& round : rounds) {
        const auto samples = sideBySide(app, session, round.run, calls);
        const double local = p50(samples.local);
        const double forwarded = p50(samples.forwarded);
        const double added = forwarded - local;
        const auto [fewest, most] = std::minmax_element(samples.blockAdds.begin(), samples.blockAdds.end());
        fmt::print(
            "list_scans, 1,000 calls {}: local p50 {:.3f} ms, forwarded p50 {:.3f} ms, forwarding adds "
            "{:.3f} "
            "ms\n",
            round.label, local, forwarded, added);
        printBenchRow(
            fmt::format("bridge forwarding of list_scans, 1,000 calls {}: what it adds at p50", round.label),
            std::max(added, 0.0), std::nullopt, "ms", "<=1.00", calls / block,
            fmt::format("forwarded p50 {:.3f} ms less the local call's {:.3f} ms, in alternated blocks "
                        "of {} calls (each block pair's own: {:.3f} to {:.3f} ms); under 1 ms to hold",
                        forwarded, local, block, *fewest, *most));
    }
    return 0;
}

int main(int, char** argv) {
    return bench::runReportingFailure(argv[0], run);
}
