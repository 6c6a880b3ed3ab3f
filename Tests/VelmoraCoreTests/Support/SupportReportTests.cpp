// The problem report's checks, its JSON body and the system facts it carries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Support/SupportReport.hpp"

using namespace velmora;
using Field = SupportReport::Field;

namespace {

// Checks the rules a report must meet before sending and the exact JSON it becomes. Many tests
// start from one valid report and change a single part, so a failure points at that part. Limits
// use different measures: subject, message and address are trimmed and counted in UTF-16 units,
// while diagnostics are counted in bytes as stored. The remaining tests cover category names and
// the system facts placed in the report.
SupportReport validReport() {
    return SupportReport{SupportCategory::bug, "ann@example.com", "Scan stops", "It stops at Reading files.",
                         SupportAppInfo{"1.2", "42", "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)", "x86_64"},
                         std::nullopt};
}

// Needed for multi-byte characters, which the string constructor that repeats a single char cannot
// produce.
std::string repeat(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

}  // namespace

TEST(SupportReportTests, SubjectAndMessageLimitsCountTrimmedUTF16Units) {
    struct Case {
        std::string subject;
        std::string message;
        std::vector<Field> invalid;
    };
    const std::string emoji = "\U0001F600";  // two UTF-16 units
    // The limits are 120 units for the subject and 4000 for the message, after trimming. Sixty
    // emoji make exactly 120 and pass, and one more letter makes 121 and fails. Text that is blank
    // after trimming is invalid too.
    std::vector<Case> cases = {
        {" \n\t ", "ok", {Field::subject}},
        {"  " + std::string(120, 'a') + " \n", "ok", {}},
        {std::string(121, 'a'), "ok", {Field::subject}},
        {repeat(emoji, 60), "ok", {}},
        {repeat(emoji, 60) + "a", "ok", {Field::subject}},
        {"ok", "\n" + std::string(4000, 'm') + "\n", {}},
        {"ok", std::string(4001, 'm'), {Field::message}},
        {"ok", "\u00a0\u2003", {Field::message}},  // no-break and em spaces are white space
    };
    for (const auto& c : cases) {
        auto report = validReport();
        report.subject = c.subject;
        report.message = c.message;
        EXPECT_EQ(report.invalidFields(), c.invalid) << c.subject.size() << " / " << c.message.size();
    }
    // The emoji counts two and the letter one; the outer spaces count nothing.
    EXPECT_EQ(SupportReport::length("  " + emoji + "x "), 3u);
}

TEST(SupportReportTests, DiagnosticsLimitCountsStoredUTF8Bytes) {
    auto report = validReport();
    report.diagnostics = repeat("\u00e9", 4000);  // 8000 bytes of two-byte characters
    EXPECT_TRUE(report.isValid());
    report.diagnostics = std::string(8000, 'd');
    EXPECT_TRUE(report.isValid());
    report.diagnostics = std::string(8001, 'd');
    EXPECT_EQ(report.invalidFields(), std::vector<Field>{Field::diagnostics});
    // With its two spaces the text is 8001 bytes; trimming would have made it 7999 and hidden the
    // excess.
    report.diagnostics = " " + std::string(7999, 'd') + " ";  // not trimmed before counting
    EXPECT_EQ(report.invalidFields(), std::vector<Field>{Field::diagnostics});
    report.diagnostics = std::string();
    EXPECT_TRUE(report.isValid());
}

TEST(SupportReportTests, EveryFieldWrongListsAllInFixedOrder) {
    // The app facts are empty as well, yet they add nothing to the list of invalid fields.
    SupportReport report{SupportCategory::question, "nobody", "", "  ", {}, std::string(9000, 'x')};
    EXPECT_EQ(report.invalidFields(),
              (std::vector<Field>{Field::email, Field::subject, Field::message, Field::diagnostics}));
    EXPECT_FALSE(report.isValid());
}

TEST(SupportReportTests, AddressChecks) {
    struct Case {
        std::string address;
        bool valid;
    };
    // The part after the single @ needs a dot that is neither first nor last, but doubled dots
    // inside it pass. White space is trimmed at the ends and refused inside, the no-break space
    // included. The domain with its @ takes 12 units, so 240 letters give 252 and pass, while 243
    // give 255 and fail.
    std::vector<Case> cases = {
        {"  ann@example.com \n", true},
        {"ann@mail.example.co.uk", true},
        {"ann@a..b.c", true},
        {"", false},
        {"   ", false},
        {"ann smith@example.com", false},
        {"ann\u00a0smith@example.com", false},
        {"ann@@example.com", false},
        {"ann@x@example.com", false},
        {"@example.com", false},
        {"ann@examplecom", false},
        {"ann@.com", false},
        {"ann@example.", false},
        {std::string(240, 'a') + "@example.com", true},   // 252 units
        {std::string(243, 'a') + "@example.com", false},  // 255 units
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SupportReport::isValidEmail(c.address), c.valid) << c.address;
        auto report = validReport();
        report.email = c.address;
        EXPECT_EQ(report.isValid(), c.valid) << c.address;
    }
}

TEST(SupportReportTests, BodyIsCompactSortedAndTrimmed) {
    SupportReport report{SupportCategory::feedback,
                         " ann@example.com\n",
                         "  Storage Map idea ",
                         "\tShow /home/ann/Videos bigger. \n",
                         SupportAppInfo{"1.2", "42", "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)", "arm64"},
                         std::string(" App  Velmora\n/home/ann/x \"q\" ")};
    // Keys are sorted at both levels, which lets the body be compared as one string. Email,
    // subject and message lose their outer white space, but diagnostics keep theirs, and paths are
    // left as written. The raw strings need the delimiter j because the system text puts a closing
    // parenthesis right before a quote, which would end a plain raw string.
    EXPECT_EQ(report.jsonBody(),
              R"j({"app":{"arch":"arm64","build":"42","macos":"Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)",)j"
              R"j("version":"1.2"},"category":"feedback","diagnostics":" App  Velmora\n/home/ann/x \"q\" ",)j"
              R"j("email":"ann@example.com","message":"Show /home/ann/Videos bigger.","source":"app",)j"
              R"j("subject":"Storage Map idea"})j");

    // Empty diagnostics are left out of the body just like absent ones.
    report.diagnostics = std::string();
    EXPECT_FALSE(report.jsonObject().contains("diagnostics"));
    report.diagnostics.reset();
    EXPECT_FALSE(report.jsonObject().contains("diagnostics"));
    EXPECT_EQ(report.jsonObject()["source"], "app");
}

TEST(SupportReportTests, AbsentAndEmptyDiagnosticsDiffer) {
    auto absent = validReport();
    auto empty = validReport();
    empty.diagnostics = std::string();
    // The two reports compare unequal even though their bodies would be the same.
    EXPECT_NE(absent, empty);
    EXPECT_EQ(absent, validReport());
}

TEST(SupportReportTests, BodyOfTextThatIsNotUTF8Throws) {
    auto report = validReport();
    report.message = "bad \xff byte";
    // The report does not repair bad bytes; the JSON library throws when it writes them, so
    // callers must expect that from jsonBody.
    EXPECT_THROW((void)report.jsonBody(), nlohmann::json::exception);
}

TEST(SupportReportTests, CategoriesRoundTripTheirRawValues) {
    std::vector<std::string> raw;
    for (auto category : allSupportCategories) {
        raw.emplace_back(rawValue(category));
        EXPECT_EQ(supportCategory(raw.back()), category);
    }
    // Also fixes the order in which the categories are listed.
    EXPECT_EQ(raw, (std::vector<std::string>{"bug", "feedback", "question"}));
    // Raw values are matched with their exact letter case.
    EXPECT_EQ(supportCategory("Bug"), std::nullopt);
    EXPECT_EQ(title(SupportCategory::feedback), "Feedback");
    EXPECT_EQ(subjectPlaceholder(SupportCategory::bug), "Scan stops at Reading files");
    EXPECT_EQ(messagePlaceholder(SupportCategory::question), "How can we help?");
}

TEST(SupportAppInfoTests, VersionText) {
    // A zero patch number is dropped, but a zero minor number stays.
    EXPECT_EQ(SupportAppInfo::macOSVersion(15, 0, 0), "15.0");
    EXPECT_EQ(SupportAppInfo::macOSVersion(13, 6, 7), "13.6.7");
    EXPECT_EQ(SupportAppInfo::macOSVersion(15, 1, 0), "15.1");
}

TEST(SupportAppInfoTests, OSTextFromOSRelease) {
    EXPECT_EQ(SupportAppInfo::osVersion("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
                                        "6.1.0-18-amd64"),
              "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64)");
    EXPECT_EQ(SupportAppInfo::osVersion("PRETTY_NAME='Arch Linux'\n", "6.7.1"), "Arch Linux (kernel 6.7.1)");
    // Without PRETTY_NAME the text falls back to Linux and does not use NAME; a missing file text
    // gives the same result.
    EXPECT_EQ(SupportAppInfo::osVersion("NAME=Alpine\nID=alpine\n", "6.6.0"), "Linux (kernel 6.6.0)");
    EXPECT_EQ(SupportAppInfo::osVersion(std::nullopt, "6.6.0"), "Linux (kernel 6.6.0)");
    // The real value depends on the machine, so just its form is checked.
    EXPECT_NE(SupportAppInfo::currentOSVersion().find(" (kernel "), std::string::npos);
}

TEST(SupportAppInfoTests, ChipFromMachine) {
    // This machine name is translated, while others such as riscv64 pass through unchanged; with
    // no name at all the result is x86_64.
    EXPECT_EQ(SupportAppInfo::chip(std::string("aarch64")), "arm64");
    EXPECT_EQ(SupportAppInfo::chip(std::string("x86_64")), "x86_64");
    EXPECT_EQ(SupportAppInfo::chip(std::string("riscv64")), "riscv64");
    EXPECT_EQ(SupportAppInfo::chip(std::nullopt), "x86_64");
    EXPECT_FALSE(SupportAppInfo::currentChip().empty());
}
