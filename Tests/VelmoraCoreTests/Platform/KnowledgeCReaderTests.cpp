// The usage-history reader on knowledge databases that sqlite3 builds.

#include <gtest/gtest.h>

#include <chrono>
#include <system_error>

#include "Platform/KnowledgeCReader.hpp"
#include "Platform/SQLiteError.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

// 2001-01-01 00:00:00 UTC plus the seconds.
UnusedDate reference(double seconds) {
    // 978,307,200 is the number of seconds from 1970 to 2001, the zero point of the stored dates.
    // The fraction is converted to the clock's own tick, so that 4000.5 can be compared for
    // equality with what the reader returns.
    return UnusedDate(std::chrono::seconds(978'307'200)) +
           std::chrono::duration_cast<UnusedDate::duration>(std::chrono::duration<double>(seconds));
}

// Creates the table with just the columns these tests need, then runs the given rows in the same
// sqlite3 call. A failure is reported here, but the path is returned all the same.
std::string database(const test::TempDir& dir, const std::string& name, const std::string& rows) {
    const auto path = (dir / name).string();
    const auto result = test::runProgram(
        "/usr/bin/sqlite3",
        {path,
         "CREATE TABLE ZOBJECT (Z_PK INTEGER PRIMARY KEY, ZSTREAMNAME VARCHAR, ZVALUESTRING VARCHAR, "
         "ZSTARTDATE TIMESTAMP, ZENDDATE TIMESTAMP);" +
             rows});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return path;
}

TEST(KnowledgeCReader, LastUsePerApplicationAndHowFarBackTheHistoryReaches) {
    test::TempDir dir;
    const auto path = database(
        dir, "knowledgeC.db",
        "INSERT INTO ZOBJECT (ZSTREAMNAME, ZVALUESTRING, ZSTARTDATE, ZENDDATE) VALUES "
        "('/app/usage', 'com.example.a', 1000, 2000), ('/app/usage', 'com.example.a', 3000, 4000.5), "
        "('/app/usage', 'com.example.nulls', 500, NULL), ('/app/usage', NULL, 100, 200), "
        "('/app/usage', 'com.example.zero', 700, 0), ('/display/isBacklit', 'com.example.other', 1, 9);");
    const auto usage = KnowledgeCReader(path).appUsage();
    // The latest end date wins: com.example.a ends at 2000 and 4000.5, so 4000.5 stays. The entry
    // with a NULL end is left out, whereas an end of 0 is a real date and is kept as the reference
    // date itself.
    EXPECT_EQ(usage.lastUse, (std::map<std::string, UnusedDate>{{"com.example.a", reference(4000.5)},
                                                                {"com.example.zero", reference(0)}}));
    ASSERT_TRUE(usage.coverageStart);
    // The smallest start among the usage rows is 100, and it comes from the row without an
    // application: such a row names no last use but still shows how far back the history goes. The
    // display row starts at 1 and must not count, being from another stream.
    EXPECT_EQ(*usage.coverageStart, reference(100));
    EXPECT_EQ(reference(0), UnusedDate(std::chrono::seconds(978'307'200)));  // 2001-01-01 00:00:00 UTC

    // A table without usage rows is no error: the map is empty and the coverage has no start,
    // which differs from a start at zero.
    const auto empty = database(dir, "empty.db", "INSERT INTO ZOBJECT (ZSTREAMNAME) VALUES ('/other');");
    const auto none = KnowledgeCReader(empty).appUsage();
    EXPECT_TRUE(none.lastUse.empty());
    EXPECT_FALSE(none.coverageStart);
}

TEST(KnowledgeCReader, AMissingFileIsENOENTAndOtherFailuresPassThrough) {
    test::TempDir dir;
    try {
        // The temporary folder acts as a home without a Library folder, so the database path leads
        // nowhere.
        KnowledgeCReader::forHome(dir.path().string()).appUsage();
        FAIL() << "a missing database was read";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOENT);
        // A missing history and a refused one must stay distinguishable, as ENOENT is not a
        // permission error.
        EXPECT_FALSE(isPermissionError(error));
    }
    EXPECT_EQ(KnowledgeCReader::forHome("/home/a").databasePath(),
              "/home/a/Library/Application Support/Knowledge/knowledgeC.db");

    // The file exists and can be opened, but its bytes are not a database header, so the failure
    // comes from SQLite and not from the file system.
    test::writeFile(dir / "not-a-database", std::string(4096, 'x'));
    EXPECT_THROW(KnowledgeCReader((dir / "not-a-database").string()).appUsage(), SQLiteError);
    // A database without the table.
    const auto other =
        test::runProgram("/usr/bin/sqlite3", {(dir / "other.db").string(), "CREATE TABLE t (x);"});
    ASSERT_EQ(other.exitCode, 0);
    EXPECT_THROW(KnowledgeCReader((dir / "other.db").string()).appUsage(), SQLiteError);
}

TEST(KnowledgeCReader, RefusedAccessBecomesAPermissionError) {
    // Extended codes carry the primary code in their low byte: 23 | (1 << 8) is 279, and 279 &
    // 0xFF is 23 again. Comparing the whole number with 23 would miss the second row.
    const struct {
        std::exception_ptr error;
        bool permission;
    } cases[] = {
        {std::make_exception_ptr(SQLiteError(23, "not authorized")), true},           // SQLITE_AUTH
        {std::make_exception_ptr(SQLiteError(23 | (1 << 8), "auth user")), true},     // SQLITE_AUTH_USER
        {std::make_exception_ptr(SQLiteError(3, "access permission denied")), true},  // SQLITE_PERM
        {std::make_exception_ptr(SQLiteError(14, "unable to open")), false},          // SQLITE_CANTOPEN
        {std::make_exception_ptr(SQLiteError(11, "malformed")), false},               // SQLITE_CORRUPT
        {std::make_exception_ptr(std::runtime_error("other")), false},
    };
    for (const auto& c : cases) {
        const auto translated = KnowledgeCReader::translate(c.error);
        EXPECT_EQ(isPermissionError(translated), c.permission);
        if (!c.permission) {
            // Equal exception pointers refer to the same exception object, so this proves that the
            // error is handed on as it was and not rebuilt.
            EXPECT_EQ(translated, c.error);
        }
        if (c.permission) {
            try {
                // Rethrowing is the way to look inside an exception_ptr. An exception that is not
                // a system_error would escape this handler and fail the test.
                std::rethrow_exception(translated);
            } catch (const std::system_error& error) {
                EXPECT_EQ(error.code().value(), EPERM);
            }
        }
    }
}

}  // namespace
}  // namespace velmora
