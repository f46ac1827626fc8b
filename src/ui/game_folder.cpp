#include "ui/game_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>

namespace kestrava {

namespace fs = std::filesystem;

namespace {

// A write makes its file under a temporary name of its own in the same
// folder, `.<ending>.<16 hex digits>.tmp` (".kst.3f9c0a1b2c3d4e5f.tmp" for a
// save), created only if no file has that name: two writes, even of two
// games, never share one. The name does not hold the target's, so a name as
// long as a file name allows is still written.
constexpr std::string_view kTemporary = ".tmp";
constexpr size_t kTokenDigits = 16;
constexpr int kNameTries = 16;

// The ending a temporary name starts with: the target's extension, or its
// whole name when it has none.
std::string temporaryKind(const fs::path& target) {
    const std::string ending = target.extension().string();
    return ending.empty() ? "." + target.filename().string() : ending;
}

std::string temporaryName(const fs::path& target) {
    std::random_device source;
    const unsigned long long token = (static_cast<unsigned long long>(source()) << 32) ^ source();
    char digits[kTokenDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", token);
    return temporaryKind(target) + "." + digits + std::string(kTemporary);
}

// The temporary files the game's own writes make: saves, finished monsters
// and the settings in the player's folder, player-made skills in its Skill
// folder. Only these are ever removed as leftovers, in today's form and in
// the fixed names of earlier versions (NAME.kst.tmp). A leading "*" stands
// for any name.
struct Leftover {
    std::string_view folder;  // inside the player's folder; "" for the folder itself
    std::string_view kind;    // the ending of today's temporary names
    std::string_view oldName;
};
constexpr Leftover kLeftovers[] = {
    {"", ".kst", "*.kst.tmp"}, {"", ".kst2", "*.kst2.tmp"}, {"", ".ksc", "Config.ksc.tmp"}, {"Skill", ".kss", "*.kss.tmp"},
};

bool matches(std::string_view pattern, std::string_view name) {
    if (!pattern.starts_with('*')) return name == pattern;
    pattern.remove_prefix(1);
    return name.ends_with(pattern);
}

// kind, a dot, the token's digits, ".tmp", and nothing else.
bool isTemporaryOf(std::string_view kind, std::string_view name) {
    if (!name.starts_with(kind) || !name.ends_with(kTemporary)) return false;
    name.remove_prefix(kind.size());
    name.remove_suffix(kTemporary.size());
    if (name.size() != kTokenDigits + 1 || name.front() != '.') return false;
    return name.find_first_not_of("0123456789abcdef", 1) == std::string_view::npos;
}

bool isLeftover(std::string_view folder, std::string_view name) {
    for (const Leftover& kind : kLeftovers)
        if (kind.folder == folder && (isTemporaryOf(kind.kind, name) || matches(kind.oldName, name))) return true;
    return false;
}

Status failure(const std::string& what, int error) { return Status::fail(what + ": " + std::strerror(error)); }

// Closes a file that failed, keeping the first failure as the one reported.
Status closeAfter(FileCalls& calls, int fd, Status failed) {
    calls.close(fd);
    return failed;
}

}  // namespace

GameFolder::GameFolder(fs::path playerDir, fs::path dataDir, FileCalls& calls)
    : playerDir_(std::move(playerDir)), dataDir_(std::move(dataDir)), calls_(&calls) {}

fs::path GameFolder::defaultPlayerDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "kestrava";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/kestrava";
    return fs::current_path() / "kestrava";
}

fs::path GameFolder::dataDirBeside(const fs::path& program) {
    // argv[0] is only the name the program was started by: started from the
    // PATH, as a desktop menu starts it, it is a bare name with no folder. The
    // system names the running file itself.
    std::error_code ec;
    fs::path exe;
#ifdef __EMSCRIPTEN__
    // Under Node the running file is Node itself; the program is the .js
    // file it was started with, which argv[0] names.
    ec = std::make_error_code(std::errc::not_supported);
#else
    exe = fs::read_symlink("/proc/self/exe", ec);
#endif
    if (ec) exe = fs::canonical(program, ec);
    if (ec) exe = fs::absolute(program);
    return exe.parent_path().parent_path() / "share" / "kestrava";
}

Result<PlayerLock> GameFolder::preparePlayerDir() const {
    using Prepared = Result<PlayerLock>;
    std::error_code ec;
    fs::create_directories(playerDir_, ec);
    if (ec) return Prepared::fail("cannot create " + playerDir_.string() + ": " + ec.message());
    PlayerLock lock = PlayerLock::take(playerDir_);
    if (lock.outcome() == PlayerLock::Outcome::InUse)
        return Prepared::fail("プレイヤーのフォルダー（" + playerDir_.string() +
                              "）は、ほかに起動しているKestravaが使っています。そちらを終了してから起動して下さい。");
    if (lock.outcome() == PlayerLock::Outcome::Refused)
        return Prepared::fail("プレイヤーのフォルダー（" + playerDir_.string() + "）のロックファイル「" + PlayerLock::kFileName +
                              "」を開けません。ほかのユーザーのファイルなら、読むことを許して下さい。");
    // Only a game that holds the folder knows that no other one is writing
    // there, so that these are what a killed one left.
    if (lock.held())
        for (std::string_view folder : {"", "Skill"}) removeLeftovers(folder);
    return Prepared::ok(std::move(lock));
}

std::optional<std::string> GameFolder::missingData() const {
    std::error_code ec;
    bool whole = true;
    for (const char* part : {"Skill", "gif"}) whole = whole && fs::is_directory(dataDir_ / part, ec);
    if (whole) return std::nullopt;
    return "ゲームのデータが見つかりません。探したフォルダー：" + dataDir_.string() +
           "（Skill と gif の入ったフォルダーです）。ゲームを入れ直して下さい。";
}

// One that cannot be listed or removed is harmless: the next write of that
// file starts it afresh.
void GameFolder::removeLeftovers(std::string_view folder) const {
    std::error_code ec;
    for (fs::directory_iterator it(playerDir_ / folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != fs::file_type::regular) continue;
        if (isLeftover(folder, it->path().filename().string())) calls_->unlink(it->path().c_str());
    }
}

bool isSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos) slash = relative.size();
        std::string_view part = relative.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> GameFolder::locate(std::string_view relative) const {
    if (!isSafeRelativePath(relative)) return std::nullopt;
    for (const fs::path& base : {playerDir_, dataDir_}) {
        fs::path p = base / fs::path(std::string(relative));
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

Result<std::string> GameFolder::read(std::string_view relative) const {
    auto path = locate(relative);
    if (!path) return Result<std::string>::fail(std::string(relative) + " was not found");
    std::ifstream in(*path, std::ios::binary);
    if (!in) return Result<std::string>::fail(std::string(relative) + " cannot be opened");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return Result<std::string>::fail(std::string(relative) + " cannot be read");
    return Result<std::string>::ok(bytes.str());
}

Result<std::string> GameFolder::readStart(std::string_view relative, size_t limit) const {
    using Bytes = Result<std::string>;
    auto path = locate(relative);
    if (!path) return Bytes::fail(std::string(relative) + " was not found");
    // Without O_NONBLOCK a pipe put there after locate() looked would hold
    // the open until someone writes to it.
    const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Bytes::fail(std::string(relative) + " cannot be opened");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Bytes::fail(std::string(relative) + " is not a regular file");
    }
    // Room for what the file holds now, and more only as it turns out longer
    // (a file of /proc says 0): a large limit costs nothing on a small file.
    const size_t claimed = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
    std::string bytes(std::min(limit, std::max<size_t>(claimed, 4096)), '\0');
    size_t done = 0;
    while (done < limit) {
        if (done == bytes.size()) bytes.resize(std::min(limit, bytes.size() * 2));
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return Bytes::fail(std::string(relative) + " cannot be read");
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return Bytes::ok(std::move(bytes));
}

std::vector<PlayerFile> GameFolder::playerFiles(std::string_view ending) const {
    std::vector<PlayerFile> files;
    std::error_code ec;
    for (fs::directory_iterator it(playerDir_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        if (!name.ends_with(ending) || !fs::is_regular_file(it->status(statError))) continue;
        const auto modified = fs::last_write_time(it->path(), statError);
        if (statError) continue;  // gone since the folder was read
        files.push_back({name, modified});
    }
    return files;
}

Status GameFolder::write(std::string_view relative, const std::string& bytes) const {
    if (!isSafeRelativePath(relative)) return Status::fail(std::string(relative) + " is not a name a file can have");
    const fs::path target = playerDir_ / fs::path(std::string(relative));
    std::error_code dirError;
    fs::create_directories(target.parent_path(), dirError);
    if (dirError) return Status::fail("cannot create " + target.parent_path().string() + ": " + dirError.message());
    fs::path temp;
    if (auto written = writeTemporary(target, bytes, temp); !written) {
        // Should this fail too, the next start of the game removes it.
        if (!temp.empty()) calls_->unlink(temp.c_str());
        return written;
    }
    if (calls_->rename(temp.c_str(), target.c_str()) != 0) {
        Status failed = failure("cannot replace " + target.filename().string(), errno);
        calls_->unlink(temp.c_str());
        return failed;
    }
    return syncFolder(target.parent_path());
}

Status GameFolder::writeTemporary(const fs::path& target, const std::string& bytes, fs::path& temp) const {
    const std::string name = target.filename().string();
    int fd = -1;
    for (int tries = 1; fd < 0; ++tries) {
        temp = target.parent_path() / temporaryName(target);
        fd = calls_->open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) break;
        const int error = errno;
        // A name taken is another write's file, never ours to remove.
        if (error == EEXIST && tries < kNameTries) continue;
        temp.clear();
        return failure(name, error);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls_->write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return closeAfter(*calls_, fd, failure(name, errno));
        // A regular file that takes nothing takes nothing more on a retry.
        if (n == 0) return closeAfter(*calls_, fd, failure(name, ENOSPC));
        done += static_cast<size_t>(n);
    }
    if (calls_->fsync(fd) != 0) return closeAfter(*calls_, fd, failure(name, errno));
    if (calls_->close(fd) != 0) return failure(name, errno);
    return Status::ok();
}

// A renamed file is on disk only once the folder that holds its name is.
Status GameFolder::syncFolder(const fs::path& dir) const {
    const std::string what = "cannot sync the folder " + dir.string();
    const int fd = calls_->open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return failure(what, errno);
    // A file system that cannot flush a folder at all (EINVAL) has put the
    // rename as far on disk as it ever will.
    if (calls_->fsync(fd) != 0 && errno != EINVAL) return closeAfter(*calls_, fd, failure(what, errno));
    if (calls_->close(fd) != 0) return failure(what, errno);
    return Status::ok();
}

}  // namespace kestrava
