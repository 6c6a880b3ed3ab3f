// The diagnostics text: its header, the scan-log section, the redaction and
// the byte limit.
#include <gtest/gtest.h>

#include "Model/ByteUnits.hpp"
#include "Support/SupportDiagnostics.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Checks how the diagnostics text is put together and what is removed from it before it is shared.
// One helper supplies fixed facts, a fixed moment and the home /home/me, so ages and redacted
// paths come out the same on each run. The text is a header, then a blank line and the log section
// if there are log lines; tests find that section by the blank line. Cutting, redaction, age and
// file size are also tested on their own or through single log lines.
const Date now = Date{std::chrono::seconds{1'800'000'000}};

SupportDiagnostics diagnostics(std::vector<std::string> log = {}) {
    SupportDiagnostics d;
    d.app = SupportAppInfo{"1.2", "42", "Debian GNU/Linux 12 (kernel 6.1.0)", "x86_64"};
    d.indexBytes = 1540;
    d.scanCount = 3;
    d.newestScanAt = now - 2h;
    d.scanLog = std::move(log);
    d.homePath = "/home/me";
    d.now = now;
    return d;
}

}  // namespace

TEST(SupportDiagnosticsTests, HeaderAlone) {
    EXPECT_EQ(diagnostics().text(),
              "App          Velmora 1.2 (42)\n"
              "OS           Debian GNU/Linux 12 (kernel 6.1.0)\n"
              "Chip         x86_64\n"
              "Index        " + ByteUnits::format(1540, " ") + "\n"
              "Scans        3\n"
              "Newest scan  2 h ago");
    // A missing size or count reads unknown, while a missing scan date reads none. The platform
    // words change the label of the system row, not its value.
    SupportDiagnostics unknown = diagnostics();
    unknown.indexBytes.reset();
    unknown.scanCount.reset();
    unknown.newestScanAt.reset();
    EXPECT_EQ(unknown.text(PlatformWords::macOS()),
              "App          Velmora 1.2 (42)\n"
              "macOS        Debian GNU/Linux 12 (kernel 6.1.0)\n"
              "Chip         x86_64\n"
              "Index        unknown\n"
              "Scans        unknown\n"
              "Newest scan  none");
}

TEST(SupportDiagnosticsTests, LogSectionKeepsTheNewestTwentyLines) {
    std::vector<std::string> log;
    for (int i = 1; i <= 25; ++i) log.push_back("line " + std::to_string(i));
    auto text = diagnostics(log).text();
    auto section = text.substr(text.find("\n\n") + 2);
    auto rows = lines(section);
    // One heading and twenty lines: of 25 entries, 1 to 5 are dropped and 6 to 25 stay in order.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0], "Scan log (last 20 lines)");
    EXPECT_EQ(rows[1], "line 6");
    EXPECT_EQ(rows[20], "line 25");
    EXPECT_NE(text.back(), '\n');

    // The carriage return and the line feed each become a space, so one log entry stays one row.
    auto one = diagnostics({"only\r\nline /home/me/x"}).text();
    EXPECT_NE(one.find("\n\nScan log (last 1 lines)\nonly  line ~/x"), std::string::npos) << one;
    EXPECT_EQ(one.substr(one.rfind('\n') + 1), "only  line ~/x");
}

TEST(SupportDiagnosticsTests, LongLineIsCutBeforeRedaction) {
    std::string line(300, 'x');
    auto text = diagnostics({line}).text();
    // 239 characters and the ellipsis make 240.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), std::string(239, 'x') + "\u2026");

    // The home at the cut is replaced after the cut, so the line may end shorter.
    std::string homeAtEnd = std::string(231, 'y') + "/home/me/abc";
    // The cut keeps 239 characters, the 231 letters and the eight of /home/me, and then adds the
    // ellipsis. Redaction turns those eight into one tilde; run first, it would have left the line
    // short enough to need no cut.
    auto cut = diagnostics({homeAtEnd}).text();
    EXPECT_EQ(cut.substr(cut.rfind('\n') + 1), std::string(231, 'y') + "~\u2026");
}

TEST(SupportDiagnosticsTests, OldestLinesGoFirstToFitTheLimit) {
    std::vector<std::string> log;
    std::string wide;
    for (int i = 0; i < 239; ++i) wide += "\u00e9";  // 478 bytes
    // Each row takes about 480 bytes, so twenty need about 9600 and cannot fit in 8000, although
    // none is long in characters.
    for (int i = 0; i < 20; ++i) log.push_back(std::to_string(i) + wide);
    auto text = diagnostics(log).text();
    EXPECT_LE(text.size(), 8000u);
    auto section = text.substr(text.find("\n\n") + 2);
    auto rows = lines(section);
    ASSERT_GT(rows.size(), 1u);
    auto kept = rows.size() - 1;
    EXPECT_LT(kept, 20u);
    EXPECT_EQ(rows[0], "Scan log (last " + std::to_string(kept) + " lines)");
    EXPECT_EQ(rows.back().substr(0, 2), "19");
    // The first row shows which entry is the oldest kept: with 16 rows left it would begin with 4,
    // that is 20 minus 16.
    EXPECT_EQ(rows[1].substr(0, std::to_string(20 - kept).size()), std::to_string(20 - kept));
}

TEST(SupportDiagnosticsTests, TruncateKeepsWholeCharacters) {
    std::string text;
    for (int i = 0; i < 4500; ++i) text += "\u00e9";  // 9000 bytes
    EXPECT_EQ(SupportDiagnostics::truncate(text, 8000).size(), 8000u);
    // The odd limit falls inside a two-byte character, so that character is dropped whole: 3999
    // times 2 is 7998.
    EXPECT_EQ(SupportDiagnostics::truncate(text, 7999).size(), 7998u);
    EXPECT_EQ(SupportDiagnostics::truncate("short", 8000), "short");
    // A letter with a combining accent is one character: never split.
    EXPECT_EQ(SupportDiagnostics::truncate("ae\u0301", 3), "a");
}

TEST(SupportDiagnosticsTests, Redaction) {
    struct Case {
        std::string home;
        std::string text;
        std::string redacted;
    };
    const std::string uuid = "0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D";
    // The home matches only as a whole path component, so /home/meg and /home/me.backup stay. A
    // trailing slash on the home is ignored, and a home of / or an empty one replaces nothing.
    // Volume names are hidden up to the next slash, spaces included, but the user's folder under
    // /media stays. Identifiers are found in either letter case, even joined to other letters.
    std::vector<Case> cases = {
        {"/home/me", "/home/me/.cache/logs", "~/.cache/logs"},
        {"/home/me", "at /home/me\nnext /home/me", "at ~\nnext ~"},
        {"/home/me", "/home/meg/x and /home/me.backup and /home/me-2", "/home/meg/x and /home/me.backup and /home/me-2"},
        {"/home/me/", "/home/me/x /home/me", "~/x ~"},
        {"/", "/home/me/x", "/home/me/x"},
        {"", "/Volumes/Backup Disk/Photos", "/Volumes/<volume>/Photos"},
        {"/home/me", "/media/ann/Backup Disk/x", "/media/ann/<volume>/x"},
        {"/home/me", "/run/media/ann/USB/x", "/run/media/ann/<volume>/x"},
        {"/home/me", "/mnt/data/x\n/mnt/other", "/mnt/<volume>/x\n/mnt/<volume>"},
        {"/home/me", "/media/ann", "/media/ann"},
        {"/home/me", "disk " + uuid + " file a" + std::string("0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d") + "b.log",
         "disk [redacted] file a[redacted]b.log"},
        {"/", "/Volumes/" + uuid + "/x", "/Volumes/<volume>/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SupportDiagnostics::redact(c.text, c.home), c.redacted) << c.home << " | " << c.text;
    }
}

TEST(SupportDiagnosticsTests, Ages) {
    struct Case {
        std::chrono::seconds interval;
        std::string text;
    };
    // Ages round down, so 3599 seconds give 59 minutes, and a time in the future reads as just
    // now.
    std::vector<Case> cases = {
        {59s, "just now"},     {60s, "1 min ago"},    {3599s, "59 min ago"}, {3600s, "1 h ago"},
        {86399s, "23 h ago"},  {86400s, "1 day ago"}, {172800s, "2 days ago"}, {-500s, "just now"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SupportDiagnostics::age(now - c.interval, now), c.text) << c.interval.count();
    }
}

TEST(SupportDiagnosticsTests, IndexFileBytesCountsTheLogButNotSharedMemory) {
    TempDir dir;
    auto database = (dir.path() / "index.sqlite").string();
    // No database gives no value rather than zero.
    EXPECT_EQ(SupportDiagnostics::indexFileBytes(database), std::nullopt);
    writeFile(database, std::string(100, 'd'));
    writeFile(database + "-shm", std::string(7, 's'));
    EXPECT_EQ(SupportDiagnostics::indexFileBytes(database), 100);
    // The 30 bytes of the write-ahead log are added to the 100; the 7 of shared memory stay out.
    writeFile(database + "-wal", std::string(30, 'w'));
    EXPECT_EQ(SupportDiagnostics::indexFileBytes(database), 130);
}

TEST(SupportDiagnosticsTests, BytesThatAreNotUTF8AreRepairedSoTheReportCanBeWritten) {
    auto d = diagnostics({"bad \xff byte"});
    d.app.macos = "Linux \xfe";
    auto text = d.text();
    EXPECT_NE(text.find("OS           Linux \uFFFD\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "bad \uFFFD byte");
}
