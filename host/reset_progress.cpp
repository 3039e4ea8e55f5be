// Clearing the saved progress from the command line.
#include "reset_progress.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "lantern/files.h"
#include "webkit/web_engine_env.h"

namespace host {
namespace {

// Trailing carriage returns and spaces are dropped, so a line ending in "\r" still matches; an
// empty line, " y" or "yEs" counts as no.
bool saidYes(std::string answer) {
    while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
}

// The web engine's caches (web_engine_env.h) go with the progress, or alone when there is none:
// they hold nothing of the player's, and no site data (the web view's session is ephemeral).
void removeWebEngineFolder(const std::string& progress) {
    std::error_code ec;
    const auto folder = std::filesystem::path(progress).parent_path() / kWebEngineFolder;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) {
        std::filesystem::remove_all(folder, ec);
    }
}

}  // namespace

int resetProgress(const Options& options, std::istream& in, bool interactive, std::ostream& out) {
    const std::string file = progressFile(options);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        removeWebEngineFolder(file);
        out << "No saved progress in " << file << ": nothing to clear.\n";
        return 0;
    }
    if (!options.yes) {
        if (!interactive) {
            out << "tarvo-klinik: --reset-progress asks for a yes on a terminal, and standard input is none.\n"
                   "Nothing was cleared (add --yes to clear without asking).\n";
            return 1;
        }
        out << "Clear all saved progress in " << file
            << " (stars, the day's patients, the language, the music switch)? [y/N] " << std::flush;
        std::string answer;
        if (!std::getline(in, answer) || !saidYes(answer)) {
            out << "Nothing was cleared.\n";
            return 0;
        }
    }
    if (!lantern::files::removeFile(file)) {
        out << "tarvo-klinik: could not remove " << file << "; nothing was cleared.\n";
        return 1;
    }
    removeWebEngineFolder(file);
    out << "Progress cleared: the next start is a first start.\n";
    return 0;
}

}  // namespace host
