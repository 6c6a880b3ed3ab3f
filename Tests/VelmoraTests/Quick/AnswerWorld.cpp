#include "AnswerWorld.hpp"

#include <chrono>
#include <filesystem>

#include "AnswerAppState.hpp"
#include "AnswerSamples.hpp"

#include "AskAnswers/AnswerBlock.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/LadderStepRules.hpp"
#include "Features/Ask/AnswerBlockRules.hpp"
#include "Features/Ask/AskChipRules.hpp"
#include "Features/Explain/ExplainPanelController.hpp"
#include "Features/Investigation/InvestigationPanelModel.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::test {

AnswerWorld::AnswerWorld(QObject* parent)
    : QObject(parent),
      state_(std::make_unique<AnswerAppState>(std::filesystem::path(dir_.path().toStdString()), pool_,
                                              [this](int tab) { selectTab(tab); })) {
    FileManagerReveal::shared().setWays(
        [this](const QStringList& uris, std::function<void()> failed) {
            revealed += uris;
            Q_EMIT changed();
            if (revealFails_) failed();
        },
        [this](const QUrl& folder, std::function<void(bool)> done) {
            openedFolders.append(folder.toString());
            Q_EMIT changed();
            done(true);
        });
}

AnswerWorld::~AnswerWorld() {
    state_->stopWork(std::chrono::seconds(10));
    state_.reset();
    pool_.waitForDone();
    FileManagerReveal::shared().setWays();
    if (ladderSet_) {
        APIKeySettings::shared().setEnabled(false);
        APIKeySettings::shared().setHasKey(false);
    }
}

QVariantMap AnswerWorld::chip(const QString& name) const {
    return AskChipRules::chip(AnswerSamples::chip(name.toStdString()), AnswerSamples::calendar(), "en_US");
}

QVariantMap AnswerWorld::preview(const QString& asked) const {
    const std::string name = asked.toStdString();
    AskFilterParse parse;
    if (name == "allUsed" || name == "mixed")
        parse.chips = {AnswerSamples::chip("implicit"), AnswerSamples::chip("parsed"),
                       AnswerSamples::chip("opened")};
    if (name == "mixed") parse.chips.push_back(AnswerSamples::chip("model"));
    if (name == "onlyWords" || name == "mixed") parse.unparsed = {"from the trip", "from the trip"};
    if (name == "longWord")
        parse.unparsed = {"supercalifragilisticexpialidocious-and-then-some-more-words-that-never-end.txt"};
    return AskChipRules::preview(parse, AnswerSamples::calendar(), "en_US");
}

void AnswerWorld::explainSample(QObject* object, const QString& asked) const {
    auto* controller = qobject_cast<ExplainPanelController*>(object);
    if (!controller) return;
    const std::string name = asked.toStdString();
    const std::string home = HomeFolder::path();
    ExplainFacts facts;
    facts.path = controller->path().toStdString();
    PathContext context;
    context.path = facts.path;
    context.isIndexed = true;
    context.bytes = 3'400'000'000;
    context.fileCount = 1204;
    context.newestFileModified = dateFromUnix(1'718'000'000, 0);
    ReclaimPlan plan;
    ReclaimPlanItem item;
    item.path = ReclaimPlanItem::fileURL(facts.path);
    item.sizeBytes = context.bytes;
    if (name == "cache" || name == "destructive" || name == "confirm") {
        context.isDirectory = true;
        context.dominantCategory = Category::devCache;
        DevCacheRecord row;
        row.detectorName = "Node";
        row.path = facts.path;
        row.note = "Running installs keep using it.";
        facts.devCache = row;
        FolderInvestigation investigation;
        investigation.isIndexed = true;
        investigation.headline = "Mostly package archives, 62% older than 6 months";
        const char* names[] = {"content-v2", "index-v5", "tmp", "_logs", "_update-notifier", "x", "y"};
        for (int i = 0; i < 7; ++i) {
            InvestigationChild child;
            child.name = names[i];
            child.path = facts.path + "/" + names[i];
            child.bytes = 2'000'000'000 / (i + 1) / (i + 1);
            child.isDirectory = i != 5;
            child.dominantCategory = Category::devCache;
            child.share = static_cast<double>(child.bytes) / 3.4e9;
            investigation.children.push_back(child);
        }
        investigation.typeMix = {{FileTypeFamily::archives, 2'100'000'000, 900}, {FileTypeFamily::codeBuild, 700'000'000, 200},
                                 {FileTypeFamily::databases, 300'000'000, 40}, {FileTypeFamily::images, 200'000'000, 50},
                                 {FileTypeFamily::video, 60'000'000, 2}, {FileTypeFamily::other, 40'000'000, 12}};
        // Loose files beside the children: together they hold the folder's bytes.
        std::int64_t childBytes = 0;
        for (const auto& child : investigation.children) childBytes += child.bytes;
        investigation.otherChildrenBytes = context.bytes - childBytes;
        investigation.coverage.bytes = 3'400'000'000;
        investigation.growth = FolderGrowth{"S0", std::nullopt, 2'900'000'000, 3'400'000'000};
        facts.investigation = investigation;
        item.safety = name == "destructive" ? ReclaimSafety::destructive
                      : name == "confirm"   ? ReclaimSafety::confirm
                                            : ReclaimSafety::auto_;
        item.cleanCommand = CleanCommand::shellCommand("npm", {"cache", "clean", "--force"});
        plan.items = {item};
        facts.planResult = SingleItemPlanResult::planned(plan, SingleItemRoute::devCacheRow("Node"));
    } else if (name == "system") {
        context.isDirectory = true;
        context.bytes = 9'800'000'000;
        context.fileCount = 214'000;
        facts.planResult = SingleItemPlanResult::refused(SingleItemRefusal::protectedPlace("/usr"));
    } else if (name == "userProtected") {
        context.isDirectory = true;
        facts.planResult = SingleItemPlanResult::refused(SingleItemRefusal::userProtected(home + "/Projects"));
    } else if (name == "trash") {
        context.isDirectory = false;
        context.fileCount = 1;
        facts.planResult = SingleItemPlanResult::refused(SingleItemRefusal::inTrash());
    } else if (name == "unused") {
        context.isDirectory = true;
        UnusedItem unused;
        unused.path = facts.path;
        unused.kind = UnusedKind::inactiveProjectBuild;
        UnusedSignal idle;
        idle.verdict = UnusedVerdict::unused;
        idle.detail = "no commit for 9 months";
        unused.signals = {idle};
        facts.unused = unused;
        plan.items = {item};
        facts.planResult = SingleItemPlanResult::planned(plan, SingleItemRoute::unused("inactiveProjectBuild"));
    } else {
        context.bytes = 1'500'000'000;
        context.fileCount = 1;
        context.addedAt = dateFromUnix(1'710'000'000, 0);
        item.sizeBytes = context.bytes;
        // No detector covers a file: Velmora asks first.
        item.safety = ReclaimSafety::confirm;
        plan.items = {item};
        facts.planResult = SingleItemPlanResult::planned(plan, SingleItemRoute{});
    }
    facts.context = context;
    facts.sizeBytes = context.bytes;
    controller->showFacts(std::move(facts));
}

void AnswerWorld::investigationSample(QObject* object, const QString& name) const {
    auto* model = qobject_cast<InvestigationPanelModel*>(object);
    if (!model) return;
    if (name == QLatin1String("failed")) {
        model->showFailure("The index is locked by another process. Try again in a moment.");
        return;
    }
    const std::string home = HomeFolder::path();
    FolderInvestigation folder;
    folder.scanId = "3f9c2a71-5d";
    folder.path = home + "/Videos";
    folder.isIndexed = name != QLatin1String("notIndexed");
    folder.isDirectory = true;
    folder.totalBytes = 48'300'000'000;
    folder.fileCount = 1'812;
    folder.headline = "Mostly video, most of it added in the last 6 months.";
    // The children and the rest hold the folder's bytes and files.
    const auto child = [&](const std::string& childName, std::int64_t bytes, std::int64_t files, bool directory,
                           Category category) {
        InvestigationChild made{home + "/Videos/" + childName, childName, bytes, files, directory, category,
                                static_cast<double>(bytes) / 48'300'000'000.0};
        return made;
    };
    folder.children = {child("Trips", 21'000'000'000, 310, true, Category::media),
                       child("Exports", 12'400'000'000, 95, true, Category::media),
                       child("Screen recordings", 6'100'000'000, 60, true, Category::media),
                       child("Kdenlive project", 4'200'000'000, 240, true, Category::devCache),
                       child("interview-raw.mov", 2'300'000'000, 1, false, Category::media),
                       child("Stills", 900'000'000, 1'050, true, Category::documents)};
    folder.otherChildrenBytes = 1'400'000'000;
    folder.typeMix = {{FileTypeFamily::video, 38'000'000'000, 240},
                      {FileTypeFamily::images, 6'000'000'000, 1'300},
                      {FileTypeFamily::codeBuild, 3'100'000'000, 220},
                      {FileTypeFamily::other, 1'200'000'000, 52}};
    const bool partial = name == QLatin1String("partial");
    folder.coverage = {partial ? 940 : 1'812, 48'300'000'000, !partial};
    folder.added = AgeProfile(FileDateField::added, {{AgeBucket::last7Days, 2'000'000'000, 20},
                                                     {AgeBucket::last30Days, 9'000'000'000, 90},
                                                     {AgeBucket::last6Months, 21'000'000'000, 800},
                                                     {AgeBucket::lastYear, 8'000'000'000, 400},
                                                     {AgeBucket::older, 7'000'000'000, 480},
                                                     {AgeBucket::undated, 1'300'000'000, 22}});
    folder.modified = AgeProfile(FileDateField::modified, {{AgeBucket::older, 30'000'000'000, 1'000},
                                                           {AgeBucket::lastYear, 18'300'000'000, 812}});
    if (folder.isIndexed)
        folder.growth = FolderGrowth{"2b81", dateFromUnix(1'715'000'000, 0), 41'100'000'000, 48'300'000'000};
    folder.reclaimable = {{home + "/Videos/Kdenlive project/proxy", "Proxy clips", 3'900'000'000,
                           ReclaimSafety::auto_, ReclaimableSource::buildOutput, "Kdenlive proxy clips",
                           home + "/Videos/Kdenlive project/proxy"},
                          {home + "/Videos/Exports/old", "Old exports", 2'600'000'000, ReclaimSafety::confirm,
                           ReclaimableSource::unused, "unusedFolder", home + "/Videos/Exports/old"}};
    folder.durationSeconds = 0.84;
    model->show(std::move(folder));
    if (name == QLatin1String("summarizing"))
        model->showSummary(std::nullopt, InvestigationSummarySource::claude, std::nullopt);
    if (name == QLatin1String("loaded"))
        model->showSummary(
            InvestigationPanelView::Summary{"Mostly video from trips and exports, much of it added this spring.",
                                            InvestigationSummarySource::claude},
            std::nullopt, std::nullopt);
}

void AnswerWorld::explainAnswer(QObject* object, const QString& asked, bool ladder) {
    auto* controller = qobject_cast<ExplainPanelController*>(object);
    if (!controller) return;
    if (ladder) {
        ladderSet_ = true;
        APIKeySettings::shared().setEnabled(true);
        APIKeySettings::shared().setHasKey(true);
    }
    const std::string name = asked.toStdString();
    ExplainDraft draft;
    draft.summary = "npm keeps every package it downloads here, so later installs need no network. "
                    "Nothing of your own lives in it. Clearing it frees the space until the next "
                    "install fills it again.";
    draft.owner = "npm";
    draft.regenerable = "yes";
    draft.whatBreaks = "The next install downloads its packages again.";
    draft.confidence = "high";
    if (name == "key") {
        controller->showAnswer({}, ExplainAnswerText{"This is npm's download cache: a copy of every package "
                                                     "installed. Clearing it is safe; installs fetch again.",
                                                     InvestigationSummarySource::claude},
                               std::nullopt, std::nullopt);
    } else if (name == "busy") {
        controller->showAnswer({}, std::nullopt, InvestigationSummarySource::appleIntelligence, std::nullopt);
    } else if (name == "error") {
        draft.whatBreaks.reset();
        controller->showAnswer(draft, std::nullopt, std::nullopt, "Blocked by the on-device model's safety rules. Try plainer words.");
    } else {
        controller->toggle(QStringLiteral("ai"));
        controller->showAnswer(draft, std::nullopt, InvestigationSummarySource::appleIntelligence, std::nullopt);
    }
}

QVariantList AnswerWorld::ladderSteps(const QString& name) const {
    return LadderStepRules::steps(AnswerSamples::ladder(name.toStdString()));
}

QString AnswerWorld::home() const {
    return QString::fromStdString(HomeFolder::path());
}

QStringList AnswerWorld::blockNames() const {
    return {QStringLiteral("stats"),
            QStringLiteral("categories"),
            QStringLiteral("files"),
            QStringLiteral("filesNotApplied"),
            QStringLiteral("folders"),
            QStringLiteral("foldersWithoutRoot"),
            QStringLiteral("apps"),
            QStringLiteral("app"),
            QStringLiteral("appCandidates"),
            QStringLiteral("appWithoutBreakdown"),
            QStringLiteral("appNothing"),
            QStringLiteral("devCaches"),
            QStringLiteral("range"),
            QStringLiteral("unused"),
            QStringLiteral("verdict"),
            QStringLiteral("verdictUnindexed"),
            QStringLiteral("noticeUnused"),
            QStringLiteral("noticeRescan"),
            QStringLiteral("noticeNotIndexed"),
            QStringLiteral("noticeEmpty")};
}

QVariantMap AnswerWorld::block(const QString& name) const {
    return AnswerBlockRules::block(AnswerSamples::block(name.toStdString()));
}

QVariantMap AnswerWorld::card(const QString& name) const {
    const std::string n = name.toStdString();
    if (n == "failure")
        return AnswerBlockRules::toolCard(
            AskToolEvent{"1",
                         "topApps",
                         "Apps by size",
                         {"limit: 10"},
                         AskResult{AskFailure{"The index could not be read."}}});
    if (n == "noArguments")
        return AnswerBlockRules::toolCard(AskToolEvent{
            "2", "devCaches", "Developer caches", {}, AskResult{*AnswerSamples::block("devCaches").as<DevCacheSummary>()}});
    if (n == "appNothing")
        return AnswerBlockRules::toolCard(
            AskToolEvent{"3", "appCost", "App", {"app: zzz"}, AskResult{AppAnswer{{}, "zzz"}}});
    if (n == "files")
        return AnswerBlockRules::toolCard(AskToolCall(
            "search_files", "Files", {"in: ~/Videos", "sort: largest", "limit: 10"}, AnswerSamples::block("files")));
    return AnswerBlockRules::toolCard(AskToolEvent{"4",
                                                   "changesInRange",
                                                   "Date range",
                                                   {"added from: 2024-04-01", "before: 2024-05-01"},
                                                   AskResult{AnswerSamples::range()}});
}

VelmoraAppState* AnswerWorld::state() const {
    return state_.get();
}

void AnswerWorld::selectTab(int tab) {
    selectedTab = tab;
    Q_EMIT changed();
}

}  // namespace velmora::test
