// What Cursor or VS Code leaves in its application-support folder: editor
// caches, and while the editor is closed the backup of its global state
// database, the saved state of workspaces whose folder is gone and (Cursor
// only) its snapshot packs. One type serves both editors. It also answers
// the last check before an editor's state goes to the Trash.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "Platform/MountPoint.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class CursorDetector : public DevCacheDetector {
public:
    enum class Editor { cursor, vsCode };

    CursorDetector(Editor editor, DetectorEnvironment environment);

    std::string name() const override;
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    Editor editor() const { return editor_; }
    std::vector<DevCacheLocation> detect() const override;

    // "Cursor" or "VS Code".
    std::string displayName() const;
    // The editor's application folder at the environment table's place
    // (~/Library/Application Support/Cursor or …/Code on macOS,
    // $XDG_CONFIG_HOME/Cursor or …/Code on Linux); empty where it has none.
    std::string base() const;
    static std::vector<std::string> cacheFolders(Editor editor);

    // For the state backup, the snapshot packs or a workspace's saved state:
    // the reason it must stay while the editor runs (empty when it is
    // closed); nothing for any other path.
    std::optional<std::vector<std::string>> closedEditorBlockers(const std::string& path) const;

    // The local folder a workspace.json points to; nothing for remote ones.
    static std::optional<std::string> workspaceTarget(const std::string& workspaceFile);
    // Whether a folder is the top of a mount.
    using MountProbe = std::function<bool(const std::string& folder)>;

    // Whether the target is gone for good; a path on a drive that is not
    // mounted is not. Where the table says drives are mount points, a drive's
    // folder that is no mount point (what an unmounted drive leaves behind)
    // counts as not mounted.
    static bool isGone(const std::string& path, const PlatformPathRules& rules = PlatformPathRules::system(),
                       const MountProbe& isMountPoint = velmora::isMountPoint);

private:
    bool editorRuns() const;
    std::optional<DevCacheLocation> stateBackup() const;
    std::optional<DevCacheLocation> deadWorkspaces() const;
    std::optional<DevCacheLocation> snapshotPacks() const;
    DevCacheLocation location(std::string path, int64_t size, ReclaimSafety safety) const;

    Editor editor_;
    DetectorEnvironment env_;
};

}  // namespace velmora
