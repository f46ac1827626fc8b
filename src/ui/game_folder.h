// The game folder is an overlay of two folders: the player's folder (saves,
// Config.ksc, player-made skills, the monster's own picture) over the data
// that ships with the game (Skill/, gif/, Midi/, wave/, builtin/). Reads look
// in the player's folder first; writes go only to the player's folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "state/result.h"

namespace kestrava {

class GameFolder {
public:
    GameFolder(std::filesystem::path playerDir, std::filesystem::path dataDir);
    virtual ~GameFolder() = default;

    // $XDG_DATA_HOME/kestrava, or ~/.local/share/kestrava.
    static std::filesystem::path defaultPlayerDir();
    // The shipped data beside the program: <bin>/../share/kestrava.
    static std::filesystem::path dataDirBeside(const std::filesystem::path& program);

    const std::filesystem::path& playerDir() const { return playerDir_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Creates the player's folder if it is missing.
    Status preparePlayerDir() const;

    // Where a relative game path is found (player's folder first), if anywhere.
    std::optional<std::filesystem::path> locate(std::string_view relative) const;
    Result<std::string> read(std::string_view relative) const;
    // Writes the whole file into the player's folder. The old file is
    // replaced only once the new one is completely on disk.
    Status write(std::string_view relative, const std::string& bytes) const;

protected:
    // The one step that puts bytes on disk; a test can make it fail.
    virtual Status writeBytes(const std::filesystem::path& path, const std::string& bytes) const;

private:
    std::filesystem::path playerDir_;
    std::filesystem::path dataDir_;
};

// A relative game path is safe when it stays inside the folder: not absolute,
// no "." or ".." parts, no empty parts.
bool isSafeRelativePath(std::string_view relative);

}  // namespace kestrava
