#include "ui/skill_folder_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "ui/game_folder.h"

namespace kestrava {

namespace {

// Counted by the signal handler, read by the watches. Lock-free, so the
// handler may touch it.
std::atomic<unsigned long> signalsSeen{0};
static_assert(std::atomic<unsigned long>::is_always_lock_free);

struct sigaction previousAction;

void onSignal(int signal, siginfo_t* info, void* context) {
    signalsSeen.fetch_add(1);
    // A handler someone else set for the same signal still runs.
    if (previousAction.sa_flags & SA_SIGINFO) {
        if (previousAction.sa_sigaction) previousAction.sa_sigaction(signal, info, context);
    } else if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
    }
}

bool handlerInstalled() {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = onSignal;
        sigemptyset(&action.sa_mask);
        // Calls the signal breaks into go on where they can.
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        installed = ::sigaction(SIGIO, &action, &previousAction) == 0;
    });
    return installed;
}

// File systems whose every change passes through this kernel, so that the
// watch sees it. Network and FUSE file systems are left to the stamps.
bool isLocal(const std::filesystem::path& dir) {
    struct statfs info {};
    if (::statfs(dir.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0xF2F52010:  // f2fs
    case 0x794C7630:  // overlayfs
    case 0x2FC12FC1:  // zfs
    case 0xCA451A4E:  // bcachefs
    case 0x3153464A:  // jfs
    case 0x52654973:  // reiserfs
        return true;
    default:
        return false;
    }
}

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                   IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t kSkillEvents = kFolderEvents | IN_MODIFY | IN_CLOSE_WRITE;
// The end of a watch: its folder gone, moved, unmounted.
constexpr uint32_t kWatchEnds = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

}  // namespace

SkillFolderWatch::SkillFolderWatch(const GameFolder& folder) : folder_(folder) {}

SkillFolderWatch::~SkillFolderWatch() { stop(); }

void SkillFolderWatch::stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    playerDirWatch_ = dataDirWatch_ = playerSkillWatch_ = dataSkillWatch_ = -1;
}

void SkillFolderWatch::start() {
    const auto& player = folder_.playerDir();
    const auto& data = folder_.dataDir();
    if (!isLocal(player) || !isLocal(data)) {
        // A folder that does not exist yet says nothing of its file system;
        // it is tried again later.
        std::error_code ec;
        if (std::filesystem::is_directory(player, ec) && std::filesystem::is_directory(data, ec)) refused_ = true;
        return;
    }
    if (!handlerInstalled()) {
        refused_ = true;
        return;
    }
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    // The signal goes to this thread, the one that reads the skills.
    struct f_owner_ex owner {F_OWNER_TID, ::gettid()};
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETOWN_EX, &owner) != 0 || ::fcntl(fd_, F_SETSIG, SIGIO) != 0 ||
        ::fcntl(fd_, F_SETFL, flags | O_ASYNC | O_NONBLOCK) != 0) {
        stop();
        return;
    }
    playerDirWatch_ = ::inotify_add_watch(fd_, player.c_str(), kFolderEvents);
    dataDirWatch_ = ::inotify_add_watch(fd_, data.c_str(), kFolderEvents);
    if (playerDirWatch_ < 0 || dataDirWatch_ < 0) {
        stop();
        return;
    }
    // A Skill folder that is not there yet is made known by its parent's watch.
    for (auto [dir, watch] : {std::pair{&player, &playerSkillWatch_}, std::pair{&data, &dataSkillWatch_}}) {
        const auto skill = *dir / "Skill";
        *watch = ::inotify_add_watch(fd_, skill.c_str(), kSkillEvents);
        if (*watch < 0 && errno != ENOENT && errno != ENOTDIR) {
            stop();
            return;
        }
        if (*watch >= 0 && !isLocal(skill)) {
            // Another file system mounted on the Skill folder.
            refused_ = true;
            stop();
            return;
        }
    }
    seen_ = signalsSeen.load();
    fresh_ = true;
}

bool SkillFolderWatch::drain() {
    alignas(struct inotify_event) char buffer[4096];
    bool changed = false, ended = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EAGAIN: the queue is empty
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                ended = true;
            } else if (event->wd == playerSkillWatch_ || event->wd == dataSkillWatch_) {
                changed = true;
                if (event->mask & kWatchEnds) ended = true;
            } else if (event->mask & kWatchEnds) {
                ended = true;
            } else if (event->len > 0 && std::strcmp(event->name, "Skill") == 0) {
                // The Skill folder itself made, removed or replaced.
                ended = true;
            }
            // Anything else in the game's folders (saves, pictures) is no concern.
        }
    }
    if (ended) {
        // Started again on the folders as they are now.
        stop();
        fresh_ = true;
        nextTry_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        start();
        return false;
    }
    return !changed;
}

bool SkillFolderWatch::unchanged() {
    if (fd_ < 0) {
        if (refused_) return !std::exchange(fresh_, false);
        // Not more than once a second while a folder cannot be watched.
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextTry_) {
            nextTry_ = now + std::chrono::seconds(1);
            start();
        }
        return !std::exchange(fresh_, false);
    }
    if (std::exchange(fresh_, false)) return false;
    const unsigned long count = signalsSeen.load();
    if (count == seen_) return true;
    // Taken before the queue is read: a signal after this reads it again.
    seen_ = count;
    if (drain()) return true;
    fresh_ = false;
    return false;
}

}  // namespace kestrava
