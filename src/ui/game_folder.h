// The game folder is an overlay of two folders: the player's folder (saves,
// Config.ksc, player-made skills, the monster's own picture) over the data
// that ships with the game (Skill/, gif/, Midi/, wave/, builtin/). Reads look
// in the player's folder first; writes go only to the player's folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/result.h"
#include "ui/file_calls.h"
#include "ui/player_lock.h"

namespace kestrava {

// A file of the player's folder, as a listing finds it.
struct PlayerFile {
    std::string name;  // its name in the player's folder, as the file system gives it
    std::filesystem::file_time_type modified;
};

// Which file a game path stands for and its last change, as the file system
// tells them without the file being read: the folder it was found in (0 the
// player's, 1 the shipped data), its device and inode, its size, and its
// modification and status-change times to the nanosecond. A file replaced
// by another (a new inode), or written in place, has another stamp, as far
// as the file system's clock can tell the two writes apart.
struct FileStamp {
    int folder = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file's bytes and the stamp of the very file they were read from.
struct StampedFile {
    FileStamp stamp;
    std::string bytes;
};

class GameFolder {
public:
    // Writes go through calls, which must outlive the folder.
    GameFolder(std::filesystem::path playerDir, std::filesystem::path dataDir, FileCalls& calls = posixFileCalls());

    // $XDG_DATA_HOME/kestrava, or ~/.local/share/kestrava.
    static std::filesystem::path defaultPlayerDir();
    // The shipped data beside the running program: <bin>/../share/kestrava.
    // `program` (argv[0]) is used only where the system cannot name the file
    // of the running program.
    static std::filesystem::path dataDirBeside(const std::filesystem::path& program);

    const std::filesystem::path& playerDir() const { return playerDir_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Readies the player's folder when the game starts: creates it if it is
    // missing and takes its lock (player_lock.h), which the game keeps for
    // as long as it runs. Holding it, no other game can be writing there, so
    // the temporary files that writes cut off by a kill or a crash left
    // behind are removed (only the game's own kinds, see game_folder.cpp).
    // Fails, with a message for the player, when another running game holds
    // the folder. On a file system without locks the game plays unlocked and
    // leaves any temporary files where they are.
    Result<PlayerLock> preparePlayerDir() const;

    // Why the shipped data cannot be played from (the folder is missing, or
    // lacks Skill/ or gif/), as a message for the player naming the folder;
    // nothing when it holds the game's data.
    std::optional<std::string> missingData() const;

    // Where a relative game path is found (player's folder first), if anywhere.
    std::optional<std::filesystem::path> locate(std::string_view relative) const;
    Result<std::string> read(std::string_view relative) const;
    // At most limit bytes from the start of a regular file: however large the
    // file, no more is read, and a pipe or a device is refused, never waited on.
    Result<std::string> readStart(std::string_view relative, size_t limit) const;
    // The regular files (links followed) of the player's folder itself whose
    // names end with ending; the shipped data is not listed.
    std::vector<PlayerFile> playerFiles(std::string_view ending) const;
    // The stamp of the file a game path stands for now (player's folder
    // first, as locate() finds it), or nothing when there is none: one look
    // a folder, by path, at the folders as they stand now
    // (game_folder_stamps.cpp).
    std::optional<FileStamp> stamp(std::string_view relative) const;
    // Reads the file a game path stands for, with its stamp, but no more
    // than limit bytes of it. Fails with kNotFound when there is none.
    Result<StampedFile> readStamped(std::string_view relative, size_t limit) const;
    static constexpr std::string_view kNotFound = "not found";

    // Writes the whole file into the player's folder. The old file is
    // replaced only once the new one is completely on disk, and success means
    // the replacement is on disk too; a failure at any step says so.
    Status write(std::string_view relative, const std::string& bytes) const;

private:
    void removeLeftovers(std::string_view folder) const;
    // Makes a temporary file of a name no other file has, beside target, and
    // writes the bytes into it; gives its path, kept even when writing fails.
    Status writeTemporary(const std::filesystem::path& target, const std::string& bytes,
                          std::filesystem::path& temp) const;
    Status syncFolder(const std::filesystem::path& dir) const;

    std::filesystem::path playerDir_;
    std::filesystem::path dataDir_;
    FileCalls* calls_;  // not owned
};

// A relative game path is safe when it stays inside the folder: not absolute,
// no "." or ".." parts, no empty parts.
bool isSafeRelativePath(std::string_view relative);

}  // namespace kestrava
