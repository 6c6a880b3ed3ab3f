/*
 * Turns a scene name into a fixed Docker panel by choosing up to three things: a snapshot of the
 * engine, the stored rows, and whether a check is under way. Helpers build the snapshot and rows
 * from shared sizes, so the figures of a scene agree with each other. The result goes into a new
 * model and a new binding, both kept until this world is destroyed, so panels handed out earlier
 * stay valid while later ones are made.
 */
#include "DockerPanelWorld.hpp"

#include "Features/DevCaches/DockerPanelBinding.hpp"
#include "Features/DevCaches/DockerPanelModel.hpp"
#include "Model/CleanCommand.hpp"
#include "QuickOwnership.hpp"

#include <QtGlobal>

namespace velmora::test {

namespace {

constexpr std::int64_t gigabyte = 1'000'000'000;
const std::string imagePath = "/home/velmora-user/.docker/desktop/vms/0/data/Docker.raw";

// Each row carries the same prune command, whatever its path, and the scan id "S" that snapshot()
// uses too.
DevCacheRecord row(const std::string& path, std::int64_t bytes, const std::string& safety) {
    DevCacheRecord record;
    record.scanId = "S";
    record.detectorName = "Docker";
    record.path = path;
    record.sizeBytes = bytes;
    record.safety = safety;
    record.cleanCommandJSON = CleanCommand::shellCommand("/usr/bin/docker", {"system", "prune"}).jsonText();
    return record;
}

// Sizes are given in decimal gigabytes and cut to whole bytes: a size of 2.0 becomes
// 2,000,000,000.
DockerUsageEntry entry(std::int64_t total, std::int64_t active, double size, double reclaimable) {
    return {total, active, static_cast<std::int64_t>(size * gigabyte),
            static_cast<std::int64_t>(reclaimable * gigabyte)};
}

DockerEngineState running(DockerUsage usage) {
    DockerEngine engine;
    engine.executable = "/usr/bin/docker";
    engine.host = "unix:///home/velmora-user/.docker/desktop/docker.sock";
    engine.usage = std::move(usage);
    return DockerEngineState::running(std::move(engine));
}

// The last figure of each entry, 5.3, 0.3, 2.1 and 1.2, is also the size of the matching row in
// partRows(). Change them together, or the usage and the stored rows will disagree.
DockerUsage fullUsage() {
    return {entry(14, 3, 8.1, 5.3), entry(6, 2, 0.4, 0.3), entry(5, 1, 3.2, 2.1), entry(40, 0, 2.0, 1.2)};
}

// The order matters: panel() drops the first row when there are no images and the last when there
// is no build cache.
std::vector<DevCacheRecord> partRows() {
    return {row("docker://images", static_cast<std::int64_t>(5.3 * gigabyte), "confirm"),
            row("docker://containers", static_cast<std::int64_t>(0.3 * gigabyte), "confirm"),
            row("docker://volumes", static_cast<std::int64_t>(2.1 * gigabyte), "destructive"),
            row("docker://build-cache", static_cast<std::int64_t>(1.2 * gigabyte), "auto")};
}

// Path and size repeat those of the image in snapshot(), so the stored row and the inspected image
// describe the same file.
std::vector<DevCacheRecord> wholeRow() {
    auto whole = row(imagePath, static_cast<std::int64_t>(21.4 * gigabyte), "confirm");
    whole.note = "Docker is not running.";
    return {whole};
}

// Below the running home folder, which the list shortens to "~": two
// Colima profiles (OrbStack runs only on the Mac).
std::vector<VMDiskImage> otherImages() {
    // Read at each call, so it follows the environment of the running test. With HOME unset the
    // paths would start at "/.colima".
    const std::string home = qEnvironmentVariable("HOME").toStdString();
    return {VMDiskImage{VMDiskImage::Engine::colima, home + "/.colima/_lima/colima/diffdisk",
                        static_cast<std::int64_t>(128 * gigabyte), static_cast<std::int64_t>(9.6 * gigabyte),
                        "Colima"},
            VMDiskImage{VMDiskImage::Engine::colima, home + "/.colima/_lima/colima-work/diffdisk",
                        static_cast<std::int64_t>(60 * gigabyte), static_cast<std::int64_t>(3.1 * gigabyte),
                        "Colima (work)"}};
}

// Passing false leaves the inspection without a Docker Desktop image, as the scene with only other
// engines needs.
DockerPanelSnapshot snapshot(DockerEngineState state, bool image = true) {
    DockerPanelSnapshot made;
    if (image) {
        made.inspection.image = VMDiskImage{VMDiskImage::Engine::dockerDesktop, imagePath,
                                            static_cast<std::int64_t>(64 * gigabyte),
                                            static_cast<std::int64_t>(21.4 * gigabyte), "Docker Desktop"};
    }
    made.inspection.state = std::move(state);
    made.scanId = "S";
    made.rowsStored = true;
    return made;
}

}  // namespace

DockerPanelWorld::DockerPanelWorld(QObject* parent) : QObject(parent) {}

DockerPanelWorld::~DockerPanelWorld() = default;

// A name that matches no branch, "nothing" among them, gives a panel with no snapshot and no rows.
QObject* DockerPanelWorld::panel(const QString& scene) {
    std::optional<DockerPanelSnapshot> shown;
    std::vector<DevCacheRecord> rows;
    bool checking = false;
    const std::string name = scene.toStdString();
    // Rows without a snapshot: the scan stored something, but no check has reported an engine yet.
    if (name == "unchecked") {
        rows = partRows();
    } else if (name == "running" || name == "checking") {
        shown = snapshot(running(fullUsage()));
        rows = partRows();
        checking = name == "checking";
    } else if (name == "noBuildCache") {
        auto usage = fullUsage();
        // The usage entry and its row go together, so neither side shows a part the other lacks.
        // The same holds for the images below.
        usage.buildCache.reset();
        shown = snapshot(running(usage));
        rows = partRows();
        rows.pop_back();
    } else if (name == "noImages") {
        auto usage = fullUsage();
        usage.images.reset();
        shown = snapshot(running(usage));
        rows = partRows();
        rows.erase(rows.begin());
    } else if (name == "others") {
        shown = snapshot(DockerEngineState::notInstalled(), false);
        // The other engines' images are added to the snapshot alone; this scene has no stored
        // rows.
        shown->others = otherImages();
    } else if (name == "daemonDown") {
        shown = snapshot(DockerEngineState::daemonDown("/usr/bin/docker"));
        rows = wholeRow();
    } else if (name == "cannotStart") {
        shown = snapshot(DockerEngineState::cannotStart("/usr/bin/docker"));
        rows = wholeRow();
    } else if (name == "otherEngine") {
        shown = snapshot(
            DockerEngineState::otherEngine("/usr/bin/docker",
                                           "a very long engine name that goes on and on, well past the width "
                                           "of the row that shows it, and then some more words after that"));
        rows = wholeRow();
    } else if (name == "noBreakdown") {
        shown =
            snapshot(DockerEngineState::noBreakdown("/usr/bin/docker", "unix:///run/docker.sock", {},
                                                    "docker system df did not answer within 12 seconds."));
        rows = wholeRow();
    } else if (name == "notInstalled") {
        shown = snapshot(DockerEngineState::notInstalled());
        rows = wholeRow();
    }
    if (name == "running" || name == "checking") {
        // The whole image is stored beside the parts; the meter leaves it out.
        const auto whole = wholeRow();
        rows.insert(rows.end(), whole.begin(), whole.end());
    }
    std::optional<DockerPanelModel::FollowUp> followUp;
    if (name == "running") {
        // The second figure is the image's own 21.4 GB from the snapshot, 1.6 GB below the first.
        // Only "running" has a follow-up; "checking" otherwise differs just by its flag.
        followUp = DockerPanelModel::FollowUp{
            static_cast<std::int64_t>(23.0 * gigabyte), static_cast<std::int64_t>(21.4 * gigabyte), {}, true};
    }
    models_.push_back(DockerPanelModel::fixed(shown, followUp, checking));
    bindings_.push_back(std::make_unique<DockerPanelBinding>());
    // The binding gets a plain pointer to the model. The model sits behind a unique_ptr, so it
    // stays at its address when the vector grows, and bindings_ is declared after models_, so the
    // bindings are destroyed first.
    bindings_.back()->showFixed(models_.back().get(), std::move(rows), true);
    // The caller gets a plain pointer, and the binding stays owned by this world.
    return keptByCpp(bindings_.back().get());
}

}  // namespace velmora::test
