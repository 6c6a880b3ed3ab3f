#include "AnswerWorld.hpp"

#include <chrono>
#include <filesystem>

#include "AnswerAppState.hpp"

#include "AskAnswers/AnswerBlock.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/LadderStepRules.hpp"
#include "Features/Ask/AnswerBlockRules.hpp"
#include "Features/Ask/AskChipRules.hpp"
#include "Features/Ask/AskFilterCardRules.hpp"
#include "Features/Explain/ExplainPanelController.hpp"
#include "Features/Investigation/InvestigationPanelModel.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::test {

namespace {

const Date added = dateFromUnix(1'709'640'000, 0);
const Date modified = dateFromUnix(1'712'000'000, 0);

std::string under(const std::string& relative) {
    return HomeFolder::path() + "/" + relative;
}

// The ladder of a named state: "ready" with every rung ready, "cloud" as on
// this platform (no on-device model) with the API key on and no AI app, else
// as on this platform with nothing set up.
AnswerLadderState ladderState(const QString& name) {
    if (name == QStringLiteral("ready"))
        return AnswerLadderState(FoundationModelState::available, {AgentClientID::cursor}, true, true);
    if (name == QStringLiteral("cloud"))
        return AnswerLadderState(FoundationModelState::deviceNotEligible, {}, true, true);
    return AnswerLadderState(FoundationModelState::deviceNotEligible, {}, false, false);
}

FileSearchResult someFiles(bool dates) {
    FileSearchResult result;
    result.files = {
        {under("Movies/Holiday in the mountains, the long version with every single take.mov"), 4'200'000'000,
         dates ? std::optional<Date>(added) : std::nullopt,
         dates ? std::optional<Date>(modified) : std::nullopt, Category::media},
        {under("Downloads/installer.dmg"), 1'500'000'000, std::nullopt,
         dates ? std::optional<Date>(modified) : std::nullopt, Category::other},
        {"/opt/tools/archive.tar", 800'000'000, std::nullopt, std::nullopt, std::nullopt},
    };
    result.matchCount = 3;
    return result;
}

FolderListing someFolders(std::int64_t rootBytes) {
    return FolderListing{under(""),
                         rootBytes,
                         120,
                         {{under("Movies"), "Movies", 6'000'000'000, 12, true, Category::media},
                          {under("Documents"), "Documents", 2'000'000'000, 80, true, Category::documents},
                          {under("notes.txt"), "notes.txt", 4000, 1, false, Category::documents}}};
}

const AppCost editor{
    "org.example.editor", "Editor", 3'400'000'000, {{"binary", 2'000'000'000}, {"cache", 1'400'000'000}}};
const AppCost player{"org.example.player", "Player", 900'000'000, {}};

RangeSummary someRange() {
    RangeSummary range;
    range.field = FileDateField::added;
    range.inRangeBytes = 5'500'000'000;
    range.inRangeFileCount = 1234;
    range.outsideBytes = 90'000'000'000;
    range.undatedBytes = 1'000'000'000;
    range.byCategory = {{Category::media, 4'000'000'000, 10}, {Category::documents, 1'500'000'000, 1224}};
    range.topFolders = {{under("Downloads"), 3'000'000'000, 0, 400, 0}};
    range.largestFiles = {
        {under("Downloads/installer.dmg"), 1'500'000'000, added, modified, Category::other}};
    return range;
}

PathVerdict someVerdict(bool indexed) {
    PathVerdict verdict;
    verdict.path = under(".cache/pip");
    verdict.level = PathVerdict::Level::rebuildable;
    verdict.source = "pip detector";
    verdict.isIndexed = indexed;
    verdict.bytes = 800'000'000;
    verdict.fileCount = 4200;
    verdict.owner = "pip";
    verdict.purpose = "Downloaded Python packages, kept to install them again faster.";
    verdict.whatBreaks = "Nothing: pip downloads what it needs again.";
    verdict.regenerable = Regenerable::yes;
    verdict.newestFileModified = modified;
    return verdict;
}

AnswerBlock sample(const std::string& name) {
    if (name == "stats")
        return AnswerBlock::stats({AnswerStat::ofBytes("Used", 120'000'000'000),
                                   AnswerStat::ofCount("Files", 812'345),
                                   AnswerStat{"Nothing", std::nullopt, std::nullopt}});
    if (name == "categories")
        return AnswerBlock::categories({{Category::other, 2'000'000'000, 10},
                                        {Category::media, 60'000'000'000, 10},
                                        {Category::apps, 30'000'000'000, 10},
                                        {Category::documents, 8'000'000'000, 10}});
    if (name == "files") return AnswerBlock::files(someFiles(true));
    if (name == "filesNotApplied") {
        auto result = someFiles(false);
        result.unsupportedFilters = {"neverOpened"};
        return AnswerBlock::files(result);
    }
    if (name == "folders") return AnswerBlock::folders(someFolders(8'000'004'000));
    if (name == "foldersWithoutRoot") return AnswerBlock::folders(someFolders(0));
    if (name == "apps") return AnswerBlock::apps({editor, player});
    if (name == "app")
        return AnswerBlock::app(
            {editor,
             {{"/opt/Editor/editor.bin", 2'000'000'000, std::nullopt, modified, Category::apps}},
             {player}},
            "Editor");
    if (name == "appCandidates") return AnswerBlock::app({std::nullopt, {}, {editor, player}}, "e");
    if (name == "appWithoutBreakdown") return AnswerBlock::app({player, {}, {}}, "Player");
    if (name == "appNothing") return AnswerBlock::app({}, "zzz");
    if (name == "devCaches") {
        DevCacheSummary caches;
        caches.totalBytes = 7'000'000'000;
        caches.locations = {{"npm", under(".npm"), 3'000'000'000, ReclaimSafety::auto_},
                            {"Gradle", under(".gradle"), 2'500'000'000, ReclaimSafety::confirm},
                            {"Docker", under(".docker/desktop"), 1'500'000'000, ReclaimSafety::destructive}};
        return AnswerBlock::devCaches(caches);
    }
    if (name == "range") return AnswerBlock::range(someRange());
    if (name == "unused") {
        UnusedAnswerRow row;
        row.path = under("Downloads/old-video.mp4");
        row.title = "old-video.mp4";
        row.bytes = 2'000'000'000;
        row.kind = UnusedKind::neverOpenedDownload;
        row.lastSignalDate = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
        row.signalCount = 3;
        UnusedAnswerRow undated = row;
        undated.path = under("Documents/draft.pages");
        undated.lastSignalDate.reset();
        undated.signalCount = 1;
        return AnswerBlock::unused({row, undated});
    }
    if (name == "verdict") return AnswerBlock::verdict(someVerdict(true));
    if (name == "verdictUnindexed") return AnswerBlock::verdict(someVerdict(false));
    if (name == "noticeUnused") return AnswerBlock::notice(AnswerNotice::unusedNotRun);
    if (name == "noticeRescan") return AnswerBlock::notice(AnswerNotice::needsRescanForDates);
    if (name == "noticeNotIndexed") return AnswerBlock::notice(AnswerNotice::notIndexed);
    return AnswerBlock::notice(AnswerNotice::empty);
}

}  // namespace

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

namespace {

AskFilterChip sampleChip(const std::string& name) {
    const Date day = dateFromUnix(1'717'200'000, 0);  // 2024-06-01
    if (name == "implicit") return {AskFilterClause::minSize(100'000'000), AskFilterOrigin::implicit, ""};
    if (name == "model")
        return {AskFilterClause::folder("~/Downloads"), AskFilterOrigin::appleIntelligence, "in dl"};
    if (name == "opened")
        return {AskFilterClause::date(AskDateField::opened, {std::nullopt, day}), AskFilterOrigin::parsed,
                "not opened since June"};
    if (name == "modified")
        return {AskFilterClause::date(AskDateField::modified, {day, std::nullopt}), AskFilterOrigin::parsed,
                "changed since June"};
    if (name == "emptyPhrase")
        return {AskFilterClause::kind(AskFileKind::video), AskFilterOrigin::parsed, ""};
    return {AskFilterClause::minSize(1'000'000'000), AskFilterOrigin::parsed, "over 1 GB"};
}

const Calendar& sampleCalendar() {
    static const Calendar calendar("UTC", 1);
    return calendar;
}

}  // namespace

QVariantMap AnswerWorld::chip(const QString& name) const {
    return AskChipRules::chip(sampleChip(name.toStdString()), sampleCalendar(), "en_US");
}

QVariantMap AnswerWorld::preview(const QString& asked) const {
    const std::string name = asked.toStdString();
    AskFilterParse parse;
    if (name == "allUsed" || name == "mixed")
        parse.chips = {sampleChip("implicit"), sampleChip("parsed"), sampleChip("opened")};
    if (name == "mixed") parse.chips.push_back(sampleChip("model"));
    if (name == "onlyWords" || name == "mixed") parse.unparsed = {"from the trip", "from the trip"};
    if (name == "longWord")
        parse.unparsed = {"supercalifragilisticexpialidocious-and-then-some-more-words-that-never-end.txt"};
    return AskChipRules::preview(parse, sampleCalendar(), "en_US");
}

QVariantMap AnswerWorld::filterCard(const QString& asked) const {
    const std::string name = asked.toStdString();
    const std::string home = HomeFolder::path();
    const Date now = dateFromUnix(1'718'445'600, 0);  // 2024-06-15
    AskFilterCardState state;
    state.parse = AskFilterParse{"videos over 1 GB from the trip", {sampleChip("implicit"), sampleChip("parsed")},
                                 {"from the trip"}};
    state.activeChips = state.parse->chips;
    const char* names[] = {"Holiday in the mountains.mov", "Ubuntu 24.04.iso", "Photos backup.zip",
                           "Screen recording.mov", "Editor.app", "Pictures Library.photoslibrary"};
    const LargeFileKind kinds[] = {LargeFileKind::video,   LargeFileKind::diskImage, LargeFileKind::archive,
                                   LargeFileKind::video,   LargeFileKind::app,       LargeFileKind::library};
    const char* folders[] = {"/Movies/", "/Downloads/", "/Documents/Backups/", "/Desktop/", "/Applications/",
                             "/Pictures/"};
    AskFilterResult result;
    for (int i = 0; i < 6; ++i) {
        // All over the filter's 1 GB.
        const std::int64_t bytes = 4'200'000'000 - std::int64_t{600'000'000} * i;
        state.rows.push_back(LargeFileRow{home + folders[i] + names[i], bytes,
                                          now - std::chrono::hours(24 * 40 * (i + 1)), std::nullopt, kinds[i]});
        result.matchBytes += bytes;
    }
    result.matchCount = 6;
    state.result = result;
    state.maxBytes = state.rows.front().bytes;
    if (name == "loading") {
        state.result.reset();
        state.rows.clear();
        state.isLoading = true;
    } else if (name == "stopped") {
        state.result.reset();
        state.rows.clear();
        state.stopped = true;
    } else if (name == "nothing") {
        state.rows.clear();
        state.result = AskFilterResult{};
    } else if (name == "selected") {
        state.selection.toggle(state.rows[0].path);
        state.selection.toggle(state.rows[2].path);
        state.skipped = {{state.rows[1].path, LargeFilesRefusal::item(SingleItemRefusal::missing())}};
    } else if (name == "opened") {
        state.activeChips.push_back(sampleChip("opened"));
        state.hasOpenedChip = true;
        state.result->opened = AskFilterResult::OpenedCheck{6, 6, 6};
        state.lastOpened = [](const std::string&) { return AskFilterCardState::Opened{std::nullopt, true}; };
    }
    return AskFilterCardRules::card(state, false, now, sampleCalendar(), "en_US", home);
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
    folder.path = home + "/Movies";
    folder.isIndexed = name != QLatin1String("notIndexed");
    folder.isDirectory = true;
    folder.totalBytes = 48'300'000'000;
    folder.fileCount = 1'812;
    folder.headline = "Mostly video, most of it added in the last 6 months.";
    const auto child = [&](const std::string& childName, std::int64_t bytes, bool directory, Category category) {
        InvestigationChild made{home + "/Movies/" + childName, childName, bytes, 12, directory, category,
                                static_cast<double>(bytes) / 48'300'000'000.0};
        return made;
    };
    folder.children = {child("Trips", 21'000'000'000, true, Category::media),
                       child("Exports", 12'400'000'000, true, Category::media),
                       child("Screen recordings", 6'100'000'000, true, Category::media),
                       child("Project.fcpbundle", 4'200'000'000, true, Category::devCache),
                       child("interview-raw.mov", 2'300'000'000, false, Category::media),
                       child("Stills", 900'000'000, true, Category::documents)};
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
    folder.reclaimable = {{home + "/Movies/Project.fcpbundle/Render Files", "Render files", 3'900'000'000,
                           ReclaimSafety::auto_, ReclaimableSource::buildOutput, "Final Cut render cache",
                           home + "/Movies/Project.fcpbundle/Render Files"},
                          {home + "/Movies/Exports/old", "Old exports", 2'600'000'000, ReclaimSafety::confirm,
                           ReclaimableSource::unused, "unusedFolder", home + "/Movies/Exports/old"}};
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

QString AnswerWorld::ladderStatus(const QString& name) const {
    const auto line = ladderState(name).statusLine();
    return line ? QString::fromStdString(*line) : QString();
}

QVariantList AnswerWorld::ladderSteps(const QString& name) const {
    return LadderStepRules::steps(ladderState(name));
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
    return AnswerBlockRules::block(sample(name.toStdString()));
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
            "2", "devCaches", "Developer caches", {}, AskResult{*sample("devCaches").as<DevCacheSummary>()}});
    if (n == "appNothing")
        return AnswerBlockRules::toolCard(
            AskToolEvent{"3", "appCost", "App", {"app: zzz"}, AskResult{AppAnswer{{}, "zzz"}}});
    if (n == "files")
        return AnswerBlockRules::toolCard(AskToolCall(
            "search_files", "Files", {"in: ~/Movies", "sort: largest", "limit: 10"}, sample("files")));
    return AnswerBlockRules::toolCard(AskToolEvent{"4",
                                                   "changesInRange",
                                                   "Date range",
                                                   {"added from: 2024-04-01", "before: 2024-05-01"},
                                                   AskResult{someRange()}});
}

VelmoraAppState* AnswerWorld::state() const {
    return state_.get();
}

void AnswerWorld::selectTab(int tab) {
    selectedTab = tab;
    Q_EMIT changed();
}

}  // namespace velmora::test
