// One game at a time on a player's folder. A game takes the folder's lock
// when it starts (GameFolder::preparePlayerDir) and holds it until it ends:
// an flock on the hidden file `.kestrava.lock` in the folder. The system lets
// go of it when the holder closes it or its process ends in any way, so a
// killed game leaves nothing that keeps the next one out.
#pragma once

#include <filesystem>

namespace kestrava {

class PlayerLock {
public:
    // The lock file's name in the player's folder.
    static constexpr const char* kFileName = ".kestrava.lock";
    // What a program says on stderr when it plays on a folder it could not lock.
    static constexpr const char* kUnlockedWarning =
        "プレイヤーのフォルダーをロックできません。同じフォルダーで二つ同時に起動しないで下さい。";

    enum class Outcome {
        None,         // nothing tried yet, or let go
        Held,         // this game holds the folder
        InUse,        // another running game holds it
        Unavailable,  // the folder cannot be locked (a file system without locks)
        Refused,      // the lock file may not be opened at all (another user's)
    };

    PlayerLock() = default;
    // Tries the lock of a folder that exists, without waiting.
    static PlayerLock take(const std::filesystem::path& folder);

    ~PlayerLock();
    PlayerLock(PlayerLock&& other) noexcept;
    PlayerLock& operator=(PlayerLock&& other) noexcept;
    PlayerLock(const PlayerLock&) = delete;
    PlayerLock& operator=(const PlayerLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    // Lets go of the lock now.
    void release();

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::None;
};

}  // namespace kestrava
