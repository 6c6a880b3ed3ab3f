/*
 * Dispatches the command line to the command methods and turns whatever they throw into a message
 * and an exit status. It also holds the steps the commands share before their own work: finding
 * the index path, settling it, and checking the scan id and the scan's state. Path checks look at
 * the file itself before a store opens it, so a wrong "--db" is refused without SQLite touching
 * it. Commands report trouble by throwing, and the order of the catch clauses in run decides how
 * it is told.
 */
#include "VelmoraScanCLI.hpp"

#include "CommandOptions.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include <fmt/format.h>

#include "Action/KilledRuns.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanReadiness.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/TerminationSignals.hpp"
#include "Platform/VelmoraPaths.hpp"

namespace velmora {

namespace {

// Passes the status through, so that the same text serves a request for help (exitOK) and a
// mistyped command (exitUsageError).
int printUsage(int status) {
    std::cout << VelmoraScanCLI::usageText() << "\n" << std::flush;
    return status;
}

// What is at the place of an index file, as far as can be told without opening it.
enum class IndexFile { missing, empty, database, other, unknown };

IndexFile indexFileAt(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is a plain file, so nothing can be there either.
        // Any other error, such as a folder that may not be searched, is unknown rather than
        // missing, and databaseAt lets it through to the store.
        return errno == ENOENT || errno == ENOTDIR ? IndexFile::missing : IndexFile::unknown;
    }
    // Has to come before the open below: opening a FIFO for reading would wait for a writer. stat
    // follows symbolic links, so a link to a regular file passes.
    if (!S_ISREG(info.st_mode)) return IndexFile::other;
    if (info.st_size == 0) return IndexFile::empty;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return IndexFile::unknown;        // the store says why it cannot be opened
    static constexpr char header[] = "SQLite format 3";  // with its final NUL: 16 bytes
    char start[sizeof(header)] = {};
    const ssize_t got = ::read(file.get(), start, sizeof(start));
    // A short read counts as a mismatch: a 10-byte text gives got = 10, not 16, and is reported as
    // other. So does a failed read, which gives -1.
    return got == static_cast<ssize_t>(sizeof(header)) && std::memcmp(start, header, sizeof(header)) == 0
               ? IndexFile::database
               : IndexFile::other;
}

// The index location of "--db", else the default one, refused when
// something other than an SQLite database file is there (SQLite would take
// a device or a text for a database and make its journal beside it); a
// "--db" that names nothing or an empty file is refused too unless the
// command may make a new index there.
std::filesystem::path databaseAt(const CommandOptions& options, bool mayCreate) {
    // A relative "--db" is resolved against the current directory here, so messages and the store
    // get the absolute path.
    const auto db = options.first("--db");
    const std::filesystem::path path =
        db ? std::filesystem::absolute(*db) : VelmoraPaths::defaultDatabaseURL();
    // Only builds the error; the cases below throw it.
    const auto notAnIndex = [&] {
        return std::runtime_error(VisibleName::of(path.string()) + " is not an index.");
    };
    switch (indexFileAt(path)) {
        case IndexFile::missing:
            // The default location is exempt: with no "--db", a missing index passes even when
            // mayCreate is false. With "--db new.db" and no such file, preview ends here while
            // scan goes on to create it.
            if (db && !mayCreate)
                throw std::runtime_error("There is no index at " + VisibleName::of(path.string()) + ".");
            break;
        case IndexFile::empty:
            if (db && !mayCreate) throw notAnIndex();
            break;
        case IndexFile::other:
            throw notAnIndex();
        case IndexFile::database:
        case IndexFile::unknown:
            break;
    }
    return path;
}

}  // namespace

std::string VelmoraScanCLI::usageText(const PlatformWords& words) {
    // The selector forms in the running system's words, their examples in one column.
    const auto form = [&](std::string_view selector, std::string_view example) {
        // Pads the selector to 29 columns: an unchanged "dev-cache:<DetectorName>" has 24
        // characters and gets 5 spaces. A longer one is not cut; it pushes its example to the
        // right.
        return fmt::format("  {:<29}{}", words.adapt(selector), example);
    };
    return "Usage:\n"
           "  velmora-scan scan <path> [--parallel|--sequential] [--db <path>] [--scan-id <id>]\n"
           "  velmora-scan classify --scan-id <id> [--db <path>]\n"
           "  velmora-scan rollup --scan-id <id> [--db <path>]\n"
           "  velmora-scan dev-caches --scan-id <id> [--db <path>]\n"
           "  velmora-scan preview --scan-id <id> --include <selector> [--include <selector>]... [--db "
           "<path>]\n"
           "  velmora-scan reclaim --scan-id <id> --include <selector> [--include <selector>]... "
           "[--permanent] "
           "[--yes] [--yes-destructive] [--db <path>]\n"
           "  velmora-scan history [--limit <n>] [--all] [--db <path>]\n"
           "\n"
           "Selector forms:\n"
           "  all-dev-caches\n" +
           form("dev-cache:<DetectorName>", "(e.g., dev-cache:Docker)") + "\n" +
           form("app:<bundleId>", "(e.g., app:org.mozilla.firefox)") + "\n" + "  path:<absolute-path>";
}

// For scan, which may start a new index at the path given.
std::filesystem::path VelmoraScanCLI::parseDb(const CommandOptions& options) {
    return databaseAt(options, true);
}

std::filesystem::path VelmoraScanCLI::existingDb(const CommandOptions& options) {
    return databaseAt(options, false);
}

// Opens the index for writing just long enough to settle killed runs, then returns the path for
// the caller to open as it needs. The temporary store is closed at the end of the try block,
// before the caller's opens. Only IndexStoreError is swallowed; other exceptions still end the
// command.
std::filesystem::path VelmoraScanCLI::settledDb(const CommandOptions& options) {
    auto db = existingDb(options);
    try {
        IndexStore writable(db, IndexStore::MigrationPolicy::all);
        KilledRuns::settleWhileNoRun(writable);
    } catch (const IndexStoreError&) {
        // An index that cannot be written (a read-only folder, a full disk)
        // is read as its records stand.
    }
    return db;
}

// A missing id throws the command's usage line, while a given one goes through checkScanId before
// it can reach the index.
std::string VelmoraScanCLI::requireScanId(const std::string& command, const CommandOptions& options,
                                          const std::string& usage) {
    const auto scanId = options.first("--scan-id");
    if (!scanId) throw UsageError(usage);
    CommandOptions::checkScanId(command, *scanId);
    return *scanId;
}

// An unknown id throws, but a scan that did not finish only warns on stderr and returns false,
// leaving the caller to decide whether to go on.
bool VelmoraScanCLI::requireScan(IndexStore& store, const std::string& scanId) {
    if (!ScanSummaryStore::scanIsKnown(store, scanId)) {
        throw std::runtime_error(
            fmt::format("The index holds no scan with the id {}.", VisibleName::of(scanId)));
    }
    if (ScanReadiness::isComplete(store, scanId)) return true;
    std::cerr << ScanReadiness::incompleteMessage(scanId) << "\n";
    return false;
}

// Clauses are tried in order, so the std::exception one must stay last; placed earlier, it would
// catch the types derived from it and lose their own status.
int VelmoraScanCLI::run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return printUsage(exitUsageError);
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "help") return printUsage(exitOK);
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    try {
        if (first == "scan") {
            runScan(rest);
        } else if (first == "classify") {
            runClassify(rest);
        } else if (first == "rollup") {
            runRollup(rest);
        } else if (first == "dev-caches") {
            runDevCaches(rest);
        } else if (first == "preview") {
            runPreview(rest);
        } else if (first == "reclaim") {
            runReclaim(rest);
        } else if (first == "history") {
            runHistory(rest);
        } else if (first.starts_with('/') || first.starts_with('.') || first.starts_with('~')) {
            // Hands over the whole list, not rest, because there is no command word to drop: in
            // "./src --sequential" the path itself comes first, where runScan expects it.
            runScan(arguments);
        } else {
            return printUsage(exitUsageError);
        }
    } catch (const CommandOptions::HelpRequested&) {
        return printUsage(exitOK);
    } catch (const Declined& declined) {
        // An answer other than yes is no error, so its reason goes to stdout without a prefix, yet
        // the status still tells scripts that nothing ran.
        std::cout << declined.what() << "\n" << std::flush;
        return exitFailure;
    } catch (const Interrupted& interrupted) {
        // Output is flushed before the message, here and in the clauses below, so that when both
        // streams go to one place the message follows the lines already printed.
        std::cout << std::flush;
        std::cerr << "velmora-scan: " << interrupted.what() << "\n";
        // The status is derived from the signal, so a caller can tell an interrupted run from a
        // failed one; SIGINT gives 130.
        return TerminationSignals::exitStatus(interrupted.signal);
    } catch (const UsageError& error) {
        std::cout << std::flush;
        std::cerr << "velmora-scan: " << error.what() << "\n";
        return exitUsageError;
    } catch (const std::exception& error) {
        std::cout << std::flush;
        std::cerr << "error: " << error.what() << "\n";
        return exitFailure;
    }
    std::cout << std::flush;
    return exitOK;
}

}  // namespace velmora
