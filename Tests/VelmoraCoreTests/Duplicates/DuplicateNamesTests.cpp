/*
 * Checks the hidden names given to files during a clone or restore, and the texts and errors of
 * the clone steps. TempName::make puts together a prefix, eight characters of an id, a dash and
 * the file name; isTemp and realName must be able to read such a name back. A step converts to a
 * raw value and back, and its text opens the message of a failed error.
 */
#include <gtest/gtest.h>

#include <string>

#include "Clones/DuplicateActionError.hpp"
#include "Clones/DuplicateCloneStep.hpp"
#include "Clones/DuplicateTempName.hpp"

using namespace velmora;
namespace TempName = velmora::DuplicateTempName;

TEST(DuplicateTempName, MakeKeepsTheFormWithinTheNameLimit) {
    // A fixed id makes the names predictable. Only its first eight characters are used, in lower
    // case.
    const auto fixed = [] { return std::string("ABCDEF12-3456-7890-ABCD-EF1234567890"); };
    EXPECT_EQ(TempName::make(TempName::clonePrefix, "photo.jpg", fixed), ".velmora-clone-abcdef12-photo.jpg");
    EXPECT_EQ(TempName::make(TempName::restorePrefix, "a", fixed), ".velmora-restore-abcdef12-a");

    const std::string head = ".velmora-clone-abcdef12-";
    const std::string longName(300, 'n');
    const auto shortened = TempName::make(TempName::clonePrefix, longName, fixed);
    // The head takes 24 bytes, so 231 of the 300 letters fit within 255.
    EXPECT_EQ(shortened.size(), 255u);
    EXPECT_EQ(shortened, head + std::string(255 - head.size(), 'n'));

    // A character of several bytes (and one with a combining mark) goes whole.
    const std::string tail = "e\xCC\x81";  // e + combining acute: one character, three bytes
    // 229 letters and the 3 bytes of the accented e make 232, one too many. The bare e would fit,
    // but it would turn into another character, so the whole of it goes and the name ends at 253
    // bytes.
    const std::string name = std::string(255 - head.size() - 2, 'x') + tail;
    const auto cut = TempName::make(TempName::clonePrefix, name, fixed);
    EXPECT_EQ(cut, head + std::string(255 - head.size() - 2, 'x'));
    // After 230 letters one byte is left; a third of the euro sign there would be broken UTF-8.
    const std::string euro = std::string(255 - head.size() - 1, 'y') + "\xE2\x82\xAC";
    EXPECT_EQ(TempName::make(TempName::clonePrefix, euro, fixed), head + std::string(255 - head.size() - 1, 'y'));

    // Without an id function the digits differ from run to run, so only the round trip can be
    // checked.
    const auto random = TempName::make(TempName::clonePrefix, "x");
    EXPECT_TRUE(TempName::isTemp(random));
    EXPECT_EQ(TempName::realName(random), "x");
}

TEST(DuplicateTempName, RecognisesHiddenNamesAndTheirPlainNames) {
    struct Case {
        const char* name;
        bool temp;
        std::optional<std::string> real;
    };
    // A temp name needs the prefix and eight hexadecimal digits in either case. The real name also
    // needs a dash and at least one character after it, so a name can be temp and still have no
    // real name.
    const Case cases[] = {
        {".velmora-clone-0badf00d-y", true, "y"},
        {".velmora-restore-ABCDEF01-report.v2-final.pdf", true, "report.v2-final.pdf"},
        {".velmora-clone-0badf00d", true, std::nullopt},    // nothing after the digits
        {".velmora-clone-0badf00d-", true, std::nullopt},   // nothing after the dash
        {".velmora-clone-0badf00dx", true, std::nullopt},   // no dash
        {".velmora-clone-0badf00g-y", false, std::nullopt},  // g is no hexadecimal digit
        {".velmora-clone-0badf0", false, std::nullopt},      // fewer than 8
        {".velmora-clone-notes.txt", false, std::nullopt},
        {"velmora-clone-0badf00d-y", false, std::nullopt},
        {".velmora-putback-0badf00d-y", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TempName::isTemp(c.name), c.temp) << c.name;
        EXPECT_EQ(TempName::realName(c.name), c.real) << c.name;
    }
}

TEST(DuplicateCloneStep, RawValuesTextsAndTheFailedError) {
    const std::pair<DuplicateCloneStep, const char*> steps[] = {
        {DuplicateCloneStep::clone, "Making the clone"},
        {DuplicateCloneStep::verify, "Checking the clone"},
        {DuplicateCloneStep::metadata, "Copying permissions and dates"},
        {DuplicateCloneStep::swap, "Putting the clone in place"},
        {DuplicateCloneStep::trash, "Moving the copy to the Trash"},
    };
    for (const auto& [step, text] : steps) {
        EXPECT_EQ(stepText(step), text);
        // The round trip through the raw value must give back the same step.
        EXPECT_EQ(duplicateCloneStep(rawValue(step)), step);
    }
    // Raw values are matched with their case, and an unknown one gives no step instead of a
    // default.
    EXPECT_EQ(duplicateCloneStep("Swap"), std::nullopt);
    EXPECT_EQ(duplicateCloneStep(""), std::nullopt);

    const auto failed = DuplicateActionError::failed(DuplicateCloneStep::swap, "test failure");
    EXPECT_STREQ(failed.what(), "Putting the clone in place failed, nothing changed: test failure");
    EXPECT_EQ(failed.step(), DuplicateCloneStep::swap);
    EXPECT_TRUE(failed.isRetriable());
    // Of the four kinds of error, a refusal is the one that trying again cannot help.
    EXPECT_FALSE(DuplicateActionError::refused("In the Trash").isRetriable());
    EXPECT_TRUE(DuplicateActionError::changed("x").isRetriable());
    EXPECT_TRUE(DuplicateActionError::rollbackIncomplete("x").isRetriable());
    EXPECT_EQ(failed, DuplicateActionError::failed(DuplicateCloneStep::swap, "test failure"));
    // The same text is not enough for equality: the step counts here and the kind of error in the
    // next check.
    EXPECT_FALSE(failed == DuplicateActionError::failed(DuplicateCloneStep::verify, "test failure"));
    EXPECT_FALSE(DuplicateActionError::changed("x") == DuplicateActionError::refused("x"));
}
