// The stamps of the game folder's files, for the caches of files read over
// and over (skill files, pictures; kept_stamp.h). Every look goes by path,
// the player's folder first and then the data folder, as they stand at that
// moment: a folder moved away, or replaced by another, is seen at once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "ui/game_folder.h"

namespace kestrava {

namespace {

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

// A folder's path and a relative game path joined into a C string, without
// a heap allocation for the usual lengths; false when it does not fit.
class JoinedPath {
public:
    JoinedPath(const std::filesystem::path& dir, std::string_view relative) {
        const std::string& base = dir.native();
        ok_ = base.size() + 1 + relative.size() < sizeof path_;
        if (!ok_) return;
        std::memcpy(path_, base.data(), base.size());
        path_[base.size()] = '/';
        relative.copy(path_ + base.size() + 1, relative.size());
        path_[base.size() + 1 + relative.size()] = '\0';
    }
    bool ok() const { return ok_; }
    const char* c_str() const { return path_; }

private:
    char path_[4096];
    bool ok_ = false;
};

}  // namespace

std::optional<FileStamp> GameFolder::stamp(std::string_view relative) const {
    if (!isSafeRelativePath(relative)) return std::nullopt;
    int folder = 0;
    for (const std::filesystem::path* dir : {&playerDir_, &dataDir_}) {
        const JoinedPath path(*dir, relative);
        struct stat info {};
        // Links are followed, as a read follows them.
        if (path.ok() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return stampOf(folder, info);
        ++folder;
    }
    return std::nullopt;
}

Result<StampedFile> GameFolder::readStamped(std::string_view relative, size_t limit) const {
    using Read = Result<StampedFile>;
    if (!isSafeRelativePath(relative)) return Read::fail(std::string(kNotFound));
    const std::string name(relative);
    int folder = 0;
    for (const std::filesystem::path* dir : {&playerDir_, &dataDir_}) {
        const JoinedPath path(*dir, relative);
        const int here = folder++;
        if (!path.ok()) continue;
        // Without O_NONBLOCK a pipe put there would hold the open until
        // someone writes to it; only a regular file is read.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (isMissing(errno)) continue;
            // A regular file that cannot be opened is the file, unreadable.
            struct stat info {};
            if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return Read::fail(name + " cannot be opened");
            continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            continue;
        }
        StampedFile file{stampOf(here, info), {}};
        file.bytes.resize(std::min(limit, static_cast<size_t>(info.st_size) + 1));
        size_t done = 0;
        while (done < limit) {
            if (done == file.bytes.size()) file.bytes.resize(std::min(limit, done * 2 + 1));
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
