// The category of a path, decided from the path alone: a per-application
// cache or log folder first, then an ordered table of path fragments (the
// first fragment found anywhere in the path wins), then the extension.
// Everything here is pure and safe from any thread. Paths made only of ASCII
// bytes take a byte-level form that does not allocate; other paths take a
// character-level form that gives the same answers.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Model/Category.hpp"
#include "Platform/FlatpakInstallations.hpp"

namespace velmora {

struct CategoryRule {
    std::string_view fragment;
    Category category;
};

class CategoryRules {
public:
    static Category classify(std::string_view path);
    // classify(), except that anything inside a Flatpak installation's "app"
    // folder is an application (as anything inside /Applications is).
    static Category classify(std::string_view path, const FlatpakInstallations& flatpak);
    // `path` must hold only bytes below 0x80.
    static Category classifyASCII(std::string_view path);
    // Character-level form, for paths that hold non-ASCII characters.
    static Category classifyGeneral(std::string_view path);

    // The component that follows the first occurrence of `marker`, up to the
    // next "/" or the end; nothing when the marker is absent or the
    // component is empty.
    static std::optional<std::string_view> perAppBundleIdSegment(std::string_view path,
                                                                 std::string_view marker);

    // Tried in this order; the first fragment found anywhere in the path wins.
    static constexpr std::array<CategoryRule, 49> prefixRules{{
        {"/Applications/", Category::apps},
        {"/Library/Containers/com.docker.docker", Category::devCache},
        // Docker Desktop for Linux keeps its machine, disk image included, here.
        {"/.docker/desktop/", Category::devCache},
        {"/Library/Containers/", Category::apps},
        {"/Library/Application Support/Code/Cache", Category::devCache},
        // The Linux places of the developer caches the detectors list (XDG
        // folders), so that a folder a detector finds is a developer cache here too.
        {"/.config/Code/Cache", Category::devCache},
        {"/Library/Application Support/MobileSync/Backup", Category::systemData},
        {"/Library/Application Support/", Category::apps},
        {"/Library/Saved Application State/", Category::apps},
        {"/Library/HTTPStorages/", Category::apps},
        {"/Library/WebKit/", Category::apps},
        {"/Library/Group Containers/", Category::apps},
        {"/Library/Developer/Xcode/DerivedData", Category::devCache},
        {"/Library/Developer/Xcode/Archives", Category::devCache},
        {"/Library/Developer/Xcode/iOS DeviceSupport", Category::devCache},
        {"/Library/Developer/Xcode/watchOS DeviceSupport", Category::devCache},
        {"/Library/Developer/CoreSimulator", Category::devCache},
        {"/.npm/_cacache", Category::devCache},
        {"/Library/Caches/Yarn", Category::devCache},
        {"/.cache/yarn", Category::devCache},
        {"/Library/pnpm/store", Category::devCache},
        {"/.cargo/registry", Category::devCache},
        {"/.cargo/git", Category::devCache},
        {"/go/pkg/mod", Category::devCache},
        {"/.gradle/caches", Category::devCache},
        {"/.m2/repository", Category::devCache},
        {"/Library/Caches/JetBrains", Category::devCache},
        {"/.cache/JetBrains", Category::devCache},
        {"/Library/Caches/Homebrew", Category::devCache},
        {"/.cache/Homebrew", Category::devCache},
        {"/.local/share/pnpm/store", Category::devCache},
        {"/.cache/huggingface", Category::devCache},
        {"/.cache/lm-studio", Category::devCache},
        {"/.ollama/", Category::devCache},
        {"/.lmstudio/", Category::devCache},
        {"/.claude/projects", Category::devCache},
        {"/.claude/debug", Category::devCache},
        {"/.claude/file-history", Category::devCache},
        {"/.claude/vm_bundles", Category::devCache},
        {"/.codex/sessions", Category::devCache},
        {"/.codex/log", Category::devCache},
        {"/Volumes/com.apple.TimeMachine", Category::systemData},
        {"/.MobileBackups", Category::systemData},
        {"/Library/Caches", Category::systemData},
        {"/private/var/folders", Category::systemData},
        {"/private/var/log", Category::systemData},
        {"/private/var/vm", Category::systemData},
        {"/Library/Logs", Category::systemData},
        {"/.Trash", Category::systemData},
    }};

    // Lower case.
    static constexpr std::array<std::string_view, 23> mediaExtensions{
        "mp4",  "mov", "m4v",  "avi", "mkv",  "webm", "mp3", "m4a", "flac", "wav", "ogg", "aif",
        "aiff", "jpg", "jpeg", "png", "heic", "heif", "raw", "cr2", "nef",  "arw", "dng"};
    static constexpr std::array<std::string_view, 14> documentExtensions{
        "pdf", "doc", "docx", "xls",  "xlsx",  "ppt",     "pptx",
        "txt", "md",  "rtf",  "epub", "pages", "numbers", "key"};
};

}  // namespace velmora
