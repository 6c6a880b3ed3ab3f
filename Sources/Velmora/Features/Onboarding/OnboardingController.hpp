// Whether the welcome guide shows and on which page. At creation: shown when
// VELMORA_SHOW_ONBOARDING is exactly "1", otherwise unless the guide was
// completed once (the flag "velmora.onboarding.completed"); the first page
// from VELMORA_ONBOARDING_STEP when it is a whole decimal number (an optional
// sign, digits only, within 64 bits) naming one of the guide's steps, else
// welcome. `present()` opens it again on welcome. The guide's steps and the
// environment are given (this platform's steps and the process's environment
// by default); properties notify only when they change. The card moves
// along the steps with `go` and ends the guide with `finish`, which writes
// the completion flag before it hides the guide; each showing of the guide
// starts going forward with no access result. The card's texts name the
// computer in the words of the given table.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "Features/Onboarding/FullDiskAccessProbe.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

class OnboardingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The welcome guide's controller is the application's.")
    Q_PROPERTY(bool presented READ presented WRITE setPresented NOTIFY presentedChanged)
    // The step's raw value.
    Q_PROPERTY(int step READ stepValue WRITE setStepValue NOTIFY stepChanged)
    // The guide's steps in order, each a map with "value" (raw) and "title".
    Q_PROPERTY(QVariantList stepList READ stepList CONSTANT)
    // The step's place in the guide's list (0 first).
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stepChanged)
    // Whether the last step change went forward (the next page comes in from the right).
    Q_PROPERTY(bool forward READ forward NOTIFY forwardChanged)
    // The last access probe's result: "granted", "denied", "unknown", or "" for none yet.
    Q_PROPERTY(QString fdaStatus READ fdaStatusName NOTIFY fdaStatusChanged)
    // The close button's tooltip.
    Q_PROPERTY(QString closeHelp READ closeHelp NOTIFY wordsChanged)
    // The folders a Quick Scan reads that exist, the home folder first.
    Q_PROPERTY(
        QStringList quickScanRoots READ quickScanRoots WRITE setQuickScanRoots NOTIFY quickScanRootsChanged)
    // The first-scan page's info text for those folders.
    Q_PROPERTY(QString firstScanInfo READ firstScanInfo NOTIFY quickScanRootsChanged)
    // The running program's file, and that path as the access page shows it ("~/..." inside the home folder).
    Q_PROPERTY(QString appPath READ appPath WRITE setAppPath NOTIFY appPathChanged)
    Q_PROPERTY(QString appPathShown READ appPathShown NOTIFY appPathChanged)

public:
    // Ordered by raw value; no step has the value 2.
    enum class Step { welcome = 0, fullDiskAccess = 1, firstScan = 3 };
    // The value of an environment variable; none when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    static constexpr const char* completedKey = "velmora.onboarding.completed";

    // Every step, in order.
    static const std::vector<Step>& allSteps();
    // This platform's guide: on Linux welcome and first scan (there is no
    // disk-access setting to send the user to).
    static const std::vector<Step>& platformSteps();
    static std::string title(Step step);
    static Environment processEnvironment();
    // "+3" -> 3; none for anything but an optional sign and digits within 64 bits.
    static std::optional<std::int64_t> parseNumber(std::string_view text);

    OnboardingController(UserDefaults defaults, std::vector<Step> steps = platformSteps(),
                         const Environment& environment = processEnvironment(), QObject* parent = nullptr);
    OnboardingController(UserDefaults defaults, QObject* parent);

    const UserDefaults& defaults() const { return defaults_; }
    const std::vector<Step>& steps() const { return steps_; }
    bool presented() const { return presented_; }
    void setPresented(bool presented);
    Step step() const { return step_; }
    void setStep(Step step);
    int stepValue() const { return static_cast<int>(step_); }
    // A raw value that names none of the guide's steps changes nothing.
    void setStepValue(int value);
    // Back to the first step, and shown; the completion flag is left alone.
    Q_INVOKABLE void present();
    // Moves `count` steps along the guide's list (back when negative); false,
    // and nothing changes, when no step lies there.
    Q_INVOKABLE bool go(int count);
    // Ends the guide: the completion flag is written, then the guide hides.
    Q_INVOKABLE void finish();
    // A welcome feature's "title", "line" and "detail" in the words in use;
    // empty for a raw value that names no feature.
    Q_INVOKABLE QVariantMap featureTexts(int feature) const;
    // A text of the guide in the words in use.
    Q_INVOKABLE QString adapt(const QString& text) const;

    QVariantList stepList() const;
    int stepIndex() const;
    bool forward() const { return forward_; }
    const std::optional<FullDiskAccessProbe::Status>& fdaStatus() const { return fdaStatus_; }
    void setFdaStatus(std::optional<FullDiskAccessProbe::Status> status);
    QString fdaStatusName() const;
    const PlatformWords& words() const { return *words_; }
    void setWords(const PlatformWords& words);
    QString closeHelp() const;
    QStringList quickScanRoots() const { return quickScanRoots_; }
    void setQuickScanRoots(const QStringList& roots);
    QString firstScanInfo() const;
    QString appPath() const { return appPath_; }
    void setAppPath(const QString& path);
    QString appPathShown() const;

Q_SIGNALS:
    void presentedChanged();
    void stepChanged();
    void forwardChanged();
    void fdaStatusChanged();
    void wordsChanged();
    void quickScanRootsChanged();
    void appPathChanged();

private:
    void setForward(bool forward);

    UserDefaults defaults_;
    std::vector<Step> steps_;
    bool presented_ = false;
    Step step_ = Step::welcome;
    bool forward_ = true;
    std::optional<FullDiskAccessProbe::Status> fdaStatus_;
    const PlatformWords* words_ = &PlatformWords::system();
    QStringList quickScanRoots_;
    QString appPath_ = QString::fromStdString(FullDiskAccessProbe::appPath());
};

}  // namespace velmora
