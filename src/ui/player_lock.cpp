#include "ui/player_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kestrava {

PlayerLock PlayerLock::take(const std::filesystem::path& folder) {
    PlayerLock lock;
    lock.outcome_ = Outcome::Unavailable;
#ifdef __EMSCRIPTEN__
    // WebAssembly's flock only pretends to lock, and Node has no lock to
    // give: the folder is one that cannot be locked.
    (void)folder;
    return lock;
#endif
    const std::filesystem::path file = folder / kFileName;
    // The file stays when the game ends: removing it would let a game that
    // opened it just before wait on a file no later game looks at.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder shared by two accounts: the lock file is the other user's,
    // who made it. flock needs no right to write, only an open file; a file
    // that cannot be opened at all leaves the folder unguarded, so it is not
    // played on.
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            lock.outcome_ = Outcome::Refused;
            return lock;
        }
    }
    if (fd < 0) return lock;
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        lock.outcome_ = errno == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable;
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
}

PlayerLock::~PlayerLock() { release(); }

PlayerLock::PlayerLock(PlayerLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(std::exchange(other.outcome_, Outcome::None)) {}

PlayerLock& PlayerLock::operator=(PlayerLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = std::exchange(other.outcome_, Outcome::None);
    }
    return *this;
}

void PlayerLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor of the lock lets it go
    fd_ = -1;
    if (outcome_ == Outcome::Held) outcome_ = Outcome::None;
}

}  // namespace kestrava
