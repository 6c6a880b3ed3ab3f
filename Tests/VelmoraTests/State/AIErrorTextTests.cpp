// The sentences of failed on-device model calls, and the one availability
// check every feature asks, on a scripted model and on this system's model.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Ask/AskFilterAIError.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScriptedLanguageModel.hpp"
#include "State/AIErrorText.hpp"
#include "State/VelmoraAI.hpp"

namespace velmora::test {

// Hands exceptions of different types to one describing function and compares whole sentences,
// then asks for availability while a scripted model changes its state. A sentence depends on the
// error and on a set of platform words, which defaults to this system's. Availability is
// translated from the model's state and back again. One model object serves all the scripted
// states, so an answer remembered from an earlier state would fail, and session counters show that
// asking stays free of model sessions.
class AIErrorTextTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyErrorReadsAsOneSentence() {
        // Linux has no system model: its sentences name no Apple system; the
        // macOS table keeps the source forms.
        using Kind = OnDeviceModelError::Kind;
        // One row per kind, with the default sentence and the macOS one. Some kinds share a
        // sentence on purpose of the table: rateLimited reads like concurrentRequests, and
        // assetsUnavailable like systemModel. Only decodingFailure and other show the error's own
        // message; the remaining kinds replace it with a fixed sentence.
        const struct {
            Kind kind;
            const char* sentence;
            const char* macSentence;
        } kinds[] = {
            {Kind::contextExceeded, "Too much for the on-device model. Ask about one folder or month.",
             "Too much for the on-device model. Ask about one folder or month."},
            {Kind::rateLimited, "The on-device model is busy. Try again in a moment.",
             "Apple Intelligence is busy. Try again in a moment."},
            {Kind::concurrentRequests, "The on-device model is busy. Try again in a moment.",
             "Apple Intelligence is busy. Try again in a moment."},
            {Kind::guardrail, "Blocked by the on-device model's safety rules. Try plainer words.",
             "Blocked by Apple Intelligence safety rules. Try plainer words."},
            {Kind::refusal, "The on-device model declined. Ask about files, apps or dates.",
             "Apple Intelligence declined. Ask about files, apps or dates."},
            {Kind::unsupportedLanguage, "This language or region is not supported yet.",
             "This language or region is not supported yet."},
            {Kind::assetsUnavailable, "This computer has no on-device model.",
             "macOS is still preparing the Apple Intelligence model."},
            {Kind::systemModel, "This computer has no on-device model.",
             "macOS is still preparing the Apple Intelligence model."},
            {Kind::decodingFailure, "The on-device model could not answer: The kind is unknown.",
             "Apple Intelligence could not answer: The kind is unknown."},
            {Kind::other, "The on-device model could not answer: The kind is unknown.",
             "Apple Intelligence could not answer: The kind is unknown."},
        };
        for (const auto& k : kinds) {
            // Each error carries the same message, so a row whose sentence lacks it shows that the
            // kind alone chose the words. The exception_ptr keeps the thrown type, which describe
            // needs to tell the errors apart.
            const auto error = std::make_exception_ptr(OnDeviceModelError("The kind is unknown.", k.kind));
            QCOMPARE(AIErrorText::describe(error), std::string(k.sentence));
            QCOMPARE(AIErrorText::describe(error, PlatformWords::macOS()), std::string(k.macSentence));
        }
        // Cancelling is not reported as a failure: the sentence has no "could not answer" in
        // front.
        QCOMPARE(AIErrorText::describe(std::make_exception_ptr(CancellationError())),
                 std::string("Stopped."));
        // An error type of one feature takes the general path: the common opening, a colon, then
        // the error's own description.
        QCOMPARE(AIErrorText::describe(
                     std::make_exception_ptr(AskFilterAIError(AskFilterAIError::Kind::unavailable))),
                 std::string("The on-device model could not answer: This computer has no on-device model. "
                             "Everything else works."));
        // The words are passed twice because two parts use them: the error for its description,
        // and describe for the opening. Both need the same set for the sentence to speak of one
        // system.
        QCOMPARE(AIErrorText::describe(std::make_exception_ptr(AskFilterAIError(
                                           AskFilterAIError::Kind::unavailable, PlatformWords::macOS())),
                                       PlatformWords::macOS()),
                 std::string(
                     "Apple Intelligence could not answer: Needs macOS 26 on Apple Silicon. Everything else "
                     "works."));
        // A standard exception contributes its what() text after the same opening.
        QCOMPARE(AIErrorText::describe(std::make_exception_ptr(std::runtime_error("The index is locked."))),
                 std::string("The on-device model could not answer: The index is locked."));
        // A thrown int has no message to read, so a fixed text takes its place and the sentence is
        // still complete.
        QCOMPARE(AIErrorText::describe(std::make_exception_ptr(42)),
                 std::string("The on-device model could not answer: An unknown error occurred."));
        // A description from outside keeps its own words.
        QCOMPARE(AIErrorText::failed("Apple Intelligence is busy."),
                 std::string("The on-device model could not answer: Apple Intelligence is busy."));
    }

    void availabilityIsReadFromTheModelEachTime() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        // Pairs each state of the model with the availability expected for it. osTooOld is checked
        // on its own below.
        const struct {
            FoundationModelState platform;
            AIAvailability availability;
        } cases[] = {
            {FoundationModelState::available, AIAvailability::available},
            {FoundationModelState::deviceNotEligible, AIAvailability::deviceNotEligible},
            {FoundationModelState::appleIntelligenceOff, AIAvailability::appleIntelligenceOff},
            {FoundationModelState::modelNotReady, AIAvailability::modelNotReady},
        };
        for (const auto& c : cases) {
            model->state = c.platform;
            QCOMPARE(VelmoraAI::availability(*model), c.availability);
            // Only the available state counts as available; modelNotReady, for example, must give
            // false although the model may be usable later.
            QCOMPARE(VelmoraAI::isAvailable(*model), c.availability == AIAvailability::available);
            // Translating back must return the state the row began with, so no two of these four
            // states may collapse into one.
            QCOMPARE(AIAvailabilities::foundationModelState(c.availability), c.platform);
        }
        // Checked in this direction only: from the availability to the model state.
        QCOMPARE(AIAvailabilities::foundationModelState(AIAvailability::osTooOld),
                 FoundationModelState::osTooOld);
        // The loop asked two questions for each of four states, and those eight calls made no
        // session.
        QCOMPARE(model->sessionCount(), 0);

        // This system has no on-device model, and asking makes no session.
        const CountingLanguageModel system;
        // The overloads with and without a model must agree: the first pair asks the object given,
        // the second the default model.
        QCOMPARE(VelmoraAI::availability(system), AIAvailability::deviceNotEligible);
        QVERIFY(!VelmoraAI::isAvailable(system));
        QCOMPARE(VelmoraAI::availability(), AIAvailability::deviceNotEligible);
        QVERIFY(!VelmoraAI::isAvailable());
        // Covers the two calls that were given this object; the calls without an argument do not
        // pass it along.
        QCOMPARE(system.sessionsAsked(), 0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AIErrorText", velmora::test::AIErrorTextTests)
#include "AIErrorTextTests.moc"
