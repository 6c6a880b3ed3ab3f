#include "Platform/DesktopEntryLauncher.hpp"

#include <fstream>
#include <sstream>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace velmora {

namespace {

// The key file's own escapes; an unknown one stays as written.
std::string unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        switch (next) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += '\\';
                out += next;
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A word with its field codes dropped and %% read as %.
std::string withoutFieldCodes(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        if (word[++i] == '%') out += '%';
    }
    return out;
}

class DetachedLauncher final : public DesktopEntryLauncher {
public:
    explicit DetachedLauncher(std::string workingDirectory)
        : workingDirectory_(std::move(workingDirectory)) {}

    bool start(const std::vector<std::string>& words) const override {
        if (words.empty()) return false;
        QStringList arguments;
        for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(QString::fromStdString(words[i]));
        return QProcess::startDetached(QString::fromStdString(words.front()), arguments,
                                       QString::fromStdString(workingDirectory_));
    }

private:
    std::string workingDirectory_;
};

}  // namespace

bool DesktopEntryLauncher::launch(const std::filesystem::path& desktopFile) const {
    std::ifstream file(desktopFile);
    if (!file) return false;
    std::stringstream text;
    text << file.rdbuf();
    const auto exec = execValue(text.str());
    if (!exec) return false;
    const auto split = words(*exec);
    return split && start(*split);
}

std::optional<std::string> DesktopEntryLauncher::execValue(std::string_view keyFileText) {
    bool inEntry = false;
    while (!keyFileText.empty()) {
        const auto end = keyFileText.find('\n');
        const std::string_view line = trimmed(keyFileText.substr(0, end));
        keyFileText.remove_prefix(end == std::string_view::npos ? keyFileText.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || trimmed(line.substr(0, equals)) != "Exec") continue;
        return unescaped(trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> DesktopEntryLauncher::words(std::string_view exec) {
    std::vector<std::string> found;
    std::string word;
    bool inWord = false;
    bool quotedWord = false;
    bool quoted = false;
    // A word that was only a field code is no word; a quoted empty one is.
    const auto finish = [&] {
        std::string kept = withoutFieldCodes(word);
        if (!kept.empty() || quotedWord) found.push_back(std::move(kept));
        word.clear();
        inWord = false;
        quotedWord = false;
    };
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       (exec[i + 1] == '"' || exec[i + 1] == '`' || exec[i + 1] == '$' ||
                        exec[i + 1] == '\\')) {
                word += exec[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) finish();
        } else if (c == '"') {
            quoted = true;
            inWord = true;
            quotedWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) finish();
    if (found.empty()) return std::nullopt;
    return found;
}

std::shared_ptr<const DesktopEntryLauncher> DesktopEntryLauncher::system(std::string workingDirectory) {
    return std::make_shared<const DetachedLauncher>(std::move(workingDirectory));
}

}  // namespace velmora
