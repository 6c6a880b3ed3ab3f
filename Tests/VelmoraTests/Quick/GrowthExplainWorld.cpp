/*
 * Puts sample growth explanations and summaries into the controllers of the explanation views,
 * without running a query or asking a language model for them. The world owns an application state
 * on an empty index in a temporary folder, plus the key settings and agents model that useLadder
 * lends to a controller. Text the controller copies lands in a list that tests can read, not on
 * the clipboard. The controllers come from outside and hold pointers into this world, so it has to
 * outlive their use of those services.
 */
#include "GrowthExplainWorld.hpp"

#include "DateRange/DateSeconds.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/AnswerServices.hpp"
#include "Features/Explain/ExplainGrowthController.hpp"
#include "IndexStore/IndexStore.hpp"
#include "PlantedNamesWorld.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "../Gigabytes.hpp"

namespace velmora::test {

namespace {

// The path doubles as the plan key, so two rows of one sample need different paths to be told
// apart by key.
GrowthReclaimable reclaimable(const std::string& title, const std::string& path, std::int64_t bytes,
                              ReclaimableSource source, ReclaimSafety tier) {
    GrowthReclaimable made;
    made.path = path;
    made.planKey = path;
    made.title = title;
    made.bytes = bytes;
    made.source = source;
    made.tier = tier;
    made.detail = "Found by the detectors";
    return made;
}

GrowthExplainedItem item(const std::string& path, std::int64_t bytes, std::optional<std::string> label,
                         std::optional<std::string> category) {
    GrowthExplainedItem made;
    made.path = path;
    made.deltaBytes = bytes;
    made.label = std::move(label);
    made.category = std::move(category);
    return made;
}

GrowthExplanation explanationNamed(const std::string& name, const std::string& home) {
    GrowthExplanation made;
    // The two times lie 2,592,000 seconds apart, which is 30 days.
    made.subject = GrowthSubject::period({dateFromSeconds(1'772'000'000), dateFromSeconds(1'774'592'000)},
                                         FileDateField::modified);
    using R = ReclaimableSource;
    // Leaves before any group or byte total is filled in; the rows show that there can be
    // something to reclaim even where the grown paths stand at 0 bytes.
    if (name == "nothing") {
        made.headline = "Nothing grew in this period.";
        made.reclaimable = {
            reclaimable("npm cache", home + "/.npm", 300 * MB, R::devCache, ReclaimSafety::auto_),
            reclaimable("Old installer", home + "/Downloads/setup.run", 90 * MB, R::unused,
                        ReclaimSafety::confirm)};
        made.items = {item(home + "/Downloads", 0, std::nullopt, std::nullopt),
                      item(home + "/Music", 0, std::nullopt, "Media")};
        return made;
    }
    made.headline = "Mostly Android emulator images and Docker images, 14.2 GB in this period.";
    made.facts = {"Android emulator images grew 6.0 GB", "Docker images grew 3.0 GB", "Downloads grew 2.0 GB"};
    const std::vector<std::pair<std::string, std::int64_t>> groups{
        {"Android", 6 * GB},        {"Docker", 3 * GB}, {"Downloads", 2 * GB}, {"Pictures", 1 * GB},
        {"node_modules", 800 * MB}, {"Mail", 400 * MB}, {"Caches", 200 * MB}};
    for (const auto& [label, bytes] : groups) {
        GrowthLabelGroup group;
        group.label = label;
        group.bytes = bytes;
        made.groups.push_back(group);
        // Summed from the groups, not written out, so the total follows when a group is changed.
        // The seven groups make 13.4 GB.
        made.explainedBytes += bytes;
    }
    // The 800 MB are the two items below without a label, 500 MB and 300 MB. With them the total
    // is 14.2 GB, the figure in the headline, so these three places change together.
    made.unexplainedBytes = name == "sevenGroups" ? 0 : 800 * MB;
    made.totalBytes = made.explainedBytes + made.unexplainedBytes;
    made.reclaimable = {
        reclaimable("Android emulator images", home + "/.android/avd", 6 * GB, R::devCache,
                    ReclaimSafety::auto_),
        reclaimable("Ollama models", home + "/.ollama/models", 2 * GB, R::agentModel, ReclaimSafety::confirm),
        reclaimable("Unopened download", home + "/Downloads/big.iso", 1 * GB, R::unused,
                    ReclaimSafety::confirm),
        reclaimable("Worktree feature-x", home + "/src/app-feature-x", 700 * MB, R::staleWorktree,
                    ReclaimSafety::destructive),
        reclaimable("target", home + "/src/tool/target", 500 * MB, R::buildOutput, ReclaimSafety::confirm),
        reclaimable("pip cache", home + "/.cache/pip", 300 * MB, R::devCache, ReclaimSafety::auto_),
        reclaimable("Gradle caches", home + "/.gradle/caches", 200 * MB, R::devCache, ReclaimSafety::confirm),
        reclaimable("npm cache", home + "/.npm", 100 * MB, R::devCache, ReclaimSafety::auto_)};
    // Each group is the sum of its labelled items; what has no label is the
    // unexplained rest, so the items add up to the total.
    made.items = {item(home + "/.android/avd", 6 * GB, "Android", std::nullopt),
                  item(home + "/.docker", 3 * GB, "Docker", std::nullopt),
                  item(home + "/Downloads", 2 * GB, "Downloads", "Media"),
                  item(home + "/Pictures/darktable", 1 * GB, "Pictures", std::nullopt),
                  item(home + "/src/app/node_modules", 800 * MB, "node_modules", std::nullopt),
                  item(home + "/Videos/Screencasts", 500 * MB, std::nullopt, "Media"),
                  item(home + "/.thunderbird", 400 * MB, "Mail", std::nullopt),
                  item(home + "/.local/share/baloo", 300 * MB, std::nullopt, std::nullopt),
                  item(home + "/.cache", 200 * MB, "Caches", std::nullopt)};
    // With nothing unexplained, the items without a label have to go, or the items would add up to
    // more than the total. Nine items become seven, one for each group.
    if (name == "sevenGroups")
        std::erase_if(made.items, [](const GrowthExplainedItem& grown) { return !grown.label; });
    // Replaces the three facts with forty and keeps the rest of the sample. A name that matches
    // none of the special cases gives the plain full sample.
    if (name == "long") {
        made.facts.clear();
        for (int i = 0; i < 40; ++i)
            made.facts.push_back("Fact number " + std::to_string(i + 1) + " of the period");
    }
    return made;
}

}  // namespace

GrowthExplainWorld::GrowthExplainWorld(QObject* parent) : QObject(parent) {
    // The index and the defaults both live in the temporary folder. It is the first member
    // declared, so it is removed last, after the state and this world's hold on the store are
    // gone.
    const std::filesystem::path folder = dir_.path().toStdString();
    store_ = std::make_shared<IndexStore>(folder / "index.sqlite");
    // The state gets the world's own thread pool, so the destructor can wait for the work put
    // there.
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), HomeFolder::path(), &pool_, {}};
    state_ = std::make_unique<VelmoraAppState>(store_, std::move(environment));
    key_ = std::make_unique<APIKeySettings>();
    // The reader has no key to give, even when useLadder marks a key as stored.
    key_->setKeyReader([] { return std::optional<std::string>(); });
    agents_ = std::make_unique<AgentsModel>();
}

GrowthExplainWorld::~GrowthExplainWorld() {
    // Waits here, while the members still exist. The pool's own destructor also waits, but it runs
    // after the state and the store pointer have been destroyed, too late for tasks that use them.
    pool_.waitForDone();
}

QObject* GrowthExplainWorld::stateObject() const {
    return state_.get();
}

// Seconds may have a fraction, and the order of start and end is not checked.
QVariant GrowthExplainWorld::period(double start, double end) const {
    return QVariant::fromValue(GrowthExplainSubject::forPeriod({dateFromSeconds(start), dateFromSeconds(end)},
                                                               FileDateField::modified, std::nullopt));
}

void GrowthExplainWorld::useLadder(QObject* object, bool keyOn, bool keyStored) {
    auto* controller = qobject_cast<ExplainGrowthController*>(object);
    if (!controller) return;
    // The key settings belong to the world, not to the controller: a second call for another
    // controller also changes what the first one sees.
    key_->setEnabled(keyOn);
    key_->setHasKey(keyStored);
    AnswerServices services;
    services.model = OnDeviceLanguageModel::system();
    // The agents model and the key are lent as plain pointers, and the copy function below
    // captures this world; none of them keeps the world alive.
    services.agents = agents_.get();
    services.key = key_.get();
    services.handOff.copy = [this](const QString& text) {
        copied_.append(text);
        // Appending from C++ does not notify by itself, as the property is bound straight to the
        // member, so bindings on the copied list depend on this signal.
        Q_EMIT changed();
    };
    controller->setServices(std::move(services));
}

void GrowthExplainWorld::sample(QObject* object, const QString& name) const {
    auto* controller = qobject_cast<ExplainGrowthController*>(object);
    if (!controller) return;
    controller->showExplanation(explanationNamed(name.toStdString(), HomeFolder::path()));
}

// Starts from the full sample and replaces only its two lists; headline, facts and groups stay.
// Calling it with a growing start index, up to plantedCount, brings all the names into view. A
// start past the end shows both lists empty, and a negative one changes nothing.
void GrowthExplainWorld::plantedSample(QObject* object, int first) const {
    auto* controller = qobject_cast<ExplainGrowthController*>(object);
    if (!controller || first < 0) return;
    const std::string home = HomeFolder::path();
    GrowthExplanation made = explanationNamed("full", home);
    const auto& names = everyPlantedName();
    made.reclaimable.clear();
    made.items.clear();
    std::int64_t bytes = 900 * MB;
    for (auto at = static_cast<std::size_t>(first); at < names.size(); ++at) {
        const std::string path = home + "/Downloads/" + names[at];
        // The two lists have separate limits, so one may go on growing after the other is full.
        // The name is used as title and as last part of the path.
        if (made.reclaimable.size() < ExplainGrowthController::shownReclaimable)
            made.reclaimable.push_back(
                reclaimable(names[at], path, bytes, ReclaimableSource::unused, ReclaimSafety::confirm));
        if (made.items.size() < ExplainGrowthController::shownItems)
            made.items.push_back(item(path, bytes, std::nullopt, "Other"));
        // Sizes fall from 900 MB in steps of 10 MB, so ordering by size keeps the order of the
        // names. They stay above zero for the first 90 names from the start index.
        bytes -= 10 * MB;
    }
    controller->showExplanation(std::move(made));
}

int GrowthExplainWorld::plantedCount() const {
    return static_cast<int>(everyPlantedName().size());
}

// The three arguments passed on are the finished text, the source still at work and the error. The
// samples set one of them, "runningOver" the first two, and "none" clears all three. An unknown
// name leaves the controller as it was.
void GrowthExplainWorld::summary(QObject* object, const QString& asked) const {
    auto* controller = qobject_cast<ExplainGrowthController*>(object);
    if (!controller) return;
    using S = InvestigationSummarySource;
    const std::string name = asked.toStdString();
    const std::string claude =
        "Most of the new space is Android emulator images and Docker images; both "
        "come back when you download them again.";
    const std::string apple = "Android and Docker account for most of this growth.";
    if (name == "claude")
        controller->showSummary(ExplainAnswerText{claude, S::claude}, std::nullopt, std::nullopt);
    if (name == "apple")
        controller->showSummary(ExplainAnswerText{apple, S::appleIntelligence}, std::nullopt, std::nullopt);
    if (name == "builtIn")
        controller->showSummary(ExplainAnswerText{"Built-in words", S::builtIn}, std::nullopt, std::nullopt);
    if (name == "running") controller->showSummary(std::nullopt, S::appleIntelligence, std::nullopt);
    // The finished text and the running source differ on purpose: the older answer stays on show
    // while the on-device one is awaited.
    if (name == "runningOver")
        controller->showSummary(ExplainAnswerText{claude, S::claude}, S::appleIntelligence, std::nullopt);
    if (name == "error")
        controller->showSummary(
            std::nullopt, std::nullopt,
            std::string("Anthropic did not accept your API key. Re-enter it in AI and agents, "
                        "Your API key."));
    if (name == "none") controller->showSummary(std::nullopt, std::nullopt, std::nullopt);
}

}  // namespace velmora::test
