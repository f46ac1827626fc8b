/*
 * Splits command texts into words and turns them into calls on a sound backend. Sound::send finds
 * the game path through the folder and records an alias only after the backend has opened the
 * file, so play, stop and close are passed on only for aliases in the table.
 */
#include "media/sound.h"

#include <filesystem>
#include <sstream>

#include "ui/game_folder.h"

namespace kestrava {

bool RecordingSoundBackend::open(const std::string& alias, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) return false;
    // Only the file name is noted, so the log reads the same wherever the game folder lies.
    actions.push_back("open " + alias + " " + std::filesystem::path(path).filename().string());
    return true;
}

bool LateSoundBackend::open(const std::string& alias, const std::string& path) {
    if (make_) {
        backend_ = make_();
        make_ = nullptr;
    }
    return backend_ && backend_->open(alias, path);
}

void LateSoundBackend::play(const std::string& alias) {
    if (backend_) backend_->play(alias);
}

void LateSoundBackend::stop(const std::string& alias) {
    if (backend_) backend_->stop(alias);
}

void LateSoundBackend::close(const std::string& alias) {
    if (backend_) backend_->close(alias);
}

void Sound::send(const std::string& command) {
    // Noted before parsing, so takeSent() also reports commands that then fail.
    sent_.push_back(command);
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // Words are split at blanks, so a path containing a space makes more than four words and is
    // ignored.
    if (words.size() == 4 && words[0] == "open" && words[2] == "alias") {
        const std::string& alias = words[3];
        if (aliases_.count(alias)) return;  // the alias is taken: the command fails
        auto path = folder_.locate(words[1]);
        if (!path || !backend_.open(alias, path->string())) return;
        // Keeps the path as the command gave it, not the located one; openFile() returns this
        // text.
        aliases_[alias] = words[1];
        return;
    }
    if (words.size() != 2) return;
    auto open = aliases_.find(words[1]);
    if (open == aliases_.end()) return;
    if (words[0] == "play") backend_.play(words[1]);
    else if (words[0] == "stop") backend_.stop(words[1]);
    else if (words[0] == "close") {
        backend_.close(words[1]);
        aliases_.erase(open);
    }
}

std::vector<std::string> Sound::takeSent() {
    std::vector<std::string> out;
    out.swap(sent_);
    return out;
}

std::string Sound::openFile(const std::string& alias) const {
    auto it = aliases_.find(alias);
    return it == aliases_.end() ? "" : it->second;
}

}  // namespace kestrava
