/*
 * Reads application use from a SQLite file in one read transaction and converts its times to
 * UnusedDate. The file is examined with stat first, so a missing or unreachable one gives its own
 * system error. Anything thrown after that passes through translate(), which turns refused access
 * into EPERM.
 */
#include "Platform/KnowledgeCReader.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <system_error>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteError.hpp"

namespace velmora {

namespace {

constexpr int sqliteAuth = 23;  // SQLITE_AUTH
constexpr int sqlitePerm = 3;   // SQLITE_PERM

// 2001-01-01 00:00:00 UTC, the reference date of the database's times.
constexpr std::chrono::seconds referenceDate{978'307'200};

// Times far beyond any real date (the time point cannot hold them) are unreadable.
bool readable(double seconds) {
    // The limit is roughly 3,170 years either side of 2001; it also keeps the conversion to a time
    // point from overflowing.
    return std::isfinite(seconds) && std::fabs(seconds) < 1e11;
}

// The database counts seconds from 2001, so 86400 becomes 978,393,600 seconds since 1970, which is
// 2001-01-02.
UnusedDate dateFromReference(double seconds) {
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(referenceDate)) +
           std::chrono::duration_cast<UnusedDate::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

KnowledgeCReader KnowledgeCReader::forHome(const std::string& homeDirectory) {
    return KnowledgeCReader(homeDirectory + "/Library/Application Support/Knowledge/knowledgeC.db");
}

// `error` must not be null, since it is rethrown to find its type. Errors other than the two
// access codes come back as the same exception.
std::exception_ptr KnowledgeCReader::translate(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SQLiteError& sqlite) {
        if (sqlite.primaryCode() == sqliteAuth || sqlite.primaryCode() == sqlitePerm) {
            return std::make_exception_ptr(std::system_error(EPERM, std::generic_category(), sqlite.what()));
        }
    } catch (...) {
    }
    return error;
}

ScreenTimeUsage KnowledgeCReader::appUsage() const {
    struct stat status {};
    if (::stat(databasePath_.c_str(), &status) != 0) {
        const int code = errno != 0 ? errno : ENOENT;
        throw std::system_error(code, std::generic_category(), databasePath_);
    }
    try {
        SQLiteDatabase db(databasePath_, SQLiteDatabase::Mode::readOnly, std::chrono::milliseconds(0));
        // One transaction lets both queries see the same state, even if another process writes
        // between them.
        db.run("BEGIN");
        ScreenTimeUsage usage;
        {
            auto rows = db.prepare(
                "    SELECT ZVALUESTRING AS bundle, MAX(ZENDDATE) AS lastEnd\n"
                "    FROM ZOBJECT\n"
                "    WHERE ZSTREAMNAME = '/app/usage' AND ZVALUESTRING IS NOT NULL\n"
                "    GROUP BY ZVALUESTRING");
            while (rows.step()) {
                // A skipped row leaves its application out of `lastUse` altogether.
                if (rows.columnIsNull(0) || rows.columnIsNull(1)) continue;
                const double end = rows.columnDouble(1);
                if (!readable(end)) continue;
                usage.lastUse[rows.columnText(0)] = dateFromReference(end);
            }
        }
        {
            auto start =
                db.prepare("    SELECT MIN(ZSTARTDATE) FROM ZOBJECT WHERE ZSTREAMNAME = '/app/usage'");
            // MIN over no matching rows still yields one row, holding null, so coverageStart then
            // stays as it was constructed.
            if (start.step() && !start.columnIsNull(0) && readable(start.columnDouble(0))) {
                usage.coverageStart = dateFromReference(start.columnDouble(0));
            }
        }
        db.run("COMMIT");
        return usage;
    } catch (...) {
        std::rethrow_exception(translate(std::current_exception()));
    }
}

}  // namespace velmora
