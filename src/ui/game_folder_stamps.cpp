// The stamps of the game folder's files: the player's folder and the data
// folder are held open, so that telling which file a game path stands for
// costs one look a folder, relative to an open folder, and no walk down the
// whole path. Used by the caches of files read over and over (skill files).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ui/game_folder.h"

namespace kestrava {

namespace {

// Lookups only: a folder that may be searched but not listed opens too.
#ifdef O_PATH
constexpr int kLookupOnly = O_PATH;
#else
constexpr int kLookupOnly = O_RDONLY;
#endif

// A folder held open for lookups, or -1.
class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle() { reset(); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The open folder, opened now if it is not yet; -1 while it cannot be
    // opened (a player's folder not made yet), which is tried again next time.
    int get(const std::filesystem::path& dir) {
        if (fd_ < 0) fd_ = ::open(dir.c_str(), kLookupOnly | O_DIRECTORY | O_CLOEXEC);
        return fd_;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

long long nanoseconds(const struct timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

FileStamp stampOf(int folder, const struct stat& info) {
    return {folder,
            static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino),
            static_cast<long long>(info.st_size),
            nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

bool isMissing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

struct GameFolder::OpenFolders {
    FolderHandle player;
    FolderHandle data;
};

GameFolder::OpenFolders& GameFolder::openFolders() const {
    if (!open_) open_ = std::make_shared<OpenFolders>();
    return *open_;
}

void GameFolder::reopenPlayerDir() const {
    if (open_) open_->player.reset();
}

std::optional<FileStamp> GameFolder::stamp(std::string_view relative) const {
    if (!isSafeRelativePath(relative)) return std::nullopt;
    // The name as a C string, without a heap allocation for the usual names.
    char name[512];
    if (relative.size() >= sizeof name) return std::nullopt;
    relative.copy(name, relative.size());
    name[relative.size()] = '\0';
    OpenFolders& open = openFolders();
    const int folders[] = {open.player.get(playerDir_), open.data.get(dataDir_)};
    for (int folder = 0; folder < 2; ++folder) {
        struct stat info {};
        // Links are followed, as a read follows them.
        if (folders[folder] >= 0 && ::fstatat(folders[folder], name, &info, 0) == 0 && S_ISREG(info.st_mode))
            return stampOf(folder, info);
    }
    return std::nullopt;
}

Result<StampedFile> GameFolder::readStamped(std::string_view relative) const {
    using Read = Result<StampedFile>;
    if (!isSafeRelativePath(relative) || relative.size() >= 512) return Read::fail(std::string(kNotFound));
    const std::string name(relative);
    OpenFolders& open = openFolders();
    const int folders[] = {open.player.get(playerDir_), open.data.get(dataDir_)};
    for (int folder = 0; folder < 2; ++folder) {
        if (folders[folder] < 0) continue;
        // Without O_NONBLOCK a pipe put there would hold the open until
        // someone writes to it; only a regular file is read.
        const int fd = ::openat(folders[folder], name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (isMissing(errno)) continue;
            // A regular file that cannot be opened is the file, unreadable.
            struct stat info {};
            if (::fstatat(folders[folder], name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode))
                return Read::fail(name + " cannot be opened");
            continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            continue;
        }
        StampedFile file{stampOf(folder, info), {}, false};
        struct stat entry {};
        file.onlyName = ::fstatat(folders[folder], name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISREG(entry.st_mode) && entry.st_nlink == 1 && entry.st_dev == info.st_dev &&
                        entry.st_ino == info.st_ino;
        file.bytes.resize(static_cast<size_t>(info.st_size) + 1);
        size_t done = 0;
        for (;;) {
            if (done == file.bytes.size()) file.bytes.resize(done * 2);
            const ssize_t n = ::read(fd, file.bytes.data() + done, file.bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ::close(fd);
                return Read::fail(name + " cannot be read");
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
        file.bytes.resize(done);
        return Read::ok(std::move(file));
    }
    return Read::fail(std::string(kNotFound));
}

}  // namespace kestrava
