/*
 * Turns an entry's Exec line into an argument list and hands it to start(), the step a subclass
 * supplies. launch() reads the file, takes the value, splits it and starts the program, and the
 * first stage that yields nothing ends it with false. Quotes are resolved before field codes are
 * dropped, so a code inside quotes goes as well.
 */
#include "Platform/DesktopEntryLauncher.hpp"

#include <QProcess>
#include <QString>
#include <QStringList>

#include "Model/DesktopEntryText.hpp"
#include "Platform/RegularFileReading.hpp"

namespace velmora {

namespace {

// A word with its field codes dropped and %% read as %.
std::string withoutFieldCodes(const std::string& word) {
    // A percent sign takes the next character with it: 50%% gives 50%, and --file=%f gives
    // --file=. One at the very end has no partner and stays.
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
        // Guards direct callers, since front() on an empty list is undefined; words() itself never
        // returns an empty list.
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
    // A desktop file is small; anything else (a device, a huge file) is not one.
    const auto text = RegularFileReading::whole(desktopFile.string(), DesktopEntryText::maxFileBytes);
    if (!text) return false;
    const auto exec = execValue(*text);
    if (!exec) return false;
    const auto split = words(*exec);
    return split && start(*split);
}

std::optional<std::string> DesktopEntryLauncher::execValue(std::string_view keyFileText) {
    return DesktopEntryText::value(keyFileText, "Exec");
}

std::optional<std::vector<std::string>> DesktopEntryLauncher::words(std::string_view exec) {
    std::vector<std::string> found;
    std::string word;
    // quoted holds only between two quotes, while quotedWord remembers until the word ends that it
    // had any. Without it, an empty pair of quotes could not be told from a dropped field code.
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
                // Stepping over the escaped character keeps an escaped quote from closing the
                // quotes. A backslash before any other character stays in the word.
                word += exec[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) finish();
        } else if (c == '"') {
            // A quote does not end the word before it: a"b c"d is the single word ab cd.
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
    // An Exec of only %U ends up here, so launch() never starts an empty list.
    if (found.empty()) return std::nullopt;
    return found;
}

std::shared_ptr<const DesktopEntryLauncher> DesktopEntryLauncher::system(std::string workingDirectory) {
    return std::make_shared<const DetachedLauncher>(std::move(workingDirectory));
}

}  // namespace velmora
